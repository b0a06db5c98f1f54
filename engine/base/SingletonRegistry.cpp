#include "engine/base/SingletonRegistry.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Entry {
    void (*destroy)();
    SingletonRegistry::Stage stage;
};

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

void SingletonRegistry::add(void (*destroy)(), Stage stage) {
    if (!destroy) return;
    std::lock_guard lock(registryMutex());
    auto& list = entries();
    bool known =
        std::any_of(list.begin(), list.end(), [destroy](const Entry& e) { return e.destroy == destroy; });
    if (!known) list.push_back({destroy, stage});
}

void SingletonRegistry::destroyAll() {
    // Destroying can bring instances back (a scene's cleanup reaching a
    // cache); they register again and go in the next round. A destroy that
    // always recreates something is a bug.
    for (int round = 0;; ++round) {
        assert(round < 16 && "a destroy function keeps recreating an instance");
        std::vector<Entry> taken;
        {
            std::lock_guard lock(registryMutex());
            taken.swap(entries());
        }
        if (taken.empty() || round >= 16) return;
        for (Stage stage : {Stage::Scenes, Stage::Services, Stage::Last}) {
            for (auto entry = taken.rbegin(); entry != taken.rend(); ++entry) {
                if (entry->stage == stage) entry->destroy();
            }
        }
    }
}

}  // namespace engine
