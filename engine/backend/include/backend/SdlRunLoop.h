#pragma once
// SdlRunLoop: the application's run loop over SDL - window, audio, events,
// frames, and the final screenshot. installSdlBackend() installs it as the
// engine's RunLoop; see Application.h for the behaviour. This header does
// not expose SDL.
#include "engine/core/RunLoop.h"

namespace engine {

class SdlEventPump;
class SdlWindow;

class SdlRunLoop final : public RunLoop {
public:
    int run(Application& application, const RunOptions& options) override;
};

// While a run loop runs: its window and event pump (tests simulate platform
// events through the pump); null otherwise.
[[nodiscard]] SdlWindow* runningWindow();
[[nodiscard]] SdlEventPump* runningEventPump();

}  // namespace engine
