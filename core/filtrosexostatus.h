#pragma once

namespace tervano {

// The sex and status a report over students narrows them by; `Todos` leaves that filter out.
// The order is the order of the choices on the criteria screens ("TODOS" first).
enum class FiltroSexo
{
    Todos,
    Feminino,
    Masculino
};
enum class FiltroStatus
{
    Todos,
    Ativo,
    Inativo
};

} // namespace tervano
