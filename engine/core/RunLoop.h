#pragma once
// RunLoop: what runs the program's frames for Application::run() - it opens
// the window (or the headless surface), calls the launch callback, steps the
// Director and tears everything down again (see Application.h for the
// behaviour every run loop keeps). The engine declares it; the backend
// implements it over the window system.
//
// Ownership: the program installs one at start-up with setInstance(), which
// takes ownership; getInstance() is null until then, and Application::run()
// then fails with exit code 1. Main thread only.
#include <memory>

#include "engine/core/RunOptions.h"

namespace engine {

class Application;

class RunLoop {
public:
    [[nodiscard]] static RunLoop* getInstance();
    static void setInstance(std::unique_ptr<RunLoop> runLoop);
    static void destroyInstance();

    virtual ~RunLoop() = default;

    // Returns the program's exit code.
    virtual int run(Application& application, const RunOptions& options) = 0;

protected:
    RunLoop() = default;
};

}  // namespace engine
