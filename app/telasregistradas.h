#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::app {

// Every screen this build has, by class name; the main window enables what is here.
void registraTelas(ui::ScreenRegistry& registro);

} // namespace tervano::app
