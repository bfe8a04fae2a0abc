#pragma once

namespace tervano::app {

// The program entry: captions, data module, main window, splash, event loop.
int runTervano(int argc, char** argv);

} // namespace tervano::app
