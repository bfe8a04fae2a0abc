#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::attendance {

// The attendance screens, by class name: roll call, roll-call check, attendance by date and
// the medical certificates' list and edit screens.
void registraAtendimento(ui::ScreenRegistry& registro);

} // namespace tervano::attendance
