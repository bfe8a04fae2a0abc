#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::finance {

// Puts the payables' list and edit screen and the four period reports of the location's
// money into the main window's registry.
void registraContas(ui::ScreenRegistry& registro);

} // namespace tervano::finance
