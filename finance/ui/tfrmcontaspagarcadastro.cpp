/*
 * Edits one bill payable: description, due date, amount, paid flag and observation. inicia loads
 * the bill when editing and fills the widgets. leTela turns the screen back into DadosContaPagar,
 * and both the store's rules and grava use it. ilegivel gives each field its own message when an
 * amount or date cannot be read, before the rules see the value.
 */
#include "finance/ui/tfrmcontaspagarcadastro.h"

#include "core/dates.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/formatodata.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"
#include "ui/base/uppermemo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tervano::finance {

using ui::nomeado;

TFrmContasPagarCadastro::TFrmContasPagarCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmContasPagarCadastro"_s, u"Cadastro de Contas a Pagar"_s,
                         u"TFrmContasPagarListagem"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_descricao = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtDescricao");
    m_descricao->setMaxLength(80);
    m_vencimento = nomeado(new QLineEdit(pnlDados()), "DbEdtDataVencimento");
    // The mask allows two, two and four digits, with a space shown for each blank. The date checks
    // and parseScreenDate read this text.
    m_vencimento->setInputMask(u"99/99/9999; "_s);
    m_vencimento->setMaximumWidth(110);
    m_valor = nomeado(new ui::CaixaNumerica(6, 2, pnlDados()), "DbEdtValor");
    m_valor->setMaximumWidth(110);
    m_paga = nomeado(new QCheckBox(u"Paga"_s, pnlDados()), "DbChkPaga");
    m_observacao = nomeado(new ui::UpperMemo(250, pnlDados()), "DbMmoObservacao");
    m_observacao->setMaximumHeight(80);
    saiComEnter(m_observacao);

    auto* form = new QFormLayout(pnlDados());
    form->addRow(u"Descrição"_s, m_descricao);
    form->addRow(u"Data de Vencimento"_s, m_vencimento);
    form->addRow(u"Valor"_s, m_valor);
    form->addRow(QString(), m_paga);
    form->addRow(u"Observação"_s, m_observacao);
    setMinimumWidth(560);
    usaRegras<DadosContaPagar>(ContasPagarStore::regras(), [this] { return leTela(); });
}

void TFrmContasPagarCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    DadosContaPagar d;
    if (modo == ModoEdicao::Editar)
        ui::protege(this, [&] { d = m_store.carrega(chave).value_or(DadosContaPagar{}); });
    m_descricao->setText(d.descricao);
    m_vencimento->setText(toScreenDate(d.vencimento));
    // A zero amount, which is the case for a new bill, shows an empty box instead of a formatted
    // zero.
    m_valor->setText(d.valor.cents() ? d.valor.format(u"##0.00"_s) : QString());
    m_paga->setChecked(d.paga);
    m_observacao->setPlainText(d.observacao);
    m_descricao->setFocus();
}

DadosContaPagar TFrmContasPagarCadastro::leTela() const
{
    return {m_descricao->text(),
            parseScreenDate(m_vencimento->text()).value_or(QDate()),
            Money::parse(m_valor->text()).value_or(Money()),
            m_paga->isChecked(),
            m_observacao->texto(),
            {}};
}

TFrmContasPagarCadastro::Ilegivel TFrmContasPagarCadastro::ilegivel(const QString& campo) const
{
    // A typed amount the bill cannot keep has words of its own; an empty box is the rules' case.
    // Enter refuses as the save does, and the focus stays.
    if (campo == m_valor->objectName()) {
        const QString t = m_valor->text().trimmed();
        const std::optional<Money> digitado = Money::parse(t);
        // An empty box passes here, because it is the rules' case. Text that does not parse gets
        // "Valor inválido", and so does text that parses but fails valorAceito.
        const bool aceito = t.isEmpty() || (digitado && ContasPagarStore::valorAceito(*digitado));
        return {.mensagem = aceito ? QString() : u"Valor inválido"_s, .erro = false, .noEnter = true};
    }
    if (campo == m_vencimento->objectName())
        return {.mensagem = ui::dataIlegivel(m_vencimento), .noEnter = true};
    return {};
}

QString TFrmContasPagarCadastro::grava()
{
    const DadosContaPagar d = leTela();
    // Any mode other than Editar inserts. Only an edit updates the key the form was opened with.
    if (modo() != ModoEdicao::Editar)
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::finance
