/*
 * Lists bills payable in four columns through the standard list form, with the due date shown in
 * screen format. It prints the rows the list currently shows.
 */
#include "finance/ui/tfrmcontaspagarlistagem.h"

#include "core/dates.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"

#include <QTableView>

namespace tervano::finance {

namespace {

QString dataColuna(const QVariant& v)
{
    // A value that is not a date becomes a null QDate before it is formatted.
    return toScreenDate(v.toDate());
}

} // namespace

TFrmContasPagarListagem::TFrmContasPagarListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmContasPagarListagem"_s, u"Listagem de Contas a Pagar"_s,
                         {{u"DATA DE VENCIMENTO"_s, u"data_vencimento"_s, &dataColuna, 140},
                          {u"DESCRIÇÃO"_s, u"descricao"_s, {}, 400},
                          ui::ColunaGrade::dinheiro(u"VALOR"_s, u"valor"_s, 110),
                          {u"PAGA"_s, u"paga"_s, {}, 60}},
                         u"id_contas_pagar"_s, u"TFrmContasPagarCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    // The four column widths add up to 140 + 400 + 110 + 60 = 710, which is below this minimum.
    grade()->setMinimumWidth(760);
}

db::Consulta TFrmContasPagarListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmContasPagarListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    // Deleting a bill needs only its key, so the row is ignored.
    Q_UNUSED(linha);
    m_store.exclui(chave);
}

void TFrmContasPagarListagem::imprimeListagem()
{
    // The rows the list shows, put in due-date order so each date is one group.
    db::Consulta linhas = modelo()->consulta();
    // Only the order is replaced and the list's filter is kept, so a search narrows the printout
    // as well.
    linhas.ordem = u"data_vencimento, descricao"_s;
    ui::Contexto& c = contexto();
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, reports::Relatorio::ContasPagar,
                                     reports::Dataset::fromConsulta(c.conexao, linhas));
}

} // namespace tervano::finance
