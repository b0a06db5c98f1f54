// The eight attacks of the player's forms, chosen by the form's model id.
// Every attack holds a reference to its target until its last step, so a mob
// removed meanwhile is never touched after it is freed.
#include <cstdio>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "toolkit/EffectTemplete.h"
#include "toolkit/SoundWrapper.h"
#include "units/AiStateBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/StageView.h"
#include "units/UnitBase.h"

namespace {

using engine::Vec2;
using TargetRef = engine::RefPtr<UnitBase>;

// The base drawing order for projectiles and effects on the stage layer. The beam of sparkle uses
// 7990 to lie under them, and the muzzle puffs of barrage use 8010 to lie over them, so a change
// here must keep those two in step.
constexpr int kEffectOrder = 8000;

// Can be null when there is no stage; addEffect, addProjectile and sparkle test for that before
// adding anything.
engine::Node* stageLayer() {
    return StageView::current().stageLayer();
}

// Points are drawn x first, then y: they are built with braces, which fix
// that order, where a call's arguments would leave it to the compiler.
int randomInt(int low, int high) {
    return engine::Random::randomInt(low, high);
}
float randomReal(double low, double high) {
    return float(engine::Random::randomReal(low, high));
}

// offset is the one used while the attacker is mirrored (facing right);
// facing left negates its x.
Vec2 launchPoint(const UnitBase& attacker, Vec2 offset) {
    // Only x is mirrored: an offset of (-60, 125) is used as it is when facing right and becomes
    // (60, 125) when facing left.
    return attacker.getPosition() + Vec2(attacker.facingLeft ? -offset.x : offset.x, offset.y);
}

Vec2 hitPoint(const UnitBase& attacker, const UnitBase& target) {
    return {target.getPositionX(), target.getPositionY() + 0.5f * attacker.modelHeight()};
}

// A target point at the middle of the target's height, scattered.
Vec2 aimAt(const UnitBase& target, int spreadX, int spreadY) {
    return target.getPosition() +
           Vec2{float(randomInt(-spreadX, spreadX)), float(randomInt(-spreadY, spreadY))} +
           Vec2(0, 0.5f * target.modelHeight());
}

// A null effect or a missing stage is skipped quietly, so callers can pass a factory's result
// straight in and the attack still runs to its end. A scale of 1 leaves whatever scale the effect
// already has.
void addEffect(engine::Node* effect, Vec2 at, int order = kEffectOrder, float scale = 1) {
    engine::Node* layer = stageLayer();
    if (!effect || !layer) return;
    effect->setPosition(at);
    if (scale != 1) effect->setScale(scale);
    layer->addChild(effect, order);
}

// The projectile image of the form, or of one of its variants (1 to 3).
std::string effectImage(int modelId, int variant = 0) {
    // The id is padded to two digits: form 7 with variant 2 gives the folder followed by
    // "07_att_2.png", and form 11 without a variant gives "11_att.png". A name longer than the
    // buffer would be cut off, not overrun it.
    char name[64];
    if (variant > 0) {
        std::snprintf(name, sizeof name, "%s%02d_att_%d.png", EffectTemplete::kEffectFolder, modelId,
                      variant);
    } else {
        std::snprintf(name, sizeof name, "%s%02d_att.png", EffectTemplete::kEffectFolder, modelId);
    }
    return name;
}

int randomVariant() {
    // The remainder is 0 to 2, so the result is 1 to 3, the range effectImage takes as a variant;
    // 0 would select the image without a variant number.
    return int(engine::Random::lrand48() % 3) + 1;
}

// A projectile on the stage layer at `at`; null when its image is missing or
// there is no stage to put it on.
engine::Sprite* addProjectile(const std::string& image, Vec2 at, int order = kEffectOrder) {
    engine::Node* layer = stageLayer();
    if (!layer) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    layer->addChild(sprite, order);
    return sprite;
}

void playSound(const std::string& se) {
    // An empty name is how formSound reports a form without a sound.
    if (!se.empty()) SoundWrapper::playSE(se);
}

void sendToEnemies(const char* message, UnitBase* attacker, UnitBase* target) {
    EnemyManager::getInstance()->message(message, attacker, target);
}

// The player's transition table lets AI_ATTACK go only to AI_STOP, so every attack has to reach
// this call at some point or the attacker stays in its attack state.
void standUp(UnitBase* attacker) {
    if (attacker->aiState) attacker->aiState->changeState(AI_STOP, nullptr);
}

// The landing of an attack: the target is hit and the heroine is free again.
void finish(UnitBase* attacker, UnitBase* target) {
    // The hit is reported first. Standing up passes a null target, which makes an accepted change
    // drop the AI's own reference to the mob; the reference held by the calling step keeps the mob
    // alive through both calls.
    sendToEnemies("attacked", attacker, target);
    standUp(attacker);
}

// Runs step on the attacker after delay seconds (at the next action step for
// 0, so a step never runs inside the change of state that started the attack).
void later(UnitBase* attacker, float delay, std::function<void()> step) {
    attacker->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(step))}));
}

// An attack whose projectile could not be made would leave the heroine in
// AI_ATTACK for good and the mob frozen; it lands at once instead.
void landWithoutProjectile(UnitBase* attacker, const TargetRef& target) {
    // The lambda keeps its own copy of the counted reference, so the target outlives the function
    // that started the attack.
    later(attacker, 0, [attacker, target] { finish(attacker, target.get()); });
}

float travelTime(Vec2 from, Vec2 to, float pointsPerSecond) {
    // Turns a speed into a duration, so near and far targets are reached at the same pace: 650
    // points at 1300 per second take 0.5 seconds.
    return from.distance(to) / pointsPerSecond;
}

// One bob takes 0.1d up and 0.1d down, and five of them take exactly d, the length of the flight
// it runs beside. Each bob ends at the height it began, so it adds nothing to where the flight
// ends.
engine::FiniteTimeAction* bob(float d) {
    auto* once = engine::Sequence::create(
        {engine::MoveBy::create(0.1f * d, Vec2(0, 20)), engine::MoveBy::create(0.1f * d, Vec2(0, -20))});
    return engine::Repeat::create(once, 5);
}

// The attack for forms without a template: no projectile, no sound and no freeze message. The hit
// effect and the landing come one second after the start.
void plain(UnitBase* attacker, UnitBase* target) {
    attacker->changeAnimation("attack", [] {});
    TargetRef hold(target);
    later(attacker, 1, [attacker, hold] {
        addEffect(EffectTemplete::hit1(), hitPoint(*attacker, *hold));
        finish(attacker, hold.get());
    });
}

void singleShot(int modelId, const std::string& se, UnitBase* attacker, UnitBase* target) {
    playSound(se);
    const Vec2 from = launchPoint(*attacker, {-60, 125});
    attacker->changeAnimation("attack", [] {});
    // Sent before the aim is taken: the shot flies to a fixed point and does not follow the mob.
    sendToEnemies("freeze", attacker, target);
    TargetRef hold(target);
    engine::Sprite* shot = addProjectile(effectImage(modelId), from);
    if (!shot) return landWithoutProjectile(attacker, hold);
    const Vec2 to(target->getPositionX(), target->getPositionY() + 0.5f * target->modelHeight());
    // The image is used unflipped for a target on the left and mirrored for one on the right.
    if (to.x > shot->getPositionX()) shot->setScaleX(-1);
    // The sequence belongs to the shot itself, so RemoveSelf has to stay last, after the step that
    // lands the attack.
    shot->runAction(engine::Sequence::create(
        {engine::MoveTo::create(travelTime(from, to, 1300), to), engine::CallFunc::create([attacker, hold] {
             addEffect(EffectTemplete::hit1(), hitPoint(*attacker, *hold));
             finish(attacker, hold.get());
         }),
         engine::RemoveSelf::create()}));
}

// The projectile falls from 600 above the target's position to 0.8 of its height, always in half a
// second. For a mob 100 high that is a drop from 600 to 80, slow at first and then faster.
void drop(int modelId, const std::string& se, UnitBase* attacker, UnitBase* target) {
    attacker->changeAnimation("attack", [] {});
    sendToEnemies("freeze_q", attacker, target);
    TargetRef hold(target);
    engine::Sprite* shot = addProjectile(effectImage(modelId), target->getPosition() + Vec2(0, 600));
    if (!shot) return landWithoutProjectile(attacker, hold);
    const Vec2 to(target->getPositionX(), target->getPositionY() + 0.8f * target->modelHeight());
    shot->runAction(engine::Sequence::create({engine::EaseIn::create(engine::MoveTo::create(0.5f, to), 3),
                                              engine::CallFunc::create([attacker, hold, se] {
                                                  // The sound belongs to the impact here, not to the
                                                  // launch as in the other templates, which is why se
                                                  // is captured.
                                                  playSound(se);
                                                  const Vec2 at = hitPoint(*attacker, *hold);
                                                  addEffect(EffectTemplete::hit1(), at);
                                                  addEffect(EffectTemplete::hit_star(), at);
                                                  finish(attacker, hold.get());
                                              }),
                                              engine::RemoveSelf::create()}));
}

// Unlike the other projectile attacks, this one sends its freeze message when the charm arrives,
// not when it is launched. The landing then waits for the draining effect to play out.
void spinningCharm(int modelId, const std::string& se, UnitBase* attacker, UnitBase* target) {
    playSound(se);
    const Vec2 from = launchPoint(*attacker, {-60, 125});
    attacker->changeAnimation("attack", [] {});
    TargetRef hold(target);
    engine::Sprite* shot = addProjectile(effectImage(modelId), from);
    if (!shot) return landWithoutProjectile(attacker, hold);
    const Vec2 to(target->getPositionX() + 20, target->getPositionY() + 0.85f * target->modelHeight());
    if (to.x > shot->getPositionX()) shot->setScaleX(-1);
    const float t = travelTime(from, to, 1300);
    const bool facingLeft = attacker->facingLeft;
    // Capturing the bare shot pointer works because this step runs from the shot's own sequence,
    // ahead of the RemoveSelf that ends it.
    auto arrive = [attacker, hold, shot] {
        addEffect(EffectTemplete::hit1(), hitPoint(*attacker, *hold));
        sendToEnemies("freeze_q", attacker, hold.get());
        // The point the streams are drawn to: 50 in front of the attacker on the side it faces, 20
        // below the middle of its height. It is read on arrival, so it follows an attacker that
        // has moved or turned since the launch.
        const Vec2 sink(attacker->facingLeft ? attacker->getPositionX() - 50 : attacker->getPositionX() + 50,
                        attacker->getPositionY() + 0.5f * attacker->modelHeight() - 20);
        for (int i = 0; i < 20; ++i) {
            const Vec2 start(shot->getPositionX(), shot->getPositionY() + float(randomInt(-50, 50)));
            // Start and sink are already stage positions, so the node itself is placed at the
            // origin; any other position would shift both ends. The random last argument goes up
            // to 1.3, the same as the wait before the landing.
            addEffect(EffectTemplete::power_vaccum(start, sink, 0.65f, randomReal(0, 1.3)), Vec2::ZERO);
        }
    };
    // Flight and spin both last t, with two full turns in the direction of the attacker's facing.
    // A charm with 650 points to fly arrives after 0.5 seconds and lands the attack at 1.8.
    shot->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::MoveTo::create(t, to), engine::RotateBy::create(t, facingLeft ? -720 : 720)}),
         engine::CallFunc::create(arrive), engine::DelayTime::create(1.3f),
         engine::CallFunc::create([attacker, hold] { finish(attacker, hold.get()); }),
         engine::RemoveSelf::create()}));
}

// Three shots, one for each image variant, fly to separately scattered points. Every shot that
// exists calls finish on arrival, so "attacked" can be sent up to three times for one attack; the
// repeated request to stand is one the player's table allows from AI_STOP.
void tripleVolley(int modelId, const std::string& se, UnitBase* attacker, UnitBase* target) {
    playSound(se);
    const Vec2 from = launchPoint(*attacker, modelId == 9 ? Vec2(90, 130) : Vec2(80, 80));
    attacker->changeAnimation("attack", [] {});
    sendToEnemies("freeze", attacker, target);
    TargetRef hold(target);
    int launched = 0;
    // Counts from 1 because i is also the image variant, where 0 would mean the plain image. The
    // same number staggers the starts at 0.03, 0.06 and 0.09 seconds.
    for (int i = 1; i <= 3; ++i) {
        engine::Sprite* shot = addProjectile(effectImage(modelId, i), from);
        if (!shot) continue;
        ++launched;
        const Vec2 to = aimAt(*target, 20, 70);
        shot->runAction(engine::Sequence::create({engine::DelayTime::create(0.03f * float(i)),
                                                  engine::MoveTo::create(travelTime(from, to, 1700), to),
                                                  engine::CallFunc::create([attacker, hold] {
                                                      addEffect(EffectTemplete::hit1(),
                                                                hitPoint(*attacker, *hold));
                                                      finish(attacker, hold.get());
                                                  }),
                                                  engine::RemoveSelf::create()}));
    }
    addEffect(modelId == 7 ? EffectTemplete::fire_boom() : EffectTemplete::fire_shine(), from);
    // Needed only when no shot was made; a single launched shot is enough to finish the attack.
    if (launched == 0) landWithoutProjectile(attacker, hold);
}

// Five bees fly at the target and seven more scatter around the launch point for show. None of
// them lands the attack: a timer on the attacker does, so missing images cannot leave it
// unfinished.
void swarm(int modelId, const std::string& se, UnitBase* attacker, UnitBase* target) {
    playSound(se);
    const Vec2 from = launchPoint(*attacker, {20, 130});
    attacker->changeAnimation("attack", [] {});
    sendToEnemies("freeze", attacker, target);
    TargetRef hold(target);
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* bee = addProjectile(effectImage(modelId, randomVariant()), from);
        if (!bee) continue;
        bee->setScale(0);
        const Vec2 to = aimAt(*target, 20, 20);
        const float d = travelTime(from, to, 500);
        // The upper limit grows with i, which spreads the swarm out: the first bee waits exactly
        // 0.1 seconds, the fifth between 0.1 and 0.5.
        const float wait = randomReal(0.1, 0.1 + 0.1 * i);
        const float grow = randomReal(1, 1.2);
        // Each bee starts at scale 0 and reaches full size just as it arrives, since moving,
        // growing and bobbing all last d.
        bee->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait),
             engine::Spawn::create({engine::MoveTo::create(d, to), engine::ScaleTo::create(d, grow), bob(d)}),
             engine::CallFunc::create([attacker, hold] {
                 // Only a half-size visual hit; the "attacked" message is left to the timed finish
                 // below.
                 addEffect(EffectTemplete::hit1(), hitPoint(*attacker, *hold), kEffectOrder, 0.5f);
             }),
             engine::RemoveSelf::create()}));
    }
    for (int i = 0; i < 7; ++i) {
        engine::Sprite* bee = addProjectile(effectImage(modelId, randomVariant()), from);
        if (!bee) continue;
        bee->setScale(0);
        const Vec2 to = from + Vec2{float(randomInt(-200, 200)), float(randomInt(-200, 200))};
        const float d = travelTime(from, to, 500);
        const float wait = randomReal(0.1, 0.1 + 0.1 * i);
        const float grow = randomReal(0.8, 1);
        // The fade lasts 1.5d while the movement lasts d, so a bee hangs in place for the last
        // third, still fading, before it is removed.
        bee->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait),
             engine::Spawn::create({engine::MoveTo::create(d, to), engine::ScaleTo::create(d, grow), bob(d),
                                    engine::FadeOut::create(1.5f * d)}),
             engine::RemoveSelf::create()}));
    }
    // Runs two seconds after the start whatever the flight times are, and holds the target until
    // then.
    later(attacker, 2, [attacker, hold] { finish(attacker, hold.get()); });
}

// The stars and the beam are only visual. The landing is timed on the attacker at 0.7 seconds and
// does not depend on how many stars could be made or when they arrive.
void sparkle(int modelId, const std::string& se, UnitBase* attacker, UnitBase* target) {
    playSound(se);
    const Vec2 from = launchPoint(*attacker, {-80, 190});
    attacker->changeAnimation("attack", [] {});
    sendToEnemies("freeze", attacker, target);
    TargetRef hold(target);
    // The shared centre for the beam and the stars, taken once, so they agree even if the target's
    // position changes later.
    const Vec2 base(target->getPositionX(), target->getPositionY() + 0.5f * target->modelHeight());
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* star = addProjectile(effectImage(modelId), from);
        if (!star) continue;
        star->setScale(0.3f);
        const Vec2 to = base + Vec2{float(randomInt(-50, 50)), float(randomInt(-70, 70))};
        const float c = travelTime(from, to, 700);
        const float wait = randomReal(0, 0.5);
        const float grow = randomReal(1, 1.5);
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait),
             engine::Spawn::create({engine::MoveTo::create(c, to), engine::ScaleTo::create(c, grow)}),
             engine::RemoveSelf::create()}));
    }
    if (engine::Node* beam =
            EffectTemplete::shine_load(from, base, 10, 200, 20, engine::Color4F(0.9f, 0.9f, 0.9f, 0.4f))) {
        // Added directly and not through addEffect, which would also set a position: the beam was
        // already given both of its end points.
        if (engine::Node* layer = stageLayer()) layer->addChild(beam, 7990);
    }
    later(attacker, 0.7f, [attacker, hold] { finish(attacker, hold.get()); });
}

// Ten shots leave 0.04 seconds apart, the last at 0.36. Each one reports its own hit on arrival,
// so one attack can send "attacked" up to ten times, and the attacker's own timer only ends the
// attack state.
void barrage(int modelId, const std::string& se, UnitBase* attacker, UnitBase* target) {
    playSound(se);
    const Vec2 from = launchPoint(*attacker, {120, 80});
    attacker->changeAnimation("attack", [] {});
    sendToEnemies("freeze", attacker, target);
    TargetRef hold(target);
    for (int i = 0; i < 10; ++i) {
        const float wait = 0.04f * float(i);
        if (engine::Sprite* shot = addProjectile(effectImage(modelId, randomVariant()), from)) {
            const Vec2 to = aimAt(*target, 20, 20);
            const Vec2 bounce{float(randomInt(-150, 150)), float(randomInt(-50, 100))};
            const float spin = float(randomInt(-270, 270));
            // After the hit the shot bounces off and spins for 0.3 seconds while its fade takes
            // 0.45, so it finishes fading at rest before it is removed.
            shot->runAction(engine::Sequence::create(
                {engine::DelayTime::create(wait), engine::MoveTo::create(travelTime(from, to, 1600), to),
                 engine::CallFunc::create([attacker, hold] {
                     addEffect(EffectTemplete::hit1(), hitPoint(*attacker, *hold), kEffectOrder, 0.5f);
                     sendToEnemies("attacked", attacker, hold.get());
                 }),
                 engine::Spawn::create({engine::EaseIn::create(engine::MoveBy::create(0.3f, bounce), 1),
                                        engine::RotateBy::create(0.3f, spin),
                                        engine::FadeOut::create(0.45f)}),
                 engine::RemoveSelf::create()}));
        }
        const Vec2 puff = from + Vec2{float(randomInt(-20, 20)), float(randomInt(-20, 20))};
        // The puff is given the same wait as its shot, and it is added even when the shot's image
        // is missing.
        addEffect(EffectTemplete::fire_boom_small(wait), puff, 8010);
    }
    // Calls standUp and not finish, because finish would send one more "attacked" on top of those
    // from the shots.
    later(attacker, 1, [attacker] { standUp(attacker); });
}

// The form's "se" member as the player manager has it; "" otherwise.
std::string formSound(int modelId) {
    const auto& models = PlayerManager::getInstance()->modelMap;
    const auto found = models.find(modelId);
    // Looked up with find, so an unknown id adds no entry to the shared map. A form whose "se" is
    // not a string counts as having no sound.
    if (found == models.end() || !found->second["se"].is_string()) return "";
    return found->second["se"].string_value();
}

}  // namespace

// Binds a form's attack once and returns it as a callable. The sound name is read here and
// captured by value, so a later change to the model map does not reach a function already handed
// out.
AttackFunc UnitBase::templeteAttactFunc(int modelId) {
    const std::string se = formSound(modelId);
    using Template = void (*)(int, const std::string&, UnitBase*, UnitBase*);
    Template chosen = nullptr;
    switch (modelId) {
        case 1:
        case 6:
        case 18:
            chosen = singleShot;
            break;
        case 2:
        case 5:
        case 12:
        case 15:
        case 17:
            chosen = drop;
            break;
        case 4:
        case 10:
            chosen = spinningCharm;
            break;
        case 7:
        case 9:
            chosen = tripleVolley;
            break;
        case 11:
            chosen = swarm;
            break;
        case 13:
            chosen = sparkle;
            break;
        case 16:
            chosen = barrage;
            break;
        default:
            break;
    }
    // A null choice stands for the plain attack, which has a different signature and takes neither
    // id nor sound. Ids without a case, such as 3, 8 and 14, end up here.
    if (!chosen)
        return [](UnitBase* attacker, UnitBase* target) {
            if (attacker && target) plain(attacker, target);
        };
    return [chosen, modelId, se](UnitBase* attacker, UnitBase* target) {
        // With either unit null nothing starts: no message is sent and no state changes.
        if (attacker && target) chosen(modelId, se, attacker, target);
    };
}
