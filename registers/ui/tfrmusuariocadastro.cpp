/*
 * Edits one user record. The constructor builds the fields and binds UsuarioStore's rules to
 * leTela, and inicia fills the fields from the store. The base form then calls aposCampo,
 * enterNoCampo and grava. confere holds the login and password checks, shared by leaving the login
 * box and by pressing Enter. grava passes the typed password to the store apart from Dados, which
 * has no password field.
 */
#include "registers/ui/tfrmusuariocadastro.h"

#include "core/store/loginstore.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "db/dberror.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"
#include "ui/base/uppermemo.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>

#include <QPlainTextEdit>

namespace tervano::registers {

using ui::nomeado;

namespace {

// An invalid date-time gives an empty box.
QString dataHora(const QDateTime& v)
{
    return v.isValid() ? v.toString(u"dd/MM/yyyy HH:mm:ss"_s) : QString();
}

} // namespace

TFrmUsuarioCadastro::TFrmUsuarioCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmUsuarioCadastro"_s, u"Cadastro de Usuário"_s,
                         u"TFrmUsuarioListagem"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao.AUXIdUsuarioLogado)
{
    m_login = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtLogin");
    m_login->setMaxLength(10);
    m_senha = nomeado(new ui::UpperLineEdit(pnlDados()), "EdtSenha");
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setMaxLength(LoginStore::kTamanhoMaximoSenha);
    m_nome = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtNome");
    m_nome->setMaxLength(50);
    m_telefone = nomeado(new QLineEdit(pnlDados()), "DbEdtTelefone");
    // The landline mask has eight digits after the area code. The mobile mask adds a '#' position,
    // which a Qt mask does not require, so it takes eight or nine digits.
    m_telefone->setInputMask(u"(00)0000-0000; "_s);
    m_celular = nomeado(new QLineEdit(pnlDados()), "DbEdtCelular");
    m_celular->setInputMask(u"(00)#0000-0000; "_s);
    m_email = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtEmail");
    m_email->setMaxLength(50);
    m_ativo = nomeado(new QComboBox(pnlDados()), "DbCbAtivo");
    // Typed text is never added to the list; the Ativo rule judges it on Enter and on save.
    m_ativo->setEditable(true);
    m_ativo->setInsertPolicy(QComboBox::NoInsert);
    m_ativo->addItems({u"SIM"_s, u"NÃO"_s});
    m_observacao = nomeado(new ui::UpperMemo(255, pnlDados()), "DbMmoObservacao");
    m_observacao->setMaximumHeight(80);
    m_observacao->setTabChangesFocus(true);
    saiComEnter(m_observacao);
    m_dataCadastro = nomeado(new QLineEdit(pnlDados()), "DbEdtDataCadastro");
    m_dataUltimoAcesso = nomeado(new QLineEdit(pnlDados()), "DbEdtDataUltimoAcesso");
    // Both dates are for display only, and leTela never reads them.
    m_dataCadastro->setEnabled(false);
    m_dataUltimoAcesso->setEnabled(false);

    auto* form = new QFormLayout(pnlDados());
    form->addRow(u"Login"_s, m_login);
    form->addRow(u"Senha"_s, m_senha);
    form->addRow(u"Nome"_s, m_nome);
    form->addRow(u"Telefone"_s, m_telefone);
    form->addRow(u"Celular"_s, m_celular);
    form->addRow(u"E-mail"_s, m_email);
    form->addRow(u"Ativo"_s, m_ativo);
    form->addRow(u"Observação"_s, m_observacao);
    form->addRow(u"Data do Cadastro"_s, m_dataCadastro);
    form->addRow(u"Data Último Acesso"_s, m_dataUltimoAcesso);
    setMinimumWidth(460);
    usaRegras<UsuarioStore::Dados>(UsuarioStore::regras(), [this] { return leTela(); });
}

void TFrmUsuarioCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    std::optional<UsuarioStore::Dados> d;
    // Only editing touches the store. A failed load leaves d empty and the form blank.
    if (modo == ModoEdicao::Editar)
        ui::protege(this, [&] { d = m_store.carrega(chave); });
    const UsuarioStore::Dados u = d.value_or(UsuarioStore::Dados{});
    m_login->setText(u.login);
    // The password box is cleared on every start so that an entry never carries over to another
    // record.
    m_senha->clear();
    m_nome->setText(u.nome);
    m_telefone->setText(u.telefone);
    m_celular->setText(u.celular);
    m_email->setText(u.email);
    // A new user starts at index 0, "SIM". A stored value not found in the list gives index -1.
    m_ativo->setCurrentIndex(d ? m_ativo->findText(u.ativo) : 0);
    m_observacao->setPlainText(u.observacao);
    m_dataCadastro->setText(dataHora(u.dataCadastro));
    m_dataUltimoAcesso->setText(dataHora(u.dataUltimoAcesso));
    // A login never changes once created.
    m_login->setEnabled(modo != ModoEdicao::Editar);
    m_senha->setPlaceholderText(modo == ModoEdicao::Editar ? u"(em branco mantém a senha atual)"_s
                                                           : QString());
    (modo == ModoEdicao::Editar ? static_cast<QWidget*>(m_senha) : m_login)->setFocus();
}

UsuarioStore::Dados TFrmUsuarioCadastro::leTela() const
{
    // The brace order must follow the Dados fields: login, nome, telefone, celular, email, ativo,
    // observacao. The phones go through semMascaraVazia because the raw text of a masked box
    // carries the mask's separators.
    return {m_login->text().trimmed(),
            m_nome->text().trimmed(),
            semMascaraVazia(m_telefone->text()),
            semMascaraVazia(m_celular->text()),
            m_email->text().trimmed(),
            m_ativo->currentText().trimmed().toUpper(),
            toUpperTyped(m_observacao->toPlainText())};
}

// Returns false when a check refuses or the query fails. The login query runs only for a new user,
// because an edited login is disabled and cannot change.
bool TFrmUsuarioCadastro::confere(QWidget* controle)
{
    if (controle == m_login) {
        bool existe = false;
        if (!ui::protege(this, [&] {
                existe = modo() == ModoEdicao::Novo && m_store.loginExiste(m_login->text().trimmed());
            }))
            return false;
        if (existe)
            return recusa(u"Este login já se encontra cadastrado"_s, m_login);
    }
    // Editing keeps the stored password when the box stays empty; a new user needs one.
    if (controle == m_senha && modo() == ModoEdicao::Novo && m_senha->text().isEmpty())
        return recusa(u"Preencha a senha do usuário"_s, m_senha);
    return true;
}

bool TFrmUsuarioCadastro::aposCampo(const QString& campo)
{
    // Leaving the login box runs the login check and then, only if it passed, the password check.
    // A new user's empty password is therefore caught as soon as the login is done. Every other
    // field passes.
    return campo != m_login->objectName() || (confere(m_login) && confere(m_senha));
}

bool TFrmUsuarioCadastro::enterNoCampo(QWidget* controle)
{
    // isAncestorOf also catches the combo's own line edit, which is where Enter lands in an
    // editable combo.
    if (controle == m_ativo || m_ativo->isAncestorOf(controle)) {
        // The same rule as on Gravar, told in an error box here.
        const UsuarioStore::Dados d = leTela();
        // Runs only the rules attached to the Ativo field, against a fresh leTela. It stops at the
        // first rule that fails and returns the negation of what recusa returns. When every rule
        // passes it returns false.
        for (const RegraCampo<UsuarioStore::Dados>& r : UsuarioStore::regras().regras())
            if (r.campo == m_ativo->objectName() && !r.valido(d))
                return !recusa(r.mensagem, m_ativo, true);
        return false;
    }
    // Other controls return the negation of confere, so true means a check refused.
    return !confere(controle);
}

QString TFrmUsuarioCadastro::grava()
{
    const UsuarioStore::Dados d = leTela();
    if (modo() == ModoEdicao::Novo)
        return m_store.insere(d, m_senha->text());
    m_store.altera(chave(), d, m_senha->text());
    return chave();
}

} // namespace tervano::registers
