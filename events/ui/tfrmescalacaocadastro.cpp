/*
 * Edit screen for a team: title, date and category, typed on a form and read into DadosEscalacao
 * both for the store's rules and for saving. inicia must run first. It sets the mode, loads the
 * category list and, in edit mode, the stored team, then writes the result into the controls.
 * grava then inserts or alters according to that mode.
 */
#include "events/ui/tfrmescalacaocadastro.h"

#include "core/dates.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/formatodata.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QFormLayout>
#include <QLineEdit>

namespace tervano::events {

using ui::nomeado;

TFrmEscalacaoCadastro::TFrmEscalacaoCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmEscalacaoCadastro"_s, u"Cadastro de Escalação da Equipe"_s,
                         u"TFrmEscalacaoListagem"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_descricao = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtDescricao");
    m_descricao->setMaxLength(255);
    m_data = nomeado(new QLineEdit(pnlDados()), "DbEdtDataEscalacao");
    // The date mask uses a space as its blank character.
    m_data->setInputMask(u"99/99/9999; "_s);
    m_data->setMaximumWidth(110);
    m_categoria = nomeado(new ui::LookupCombo(pnlDados()), "DblCbCategoria");
    auto* form = new QFormLayout(pnlDados());
    form->addRow(u"Título"_s, m_descricao);
    form->addRow(u"Data da Escalação"_s, m_data);
    form->addRow(u"Categoria"_s, m_categoria);
    setMinimumWidth(560);
    // The rules check the screen's current values, read through leTela each time.
    usaRegras<DadosEscalacao>(EscalacaoStore::regras(), [this] { return leTela(); });
}

void TFrmEscalacaoCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    DadosEscalacao d;
    // Loading runs inside ui::protege. Whatever is in d afterwards, default or loaded, is written
    // to the controls. A key with no stored team gives empty fields through value_or.
    ui::protege(this, [&] {
        m_categoria->carrega(m_store.categorias());
        if (modo == ModoEdicao::Editar)
            d = m_store.carrega(chave).value_or(DadosEscalacao{});
    });
    m_descricao->setText(d.descricao);
    m_data->setText(toScreenDate(d.data));
    m_categoria->defineChave(d.idCategoria);
    m_descricao->setFocus();
}

DadosEscalacao TFrmEscalacaoCadastro::leTela() const
{
    // A date that does not parse becomes a null QDate. ilegivel below supplies the message for
    // that field.
    return {m_descricao->text(), parseScreenDate(m_data->text()).value_or(QDate()), m_categoria->chave()};
}

TFrmEscalacaoCadastro::Ilegivel TFrmEscalacaoCadastro::ilegivel(const QString& campo) const
{
    // Only the date field can be reported as unreadable; every other field gets an empty message.
    return {campo == m_data->objectName() ? ui::dataIlegivel(m_data) : QString()};
}

QString TFrmEscalacaoCadastro::grava()
{
    const DadosEscalacao d = leTela();
    // Any mode other than Editar inserts and returns the store's new key. Editar alters and keeps
    // the key the screen was opened with.
    if (modo() != ModoEdicao::Editar)
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::events
