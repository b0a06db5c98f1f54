#pragma once
// ParticleSystem: an emitter of textured particles in gravity mode.
//
// While active it emits `emissionRate` particles a second, never more than
// `totalParticles` alive at once, for `duration` seconds (DURATION_INFINITY:
// until stopped). Each particle starts at the emitter's origin (plus the
// position variance), moves off at `angle` degrees (0 along +x,
// counter-clockwise) with `speed`, and is pulled by gravity, by a radial
// acceleration away from the origin and by a tangential one around it; its
// size, colour and spin go from their start to their end values over its
// life. Each "variance" spreads its value uniformly by +/- that amount;
// random draws come from the engine's random source. Particles live in the
// emitter's space and move with it. Without a texture particles are not
// drawn (but still simulated). With autoRemoveOnFinish the emitter removes
// itself once it has stopped and its last particle has died.
// The emitter steps itself each frame while it runs in the scene.
// Created autoreleased; owned by the tree once added.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;

    // Null for a count below 1.
    static ParticleSystem* create(int totalParticles);
    // An outward burst: every direction, short life, slight fall, fading out,
    // for 0.1 s. Callers adjust the settings they need.
    static ParticleSystem* createExplosion(int totalParticles = 700);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& state) override;

    // Stops emitting; living particles finish their lives.
    void stopSystem();
    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] int getParticleCount() const { return int(particles_.size()); }
    [[nodiscard]] int getTotalParticles() const { return totalParticles_; }

    void setTexture(Texture2D* texture) { texture_ = texture; }
    [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Alpha; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    void setDuration(float seconds) { duration_ = seconds; }
    [[nodiscard]] float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = std::max(0.0f, perSecond); }
    [[nodiscard]] float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    void setSpeed(float speed) { speed_ = speed; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    void setStartSize(float size) { startSize_ = size; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    // START_SIZE_EQUAL_TO_END_SIZE as the end size keeps the start size.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    void setEndSize(float size) { endSize_ = size; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    void setStartColorVar(const Color4F& color) { startColorVar_ = color; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    void setEndColorVar(const Color4F& color) { endColorVar_ = color; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }

private:
    ParticleSystem() = default;
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float radialAccel = 0;
        float tangentialAccel = 0;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
    };
    void emitOne();

    std::vector<Particle> particles_;
    int totalParticles_ = 1;
    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::Alpha;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    float duration_ = DURATION_INFINITY;
    float emissionRate_ = 10;
    Vec2 source_;
    Vec2 posVar_;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 10, startSizeVar_ = 0, endSize_ = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar_ = 0;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
};

}  // namespace engine
