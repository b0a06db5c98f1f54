#pragma once
// The application's run loop over SDL: window, audio, events, frames, and
// the final screenshot. Application::run() calls runWithSdl(); see
// Application.h for the behaviour. This header does not expose SDL.
#include "engine/core/RunOptions.h"

namespace engine {

class Application;
class SdlEventPump;
class SdlWindow;

// Returns the program's exit code.
int runWithSdl(Application& application, const RunOptions& options);

// While runWithSdl runs: its window and event pump (tests simulate platform
// events through the pump); null otherwise.
[[nodiscard]] SdlWindow* runningWindow();
[[nodiscard]] SdlEventPump* runningEventPump();

}  // namespace engine
