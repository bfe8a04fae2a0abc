/*
 * Cash movement register built on TFrmPadraoCadastro. inicia fills the fields from the stored
 * movement or from defaults. Each confere check validates one field, both on Enter and, through
 * FNCValidaCampos, before saving. grava turns the screen back into a DadosCaixa for CaixaStore.
 * Type and payment form are shown by name and stored by code, with CaixaStore translating both
 * ways, and a movement's date is set only when it is created.
 */
#include "finance/tfrmcaixacadastro.h"

#include "core/dates.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"
#include "ui/base/uppermemo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tervano::finance {

using ui::nomeado;

TFrmCaixaCadastro::TFrmCaixaCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, P("TFrmCaixaCadastro"), P("Cadastro do Caixa"), P("TFrmCaixaListagem"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_data = nomeado(new QLineEdit(pnlDados()), "DbEdtData");
    // With a space as the blank character, an untouched field holds no digit at all, which is how
    // confereData tells an empty date from a malformed one.
    m_data->setInputMask(P("99/99/9999; "));
    m_data->setMaximumWidth(110);
    m_tipo = ui::comboDeTexto(pnlDados(), "DbCbTipo", {P("ENTRADA"), P("SAIDA")});
    m_tipo->setMaximumWidth(160);
    // Thirteen digits before the comma, with the dots between thousands.
    m_valor = nomeado(new ui::CaixaNumerica(20, 2, pnlDados(), true), "DbEdtValor");
    m_valor->setMaximumWidth(160);
    m_descricao = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtDescricao");
    m_descricao->setMaxLength(255);
    // The payment forms offered come from CaixaStore, the same class whose codigoForma later
    // checks the chosen text.
    m_forma = ui::comboDeTexto(pnlDados(), "DbCbFormaPagamento", CaixaStore::formasDoCaixa());
    m_forma->setMaximumWidth(160);
    m_observacao = nomeado(new ui::UpperMemo(255, pnlDados()), "DbMmoObservacao");
    m_observacao->setMaximumHeight(80);
    saiComEnter(m_observacao);

    auto* form = new QFormLayout(pnlDados());
    form->addRow(P("Data"), m_data);
    form->addRow(P("Tipo"), m_tipo);
    form->addRow(P("Valor"), m_valor);
    form->addRow(P("Descrição"), m_descricao);
    form->addRow(P("Forma de Pagamento"), m_forma);
    form->addRow(P("Observação"), m_observacao);
    setMinimumWidth(560);
}

void TFrmCaixaCadastro::inicia(const QString& operacao, const QString& chave)
{
    defineOperacao(operacao, chave);
    const bool editar = operacao == u"Editar";
    DadosCaixa d;
    // A key that no longer loads falls back to an empty DadosCaixa, so the form opens blank but
    // still in edit mode.
    if (editar)
        ui::protege(this, [&] { d = m_store.carrega(chave).value_or(DadosCaixa{}); });
    else
        d.data = QDate::currentDate();
    m_data->setText(toScreenDate(d.data));
    // The date is locked when editing, and FNCValidaCampos skips its check in that case.
    m_data->setEnabled(!editar);
    // A code with no name in the list gives findText -1, and setCurrentIndex(-1) leaves nothing
    // selected.
    m_tipo->setCurrentIndex(m_tipo->findText(CaixaStore::nomeTipo(d.tipo)));
    // A new movement starts with an empty value rather than 0,00, so confereValor asks for one.
    m_valor->setText(editar ? d.valor.format(P("##0.00")) : QString());
    m_descricao->setText(d.descricao);
    m_forma->setCurrentIndex(m_forma->findText(CaixaStore::nomeForma(d.formaPagamento)));
    m_observacao->setPlainText(d.observacao);
    // Focus starts on the first field that can be changed: the type when editing, since the date
    // is locked.
    if (editar)
        m_tipo->setFocus();
    else
        m_data->setFocus();
}

bool TFrmCaixaCadastro::confereData()
{
    if (!temDigito(m_data->text()))
        return recusa(P("Preencha a data"), m_data);
    if (!parseScreenDate(m_data->text()))
        return recusa(P("'%1' não é uma data válida").arg(m_data->text()), m_data, true);
    return true;
}

bool TFrmCaixaCadastro::confereTipo()
{
    // The text is checked by mapping it back to a code; any text without a code, an empty one
    // included, is refused.
    if (CaixaStore::codigoTipo(m_tipo->currentText().trimmed()).isEmpty())
        return recusa(P("Preencha com ENTRADA ou SAIDA"), m_tipo);
    return true;
}

bool TFrmCaixaCadastro::confereValor()
{
    const QString texto = m_valor->text().trimmed();
    if (texto.isEmpty())
        return recusa(P("Preencha o valor"), m_valor);
    const std::optional<Money> valor = Money::parse(texto);
    // A value that parses but is outside what CaixaStore accepts gets the same message as
    // unreadable text.
    if (!valor || !CaixaStore::valorAceito(*valor))
        return recusa(P("Valor inválido"), m_valor);
    return true;
}

bool TFrmCaixaCadastro::confereDescricao()
{
    if (m_descricao->text().trimmed().isEmpty())
        return recusa(P("Preencha a descrição"), m_descricao);
    return true;
}

bool TFrmCaixaCadastro::confereForma()
{
    if (CaixaStore::codigoForma(m_forma->currentText().trimmed()).isEmpty())
        return recusa(CaixaStore::kFormaInvalida, m_forma);
    return true;
}

bool TFrmCaixaCadastro::eh(QWidget* controle, QComboBox* combo) const
{
    // An editable combo hands focus to its inner line edit, so Enter can come from either widget.
    return controle == combo || controle == combo->lineEdit();
}

bool TFrmCaixaCadastro::enterEm(QWidget* controle)
{
    // A check that fails keeps the focus on its control; one that passes lets Enter move on.
    if (controle == m_data)
        return !confereData();
    if (eh(controle, m_tipo))
        return !confereTipo();
    if (controle == m_valor)
        return !confereValor();
    if (controle == m_descricao)
        return !confereDescricao();
    if (eh(controle, m_forma))
        return !confereForma();
    return false;
}

bool TFrmCaixaCadastro::FNCValidaCampos()
{
    // The date of an edited movement is kept as it is stored.
    if (operacao() != u"Editar" && !confereData())
        return false;
    // The && chain stops at the first failing field, so one message is shown and the focus lands
    // on that field.
    return confereTipo() && confereValor() && confereDescricao() && confereForma();
}

QString TFrmCaixaCadastro::grava()
{
    // When editing, the locked date field still holds the loaded date, so the date is written back
    // unchanged.
    const DadosCaixa d{parseScreenDate(m_data->text()).value_or(QDate()),
                       CaixaStore::codigoTipo(m_tipo->currentText().trimmed()),
                       m_descricao->text(),
                       Money::parse(m_valor->text()).value_or(Money()),
                       CaixaStore::codigoForma(m_forma->currentText().trimmed()),
                       m_observacao->texto()};
    // A new movement returns the key the store gives it; an edited one keeps its own key.
    if (operacao() != u"Editar")
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::finance
