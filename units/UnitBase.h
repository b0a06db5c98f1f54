#pragma once
// UnitBase: one character on the stage - a player form, a mob or a boss - as
// a scene-graph node with one child sprite (the model sprite) that plays the
// named frame animations of its UnitModel (see docs/content-unit-model.md).
//
// Ownership: `create` hands the unit back autoreleased; the stage layer owns
// it once a manager adds it. The unit owns its AI state object (mobs and the
// player; bosses leave it null). The managers keep non-owning pointers and
// are told when a unit is freed (see the destructor).
//
// Units are not scheduled by the engine: their manager calls update(dt)
// once per frame. Action tags: kAnimationTag marks the model sprite's
// animation, kMoveTag the unit's movement; starting a new one replaces the
// old. Content failures are silent: an unknown animation name changes
// nothing, unknown frames are skipped. Main thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/io/Json.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class AiStateBase;
class UnitBase;

// The attack of a player form: (attacker, target).
using AttackFunc = std::function<void(UnitBase*, UnitBase*)>;

class UnitBase : public engine::Node {
public:
    static constexpr int kAnimationTag = 1004;
    static constexpr int kMoveTag = 1005;
    static constexpr float kDefaultFrameRate = 0.3f;
    static constexpr float kShortestFrameRate = 1.0f / 60;

    // The unit of the class the model id selects (up to 100 a player form,
    // 113 to 116 a boss, any other a mob), initialised from model. Null when
    // the model has no numeric "model_id" or init fails.
    static UnitBase* create(const engine::Json& model);
    // The index-th frame name of the animation called name in model; "" when
    // there is no such entry or frame string.
    [[nodiscard]] static std::string findFrameSpriteInModel(const engine::Json& model, std::string name,
                                                            int index);
    // The attack of the form with this model id (units/AttackTemplete.cpp).
    [[nodiscard]] static AttackFunc templeteAttactFunc(int modelId);

    // Reads the model; false when it has no numeric "model_id".
    using engine::Node::init;
    virtual bool init(const engine::Json& model);
    // AI step, facing, then drawing order by y.
    void update(float dt) override;
    // Drops the AI target too: two units that target each other would
    // otherwise keep each other alive after the stage is gone.
    void cleanup() override;

    void loadAnimations(const engine::Json& animations);
    // Starts the named animation; does nothing without a model sprite or
    // such an animation. onDone runs at the end of every pass.
    void changeAnimation(const std::string& name);
    void changeAnimation(const std::string& name, const std::function<void()>& onDone);

    // Facing rule: facingLeft becomes (x > point.x).
    void faceTowards(engine::Vec2 point);
    // Stops the current movement and moves to target over secondsPerPoint
    // times the distance, then runs then (may be empty). Tagged kMoveTag.
    void moveTagged(engine::Vec2 target, float secondsPerPoint, std::function<void()> then);
    // The five-fold blink out of a dying unit, on the model sprite.
    void runDyingBlink();
    // The model sprite's content height (0 without a sprite).
    [[nodiscard]] float modelHeight() const;

    // A point drawn uniformly from the stage area shrunk by 50 on each side.
    [[nodiscard]] static engine::Vec2 randomPointInStageArea();

    int modelId = 0;
    bool facingLeft = true;
    AiStateBase* aiState = nullptr;
    engine::Sprite* modelSprite = nullptr;
    std::map<std::string, engine::Json> animationMap;
    float unitScale = 1.0f;
    AttackFunc attackFunc;

protected:
    UnitBase() = default;
    ~UnitBase() override;
};
