/*
 * Builds short visual effects as small node trees: a bare holder is what the caller gets, and the
 * pictures under it carry the animation. Except in power_vaccum and evolution, the holder also
 * runs its own timer, whose length must match the longest animation beneath it, so changing one
 * means changing the other. Pictures are optional throughout, and a failed load skips the
 * animation but still returns a holder. No state is kept here between calls; the one thing reused
 * is the turned star, which lives in the texture cache. shine_load builds on fire_shine, so a
 * change to that effect shows in the beam's sparks too.
 */
#include "toolkit/EffectTemplete.h"

#include <cmath>

#include "common/GameUtil.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TurnedImage.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// The sprite is already a child of holder when it is returned, so callers only set it up and must
// not add it again. Null means nothing was added.
Sprite* effectSprite(Node* holder, const char* file) {
    Sprite* sprite = Sprite::create(MakeStringCombine(2, EffectTemplete::kEffectFolder, file));
    if (sprite) holder->addChild(sprite);
    return sprite;
}

// The holder's own clock ends the effect, so it goes on time whether or not
// its picture could be loaded.
void removeAfter(Node* holder, float seconds) {
    holder->runAction(Sequence::create({DelayTime::create(seconds), RemoveSelf::create()}));
}

// The fever's sparkle star turned 45 degrees, made once and cached; null when
// the star's picture is missing.
Texture2D* turnedStar() {
    const std::string file = MakeStringCombine(2, EffectTemplete::kEffectFolder, "particle_x.png");
    const std::string key = file + "#turned45";
    TextureCache& cache = TextureCache::getInstance();
    // The key differs from the plain file name, so the turned copy and the upright star that other
    // effects load stay separate cache entries. A hit here skips both the load and the turning.
    if (Texture2D* turned = cache.getTextureForKey(key)) return turned;
    Texture2D* star = cache.addImage(file);
    const Image* pixels = star ? star->getImage() : nullptr;
    if (!pixels) return nullptr;
    return cache.addImage(turnedImage(*pixels, 45), key);
}

}  // namespace

// Growth and fade start together but differ in length: the puff reaches scale 0.4 at 0.3 s, then
// holds that size while the second half of the fade runs. The holder's 0.6 s is the fade's length,
// the longer of the two.
Node* EffectTemplete::fire_boom() {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    if (Sprite* fog = effectSprite(holder, "boom_fog2.png")) {
        fog->setScale(0);
        fog->runAction(
            Spawn::create({EaseOut::create(ScaleTo::create(0.3f, 0.4f), 2), FadeOut::create(0.6f)}));
    }
    removeAfter(holder, 0.6f);
    return holder;
}

// The test is written as "not greater than zero" so that NaN also becomes 0. The delay counts in
// both the sprite's sequence and the holder's timer: with a delay of 0.3 the puff starts at 0.3 s
// and the holder goes at 0.7 s.
Node* EffectTemplete::fire_boom_small(float delay) {
    // A negative delay would remove the holder before the puff shows.
    if (!(delay > 0)) delay = 0;
    Node* holder = Node::create();
    if (!holder) return nullptr;
    if (Sprite* fog = effectSprite(holder, "boom_fog2.png")) {
        fog->setScale(0);
        fog->runAction(Sequence::create(
            {DelayTime::create(delay),
             Spawn::create({EaseOut::create(ScaleTo::create(0.2f, 0.2f), 2), FadeOut::create(0.4f)})}));
    }
    removeAfter(holder, delay + 0.4f);
    return holder;
}

Node* EffectTemplete::fire_shine() {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    if (Sprite* shine = effectSprite(holder, "particle_x.png")) {
        shine->setScale(0);
        shine->runAction(
            Spawn::create({EaseOut::create(ScaleTo::create(0.5f, 4), 3), FadeOut::create(0.75f)}));
    }
    removeAfter(holder, 0.75f);
    return holder;
}

// There is no fade: the mark disappears at full size, because the holder is removed as the growth
// ends.
Node* EffectTemplete::hit1() {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    if (Sprite* hit = effectSprite(holder, "hit1.png")) {
        hit->setScale(0.2f);
        hit->runAction(EaseInOut::create(ScaleTo::create(0.15f, 1.0f), 3));
    }
    removeAfter(holder, 0.15f);
    return holder;
}

Node* EffectTemplete::questionMark() {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    effectSprite(holder, "feel_danger.png");
    removeAfter(holder, 0.5f);
    return holder;
}

Node* EffectTemplete::hit_star() {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    struct Star {
        const char* file;
        int minY, maxY;
        // Both rows bring a star to the same relative height: 1 + 0.3 - 1.5 and 1 + 1.3 - 2.5 are
        // each -0.2, so a star starting at y ends at -0.2y, just below the holder's origin.
        float riseY, fallY;  // the two moves' y, as multiples of the start y
    };
    const Star stars[] = {{"hit_star1.png", 50, 100, 0.3f, -1.5f}, {"hit_star2.png", 0, 50, 1.3f, -2.5f}};
    for (const Star& star : stars) {
        // The random numbers are drawn before the sprite is tried, so a missing picture does not
        // change how many draws the effect takes from Random.
        const float x = float(Random::randomInt(-50, 50));
        const float y = float(Random::randomInt(star.minY, star.maxY));
        Sprite* sprite = effectSprite(holder, star.file);
        if (!sprite) continue;
        sprite->setPosition(x, y);
        // x sets the sideways direction, the distance and the spin together. With x = 20 and y =
        // 60 the first star moves by (30, 18) in 0.15 s, then by (60, -90) in 0.35 s, ending at
        // (110, -12) after turning 200 degrees. With x = 0 it goes straight up and down without
        // turning.
        sprite->runAction(Spawn::create({
            EaseIn::create(RotateBy::create(0.5f, 10 * x), 1.2f),
            Sequence::create({EaseOut::create(MoveBy::create(0.15f, Vec2(1.5f * x, star.riseY * y)), 1.5f),
                              EaseIn::create(MoveBy::create(0.35f, Vec2(3 * x, star.fallY * y)), 1.5f)}),
            FadeOut::create(0.5f),
        }));
    }
    removeAfter(holder, 0.5f);
    return holder;
}

Node* EffectTemplete::fever_shine() {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    const auto channel = [] { return uint8_t(Random::randomInt(190, 255)); };
    // Each channel has its own statement so that the draws happen in a fixed order; as arguments
    // of one call their order would be unspecified. The floor of 190 keeps the tint pale.
    const uint8_t red = channel();
    const uint8_t green = channel();
    const uint8_t blue = channel();
    // A fever makes five of these a frame, each the same star at 45 degrees
    // changing only in scale and opacity: the star is turned once and kept,
    // and each sparkle shows that copy upright.
    Texture2D* star = turnedStar();
    if (Sprite* shine = star ? Sprite::createWithTexture(star) : nullptr) {
        holder->addChild(shine);
        shine->setColor(Color3B(red, green, blue));
        shine->setOpacity(0);
        shine->setScale(0);
        // Two halves of 0.25 s each: up to scale 2.3 and opacity 180, then back to nothing. Their
        // sum is the 0.5 s given to the holder's timer below.
        shine->runAction(Sequence::create({
            Spawn::create({EaseInOut::create(ScaleTo::create(0.25f, 2.3f), 2),
                           EaseInOut::create(FadeTo::create(0.25f, 180), 2)}),
            Spawn::create({EaseInOut::create(ScaleTo::create(0.25f, 0), 2),
                           EaseInOut::create(FadeOut::create(0.25f), 2)}),
            RemoveSelf::create(),
        }));
    }
    // The spent holder goes too: a long fever would leave thousands on the stage.
    removeAfter(holder, 0.5f);
    return holder;
}

Node* EffectTemplete::power_vaccum(Vec2 from, Vec2 to, float duration, float delay) {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    if (Sprite* light = effectSprite(holder, "particle_x.png")) {
        light->setScale(2.0f);
        // Hidden until Show runs after the delay; otherwise the light would sit at full size on
        // the starting point while waiting. The holder gets no timer here, so a caller making many
        // of these has to remove the holders itself.
        light->setVisible(false);
        light->setPosition(from);
        light->runAction(Sequence::create({
            DelayTime::create(delay),
            Show::create(),
            Spawn::create({EaseInOut::create(MoveTo::create(duration, to), 3),
                           EaseIn::create(ScaleTo::create(duration, 0), 2)}),
            RemoveSelf::create(),
        }));
    }
    return holder;
}

Node* EffectTemplete::evolution(float duration) {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    ParticleSystem* burst = ParticleSystem::createExplosion(700);
    // Without an emitter the caller still gets an empty holder, so null keeps its single meaning:
    // no node could be made.
    if (!burst) return holder;
    burst->setAngle(90);
    burst->setAngleVar(360);
    burst->setTexture(
        TextureCache::getInstance().addImage(MakeStringCombine(2, kEffectFolder, "particle_x.png")));
    burst->setDuration(duration);
    burst->setPosition(0, 0);
    burst->setLife(0.5f);
    burst->setLifeVar(0.2f);
    burst->setGravity(Vec2(0, -150));
    burst->setSpeed(410);
    burst->setSpeedVar(30);
    burst->setRadialAccel(350);
    burst->setRadialAccelVar(0);
    burst->setStartSize(120);
    burst->setStartSizeVar(80);
    burst->setEndSize(30);
    burst->setEndSizeVar(10);
    // Start and end colours are both opaque white with no variance, so the particles keep their
    // colour and vanish by shrinking and running out of life, not by fading.
    const Color4F white(1, 1, 1, 1);
    const Color4F none(0, 0, 0, 0);
    burst->setStartColor(white);
    burst->setStartColorVar(none);
    burst->setEndColor(white);
    burst->setEndColorVar(none);
    burst->setStartSpin(60);
    burst->setStartSpinVar(30);
    burst->setEndSpin(60);
    burst->setEndSpinVar(60);
    burst->setEmissionRate(180);
    holder->addChild(burst);
    return holder;
}

Node* EffectTemplete::shine_load(Vec2 start, Vec2 end, float startWidth, float endWidth, int sparkles,
                                 Color4F color) {
    Node* holder = Node::create();
    if (!holder) return nullptr;
    const Vec2 d = end - start;
    const float length = d.length();
    // Along the beam and across it; both zero when the beam has no direction.
    const Vec2 along = length > 0 ? d / length : Vec2::ZERO;
    // This is the beam's direction turned a quarter turn clockwise, at unit length. For a beam
    // from (0, 0) to (100, 0), along is (1, 0) and across is (0, -1).
    const Vec2 across = length > 0 ? Vec2(d.y, -d.x) / length : Vec2::ZERO;

    if (DrawNode* beam = DrawNode::create()) {
        if (length > 0) {
            // The corners go round the outline, both at the end and then both at the start in the
            // opposite order; swapping one pair would cross the sides. With that beam and widths
            // 10 and 40 they are (100, -20), (100, 20), (0, 5) and (0, -5).
            const Vec2 corners[] = {end + across * (endWidth / 2), end - across * (endWidth / 2),
                                    start - across * (startWidth / 2), start + across * (startWidth / 2)};
            beam->drawPolygon(corners, 4, color, 0, Color4F(0, 0, 0, 0));
        }
        holder->addChild(beam);
        beam->runAction(FadeOut::create(1));
    }
    for (int i = 0; i < sparkles; ++i) {
        Node* sparkle = fire_shine();
        if (!sparkle) continue;
        const float t = length > 0 ? float(Random::randomReal(0, length)) : 0;
        // How far the beam has widened at t bounds the sideways scatter.
        const float half = length > 0 ? std::fabs((endWidth - startWidth) * t / length) / 2 : 0;
        // In the same example a spark at t = 50 has half = 30 * 50 / 100 / 2 = 7.5, so it lands
        // within 7.5 of the centre line. Equal widths give 0 and keep the sparks on that line.
        const float s = half > 0 ? float(Random::randomReal(-half, half)) : 0;
        // The scale goes on the spark's holder and multiplies the star's own growth to 4, so a
        // spark peaks at 2. Each spark removes itself after 0.75 s, before the beam's holder goes
        // at 1 s.
        sparkle->setScale(0.5f);
        sparkle->setPosition(start + along * t + across * s);
        holder->addChild(sparkle);
    }
    removeAfter(holder, 1);
    return holder;
}
