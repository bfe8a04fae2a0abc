#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::students {

// The student list and record, by class name.
void registraAlunos(ui::ScreenRegistry& registro);

} // namespace tervano::students
