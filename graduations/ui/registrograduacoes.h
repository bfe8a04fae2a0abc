#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::graduations {

// The graduation screens, by class name: the promotion rules of each modality and the
// promotion of the students who reached them.
void registraGraduacoes(ui::ScreenRegistry& registro);

} // namespace tervano::graduations
