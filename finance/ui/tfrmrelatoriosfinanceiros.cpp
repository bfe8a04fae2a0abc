/*
 * Four report screens built on TFrmRelatorioPeriodo. Each passes its object name and title,
 * answers the date range with its store's query and names its report model. Contas a Pagar adds a
 * SIM/NAO combo that is checked before use, picks paid or unpaid entries and is handed to the
 * report as "status". Contas Recebidas adds a choice between payment date and due date, which sets
 * the query's filter and the report's grouping label.
 */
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
    : TFrmRelatorioPeriodo(contexto, u"TFrmContasReceberRelatorio"_s, u"Relatório de Contas a Receber"_s,
                           parent),
      m_store(contexto.conexao, contexto.sessao)
{
}

db::Consulta TFrmContasReceberRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.contasReceber(inicial, final);
}

reports::Relatorio TFrmContasReceberRelatorio::modelo() const
{
    return reports::Relatorio::ContasReceber;
}

TFrmContasPagarRelatorio::TFrmContasPagarRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, u"TFrmContasPagarRelatorio"_s, u"Relatório de Contas a Pagar"_s, parent),
      m_store(contexto.conexao, contexto.sessao)
{
    // Only SIM and NAO are offered; the text is still checked, because the combo may carry an
    // editor, as the check on lineEdit below allows.
    m_status = ui::comboDeTexto(this, "CbStatus", {u"SIM"_s, u"NAO"_s});
    m_status->setFixedWidth(80);
    declaraControle(u"Paga"_s, m_status);
}

bool TFrmContasPagarRelatorio::confereCriterios()
{
    const QString status = m_status->currentText().trimmed();
    // The trimmed text must match exactly, so anything else typed is refused with a warning.
    if (status == u"SIM" || status == u"NAO")
        return true;
    ui::Mensagem::aviso(this, u"Preencha com SIM ou NAO"_s);
    m_status->setFocus();
    return false;
}

bool TFrmContasPagarRelatorio::enterEmCriterio(QWidget* controle)
{
    // Enter may arrive on the combo or on its editor, so both are matched. An invalid value keeps
    // the Enter here after the warning; a valid one lets it go on.
    if (controle == m_status || controle == m_status->lineEdit())
        return !confereCriterios();
    return false;
}

db::Consulta TFrmContasPagarRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    // SIM asks the store for paid entries, NAO for unpaid ones.
    return m_store.contasPagar(inicial, final, m_status->currentText().trimmed() == u"SIM");
}

reports::Relatorio TFrmContasPagarRelatorio::modelo() const
{
    return reports::Relatorio::ContasPagarPeriodo;
}

QVariantMap TFrmContasPagarRelatorio::variaveis() const
{
    // The report receives the same trimmed SIM or NAO under "status".
    return {{u"status"_s, m_status->currentText().trimmed()}};
}

TFrmContasPagarReceberRelatorio::TFrmContasPagarReceberRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, u"TFrmContasPagarReceberRelatorio"_s, u"Relatório de Pagar x Receber"_s,
                           parent),
      m_store(contexto.conexao, contexto.sessao)
{
}

db::Consulta TFrmContasPagarReceberRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.contasPagarReceber(inicial, final);
}

reports::Relatorio TFrmContasPagarReceberRelatorio::modelo() const
{
    return reports::Relatorio::PagarReceber;
}

// This report has its own message for an empty period.
QString TFrmContasPagarReceberRelatorio::mensagemSemDados() const
{
    return u"Não há dados para o período selecionado"_s;
}

TFrmContasRecebidasRelatorio::TFrmContasRecebidasRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, u"TFrmContasRecebidasRelatorio"_s, u"Relatório de Contas Recebidas"_s,
                           parent),
      m_store(contexto.conexao, contexto.sessao)
{
    m_data = declaraEscolha("RgData", u"Data"_s, {u"Recebimento"_s, u"Vencimento"_s}, Qt::Horizontal,
                            {u"RbRecebimento"_s, u"RbVencimento"_s});
    // Choosing either date sends focus to the start date.
    connect(m_data, &QButtonGroup::buttonClicked, this, [this] { dataInicial()->setFocus(); });
}

db::Consulta TFrmContasRecebidasRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.contasRecebidas(inicial, final, porRecebimento());
}

bool TFrmContasRecebidasRelatorio::porRecebimento() const
{
    // Button id 0 is taken as Recebimento.
    return m_data->checkedId() == 0;
}

reports::Relatorio TFrmContasRecebidasRelatorio::modelo() const
{
    return reports::Relatorio::ContasRecebidas;
}

QVariantMap TFrmContasRecebidasRelatorio::variaveis() const
{
    // Grouping label handed to the report, matching the date the query filtered on.
    return {{u"agrupar"_s, porRecebimento() ? u"DATA DE RECEBIMENTO"_s : u"DATA DE VENCIMENTO"_s}};
}

} // namespace tervano::finance
