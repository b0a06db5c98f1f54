#include "engine/core/Application.h"

#include <cassert>

#include "engine/backend/SdlRunLoop.h"
#include "engine/core/Director.h"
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
    return runWithSdl(*this, options);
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
    AudioEngine::getInstance().resumeAll();
    applicationWillEnterForeground();
    Director::getInstance()->startAnimation();
}

}  // namespace engine
