#pragma once

#include "ui/base/enderecolookups.h"

namespace tervano::ui {
class ScreenRegistry;
struct Contexto;
} // namespace tervano::ui

namespace tervano::registers {

// How an edit screen opens a reference register's edit screen for a quick addition: created
// from the registry (not as the main window's screen, so no list comes back when it closes),
// in "Novo" mode, with the parent look-up fixed when the caller has chosen one.
ui::EnderecoLookups::AbreCadastro cadastroRapido(ui::ScreenRegistry& registro, ui::Contexto& contexto);

} // namespace tervano::registers
