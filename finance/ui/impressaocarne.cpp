#include "finance/ui/impressaocarne.h"

#include "core/store/pixsedestore.h"
#include "core/texto.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/dataset.h"
#include "reports/engine/report.h"
#include "reports/ui/catalogorelatorios.h"
#include "reports/ui/reportpreview.h"
#include "ui/base/contexto.h"

namespace tervano::finance {

namespace {

// The coupon's fields, as the template names them.
// `recebedor`: the location's PIX receiver, when it has a key; each coupon then carries the PIX code
// of its amount, identified by its bar code so the statement line finds the installment.
reports::Dataset cupons(const Carne& carne, const std::optional<pix::Cobranca>& recebedor)
{
    reports::Dataset d({u"DATA_VENCIMENTO"_s, u"DATA_CADASTRO"_s, u"VALOR"_s, u"CODIGO_BARRAS"_s,
                        u"NOME_RESPONSAVEL"_s, u"CPF_RESPONSAVEL"_s, u"NOME_ALUNO"_s, u"ENDERECO"_s,
                        u"NOME_CIDADE"_s, u"NOME_ESTADO"_s, u"NOME_BAIRRO"_s, u"CODIGO_ALUNO"_s, u"PIX"_s});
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
    auto report = reports::CatalogoRelatorios::carrega(reports::Relatorio::Carne);
    report->setDataset(u"frxDBDataset1"_s,
                       cupons(carne, pix::PixSedeStore(contexto.conexao, contexto.sessao).recebedor()));
    report->setBandVisible(u"RPTitulo"_s, opcoes.capa);
    // Without the student's box, the place of payment takes the whole line.
    report->setObjectVisible(u"ComAluno"_s, opcoes.alunoNoCupom);
    report->setObjectVisible(u"SemAluno"_s, !opcoes.alunoNoCupom);
    reports::CabecalhoRelatorio::preenche(*report, contexto.conexao, contexto.sessao);
    // The payee of every coupon is the location, also when no cover names it.
    report->setText(u"LblEmpresa2"_s, contexto.sessao.AUXNomeSedeAtiva);
    // The cover names the student also when there is no coupon to take him from.
    const AlunoCarne& a = carne.aluno;
    report->setText(u"CapaAluno"_s, a.nomeAluno);
    report->setText(u"CapaCodigo"_s, a.codigoAluno);
    report->setText(u"CapaEndereco"_s, a.endereco);
    report->setText(u"CapaCidade"_s,
                    a.nomeCidade + u'/' + a.nomeEstado +
                        (a.nomeBairro.isEmpty() ? QString() : u" - BAIRRO "_s + a.nomeBairro));
    report->setText(u"LblMensagem"_s, CarneStore::mensagemAtraso(contexto.ini));
    return report;
}

reports::ReportPreview* ImpressaoCarne::mostra(QWidget* parent, ui::Contexto& contexto, const Carne& carne,
                                               Opcoes opcoes)
{
    return reports::ReportPreview::mostra(monta(contexto, carne, opcoes)->prepare(), parent);
}

} // namespace tervano::finance
