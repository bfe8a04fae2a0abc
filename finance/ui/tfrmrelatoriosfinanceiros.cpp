#include "finance/ui/tfrmrelatoriosfinanceiros.h"

#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

namespace tervano::finance {

using ui::nomeado;

TFrmContasReceberRelatorio::TFrmContasReceberRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, P("TFrmContasReceberRelatorio"), P("Relatório de Contas a Receber"), parent),
      m_store(contexto.conexao, contexto.sessao)
{
}

db::Consulta TFrmContasReceberRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.contasReceber(inicial, final);
}

QString TFrmContasReceberRelatorio::modelo() const
{
    return P("contasreceber");
}

TFrmContasPagarRelatorio::TFrmContasPagarRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, P("TFrmContasPagarRelatorio"), P("Relatório de Contas a Pagar"), parent),
      m_store(contexto.conexao, contexto.sessao)
{
    m_status = ui::comboDeTexto(this, "CbStatus", {P("SIM"), P("NAO")});
    m_status->setFixedWidth(80);
    declaraControle(P("Paga"), m_status);
}

bool TFrmContasPagarRelatorio::confereCriterios()
{
    const QString status = m_status->currentText().trimmed();
    if (status == u"SIM" || status == u"NAO")
        return true;
    ui::Mensagem::aviso(this, P("Preencha com SIM ou NAO"));
    m_status->setFocus();
    return false;
}

bool TFrmContasPagarRelatorio::enterEmCriterio(QWidget* controle)
{
    if (controle == m_status || controle == m_status->lineEdit())
        return !confereCriterios();
    return false;
}

db::Consulta TFrmContasPagarRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.contasPagar(inicial, final, m_status->currentText().trimmed() == u"SIM");
}

QString TFrmContasPagarRelatorio::modelo() const
{
    return P("contaspagarperiodo");
}

QVariantMap TFrmContasPagarRelatorio::variaveis() const
{
    return {{P("status"), m_status->currentText().trimmed()}};
}

TFrmContasPagarReceberRelatorio::TFrmContasPagarReceberRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, P("TFrmContasPagarReceberRelatorio"), P("Relatório de Pagar x Receber"), parent),
      m_store(contexto.conexao, contexto.sessao)
{
}

db::Consulta TFrmContasPagarReceberRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.contasPagarReceber(inicial, final);
}

QString TFrmContasPagarReceberRelatorio::modelo() const
{
    return P("pagarreceber");
}

QString TFrmContasPagarReceberRelatorio::mensagemSemDados() const
{
    return P("Não há dados para o período selecionado");
}

TFrmContasRecebidasRelatorio::TFrmContasRecebidasRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, P("TFrmContasRecebidasRelatorio"), P("Relatório de Contas Recebidas"), parent),
      m_store(contexto.conexao, contexto.sessao)
{
    m_data = declaraEscolha("RgData", P("Data"), {P("Recebimento"), P("Vencimento")}, Qt::Horizontal,
                            {P("RbRecebimento"), P("RbVencimento")});
    connect(m_data, &QButtonGroup::buttonClicked, this, [this] { dataInicial()->setFocus(); });
}

db::Consulta TFrmContasRecebidasRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.contasRecebidas(inicial, final, porRecebimento());
}

bool TFrmContasRecebidasRelatorio::porRecebimento() const
{
    return m_data->checkedId() == 0;
}

QString TFrmContasRecebidasRelatorio::modelo() const
{
    return P("contasrecebidas");
}

QVariantMap TFrmContasRecebidasRelatorio::variaveis() const
{
    return {{P("agrupar"), porRecebimento() ? P("DATA DE RECEBIMENTO") : P("DATA DE VENCIMENTO")}};
}

} // namespace tervano::finance
