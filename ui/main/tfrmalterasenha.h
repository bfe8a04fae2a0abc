#pragma once

#include "core/store/loginstore.h"
#include "ui/base/tela.h"

class QPushButton;

namespace tervano::ui {

class UpperLineEdit;

// "Altera Senha": the logged-in user changes his own password after confirming the old one.
class TFrmAlteraSenha : public Tela
{
    Q_OBJECT
public:
    TFrmAlteraSenha(db::Database& db, const Session& sessao, QWidget* parent = nullptr);

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    void confereSenhaAntiga();
    void gravar();
    void recusa(const QString& mensagem, UpperLineEdit* campo, bool seleciona);

    const Session& m_sessao;
    LoginStore m_store;
    UpperLineEdit* m_edtSenhaAntiga;
    UpperLineEdit* m_edtNovaSenha;
    UpperLineEdit* m_edtRepitaNovaSenha;
    QPushButton* m_btnGravar;
    QPushButton* m_btnSair;
};

} // namespace tervano::ui
