#pragma once

#include "core/recusa.h"
#include "core/session.h"
#include "core/store/loginstore.h"

class TFuncoes;

namespace tervano::db {
class Database;
}

namespace tervano {

// The box of the login screen a refusal is about, so the screen can put the focus back there.
enum class CampoLogin
{
    Login,
    Senha,
    Sede
};

class RecusaLogin : public Recusa
{
public:
    RecusaLogin(CampoLogin campo, const QString& mensagem)
        : Recusa(RecusaTipo::LoginInvalido, mensagem), m_campo(campo)
    {
    }

    CampoLogin campo() const { return m_campo; }

private:
    CampoLogin m_campo;
};

// Who may enter where: the checks of logging in, in the order the user meets their messages,
// and the writes that go with a granted access.
class LoginService
{
public:
    LoginService(db::Database& db, TFuncoes& funcoes);

    // The session of `login` in location `idSede` (empty when none was chosen). A refusal
    // throws RecusaLogin with the system's message; database errors throw db::DbError. The
    // old scrambled password's upgrade, the last access and the log line are written together
    // or not at all, and the session exists only once they are kept.
    Session entra(const QString& login, const QString& senha, const QString& idSede);

private:
    db::Database& m_db;
    TFuncoes& m_funcoes;
    LoginStore m_store;
};

} // namespace tervano
