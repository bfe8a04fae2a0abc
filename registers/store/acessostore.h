#pragma once

#include "core/opcaolookup.h"

#include <array>
#include <functional>
#include <optional>

namespace tervano::db {
class Database;
}

namespace tervano::registers {

// Per-user, per-location screen permissions.
class AcessoStore
{
public:
    // acesso_permitido, novo, alterar, excluir, imprimir, pesquisar
    using Flags = std::array<bool, 6>;

    explicit AcessoStore(db::Database& db);

    OpcoesLookup usuariosAtivos() const;
    OpcoesLookup sedes() const;
    // Every screen of the system, by description.
    OpcoesLookup telas() const;

    std::optional<Flags> permissao(const QString& usuario, const QString& tela, const QString& sede) const;
    // Inserts the row or updates the one there: never two rows for one user, screen and location.
    void grava(const QString& usuario, const QString& tela, const QString& sede, const Flags& flags);
    // Every screen allowed with every button, in one transaction; `progresso` after each screen.
    void liberaTudo(const QString& usuario, const QString& sede,
                    const std::function<void(int feitas, int total)>& progresso);
    // Removes the user's rows of this location only.
    void removeTudo(const QString& usuario, const QString& sede);

private:
    db::Database& m_db;
};

} // namespace tervano::registers
