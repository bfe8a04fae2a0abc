/*
 * Edits one instructor on the shared TFrmPadraoCadastro form, through ProfessorStore. The
 * constructor builds the fields in focus order and hands the base class the store's rules,
 * together with leTela as the reader of the screen. inicia sets the mode, loads the record when
 * editing, and fills the fields and address look-ups. While typing, Enter on the CPF and leaving
 * the CPF in Novo mode both check for a repeated CPF. FNCValidaCampos checks the birth date. grava
 * inserts or updates, returns the key, and warns when an inactive instructor still leads a class.
 */
#include "registers/ui/tfrmprofessorcadastro.h"

#include "core/dates.h"
#include "core/funcoes.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "registers/ui/cadastrorapido.h"
#include "ui/base/contexto.h"
#include "ui/base/enderecolookups.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"
#include "ui/base/uppermemo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tervano::registers {

using ui::nomeado;

TFrmProfessorCadastro::TFrmProfessorCadastro(ui::Contexto& contexto, ui::ScreenRegistry& registro,
                                             QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmProfessorCadastro"_s, u"Cadastro de Professor"_s,
                         u"TFrmProfessorListagem"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    QWidget* painel = pnlDados();
    auto texto = [painel](const char* nome, int tamanho) {
        auto* edit = nomeado(new ui::UpperLineEdit(painel), nome);
        edit->setMaxLength(tamanho);
        return edit;
    };
    // In each mask the character after ';' is the blank, so unfilled positions show as spaces.
    auto mascara = [painel](const char* nome, const char* formato) {
        auto* edit = nomeado(new QLineEdit(painel), nome);
        edit->setInputMask(QString::fromLatin1(formato));
        return edit;
    };
    // Created in Enter order: the focus chain follows it.
    m_cpf = mascara("DbEdtCPF", "000.000.000/00; ");
    m_nome = texto("DbEdtNomeProfessor", 80);
    m_rg = texto("DbEdtRG", 20);
    m_dataNascimento = mascara("DbEdtDataNascimento", "00/00/0000; ");
    m_telefone1 = mascara("DbEdtTelefone1", "(00)0000-0000; ");
    m_celular = mascara("DbEdtCelular", "(00)#0000-0000; ");
    m_email = texto("DbEdtEmail", 50);
    m_endereco = texto("DbEdtEndereco", 80);
    m_complemento = texto("DbEdtComplemento", 50);
    m_enderecoLookups = new ui::EnderecoLookups(contexto.conexao, this, kQuemChamou,
                                                cadastroRapido(registro, contexto), painel);
    m_facebook = texto("DbEdtFacebook", 255);
    m_twitter = texto("DbEdtTwitter", 255);
    m_ativo = nomeado(new QCheckBox(u"Ativo"_s, painel), "DbChkAtivo");
    m_observacao = nomeado(new ui::UpperMemo(255, painel), "DbMmoObservacao");
    // Enter leaves these like any other field instead of ticking or breaking the line.
    saiComEnter(m_ativo);
    saiComEnter(m_observacao);

    auto* form = new QFormLayout(painel);
    form->addRow(u"CPF"_s, m_cpf);
    form->addRow(u"Nome"_s, m_nome);
    form->addRow(u"RG"_s, m_rg);
    form->addRow(u"Data Nascimento"_s, m_dataNascimento);
    form->addRow(u"Telefone"_s, m_telefone1);
    form->addRow(u"Celular"_s, m_celular);
    form->addRow(u"E-mail"_s, m_email);
    form->addRow(u"Endereço"_s, m_endereco);
    form->addRow(u"Complemento"_s, m_complemento);
    m_enderecoLookups->adicionaEm(form);
    form->addRow(u"Facebook"_s, m_facebook);
    form->addRow(u"Twitter"_s, m_twitter);
    form->addRow(QString(), m_ativo);
    form->addRow(u"Observação"_s, m_observacao);
    setMinimumWidth(560);
    // Passes ProfessorStore::regras() and a callback that builds DadosProfessor from the screen
    // with leTela.
    usaRegras<DadosProfessor>(ProfessorStore::regras(), [this] { return leTela(); });
}

// defineModo runs first because later calls read modo() and chave(). In Novo mode d stays blank.
// In Editar mode a key with no record (nullopt) also gives a blank record. The look-ups are
// started in the same ui::protege block, so a failed load skips them too.
void TFrmProfessorCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    const bool editando = modo == ModoEdicao::Editar;
    DadosProfessor d;
    ui::protege(this, [&] {
        if (editando)
            d = m_store.carrega(chave).value_or(DadosProfessor{});
        m_enderecoLookups->inicia(d.idEstado, d.idCidade, d.idBairro);
    });
    m_cpf->setText(d.cpf);
    m_nome->setText(d.nome);
    m_rg->setText(d.rg);
    m_dataNascimento->setText(toScreenDate(d.dataNascimento));
    m_telefone1->setText(d.telefone1);
    m_celular->setText(d.celular);
    m_email->setText(d.email);
    m_endereco->setText(d.endereco);
    m_complemento->setText(d.complemento);
    m_facebook->setText(d.facebook);
    m_twitter->setText(d.twitter);
    m_ativo->setChecked(d.ativo);
    m_observacao->setPlainText(d.observacao);
    // The CPF is fixed once the instructor is saved.
    m_cpf->setEnabled(!editando);
    (editando ? static_cast<QWidget*>(m_nome) : m_cpf)->setFocus();
}

// Returns true when the CPF is free. It returns false when the store read fails; otherwise it
// returns whatever recusa gives, after refusing the repeated CPF and pointing at the CPF box.
bool TFrmProfessorCadastro::confereCpfCadastrado()
{
    bool cadastrado = false;
    if (!ui::protege(this, [&] { cadastrado = m_store.cpfCadastrado(m_cpf->text()); }))
        return false;
    return !cadastrado || recusa(u"O CPF já se encontra cadastrado para esta sede"_s, m_cpf);
}

// Enter on the CPF returns true only when the duplicate check did not pass; Enter on any other
// field is handled by the address look-ups.
bool TFrmProfessorCadastro::enterNoCampo(QWidget* controle)
{
    if (controle == m_cpf)
        return !confereCpfCadastrado();
    return m_enderecoLookups->enterEm(controle);
}

// Returns true for every field but the CPF, and for the CPF outside Novo mode; only a new
// instructor's CPF is checked again.
bool TFrmProfessorCadastro::aposCampo(const QString& campo)
{
    // A CPF is checked on save as well: a mouse click past the box must not store a repeated one.
    return campo != m_cpf->objectName() || modo() != ModoEdicao::Novo || confereCpfCadastrado();
}

// The date is only checked when a digit was typed, so a blank mask passes and leTela stores a null
// QDate. Text with digits that parseScreenDate cannot read is refused.
bool TFrmProfessorCadastro::FNCValidaCampos()
{
    if (temDigito(m_dataNascimento->text()) && !parseScreenDate(m_dataNascimento->text()))
        return recusa(u"'%1' não é uma data válida"_s.arg(m_dataNascimento->text()), m_dataNascimento, true);
    return true;
}

DadosProfessor TFrmProfessorCadastro::leTela() const
{
    DadosProfessor d;
    d.nome = m_nome->text();
    d.cpf = m_cpf->text();
    // In Editar mode the CPF is marked fixed, matching the disabled CPF box.
    d.cpfFixo = modo() == ModoEdicao::Editar;
    d.rg = m_rg->text();
    d.dataNascimento = parseScreenDate(m_dataNascimento->text()).value_or(QDate());
    d.telefone1 = m_telefone1->text();
    d.celular = m_celular->text();
    d.email = m_email->text();
    d.endereco = m_endereco->text();
    d.complemento = m_complemento->text();
    d.idEstado = m_enderecoLookups->estado();
    d.idCidade = m_enderecoLookups->cidade();
    d.idBairro = m_enderecoLookups->bairro();
    d.facebook = m_facebook->text();
    d.twitter = m_twitter->text();
    d.ativo = m_ativo->isChecked();
    d.observacao = m_observacao->texto();
    return d;
}

// In Novo mode the store returns the new key; in Editar mode the existing key is kept. The insert
// and update are not wrapped here, so a store failure reaches the caller and the inactivity check
// never runs.
QString TFrmProfessorCadastro::grava()
{
    const DadosProfessor d = leTela();
    QString chaveGravada = chave();
    if (modo() == ModoEdicao::Novo)
        chaveGravada = m_store.insere(d);
    else
        m_store.altera(chaveGravada, d);
    if (!d.ativo) {
        // The save stands whatever this read does; the reminder is only a courtesy.
        const bool lidera = ui::emSilencio("turmas do professor inativado", [&] {
                                return m_store.lideraTurma(chaveGravada);
                            }).value_or(false);
        if (lidera)
            ui::Mensagem::aviso(
                this, u"O professor foi inativado, porém, constam registros do mesmo\nno cadastro de "
                      "turmas. Por favor, altere os dados necessários,\nalterando o professor "
                      "responsável"_s);
    }
    return chaveGravada;
}

} // namespace tervano::registers
