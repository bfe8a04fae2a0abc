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

#include <QGridLayout>
#include <QLabel>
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

    m_grade = new QGridLayout(this);
    m_grade->addWidget(new QLabel(P("Data Inicial"), this), 0, 0);
    m_grade->addWidget(new QLabel(P("Data Final"), this), 0, 1);
    m_grade->addWidget(m_dataInicial, 1, 0);
    m_grade->addWidget(m_dataFinal, 1, 1);
    m_grade->addWidget(m_btnGerar, 1, 2);
    m_grade->addWidget(m_btnSair, 1, 3);
    m_grade->setHorizontalSpacing(12);

    connect(m_btnGerar, &QPushButton::clicked, this, &TFrmRelatorioPeriodo::gerar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmRelatorioPeriodo::adicionaControle(const QString& rotulo, QWidget* controle)
{
    // Between the dates and the buttons, which move one column to the right.
    m_grade->removeWidget(m_btnGerar);
    m_grade->removeWidget(m_btnSair);
    m_grade->addWidget(new QLabel(rotulo, this), 0, m_colunas);
    m_grade->addWidget(controle, 1, m_colunas);
    ++m_colunas;
    m_grade->addWidget(m_btnGerar, 1, m_colunas);
    m_grade->addWidget(m_btnSair, 1, m_colunas + 1);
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
    if (controle == m_dataInicial)
        return !ui::dataDoCampo(m_dataInicial, kPreenchaInicial);
    if (controle == m_dataFinal)
        return !ui::dataDoCampo(m_dataFinal, kPreenchaFinal);
    return enterEmControle(controle);
}

void TFrmRelatorioPeriodo::gerar()
{
    const std::optional<QDate> inicial = ui::dataDoCampo(m_dataInicial, kPreenchaInicial);
    if (!inicial)
        return;
    const std::optional<QDate> final = ui::dataDoCampo(m_dataFinal, kPreenchaFinal);
    if (!final || !confereControles())
        return;
    QVariantMap v = variaveis();
    v.insert(P("data_inicial"), m_dataInicial->text());
    v.insert(P("data_final"), m_dataFinal->text());
    RelatorioProgressivo::Pedido pedido{modelo(), v, *inicial, *final, recentePrimeiro(),
                                        [this](const QDate& de, const QDate& ate, int limite) {
                                            return Dataset::fromConsulta(m_contexto.conexao, consulta(de, ate), limite);
                                        }};
    bool mostrado = true;
    if (!ui::protege(this, [&] {
            mostrado = RelatorioProgressivo::mostra(this, m_contexto.conexao, m_contexto.sessao, std::move(pedido));
        }))
        return;
    if (!mostrado) {
        ui::Mensagem::aviso(this, mensagemSemDados());
        m_dataInicial->setFocus();
    }
}

} // namespace tervano::reports
