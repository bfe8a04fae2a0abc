/*
 * Edit screen for an event: name, place, date, two phone numbers, street address, and look-ups for
 * state, city and neighbourhood. inicia sets the mode, loads the event in edit mode and starts the
 * look-ups with its ids. leTela gathers the controls into DadosEvento for the store's rules and
 * for grava, which inserts or alters according to the mode. Enter in the form is first offered to
 * the address look-ups.
 */
#include "events/ui/tfrmeventocadastro.h"

#include "core/dates.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "ui/base/contexto.h"
#include "ui/base/enderecolookups.h"
#include "ui/base/falha.h"
#include "ui/base/formatodata.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

namespace tervano::events {

using ui::nomeado;

TFrmEventoCadastro::TFrmEventoCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmEventoCadastro"_s, u"Cadastro de Eventos"_s, u"TFrmEventoListagem"_s,
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    QWidget* painel = pnlDados();
    // Every free-text field is an upper-case edit limited to 100 characters.
    const auto texto = [painel](const char* nome) {
        auto* edit = nomeado(new ui::UpperLineEdit(painel), nome);
        edit->setMaxLength(100);
        return edit;
    };
    const auto telefone = [painel](const char* nome) {
        auto* edit = nomeado(new QLineEdit(painel), nome);
        // Phone mask: a two-digit area code, then one optional digit or sign (#), then four and
        // four digits, with a space as the blank character.
        edit->setInputMask(u"(99)#9999-9999; "_s);
        edit->setMaximumWidth(140);
        return edit;
    };
    // Created in Enter order: the focus chain follows it.
    m_nome = texto("DbEdtNome");
    m_local = texto("DbEdtLocal");
    m_data = nomeado(new QLineEdit(painel), "DbEdtDataEvento");
    m_data->setInputMask(u"99/99/9999; "_s);
    m_data->setMaximumWidth(110);
    m_telefone = telefone("DbEdtTelefone");
    m_celular = telefone("DbEdtCelular");
    m_endereco = texto("DbEdtEndereco");
    // The event's address look-ups have no quick-add buttons.
    m_enderecoLookups = new ui::EnderecoLookups(contexto.conexao, this, u"TFrmEventoCadastro"_s, {}, painel);

    auto* form = new QFormLayout(painel);
    form->addRow(u"Nome"_s, m_nome);
    form->addRow(u"Local"_s, m_local);
    form->addRow(u"Data do Evento"_s, m_data);
    form->addRow(u"Telefone"_s, m_telefone);
    form->addRow(u"Celular"_s, m_celular);
    form->addRow(u"Endereço"_s, m_endereco);
    m_enderecoLookups->adicionaEm(form);
    // Hides every tool button under the panel, whatever created it, after the look-ups have added
    // their rows.
    for (QToolButton* b : painel->findChildren<QToolButton*>())
        b->hide();
    // F12 clearing is turned on for each of the three address look-ups.
    for (ui::LookupCombo* c :
         {m_enderecoLookups->cbEstado(), m_enderecoLookups->cbCidade(), m_enderecoLookups->cbBairro()})
        c->permiteLimparComF12(true);
    setMinimumWidth(600);
    usaRegras<DadosEvento>(EventoStore::regras(), [this] { return leTela(); });
}

void TFrmEventoCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    DadosEvento d;
    // In insert mode d stays default, so the look-ups start with the default ids of an empty
    // DadosEvento.
    ui::protege(this, [&] {
        if (modo == ModoEdicao::Editar)
            d = m_store.carrega(chave).value_or(DadosEvento{});
        m_enderecoLookups->inicia(d.idEstado, d.idCidade, d.idBairro);
    });
    m_nome->setText(d.nome);
    m_local->setText(d.local);
    m_data->setText(toScreenDate(d.data));
    m_telefone->setText(d.telefone);
    m_celular->setText(d.celular);
    m_endereco->setText(d.endereco);
    m_nome->setFocus();
}

bool TFrmEventoCadastro::enterNoCampo(QWidget* controle)
{
    // Only the address look-ups react to Enter here; their answer is returned as is.
    return m_enderecoLookups->enterEm(controle);
}

DadosEvento TFrmEventoCadastro::leTela() const
{
    // Phone texts go through semMascaraVazia, and a date that does not parse becomes a null QDate.
    return DadosEvento{m_nome->text(),
                       m_local->text(),
                       parseScreenDate(m_data->text()).value_or(QDate()),
                       semMascaraVazia(m_telefone->text()),
                       semMascaraVazia(m_celular->text()),
                       m_endereco->text(),
                       m_enderecoLookups->estado(),
                       m_enderecoLookups->cidade(),
                       m_enderecoLookups->bairro()};
}

TFrmEventoCadastro::Ilegivel TFrmEventoCadastro::ilegivel(const QString& campo) const
{
    // Only the date field can be reported as unreadable; every other field gets an empty message.
    return {campo == m_data->objectName() ? ui::dataIlegivel(m_data) : QString()};
}

QString TFrmEventoCadastro::grava()
{
    const DadosEvento d = leTela();
    // Any mode other than Editar inserts and returns the store's new key. Editar alters and
    // returns the key the screen was opened with.
    if (modo() != ModoEdicao::Editar)
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::events
