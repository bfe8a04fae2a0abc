#pragma once

namespace tervano::ui {

class ScreenRegistry;

// Every screen this build has, by class name; the main window enables what is here.
void registraTelas(ScreenRegistry& registro);

} // namespace tervano::ui
