#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::students {

// The student screens, by class name: list, record, enrolment, points, student check and
// grouped report.
void registraAlunos(ui::ScreenRegistry& registro);

} // namespace tervano::students
