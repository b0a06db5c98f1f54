/*
 * Routes a program run to the installed run loop and turns reports of leaving and regaining the
 * screen into stopping and starting frames and audio. The file-level pointer follows the live
 * object from constructor to destructor, and a flag filters out repeated reports.
 */
#include "engine/core/Application.h"

#include <cassert>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/media/AudioEngine.h"

namespace engine {
namespace {

Application* instance = nullptr;

}  // namespace

Application::Application() {
    assert(!instance && "one application object at a time");
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
    return instance;
}

int Application::run(const RunOptions& options) {
    inBackground_ = false;
    RunLoop* runLoop = RunLoop::getInstance();
    if (!runLoop) {
        std::fprintf(stderr, "no run loop is installed\n");
        return 1;
    }
    return runLoop->run(*this, options);
}

void Application::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
    // Whatever the callback did, a hidden app draws nothing and plays nothing.
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance().pauseAll();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    // Audio resumes before the callback, so a game that wants silence can pause it there and have
    // the last word.
    AudioEngine::getInstance().resumeAll();
    applicationWillEnterForeground();
    Director::getInstance()->startAnimation();
}

}  // namespace engine
