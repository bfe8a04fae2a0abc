/*
 * Adapts the generic list screen to one DefinicaoRegistro. The grid columns come from its column
 * list, listing and deletion go through RegistroStore, and printing hands the model's rows to
 * imprimeRelatorioRegistro. formata is static so that the cell formatters built here can call it
 * without an instance.
 */
#include "registers/ui/tfrmregistrolistagem.h"

#include "core/money.h"
#include "registers/ui/relatorioregistro.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::registers {

namespace {

// Decimal2 columns use the grid's numeric column. Every other format gets a formatter that
// captures its format by value, so the lambda keeps working after the loop ends.
QList<ui::ColunaGrade> colunasGrade(const DefinicaoRegistro& definicao)
{
    QList<ui::ColunaGrade> colunas;
    for (const ColunaListagem& c : definicao.colunas) {
        const Formato formato = c.formato;
        if (formato == Formato::Decimal2) {
            colunas.append(ui::ColunaGrade::numero(c.titulo, c.campo, c.largura));
            continue;
        }
        colunas.append({c.titulo, c.campo,
                        [formato](const QVariant& v) { return TFrmRegistroListagem::formata(v, formato); },
                        c.largura});
    }
    return colunas;
}

} // namespace

// Only a reference to the definition is kept, so the definition has to outlive the screen.
TFrmRegistroListagem::TFrmRegistroListagem(ui::Contexto& contexto, const DefinicaoRegistro& definicao,
                                           QWidget* parent)
    : TFrmPadraoListagem(contexto, definicao.classeListagem, definicao.tituloListagem,
                         colunasGrade(definicao), definicao.chave, definicao.classeCadastro, parent),
      m_definicao(definicao),
      m_store(contexto.conexao, contexto.funcoes, definicao, contexto.sessao.AUXIdUsuarioLogado)
{
}

QString TFrmRegistroListagem::formata(const QVariant& valor, Formato formato)
{
    switch (formato) {
    case Formato::Decimal2:
        return Money::textoColuna(valor);
    case Formato::Sexo: {
        const QString s = valor.toString();
        // F becomes FEMININO and M becomes MASCULINO. Any other value, empty included, is shown
        // unchanged.
        return s == u"F" ? u"FEMININO"_s : s == u"M" ? u"MASCULINO"_s : s;
    }
    case Formato::Texto:
        break;
    }
    return valor.toString();
}

db::Consulta TFrmRegistroListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmRegistroListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    m_store.exclui(chave, linha.value(m_definicao.colunaNome).toString());
}

void TFrmRegistroListagem::imprimeListagem()
{
    // The report is printed from the rows the list model holds, with no separate statement run
    // against the database.
    imprimeRelatorioRegistro(contexto(), m_definicao, modelo()->todasAsLinhas(), this);
}

} // namespace tervano::registers
