#pragma once

#include "registers/store/usuariostore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tervano::ui {
class UpperLineEdit;
}

namespace tervano::registers {

// "Cadastro de Usuário". The stored password is a hash and is never shown: on edit the box
// starts empty and an empty box keeps the stored one; a new user needs one.
class TFrmUsuarioCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmUsuarioCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    bool aposCampo(const QString& campo) override;
    QString grava() override;
    bool enterNoCampo(QWidget* controle) override;

private:
    // The checks of the login and the password that depend on the mode or the server.
    bool confere(QWidget* controle);
    UsuarioStore::Dados leTela() const;

    UsuarioStore m_store;
    ui::UpperLineEdit* m_login;
    ui::UpperLineEdit* m_senha;
    ui::UpperLineEdit* m_nome;
    QLineEdit* m_telefone;
    QLineEdit* m_celular;
    ui::UpperLineEdit* m_email;
    QComboBox* m_ativo;
    QPlainTextEdit* m_observacao;
    QLineEdit* m_dataCadastro;
    QLineEdit* m_dataUltimoAcesso;
};

} // namespace tervano::registers
