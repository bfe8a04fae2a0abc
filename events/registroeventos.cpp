#include "events/registroeventos.h"

#include "events/tfrmeventolistapassageiro.h"
#include "ui/base/screenregistry.h"

namespace tervano::events {

namespace {

template <typename T>
[[maybe_unused]] void registra(ui::ScreenRegistry& registro, const char* classe)
{
    registro.registra(QString::fromLatin1(classe), [](ui::Contexto& c) -> ui::Tela* { return new T(c); });
}

} // namespace

void registraEventos(ui::ScreenRegistry& registro)
{
    registra<TFrmEventoListaPassageiro>(registro, "TFrmEventoListaPassageiro");
}

} // namespace tervano::events
