#pragma once

namespace tervano::ui {
class ScreenRegistry;
}

namespace tervano::events {

// The event screens, by class name: the event list with its participants and price items,
// the event's edit screen and the passenger list.
void registraEventos(ui::ScreenRegistry& registro);

} // namespace tervano::events
