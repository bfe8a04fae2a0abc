#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::registers {

// Puts the list and edit screens of the reference registers into the main window's registry.
void registraRegistros(ui::ScreenRegistry& registro);

} // namespace tervano::registers
