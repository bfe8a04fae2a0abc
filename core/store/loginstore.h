#pragma once

#include "core/money.h"
#include "core/passwordhash.h"
#include "core/session.h"

#include <optional>
#include <QList>
#include <QString>

namespace tervano::db {
class Database;
}

namespace tervano {

// The reads and writes of logging in and changing one's password.
class LoginStore
{
public:
    struct Usuario
    {
        QString id;
        QString login;
        QString nome;
        QString ativo;
        QString senha; // stored form: a hash, or the old scrambled text of older databases
    };
    struct Sede
    {
        QString id;
        QString nome;
    };
    struct Totais
    {
        Money receber;
        Money pagar;
    };

    // Longest password a user may choose or type (core/passwordhash.h).
    static constexpr int kTamanhoMaximoSenha = tervano::kTamanhoMaximoSenha;

    explicit LoginStore(db::Database& db);

    QList<Sede> sedes() const;
    std::optional<Usuario> usuarioPorLogin(const QString& login) const;

    // Whether `senhaDigitada` (already upper-cased, as typed text always is) matches the
    // stored form. An old scrambled value is accepted and reported through `precisaHash`.
    static bool senhaConfere(const QString& senhaDigitada, const QString& armazenada,
                             bool* precisaHash = nullptr);
    void gravaHashSenha(const QString& idUsuario, const QString& senha);
    // The stored form of a user's password; empty when the user does not exist.
    QString senhaArmazenada(const QString& idUsuario) const;

    bool temAcessoNaSede(const QString& idUsuario, const QString& idSede) const;
    // Fills the location values of the session (name, CNPJ, address, neighbourhood, city/UF).
    void carregaDadosSede(Session& session) const;
    void registraUltimoAcesso(const QString& idUsuario);
    // Today's open receivables and unpaid payables of the location.
    Totais totaisDoDia(const QString& idSede) const;

private:
    db::Database& m_db;
};

} // namespace tervano
