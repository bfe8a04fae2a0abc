#pragma once

#include <QString>

namespace tervano {

// Who is logged in and where: filled by the login, emptied by the logoff, owned by the
// application and handed to every screen and store that needs it.
struct Session
{
    QString AUXIdUsuarioLogado;
    QString AUXNomeUsuarioLogado;
    QString AUXLoginUsuarioLogado;
    QString AUXIdSedeAtiva;
    QString AUXNomeSedeAtiva;
    QString AUXCnpjSede;
    QString AUXEnderecoSede;
    QString AUXBairroSede;
    QString AUXCidadeUFSede;

    bool loggedIn() const { return !AUXIdUsuarioLogado.isEmpty(); }
};

} // namespace tervano
