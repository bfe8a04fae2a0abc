/*
 * Lists the active location's medical certificates in a grid with the student's name, first day
 * and last day. Rows are read through AtestadoStore, and the store also deletes them. Printing
 * sends the grid's current query to the standard report. The three overrides are the hooks the
 * base listing form declares for reading, deleting and printing.
 */
#include "attendance/ui/tfrmatestadolistagem.h"

#include "core/dates.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"

#include <QTableView>

namespace tervano::attendance {

namespace {

// Formatter for both date columns in the constructor. It turns the stored date into its screen
// form.
QString dataColuna(const QVariant& v)
{
    return toScreenDate(v.toDate());
}

} // namespace

TFrmAtestadoListagem::TFrmAtestadoListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmAtestadoListagem"_s, u"Listagem de Atestados"_s,
                         {{u"NOME DO ALUNO"_s, u"nome_aluno"_s, {}, 400},
                          {u"DATA INICIAL"_s, u"data_inicial"_s, &dataColuna, 120, Qt::AlignCenter},
                          {u"DATA FINAL"_s, u"data_final"_s, &dataColuna, 120, Qt::AlignCenter}},
                         u"id_atestado"_s, u"TFrmAtestadoCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    // Leaves room for the column widths given above: 400 + 120 + 120 = 640, plus the frame.
    grade()->setMinimumWidth(680);
}

db::Consulta TFrmAtestadoListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmAtestadoListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    Q_UNUSED(linha);
    // The row's other values are not needed, since the certificate is removed by its id_atestado
    // key alone.
    m_store.exclui(chave);
}

void TFrmAtestadoListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    // Prints the rows of the grid's current query, so the report follows whatever search and mode
    // the listing shows.
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, reports::Relatorio::Atestados,
                                     reports::Dataset::fromConsulta(c.conexao, modelo()->consulta()));
}

} // namespace tervano::attendance
