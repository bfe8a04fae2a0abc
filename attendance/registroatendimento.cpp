#include "attendance/registroatendimento.h"

#include "ui/base/screenregistry.h"

namespace tervano::attendance {

namespace {

template <typename T>
[[maybe_unused]] void registra(ui::ScreenRegistry& registro, const char* classe)
{
    registro.registra(QString::fromLatin1(classe), [](ui::Contexto& c) -> ui::Tela* { return new T(c); });
}

} // namespace

void registraAtendimento(ui::ScreenRegistry& registro)
{
    // Each screen adds its line here.
    Q_UNUSED(registro);
}

} // namespace tervano::attendance
