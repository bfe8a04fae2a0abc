#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::finance {

// Puts the plan, plan-change and new-booklet screens into the main window's registry.
void registraCombos(ui::ScreenRegistry& registro);

} // namespace tervano::finance
