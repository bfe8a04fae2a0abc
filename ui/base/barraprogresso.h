#pragma once

class QProgressBar;

namespace tervano::ui {

// A bar where nothing runs shows no "0%": its percentage appears once a run has moved it past
// its start and goes away again when the screen puts it back to the start. Returns the bar.
QProgressBar* percentualSoEmAndamento(QProgressBar* barra);

} // namespace tervano::ui
