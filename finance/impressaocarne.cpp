/*
 * Builds the printed payment booklet for one student. Each installment becomes one row of the
 * template's dataset, and each row repeats the student's and guardian's data beside the
 * installment's own dates, amount and barcode. `monta` loads the "carne" template and binds those
 * rows. It then shows or hides the cover band and the student box on each coupon according to
 * `opcoes`, and fills the common report header and the late-payment message. `mostra` runs `monta`
 * and hands the prepared result to a preview window.
 */
#include "finance/impressaocarne.h"

#include "core/texto.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/dataset.h"
#include "reports/engine/report.h"
#include "reports/engine/reportpreview.h"
#include "ui/base/contexto.h"

namespace tervano::finance {

namespace {

// The coupon's fields, as the template names them.
reports::Dataset cupons(const Carne& carne)
{
    // The column order here must match the value order in each `addRow` below, since the values
    // are given by position.
    reports::Dataset d({P("DATA_VENCIMENTO"), P("DATA_CADASTRO"), P("VALOR"), P("CODIGO_BARRAS"),
                        P("NOME_RESPONSAVEL"), P("CPF_RESPONSAVEL"), P("NOME_ALUNO"), P("ENDERECO"),
                        P("NOME_CIDADE"), P("NOME_ESTADO"), P("NOME_BAIRRO"), P("CODIGO_ALUNO")});
    const AlunoCarne& a = carne.aluno;
    // An empty `parcelas` gives a dataset with its columns and no rows.
    for (const ParcelaCarne& p : carne.parcelas)
        // The amount as exact decimal text: the template formats it as money.
        d.addRow({p.vencimento, p.processamento, p.valor.toSqlText(), p.codigoBarras, a.nomeResponsavel,
                  a.cpfResponsavel, a.nomeAluno, a.endereco, a.nomeCidade, a.nomeEstado, a.nomeBairro,
                  a.codigoAluno});
    return d;
}

} // namespace

std::unique_ptr<reports::Report> ImpressaoCarne::monta(ui::Contexto& contexto, const Carne& carne, Opcoes opcoes)
{
    auto report = reports::Report::load(P("carne"));
    report->setDataset(P("frxDBDataset1"), cupons(carne));
    report->setBandVisible(P("RPTitulo"), opcoes.capa);
    // The box, its label and its text are switched together, so a coupon shows all three or none.
    for (const char* nome : {"BoxAluno", "LblAluno", "MemoAluno"})
        report->setObjectVisible(P(nome), opcoes.alunoNoCupom);
    reports::CabecalhoRelatorio::preenche(*report, contexto.conexao, contexto.sessao);
    // The message text comes from the store, read through the context's `ini`.
    report->setText(P("LblMensagem"), CarneStore::mensagemAtraso(contexto.ini));
    return report;
}

reports::ReportPreview* ImpressaoCarne::mostra(QWidget* parent, ui::Contexto& contexto, const Carne& carne,
                                               Opcoes opcoes)
{
    // The report is prepared before the preview receives it.
    return reports::ReportPreview::mostra(monta(contexto, carne, opcoes)->prepare(), parent);
}

} // namespace tervano::finance
