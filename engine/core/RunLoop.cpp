#include "engine/core/RunLoop.h"

namespace engine {
namespace {

std::unique_ptr<RunLoop>& installed() {
    static std::unique_ptr<RunLoop> runLoop;
    return runLoop;
}

}  // namespace

RunLoop* RunLoop::getInstance() {
    return installed().get();
}

void RunLoop::setInstance(std::unique_ptr<RunLoop> runLoop) {
    installed() = std::move(runLoop);
}

void RunLoop::destroyInstance() {
    installed().reset();
}

}  // namespace engine
