#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::finance {

// The desk's money screens: receiving a payment, reopening one, reprinting a receipt.
void registraRecebimento(ui::ScreenRegistry& registro);

} // namespace tervano::finance
