#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/SingletonRegistry.h"

namespace engine {
namespace {

void clearThePool() {
    AutoreleasePool::getInstance().clear();
}

}  // namespace

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    // Once per fill, not per object: the registry keeps one entry anyway.
    if (objects_.empty()) SingletonRegistry::add(&clearThePool, SingletonRegistry::Stage::Last);
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing can free objects whose destructors autorelease more objects,
    // so take the list first and repeat until nothing is left.
    while (!objects_.empty()) {
        std::vector<Ref*> releasing;
        releasing.swap(objects_);
        for (Ref* object : releasing) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
