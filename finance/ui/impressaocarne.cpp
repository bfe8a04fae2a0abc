#include "finance/ui/impressaocarne.h"

#include "core/store/pixsedestore.h"
#include "core/texto.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/dataset.h"
#include "reports/engine/report.h"
#include "reports/ui/reportpreview.h"
#include "ui/base/contexto.h"

namespace tervano::finance {

namespace {

// The coupon's fields, as the template names them.
// `recebedor`: the location's PIX receiver, when it has a key; each coupon then carries the PIX code
// of its amount, identified by its bar code so the statement line finds the installment.
reports::Dataset cupons(const Carne& carne, const std::optional<pix::Cobranca>& recebedor)
{
    reports::Dataset d({P("DATA_VENCIMENTO"), P("DATA_CADASTRO"), P("VALOR"), P("CODIGO_BARRAS"),
                        P("NOME_RESPONSAVEL"), P("CPF_RESPONSAVEL"), P("NOME_ALUNO"), P("ENDERECO"),
                        P("NOME_CIDADE"), P("NOME_ESTADO"), P("NOME_BAIRRO"), P("CODIGO_ALUNO"), P("PIX")});
    const AlunoCarne& a = carne.aluno;
    for (const ParcelaCarne& p : carne.parcelas) {
        QString codigoPix;
        if (recebedor) {
            pix::Cobranca c = *recebedor;
            c.valor = p.valor;
            c.txid = p.codigoBarras;
            codigoPix = pix::payload(c);
        }
        // The amount as exact decimal text: the template formats it as money.
        d.addRow({p.vencimento, p.processamento, p.valor.toSqlText(), p.codigoBarras, a.nomeResponsavel,
                  a.cpfResponsavel, a.nomeAluno, a.endereco, a.nomeCidade, a.nomeEstado, a.nomeBairro,
                  a.codigoAluno, codigoPix});
    }
    return d;
}

} // namespace

std::unique_ptr<reports::Report> ImpressaoCarne::monta(ui::Contexto& contexto, const Carne& carne,
                                                       Opcoes opcoes)
{
    auto report = reports::Report::load(P("carne"));
    report->setDataset(P("frxDBDataset1"),
                       cupons(carne, pix::PixSedeStore(contexto.conexao, contexto.sessao).recebedor()));
    report->setBandVisible(P("RPTitulo"), opcoes.capa);
    // Without the student's box, the place of payment takes the whole line.
    report->setObjectVisible(P("ComAluno"), opcoes.alunoNoCupom);
    report->setObjectVisible(P("SemAluno"), !opcoes.alunoNoCupom);
    reports::CabecalhoRelatorio::preenche(*report, contexto.conexao, contexto.sessao);
    // The payee of every coupon is the location, also when no cover names it.
    report->setText(P("LblEmpresa2"), contexto.sessao.AUXNomeSedeAtiva);
    // The cover names the student also when there is no coupon to take him from.
    const AlunoCarne& a = carne.aluno;
    report->setText(P("CapaAluno"), a.nomeAluno);
    report->setText(P("CapaCodigo"), a.codigoAluno);
    report->setText(P("CapaEndereco"), a.endereco);
    report->setText(P("CapaCidade"),
                    a.nomeCidade + u'/' + a.nomeEstado +
                        (a.nomeBairro.isEmpty() ? QString() : P(" - BAIRRO ") + a.nomeBairro));
    report->setText(P("LblMensagem"), CarneStore::mensagemAtraso(contexto.ini));
    return report;
}

reports::ReportPreview* ImpressaoCarne::mostra(QWidget* parent, ui::Contexto& contexto, const Carne& carne,
                                               Opcoes opcoes)
{
    return reports::ReportPreview::mostra(monta(contexto, carne, opcoes)->prepare(), parent);
}

} // namespace tervano::finance
