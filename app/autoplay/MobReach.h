#pragma once
// MobReach: which mob a finger's touch lands on, and where to touch one mob
// so that no other takes the touch. A mob takes a touch inside its model
// sprite's box, and the one drawn in front (lower on the stage, or added
// later at the same height) takes it first, so a tap aimed at a mob half
// behind another hunts the one in front; the stage's buttons and panels lie
// over every mob and take a touch before any.
//
// Plain functions over the live mobs; they read the tree and change
// nothing. Main thread only; the mobs must be live for the call.
#include <list>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

class UnitBase;
namespace engine {
class Node;
}

class MobReach {
public:
    // The mob that takes a touch at `point` (world coordinates); null when none does.
    [[nodiscard]] static UnitBase* catcherAt(const std::list<UnitBase*>& mobs, engine::Vec2 point);
    // A point on `mob` whose touch it takes even if every mob moves by up to
    // `margin` points before the touch lands, and outside every box of
    // `over` (world boxes of what lies over the mobs): nullopt when those
    // cover all of it. The point kept is the one farthest from the boxes of
    // what could take it (drawn in front, or near enough to step in front).
    [[nodiscard]] static std::optional<engine::Vec2> clearPoint(const std::list<UnitBase*>& mobs,
                                                                const UnitBase* mob, float margin,
                                                                const std::vector<engine::Rect>& over = {});
    // A node's box in world coordinates (nodes on the stage are never rotated).
    [[nodiscard]] static engine::Rect worldBox(const engine::Node* node);
};
