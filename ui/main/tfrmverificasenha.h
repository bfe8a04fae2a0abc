#pragma once

#include "core/store/loginservice.h"
#include "core/store/loginstore.h"
#include "ui/base/painelresumo.h"
#include "ui/base/tela.h"

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class TFuncoes;

namespace tervano::db {
class Database;
}

namespace tervano::ui {

class UpperLineEdit;

// "Acesso ao Sistema": login name, password and location; fixes the session on success.
class TFrmVerificaSenha : public Tela
{
    Q_OBJECT
public:
    TFrmVerificaSenha(db::Database& db, Session& sessao, TFuncoes& funcoes, QWidget* parent = nullptr);

    // The day's totals of the location on the dashboard's two labels, as money, or "—" on
    // both when they cannot be read (the cause goes to the log).
    static void mostraTotais(db::Database& db, const Session& sessao, QLabel* receber, QLabel* pagar);
    // The same two texts, receiving first.
    static QStringList totais(db::Database& db, const Session& sessao);
    // The dashboard's tile of the day's totals, read at each login.
    static BlocoPainel blocoTotais();

signals:
    // The session holds the new user and location; the main window takes over.
    void acessoLiberado();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    void acessar();
    // Shows `mensagem`, puts the focus on `campo` (selecting its text) and returns false.
    bool recusa(const QString& mensagem, QWidget* campo, bool seleciona);
    void focaCampo(QWidget* campo, bool seleciona);
    static std::optional<LoginStore::Totais> leTotais(db::Database& db, const Session& sessao);

    Session& m_sessao;
    LoginStore m_store;
    LoginService m_servico;
    UpperLineEdit* m_edtLogin;
    UpperLineEdit* m_edtSenha;
    QComboBox* m_dblCbSede;
    QPushButton* m_btnAcessar;
    QPushButton* m_btnSair;
};

} // namespace tervano::ui
