#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::finance {

// Puts the booklet and booklet reprint screens into the main window's registry.
void registraCarnes(ui::ScreenRegistry& registro);

} // namespace tervano::finance
