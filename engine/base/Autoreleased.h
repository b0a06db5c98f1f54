#pragma once
// autoreleasedIfInit: the one body of every create() factory of a counted
// object. The factory makes the object itself (new T(...) in the class's own
// scope, where the constructor is reachable) and hands it over with its init
// step: when init returns false the object is deleted and null returned;
// otherwise it is autoreleased (freed at the end of the frame unless
// something retains it) and returned. Without an init step, init() is called.
#include <utility>

namespace engine {

template <typename T, typename Init>
[[nodiscard]] T* autoreleasedIfInit(T* object, Init&& init) {
    if (!std::forward<Init>(init)(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <typename T>
[[nodiscard]] T* autoreleasedIfInit(T* object) {
    return autoreleasedIfInit(object, [](T& made) { return made.init(); });
}

}  // namespace engine
