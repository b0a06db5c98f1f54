#pragma once
// Touch: one finger (or the mouse) on the screen, in design coordinates.
// Created by the dispatcher for each press and valid until its end or cancel.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 location);

    [[nodiscard]] Vec2 getLocation() const { return location_; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch() = default;
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

inline Touch* Touch::create(int id, Vec2 location) {
    auto* touch = new Touch();
    touch->id_ = id;
    touch->location_ = touch->previous_ = touch->start_ = location;
    touch->autorelease();
    return touch;
}

}  // namespace engine
