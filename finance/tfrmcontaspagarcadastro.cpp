/*
 * Register of bills to pay, built on TFrmPadraoCadastro. inicia loads the bill or starts blank.
 * The confere checks guard description, due date and amount, on Enter and before saving. grava
 * builds a DadosContaPagar for ContasPagarStore to insert or update. Unlike the cash form, the due
 * date stays editable when editing.
 */
#include "finance/tfrmcontaspagarcadastro.h"

#include "core/dates.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"
#include "ui/base/uppermemo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tervano::finance {

using ui::nomeado;

TFrmContasPagarCadastro::TFrmContasPagarCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, P("TFrmContasPagarCadastro"), P("Cadastro de Contas a Pagar"),
                         P("TFrmContasPagarListagem"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_descricao = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtDescricao");
    m_descricao->setMaxLength(80);
    m_vencimento = nomeado(new QLineEdit(pnlDados()), "DbEdtDataVencimento");
    // A space as the mask's blank leaves an untouched date with no digit, which confereVencimento
    // reports as empty rather than invalid.
    m_vencimento->setInputMask(P("99/99/9999; "));
    m_vencimento->setMaximumWidth(110);
    m_valor = nomeado(new ui::CaixaNumerica(6, 2, pnlDados()), "DbEdtValor");
    m_valor->setMaximumWidth(110);
    m_paga = nomeado(new QCheckBox(P("Paga"), pnlDados()), "DbChkPaga");
    m_observacao = nomeado(new ui::UpperMemo(250, pnlDados()), "DbMmoObservacao");
    m_observacao->setMaximumHeight(80);
    saiComEnter(m_observacao);

    auto* form = new QFormLayout(pnlDados());
    form->addRow(P("Descrição"), m_descricao);
    form->addRow(P("Data de Vencimento"), m_vencimento);
    form->addRow(P("Valor"), m_valor);
    form->addRow(QString(), m_paga);
    form->addRow(P("Observação"), m_observacao);
    setMinimumWidth(560);
}

void TFrmContasPagarCadastro::inicia(const QString& operacao, const QString& chave)
{
    defineOperacao(operacao, chave);
    DadosContaPagar d;
    // A bill that no longer loads falls back to an empty DadosContaPagar, so the form opens blank
    // in edit mode.
    if (operacao == u"Editar")
        ui::protege(this, [&] { d = m_store.carrega(chave).value_or(DadosContaPagar{}); });
    m_descricao->setText(d.descricao);
    m_vencimento->setText(toScreenDate(d.vencimento));
    // A zero amount, new or stored, is shown as an empty field, which confereValor then asks to be
    // filled.
    m_valor->setText(d.valor.cents() ? d.valor.format(P("##0.00")) : QString());
    m_paga->setChecked(d.paga);
    m_observacao->setPlainText(d.observacao);
    m_descricao->setFocus();
}

bool TFrmContasPagarCadastro::confereDescricao()
{
    if (m_descricao->text().trimmed().isEmpty())
        return recusa(P("Preencha a descrição"), m_descricao);
    return true;
}

bool TFrmContasPagarCadastro::confereVencimento()
{
    if (!temDigito(m_vencimento->text()))
        return recusa(P("Preencha a data de vencimento"), m_vencimento);
    // A date that has digits but that parseScreenDate rejects, such as a partly typed one, gets
    // its own message quoting the text.
    if (!parseScreenDate(m_vencimento->text()))
        return recusa(P("'%1' não é uma data válida").arg(m_vencimento->text()), m_vencimento, true);
    return true;
}

bool TFrmContasPagarCadastro::confereValor()
{
    const QString texto = m_valor->text().trimmed();
    if (texto.isEmpty())
        return recusa(P("Preencha o valor"), m_valor);
    const std::optional<Money> valor = Money::parse(texto);
    // A value that parses but is outside what ContasPagarStore accepts gets the same message as
    // unreadable text.
    if (!valor || !ContasPagarStore::valorAceito(*valor))
        return recusa(P("Valor inválido"), m_valor);
    return true;
}

bool TFrmContasPagarCadastro::enterEm(QWidget* controle)
{
    // A check that fails keeps the focus on its control; one that passes lets Enter move on.
    if (controle == m_descricao)
        return !confereDescricao();
    if (controle == m_vencimento)
        return !confereVencimento();
    if (controle == m_valor)
        return !confereValor();
    return false;
}

bool TFrmContasPagarCadastro::FNCValidaCampos()
{
    // The checks run description, amount, due date, not in screen order, so with both date and
    // amount wrong the amount is reported first; the chain stops at the first failure.
    return confereDescricao() && confereValor() && confereVencimento();
}

QString TFrmContasPagarCadastro::grava()
{
    // The paid flag is taken from the check box as it stands, and the last member is left
    // default-constructed.
    const DadosContaPagar d{m_descricao->text(), parseScreenDate(m_vencimento->text()).value_or(QDate()),
                            Money::parse(m_valor->text()).value_or(Money()), m_paga->isChecked(),
                            m_observacao->texto(), {}};
    // A new bill returns the key the store assigns it; an edited one keeps its own key.
    if (operacao() != u"Editar")
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::finance
