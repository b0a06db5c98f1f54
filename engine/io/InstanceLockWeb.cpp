// InstanceLock in a page. Files there are the page's own, so the lock that
// keeps a second tab off the save is the browser's: the page takes a Web Lock
// before the program starts (the program's pre-run script), and a tab that
// did not get it finds every instance lock held elsewhere. Within one page
// two locks on one file conflict, as they do on the desktop.
#include <emscripten.h>

#include <map>

#include "engine/io/InstanceLock.h"

namespace engine {

namespace {

// clang-format off
EM_JS(int, engine_page_lock_refused, (), {
    return Module.engineSaveHeldElsewhere ? 1 : 0;
});
// clang-format on

std::map<int, std::string>& heldPaths() {
    static std::map<int, std::string> held;
    return held;
}

int lastDescriptor = 0;

}  // namespace

InstanceLock::Result InstanceLock::acquire(const std::string& path, std::unique_ptr<InstanceLock>* lock) {
    lock->reset();
    if (engine_page_lock_refused()) return Result::HeldElsewhere;
    for (const auto& [descriptor, held] : heldPaths()) {
        if (held == path) return Result::HeldElsewhere;
    }
    const int descriptor = ++lastDescriptor;
    heldPaths()[descriptor] = path;
    lock->reset(new InstanceLock(descriptor));
    return Result::Acquired;
}

InstanceLock::~InstanceLock() {
    heldPaths().erase(descriptor_);
}

}  // namespace engine
