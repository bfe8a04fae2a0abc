#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::checkin {

// The door's check-in screen, by class name.
void registraCheckin(ui::ScreenRegistry& registro);

} // namespace tervano::checkin
