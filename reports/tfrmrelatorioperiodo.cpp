/*
 * Base screen for period reports. The constructor lays out one row of the two date fields and the
 * Gerar and Sair buttons; subclasses insert their own controls into that row through
 * adicionaControle and supply the query and the template. gerar checks both dates and the
 * subclass's controls, collects the variables, and hands RelatorioProgressivo a request whose
 * callback runs the subclass's query for whatever date range and row limit it asks for.
 */
#include "reports/tfrmrelatorioperiodo.h"

#include "core/dates.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "reports/relatorioprogressivo.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tervano::reports {

using ui::nomeado;

namespace {

const QString kPreenchaInicial = P("Preencha a data inicial");
const QString kPreenchaFinal = P("Preencha a data final");

} // namespace

TFrmRelatorioPeriodo::TFrmRelatorioPeriodo(ui::Contexto& contexto, const QString& classe, const QString& titulo,
                                           QWidget* parent)
    : Tela(parent), m_contexto(contexto)
{
    setObjectName(classe);
    setWindowTitle(titulo);
    m_dataInicial = ui::novoCampoData(this, "EdtDataInicial");
    m_dataFinal = ui::novoCampoData(this, "EdtDataFinal");
    m_btnGerar = nomeado(new QPushButton(P("&Gerar"), this), "BtnGerar");
    m_btnSair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");

    // One row: each caption on its own box, then the buttons, all standing on the same line
    // however tall a report's own control makes the row.
    m_linha = new QHBoxLayout;
    m_linha->setSpacing(12);
    // A window taller than the row keeps the row whole, in its middle.
    auto* meio = new QVBoxLayout(this);
    meio->addStretch(1);
    meio->addLayout(m_linha);
    meio->addStretch(1);
    m_linha->addLayout(ui::rotuladoAcima(P("Data Inicial"), m_dataInicial));
    m_linha->addLayout(ui::rotuladoAcima(P("Data Final"), m_dataFinal));
    // The buttons sit at the bottom of the row so they line up with the fields under their
    // captions.
    m_linha->addWidget(m_btnGerar, 0, Qt::AlignBottom);
    m_linha->addWidget(m_btnSair, 0, Qt::AlignBottom);

    connect(m_btnGerar, &QPushButton::clicked, this, &TFrmRelatorioPeriodo::gerar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmRelatorioPeriodo::adicionaControle(const QString& rotulo, QWidget* controle)
{
    // Between the dates and the buttons; a control without a caption (a titled group of
    // options) stands alone.
    const int antesDosBotoes = m_linha->indexOf(m_btnGerar);
    if (rotulo.isEmpty())
        m_linha->insertWidget(antesDosBotoes, controle, 0, Qt::AlignBottom);
    else
        m_linha->insertLayout(antesDosBotoes, ui::rotuladoAcima(rotulo, controle));
    // Controls that take no focus stay out of the tab chain.
    if (controle->focusPolicy() != Qt::NoFocus) {
        setTabOrder(m_dataFinal, controle);
        setTabOrder(controle, m_btnGerar);
    }
}

QString TFrmRelatorioPeriodo::mensagemSemDados() const
{
    return P("Não há dados para as datas selecionadas");
}

void TFrmRelatorioPeriodo::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_dataInicial->setFocus();
}

bool TFrmRelatorioPeriodo::enterEm(QWidget* controle)
{
    // Returning true keeps focus in the field while its date is empty or invalid; a good date lets
    // Enter move on.
    if (controle == m_dataInicial)
        return !ui::dataDoCampo(m_dataInicial, kPreenchaInicial);
    if (controle == m_dataFinal)
        return !ui::dataDoCampo(m_dataFinal, kPreenchaFinal);
    return enterEmControle(controle);
}

void TFrmRelatorioPeriodo::gerar()
{
    // The dates are read one at a time, so only the first problem is reported.
    const std::optional<QDate> inicial = ui::dataDoCampo(m_dataInicial, kPreenchaInicial);
    if (!inicial)
        return;
    const std::optional<QDate> final = ui::dataDoCampo(m_dataFinal, kPreenchaFinal);
    if (!final || !confereControles())
        return;
    QVariantMap v = variaveis();
    // The dates go in as typed text, and insert replaces any subclass variable with the same name.
    v.insert(P("data_inicial"), m_dataInicial->text());
    v.insert(P("data_final"), m_dataFinal->text());
    // The callback captures this, so the screen has to outlive the request; RelatorioProgressivo
    // calls it with a date range and a row limit.
    RelatorioProgressivo::Pedido pedido{modelo(), v, *inicial, *final, recentePrimeiro(),
                                        [this](const QDate& de, const QDate& ate, int limite) {
                                            return Dataset::fromConsulta(m_contexto.conexao, consulta(de, ate), limite);
                                        }};
    bool mostrado = true;
    // protege runs the preview inside the error boundary; when it returns false, gerar stops
    // without the no-data message.
    if (!ui::protege(this, [&] {
            mostrado = RelatorioProgressivo::mostra(this, m_contexto.conexao, m_contexto.sessao, std::move(pedido));
        }))
        return;
    // A false from mostra means nothing was shown; the warning appears and focus returns to the
    // first date for a new period.
    if (!mostrado) {
        ui::Mensagem::aviso(this, mensagemSemDados());
        m_dataInicial->setFocus();
    }
}

} // namespace tervano::reports
