/*
 * Provides the chained setters that place a screen's descriptor on a page and in a menu, the
 * descritor factory that takes a ready-made factory, and the access description built from the
 * caption.
 */
#include "ui/base/descritortela.h"

#include "core/texto.h"

namespace tervano::ui {

DescritorTela& DescritorTela::naPagina(PaginaNavegacao pagina, int ordem, const char* texto, const char* dica,
                                       const char* nome)
{
    posicao = ordem;
    botao = BotaoTela{pagina, P(texto), P(dica), P(nome)};
    return *this;
}

DescritorTela& DescritorTela::noMenu(MenuNavegacao menu, const char* texto, const char* atalho)
{
    itemMenu = ItemMenuTela{menu, P(texto), P(atalho)};
    return *this;
}

DescritorTela& DescritorTela::noMenu(MenuNavegacao menu, int ordem, const char* texto, const char* atalho)
{
    posicao = ordem;
    return noMenu(menu, texto, atalho);
}

DescritorTela descritor(const char* classe, DescritorTela::Fabrica fabrica, int codigo, const char* titulo)
{
    // Here the factory is passed in instead of being built as new T.
    return DescritorTela{P(classe), codigo, P(titulo), std::move(fabrica)};
}

QString DescritorTela::descricaoAcesso() const
{
    QString descricao;
    // Decomposing splits each accented letter into its base letter and a nonspacing mark; dropping
    // the marks turns "Matrícula" into "MATRICULA".
    for (const QChar c : titulo.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            descricao += c;
    return descricao.toUpper();
}

} // namespace tervano::ui
