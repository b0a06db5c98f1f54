#include "app/autoplay/MobReach.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"
#include "units/UnitBase.h"

namespace {

// The grid of candidate points across a mob's box, and how much of its edge
// is left out (its picture rarely fills the corners).
constexpr int kGridSteps = 6;
constexpr float kEdgeShare = 0.1f;

// The box that takes a mob's touches: its model sprite's.
engine::Rect touchBox(const UnitBase* mob) {
    return MobReach::worldBox(mob->modelSprite);
}

// Where a mob stands in the drawing order of its layer: higher is nearer the front.
long drawingRank(const UnitBase* mob) {
    const engine::Node* parent = mob->getParent();
    if (!parent) return -1;
    const auto& children = parent->getChildren();
    return long(std::find(children.begin(), children.end(), mob) - children.begin());
}

// How far a point lies outside a box; 0 or less inside it.
float distanceOutside(const engine::Rect& box, engine::Vec2 point) {
    const float dx = std::max({box.getMinX() - point.x, point.x - box.getMaxX(), 0.0f});
    const float dy = std::max({box.getMinY() - point.y, point.y - box.getMaxY(), 0.0f});
    if (dx == 0 && dy == 0) {
        return -std::min({point.x - box.getMinX(), box.getMaxX() - point.x, point.y - box.getMinY(),
                          box.getMaxY() - point.y});
    }
    return std::hypot(dx, dy);
}

bool touchable(const UnitBase* mob) {
    return mob && mob->modelSprite && mob->getParent();
}

// Whether `other` can take a touch meant for `mob`: it is drawn in front, or
// stands so near the same height that a step can bring it in front.
bool mayCover(const UnitBase* other, const UnitBase* mob, float margin) {
    return drawingRank(other) > drawingRank(mob) ||
           std::abs(other->getPositionY() - mob->getPositionY()) <= 2 * margin;
}

}  // namespace

engine::Rect MobReach::worldBox(const engine::Node* node) {
    const engine::Rect local = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) return local;
    const engine::Vec2 low = parent->convertToWorldSpace({local.getMinX(), local.getMinY()});
    const engine::Vec2 high = parent->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}

UnitBase* MobReach::catcherAt(const std::list<UnitBase*>& mobs, engine::Vec2 point) {
    UnitBase* front = nullptr;
    long frontRank = -1;
    for (UnitBase* mob : mobs) {
        if (!touchable(mob) || !touchBox(mob).containsPoint(point)) continue;
        const long rank = drawingRank(mob);
        if (rank > frontRank) {
            front = mob;
            frontRank = rank;
        }
    }
    return front;
}

std::optional<engine::Vec2> MobReach::clearPoint(const std::list<UnitBase*>& mobs, const UnitBase* mob,
                                                 float margin, const std::vector<engine::Rect>& over) {
    if (!touchable(mob)) return std::nullopt;
    const engine::Rect box = touchBox(mob);
    // What could take a touch meant for it, with the room to keep from each:
    // twice the margin from another mob (both may move toward each other),
    // the margin from what lies over the stage. Gathered once for the grid.
    struct Blocker {
        engine::Rect box;
        float room;
    };
    std::vector<Blocker> blockers;
    for (const UnitBase* other : mobs) {
        if (other != mob && touchable(other) && mayCover(other, mob, margin)) {
            blockers.push_back({touchBox(other), 2 * margin});
        }
    }
    for (const engine::Rect& above : over) blockers.push_back({above, margin});
    std::optional<engine::Vec2> best;
    float bestClearance = 0;
    for (int i = 0; i <= kGridSteps; ++i) {
        for (int j = 0; j <= kGridSteps; ++j) {
            const float u = kEdgeShare + (1 - 2 * kEdgeShare) * float(i) / kGridSteps;
            const float v = kEdgeShare + (1 - 2 * kEdgeShare) * float(j) / kGridSteps;
            const engine::Vec2 point{box.getMinX() + u * box.size.width, box.getMinY() + v * box.size.height};
            // Inside its own box by the margin, outside every blocker by its room.
            float clearance = -distanceOutside(box, point) - margin;
            for (const Blocker& blocker : blockers) {
                clearance = std::min(clearance, distanceOutside(blocker.box, point) - blocker.room);
            }
            if (clearance >= 0 && (!best || clearance > bestClearance)) {
                best = point;
                bestClearance = clearance;
            }
        }
    }
    return best;
}
