/*
 * Edit form for one cash movement, on the TFrmPadraoCadastro base. inicia fills the widgets either
 * from the store (edit) or with defaults and today's date (new). leTela turns the widgets back
 * into DadosCaixa, and both the rules registered with usaRegras and grava use it. ilegivel gives
 * the base its messages for the amount and date boxes, whose raw text the DadosCaixa values cannot
 * show. grava inserts and returns the new key, or changes the record and keeps the existing key.
 */
#include "finance/ui/tfrmcaixacadastro.h"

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

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tervano::finance {

using ui::nomeado;

TFrmCaixaCadastro::TFrmCaixaCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmCaixaCadastro"_s, u"Cadastro do Caixa"_s, u"TFrmCaixaListagem"_s,
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_data = nomeado(new QLineEdit(pnlDados()), "DbEdtData");
    // The mask takes two digits for day and month and four for the year, with a blank as the
    // placeholder.
    m_data->setInputMask(u"99/99/9999; "_s);
    m_data->setMaximumWidth(110);
    // These two texts are what CaixaStore::nomeTipo and codigoTipo translate to and from the
    // stored code.
    m_tipo = ui::comboDeTexto(pnlDados(), "DbCbTipo", {u"ENTRADA"_s, u"SAIDA"_s});
    m_tipo->setMaximumWidth(160);
    // Thirteen digits before the comma, with the dots between thousands.
    m_valor = nomeado(new ui::CaixaNumerica(20, 2, pnlDados(), true), "DbEdtValor");
    m_valor->setMaximumWidth(160);
    m_descricao = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtDescricao");
    m_descricao->setMaxLength(255);
    // The payment methods come from the store, so findText in inicia matches the names nomeForma
    // returns.
    m_forma = ui::comboDeTexto(pnlDados(), "DbCbFormaPagamento", CaixaStore::formasDoCaixa());
    m_forma->setMaximumWidth(160);
    m_observacao = nomeado(new ui::UpperMemo(255, pnlDados()), "DbMmoObservacao");
    m_observacao->setMaximumHeight(80);
    saiComEnter(m_observacao);

    auto* form = new QFormLayout(pnlDados());
    form->addRow(u"Data"_s, m_data);
    form->addRow(u"Tipo"_s, m_tipo);
    form->addRow(u"Valor"_s, m_valor);
    form->addRow(u"Descrição"_s, m_descricao);
    form->addRow(u"Forma de Pagamento"_s, m_forma);
    form->addRow(u"Observação"_s, m_observacao);
    setMinimumWidth(560);
    // The rules judge the values leTela reads, not the raw widget text.
    usaRegras<DadosCaixa>(CaixaStore::regras(), [this] { return leTela(); });
}

void TFrmCaixaCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    const bool editar = modo == ModoEdicao::Editar;
    DadosCaixa d;
    // If the load fails or finds no record, the value_or leaves an empty DadosCaixa, so the fields
    // come up blank.
    if (editar)
        ui::protege(this, [&] { d = m_store.carrega(chave).value_or(DadosCaixa{}); });
    else
        d.data = QDate::currentDate();
    m_data->setText(toScreenDate(d.data));
    // The date box is disabled when editing, so an existing movement keeps its date.
    m_data->setEnabled(!editar);
    // findText gives -1 when the name is not among the items, and the combo is then left with no
    // selection.
    m_tipo->setCurrentIndex(m_tipo->findText(CaixaStore::nomeTipo(d.tipo)));
    // A new movement starts with an empty amount box rather than a formatted zero, so the user
    // must type a value.
    m_valor->setText(editar ? d.valor.format(u"##0.00"_s) : QString());
    m_descricao->setText(d.descricao);
    m_forma->setCurrentIndex(m_forma->findText(CaixaStore::nomeForma(d.formaPagamento)));
    m_observacao->setPlainText(d.observacao);
    if (editar)
        m_tipo->setFocus();
    else
        m_data->setFocus();
}

DadosCaixa TFrmCaixaCadastro::leTela() const
{
    // An unreadable date becomes an invalid QDate, and an unreadable amount becomes a default
    // Money. This is why ilegivel looks at the raw amount text.
    return {parseScreenDate(m_data->text()).value_or(QDate()),
            CaixaStore::codigoTipo(m_tipo->currentText().trimmed()),
            m_descricao->text(),
            Money::parse(m_valor->text()).value_or(Money()),
            CaixaStore::codigoForma(m_forma->currentText().trimmed()),
            m_observacao->texto()};
}

TFrmCaixaCadastro::Ilegivel TFrmCaixaCadastro::ilegivel(const QString& campo) const
{
    // An empty amount box has words of its own, which the amount alone cannot tell from zero.
    // Enter refuses as the save does, and the focus stays.
    if (campo == m_valor->objectName())
        return {.mensagem = m_valor->text().trimmed().isEmpty() ? u"Preencha o valor"_s : QString(),
                .erro = false,
                .noEnter = true};
    if (campo == m_data->objectName())
        return {.mensagem = ui::dataIlegivel(m_data), .noEnter = true};
    return {};
}

QString TFrmCaixaCadastro::grava()
{
    const DadosCaixa d = leTela();
    // Every mode other than Editar inserts, and the new key comes from the store.
    if (modo() != ModoEdicao::Editar)
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::finance
