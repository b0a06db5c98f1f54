/*
 * Simulates and draws a pool of short-lived textured particles. Entering the scene schedules
 * update, which emits new particles, moves the living ones, drops the dead and may finally take
 * the node out of the tree. emitOne draws all of a particle's random values at birth and stores
 * per-second rates, so later changes to the settings affect only new particles, except gravity,
 * which is read at each step. draw only reads the pool.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Autoreleased.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Uniform in [-1, 1).
float spread() {
    return float(Random::randomReal(-1.0, 1.0));
}

float channel(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel takes its own random draw, so the variance shifts hue as well as brightness. A red
// of 0.7 with variance 0.5 ranges over 0.2 to 1.2 and is cut to 1.
Color4F randomColor(const Color4F& base, const Color4F& variance) {
    return {channel(base.r + variance.r * spread()), channel(base.g + variance.g * spread()),
            channel(base.b + variance.b * spread()), channel(base.a + variance.a * spread())};
}

constexpr float kRadians = float(std::numbers::pi) / 180.0f;

}  // namespace

ParticleSystem* ParticleSystem::create(int totalParticles) {
    if (totalParticles < 1) return nullptr;
    return autoreleasedIfInit(new ParticleSystem(), [&](ParticleSystem& system) {
        if (!system.init()) return false;
        system.totalParticles_ = totalParticles;
        // update never emits beyond this count, so the vector does not reallocate while running.
        system.particles_.reserve(size_t(totalParticles));
        return true;
    });
}

ParticleSystem* ParticleSystem::createExplosion(int totalParticles) {
    ParticleSystem* system = create(totalParticles);
    if (!system) return nullptr;
    system->duration_ = 0.1f;
    // The rate is set to fill the pool within the duration: 700 particles give 7000 a second.
    system->emissionRate_ = float(totalParticles) / 0.1f;
    system->angle_ = 90;
    system->angleVar_ = 360;
    // With the variance below, lifetimes run from 3 to 7 seconds.
    system->life_ = 5;
    system->lifeVar_ = 2;
    system->speed_ = 70;
    system->speedVar_ = 40;
    system->gravity_ = Vec2(0, 0);
    system->startSize_ = 15;
    system->startSizeVar_ = 10;
    system->endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
    system->startColor_ = {0.7f, 0.1f, 0.2f, 1};
    system->startColorVar_ = {0.5f, 0.5f, 0.5f, 0};
    system->endColor_ = {0.5f, 0.5f, 0.5f, 0};
    system->endColorVar_ = {0.5f, 0.5f, 0.5f, 0};
    system->blend_ = BlendMode::Additive;
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Living particles are left alone; update keeps stepping them until they expire.
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::emitOne() {
    Particle p;
    p.position = source_ + Vec2(posVar_.x * spread(), posVar_.y * spread());
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * spread());
    // A variance larger than the life can leave nothing to live. Leaving here also keeps the
    // divisions by timeToLive below from dividing by zero.
    if (p.timeToLive <= 0) return;
    p.color = randomColor(startColor_, startColorVar_);
    Color4F end = randomColor(endColor_, endColorVar_);
    // Change per second, so update only multiplies by dt: alpha going from 1 to 0 over 4 seconds
    // gives -0.25.
    p.deltaColor = {(end.r - p.color.r) / p.timeToLive, (end.g - p.color.g) / p.timeToLive,
                    (end.b - p.color.b) / p.timeToLive, (end.a - p.color.a) / p.timeToLive};
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * spread());
    // The marker is negative, so it has to be tested before the end size is clamped to 0 or more.
    if (endSize_ == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0;
    } else {
        p.deltaSize = (std::max(0.0f, endSize_ + endSizeVar_ * spread()) - p.size) / p.timeToLive;
    }
    p.rotation = startSpin_ + startSpinVar_ * spread();
    p.deltaRotation = (endSpin_ + endSpinVar_ * spread() - p.rotation) / p.timeToLive;
    float direction = (angle_ + angleVar_ * spread()) * kRadians;
    float speed = speed_ + speedVar_ * spread();
    p.velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * spread();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * spread();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // The remainder carries over to the next frame: at 10 a second, a dt of 0.25 emits two and
        // keeps 0.05. The counter drops even when emitOne adds nothing, so the loop ends.
        while (int(particles_.size()) < totalParticles_ && emitCounter_ > interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        // A full system does not bank emissions for later.
        if (int(particles_.size()) >= totalParticles_) emitCounter_ = 0;
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && elapsed_ > duration_) stopSystem();
    }
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        Vec2 away = (p.position - source_).normalized();
        Vec2 radial = away * p.radialAccel;
        // The outward direction turned 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential = Vec2(-away.y, away.x) * p.tangentialAccel;
        // Velocity changes before position, so this step's acceleration already affects the move.
        p.velocity += (radial + tangential + gravity_) * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Erased after the loop, since removing inside it would invalidate the iteration.
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    // Must stay last: the parent may hold the final reference, so no member may be touched
    // afterwards.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
    if (!texture_ || particles_.empty() || state.opacity == 0) return;
    TexturedQuad quad;
    quad.texture = texture_.get();
    quad.textureRect = Rect(Vec2::ZERO, texture_->getContentSize());
    quad.blend = blend_;
    // At least 1, because the scale below divides by the width.
    float texW = std::max(1.0f, texture_->getContentSize().width);
    float texH = std::max(1.0f, texture_->getContentSize().height);
    // One quad centred on the origin serves all particles; each transform scales, turns and places
    // it. A size of 16 on a 64-pixel-wide texture scales by 0.25, and the height follows in
    // proportion.
    quad.quad = Rect(-texW / 2, -texH / 2, texW, texH);
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // Size is the particle's width; rotation clockwise like nodes.
        float scale = p.size / texW;
        float radians = p.rotation * kRadians;
        float c = std::cos(radians) * scale;
        float s = std::sin(radians) * scale;
        AffineTransform local{c, -s, s, c, p.position.x, p.position.y};
        // Adding 0.5 rounds to nearest: 0.5 becomes 128. The clamp catches colours that
        // accumulated steps push slightly out of range.
        auto byte = [](float v) { return uint8_t(channel(v) * 255.0f + 0.5f); };
        quad.color = drawColor(state, {byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)});
        renderer.drawQuad(quad, state.transform.concat(local), state.globalZOrder);
    }
}

}  // namespace engine
