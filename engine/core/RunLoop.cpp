/*
 * Holds the installed run loop in a function-local static that starts null; installing another
 * destroys the one before, and each install registers destroyInstance with SingletonRegistry.
 */
#include "engine/core/RunLoop.h"

#include "engine/base/SingletonRegistry.h"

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
    SingletonRegistry::add(&RunLoop::destroyInstance);
}

void RunLoop::destroyInstance() {
    installed().reset();
}

}  // namespace engine
