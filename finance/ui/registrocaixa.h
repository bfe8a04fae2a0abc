#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::finance {

// Puts the cash book's list, edit screen and period report into the main window's registry.
void registraCaixa(ui::ScreenRegistry& registro);

} // namespace tervano::finance
