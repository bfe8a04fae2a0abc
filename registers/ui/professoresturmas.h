#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::registers {

// Puts the instructor and class screens into the main window's registry; the instructor's
// edit screen keeps the registry for its quick additions, so it must outlive the screens.
void registraProfessoresETurmas(ui::ScreenRegistry& registro);

} // namespace tervano::registers
