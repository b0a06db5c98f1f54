#pragma once
// Actions that happen at once: a function call, show, hide and removing the
// target from its parent.
#include <functional>

#include "engine/action/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    // An empty function is allowed and does nothing.
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    std::function<void()> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

// Removes the target from its parent with cleanup (its actions, schedules
// and touch listeners end too).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

}  // namespace engine
