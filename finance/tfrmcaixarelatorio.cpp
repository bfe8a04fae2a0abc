/*
 * Cash report screen. Both dates are checked on Enter and again by Gerar. The period's rows come
 * from CaixaStore::relatorioPeriodo, and a non-empty result opens the "caixaperiodo" template with
 * the two dates as typed.
 */
#include "finance/tfrmcaixarelatorio.h"

#include "core/dates.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "reports/engine/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tervano::finance {

using ui::nomeado;

namespace {

// Shared by enterEm and gerar, so both give the same message for the same empty field.
const QString kPreenchaInicial = P("Preencha a data inicial");
const QString kPreenchaFinal = P("Preencha a data final");

} // namespace

TFrmCaixaRelatorio::TFrmCaixaRelatorio(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(P("TFrmCaixaRelatorio"));
    setWindowTitle(P("Relatorio de Caixa"));
    m_dataInicial = nomeado(new QLineEdit(this), "EdtDataInicial");
    m_dataFinal = nomeado(new QLineEdit(this), "EdtDataFinal");
    for (QLineEdit* e : {m_dataInicial, m_dataFinal}) {
        e->setInputMask(P("99/99/9999; "));
        e->setFixedWidth(110);
    }
    m_btnGerar = nomeado(new QPushButton(P("&Gerar"), this), "BtnGerar");
    m_btnSair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");

    auto* grade = new QGridLayout(this);
    grade->addWidget(new QLabel(P("Data Inicial"), this), 0, 0);
    grade->addWidget(new QLabel(P("Data Final"), this), 0, 1);
    grade->addWidget(m_dataInicial, 1, 0);
    grade->addWidget(m_dataFinal, 1, 1);
    grade->addWidget(m_btnGerar, 1, 2);
    grade->addWidget(m_btnSair, 1, 3);
    grade->setHorizontalSpacing(12);

    connect(m_btnGerar, &QPushButton::clicked, this, &TFrmCaixaRelatorio::gerar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmCaixaRelatorio::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_dataInicial->setFocus();
}

std::optional<QDate> TFrmCaixaRelatorio::confere(QLineEdit* campo, const QString& vazio)
{
    // Every refusal returns to the field and selects its text, so the next keystrokes replace the
    // wrong date.
    const auto volta = [&](const QString& mensagem, bool erro) -> std::optional<QDate> {
        if (erro)
            ui::Mensagem::erro(this, mensagem);
        else
            ui::Mensagem::aviso(this, mensagem);
        campo->setFocus();
        campo->selectAll();
        return std::nullopt;
    };
    // With a space as the mask's blank, an untouched field has no digit; that case is a warning,
    // while a malformed date is an error.
    if (!temDigito(campo->text()))
        return volta(vazio, false);
    const std::optional<QDate> data = parseScreenDate(campo->text());
    if (!data)
        return volta(P("'%1' não é uma data válida").arg(campo->text()), true);
    return data;
}

bool TFrmCaixaRelatorio::enterEm(QWidget* controle)
{
    // Enter stays on a field whose date fails; a valid date lets it move on.
    if (controle == m_dataInicial)
        return !confere(m_dataInicial, kPreenchaInicial);
    if (controle == m_dataFinal)
        return !confere(m_dataFinal, kPreenchaFinal);
    return false;
}

void TFrmCaixaRelatorio::gerar()
{
    // The start date is checked first; the end date is looked at only once the start date passes.
    const std::optional<QDate> inicial = confere(m_dataInicial, kPreenchaInicial);
    if (!inicial)
        return;
    const std::optional<QDate> final = confere(m_dataFinal, kPreenchaFinal);
    if (!final)
        return;
    reports::Dataset linhas;
    // If the query fails, protege reports it and no report opens.
    if (!ui::protege(this, [&] {
            linhas = reports::Dataset::fromConsulta(m_contexto.conexao, m_store.relatorioPeriodo(*inicial, *final));
        }))
        return;
    // An empty result only warns and sends the focus back to the start date.
    if (linhas.rowCount() == 0) {
        ui::Mensagem::aviso(this, P("Não há dados para as datas selecionadas"));
        m_dataInicial->setFocus();
        return;
    }
    // The template gets the dates as typed, in screen format, not the parsed values.
    reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, P("caixaperiodo"), std::move(linhas),
                                     {{P("data_inicial"), m_dataInicial->text()}, {P("data_final"), m_dataFinal->text()}});
}

} // namespace tervano::finance
