/*
 * Lists instructors of the active location in three columns keyed by id_professor, and shows rows
 * whose ativo column is "NAO" in red with struck-out text. The list SQL and the printed report
 * come from ProfessorStore, both filtered by the session's active location. New and edit open
 * TFrmProfessorCadastro, and deletion goes through the store with the row's name.
 */
#include "registers/tfrmprofessorlistagem.h"

#include "reports/engine/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <QColor>
#include <QFont>

namespace tervano::registers {

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TFrmProfessorListagem::TFrmProfessorListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmProfessorListagem"), P("Listagem de Professores"),
                         {{P("NOME"), P("nome_professor"), {}, 340},
                          {P("TELEFONE"), P("telefone1"), {}, 130},
                          {P("CELULAR"), P("celular"), {}, 130}},
                         P("id_professor"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    // The style hook is asked per row and role; an empty QVariant leaves the view's default, so
    // only inactive rows change, and only their foreground and font.
    modelo()->estilo = [](const QVariantMap& linha, int role) -> QVariant {
        if (linha.value(P("ativo")).toString() != u"NAO")
            return {};
        if (role == Qt::ForegroundRole)
            return QColor(Qt::red);
        if (role == Qt::FontRole) {
            QFont fonte;
            fonte.setStrikeOut(true);
            return fonte;
        }
        return {};
    };
}

QString TFrmProfessorListagem::sqlListagem(Modo modo) const
{
    return ProfessorStore::sqlListagem(modo == Modo::Pesquisa);
}

QVariantMap TFrmProfessorListagem::parametrosListagem() const
{
    // The list SQL binds id_sede to the session's active location, so each location sees only its
    // own instructors.
    return {{P("id_sede"), contexto().sessao.AUXIdSedeAtiva}};
}

void TFrmProfessorListagem::abreCadastro(const QString& operacao, const QString& chave)
{
    // A screen that is not a TFrmPadraoCadastro makes this do nothing; otherwise inicia runs
    // before the list closes through fechaEntregando.
    auto* cadastro = qobject_cast<ui::TFrmPadraoCadastro*>(contexto().abreTela(P("TFrmProfessorCadastro")));
    if (!cadastro)
        return;
    cadastro->inicia(operacao, chave);
    fechaEntregando();
}

void TFrmProfessorListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    // The name is read from the row's nome_professor column, the same column the list shows.
    m_store.exclui(chave, linha.value(P("nome_professor")).toString());
}

void TFrmProfessorListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    reports::RelatorioPadrao::mostra(
        this, c.conexao, c.sessao, P("professores"),
        reports::Dataset::fromSql(c.conexao, ProfessorStore::sqlRelatorio(), {{P(":id_sede"), c.sessao.AUXIdSedeAtiva}}));
}

} // namespace tervano::registers
