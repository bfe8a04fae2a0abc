/*
 * Declares the function that adds the collection screens to a registry.
 */
#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::cobranca {

void registraCobranca(ui::ScreenRegistry& registro);

} // namespace tervano::cobranca
