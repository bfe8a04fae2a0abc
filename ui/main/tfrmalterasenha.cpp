/*
 * Runs the password change as a two-step form. At first only the old-password field is open. Enter
 * on it compares the typed text with the stored password through LoginStore, and a match locks
 * that field and opens the new-password fields and the save button. Saving checks that the new
 * password is filled, typed the same twice and within the login box's length, then stores its hash
 * for the logged-in user. Database work in both steps runs inside `protege`, and a false result
 * from it ends the step with the form unchanged.
 */
#include "ui/main/tfrmalterasenha.h"

#include "core/texto.h"
#include "db/dberror.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/upperlineedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::ui {

namespace {

UpperLineEdit* campoSenha(QWidget* parent, const char* nome)
{
    auto* edit = new UpperLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

TFrmAlteraSenha::TFrmAlteraSenha(db::Database& db, const Session& sessao, QWidget* parent)
    : Tela(parent), m_sessao(sessao), m_store(db)
{
    setObjectName(u"FrmAlteraSenha"_s);
    setWindowTitle(u"Altera Senha"_s);
    m_edtSenhaAntiga = campoSenha(this, "EdtSenhaAntiga");
    m_edtNovaSenha = campoSenha(this, "EdtNovaSenha");
    m_edtRepitaNovaSenha = campoSenha(this, "EdtRepitaNovaSenha");
    m_btnGravar = new QPushButton(u"&Gravar"_s, this);
    m_btnGravar->setObjectName(u"BtnGravar"_s);
    m_btnSair = new QPushButton(u"&Sair"_s, this);
    m_btnSair->setObjectName(u"BtnSair"_s);
    // The new-password fields and Gravar stay disabled until confereSenhaAntiga accepts the old
    // password.
    m_edtNovaSenha->setEnabled(false);
    m_edtRepitaNovaSenha->setEnabled(false);
    m_btnGravar->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(u"Senha Antiga"_s, m_edtSenhaAntiga);
    form->addRow(u"Nova Senha"_s, m_edtNovaSenha);
    form->addRow(u"Repita a nova senha"_s, m_edtRepitaNovaSenha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btnGravar);
    botoes->addWidget(m_btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    setMinimumWidth(340);

    connect(m_btnGravar, &QPushButton::clicked, this, &TFrmAlteraSenha::gravar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmAlteraSenha::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Each showing starts with empty fields, so a password typed in an earlier visit is not left
    // on screen.
    m_edtSenhaAntiga->clear();
    m_edtNovaSenha->clear();
    m_edtRepitaNovaSenha->clear();
    m_edtSenhaAntiga->setFocus();
}

// Warns first, then puts the cursor back in the refused field; with `seleciona` its text is also
// selected so the next typing replaces it.
void TFrmAlteraSenha::recusa(const QString& mensagem, UpperLineEdit* campo, bool seleciona)
{
    Mensagem::aviso(this, mensagem);
    campo->setFocus();
    if (seleciona)
        campo->selectAll();
}

// Called for Enter on a control, and true means the key was handled here. On the old password
// Enter runs the check. On either new-password field it only refuses an empty value. Anything else
// returns false and is left to the base screen.
bool TFrmAlteraSenha::enterEm(QWidget* controle)
{
    if (controle == m_edtSenhaAntiga) {
        confereSenhaAntiga();
        return true;
    }
    if (controle == m_edtNovaSenha && m_edtNovaSenha->text().isEmpty()) {
        recusa(u"Preencha a nova senha"_s, m_edtNovaSenha, false);
        return true;
    }
    if (controle == m_edtRepitaNovaSenha && m_edtRepitaNovaSenha->text().isEmpty()) {
        recusa(u"Repita a nova senha"_s, m_edtRepitaNovaSenha, false);
        return true;
    }
    return false;
}

void TFrmAlteraSenha::confereSenhaAntiga()
{
    bool confere = false;
    // The stored value is looked up by the session's user id and compared by LoginStore; when
    // protege returns false the check did not complete and the form stays as it was.
    if (!protege(this, [&] {
            confere = LoginStore::senhaConfere(m_edtSenhaAntiga->text(),
                                               m_store.senhaArmazenada(m_sessao.AUXIdUsuarioLogado));
        }))
        return;
    if (!confere) {
        recusa(u"A senha não confere"_s, m_edtSenhaAntiga, true);
        return;
    }
    // Locking the old-password field keeps the confirmed value from being edited after the check
    // passed.
    m_edtSenhaAntiga->setEnabled(false);
    m_edtNovaSenha->setEnabled(true);
    m_edtRepitaNovaSenha->setEnabled(true);
    m_btnGravar->setEnabled(true);
    m_edtNovaSenha->setFocus();
}

void TFrmAlteraSenha::gravar()
{
    const QString nova = m_edtNovaSenha->text();
    if (nova.isEmpty()) {
        recusa(u"Preencha a nova senha"_s, m_edtNovaSenha, false);
        return;
    }
    // On a mismatch the cursor goes back to the first new field with its text selected, so the
    // user retypes from there.
    if (nova != m_edtRepitaNovaSenha->text()) {
        recusa(u"As senhas não são iguais. Redigite"_s, m_edtNovaSenha, true);
        return;
    }
    // The login box takes at most this many characters: a longer password could never be typed there.
    if (nova.size() > LoginStore::kTamanhoMaximoSenha) {
        recusa(u"A senha pode ter no máximo %1 caracteres"_s.arg(LoginStore::kTamanhoMaximoSenha),
               m_edtNovaSenha, true);
        return;
    }
    // The hash is written for the session's user id; if protege returns false the form stays open
    // with the typed values.
    if (!protege(this, [&] { m_store.gravaHashSenha(m_sessao.AUXIdUsuarioLogado, nova); }))
        return;
    Mensagem::aviso(this, u"Alteração de senha efetuada com sucesso !"_s);
    close();
}

} // namespace tervano::ui
