#include "tests/scenes/Playground.h"

#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/SaveStore.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace scenes {
namespace {

using engine::Vec2;

constexpr int kWalkers = 10;
constexpr int kCellPixels = 16;
constexpr int kCells = 4;
// Not a whole number of 1/60 s frames, so each firing carries time over.
constexpr float kSparkInterval = 0.43f;

// Four 16 x 16 cells side by side, each its own colour: the animation's frames.
engine::Texture2D* cellsTexture() {
    engine::Image image(kCellPixels * kCells, kCellPixels, {0, 0, 0, 0});
    const engine::Color4B colours[kCells] = {
        {230, 80, 60, 255}, {240, 200, 40, 255}, {60, 200, 120, 255}, {70, 120, 240, 255}};
    for (int y = 0; y < kCellPixels; ++y) {
        for (int x = 0; x < kCellPixels * kCells; ++x) image.set(x, y, colours[x / kCellPixels]);
    }
    return engine::Texture2D::createWithImage(image);
}

// The vector holds plain pointers and keeps no frame alive; code that uses a frame later needs its
// own RefPtr.
std::vector<engine::SpriteFrame*> cellFrames(engine::Texture2D* texture) {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < kCells; ++i) {
        frames.push_back(engine::SpriteFrame::create(
            texture, engine::Rect(float(i * kCellPixels), 0, float(kCellPixels), float(kCellPixels))));
    }
    return frames;
}

// Braces evaluate left to right, so x is drawn before y with any compiler; a call with parentheses
// would not promise that.
Vec2 randomPoint() {
    return {float(engine::Random::randomInt(40, 710)), float(engine::Random::randomInt(80, 1250))};
}

// Walks out and back with two easings, turning and fading, forever.
void addWalker(engine::Scene* scene, engine::SpriteFrame* frame) {
    engine::Sprite* walker = engine::Sprite::createWithSpriteFrame(frame);
    walker->setPosition(randomPoint());
    walker->setScale(float(engine::Random::randomReal(1.5, 3.0)));
    scene->addChild(walker, engine::Random::randomInt(-2, 2));
    Vec2 step{float(engine::Random::randomInt(-120, 120)), float(engine::Random::randomInt(-120, 120))};
    float seconds = float(engine::Random::randomReal(0.5, 1.5));
    // The way back uses the same step negated, so each lap ends where it began and the walker
    // never drifts away. The turn adds up: 90 degrees a lap, a full circle after four. With
    // `seconds` at 1 a lap lasts 1 + 1 + 0.25 + 0.2 = 2.45 s.
    walker->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::EaseInOut::create(engine::MoveBy::create(seconds, step), 2),
        engine::Spawn::create({engine::EaseBounceOut::create(engine::MoveBy::create(seconds, -step)),
                               engine::RotateBy::create(seconds, 90), engine::FadeTo::create(seconds, 120)}),
        engine::DelayTime::create(0.25f),
        engine::FadeTo::create(0.2f, 255),
    })));
}

// Turned by a per-frame schedule while a frame animation runs on it.
engine::Sprite* addSpinner(engine::Scene* scene, const std::vector<engine::SpriteFrame*>& frames) {
    engine::Sprite* spinner = engine::Sprite::createWithSpriteFrame(frames.front());
    spinner->setTag(kPlaygroundSpinnerTag);
    spinner->setPosition(375, 667);
    spinner->setScale(6);
    scene->addChild(spinner, 1);
    spinner->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.15f))));
    spinner->schedule([spinner](float dt) { spinner->setRotation(spinner->getRotation() + 75 * dt); },
                      "spin");
    return spinner;
}

void spawnSpark(engine::Scene* scene, engine::SpriteFrame* frame) {
    engine::Sprite* spark = engine::Sprite::createWithSpriteFrame(frame);
    spark->setPosition(randomPoint());
    spark->setColor(
        {uint8_t(engine::Random::randomInt(0, 255)), 255, uint8_t(engine::Random::randomInt(0, 255))});
    scene->addChild(spark, 5);
    spark->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 3)),
        engine::TintTo::create(0.2f, 255, 255, 255),
        engine::FadeOut::create(0.3f),
        engine::RemoveSelf::create(),
    }));
    auto& store = engine::SaveStore::getInstance();
    store.setIntegerForKey(kPlaygroundSparksKey, store.getIntegerForKey(kPlaygroundSparksKey, 0) + 1);
}

void listenForTouches(engine::Scene* scene, const engine::RefPtr<engine::SpriteFrame>& frame) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [scene, frame](engine::Touch* touch) {
        scene->removeChildByTag(kPlaygroundMarkerTag);
        engine::Sprite* marker = engine::Sprite::createWithSpriteFrame(frame.get());
        marker->setTag(kPlaygroundMarkerTag);
        marker->setPosition(touch->getLocation());
        scene->addChild(marker, 10);
        marker->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 4)));
        auto& store = engine::SaveStore::getInstance();
        store.setIntegerForKey(kPlaygroundTapsKey, store.getIntegerForKey(kPlaygroundTapsKey, 0) + 1);
        return true;
    };
    listener->onTouchMoved = [scene](engine::Touch* touch) {
        if (engine::Node* marker = scene->getChildByTag(kPlaygroundMarkerTag))
            marker->setPosition(touch->getLocation());
    };
    listener->onTouchEnded = [scene](engine::Touch* touch) {
        if (engine::Node* marker = scene->getChildByTag(kPlaygroundMarkerTag)) {
            marker->runAction(
                engine::Sequence::create({engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
            marker->setTag(engine::Node::INVALID_TAG);
        }
        engine::SaveStore::getInstance().setIntegerForKey(kPlaygroundDropKey, int(touch->getLocation().x));
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene);
}

}  // namespace

void buildPlayground(engine::Scene* scene) {
    scene->addChild(engine::LayerColor::create({40, 44, 52, 255}), -10);
    engine::Texture2D* texture = cellsTexture();
    std::vector<engine::SpriteFrame*> frames = cellFrames(texture);
    for (int i = 0; i < kWalkers; ++i) addWalker(scene, frames[size_t(i) % frames.size()]);

    addSpinner(scene, frames);
    // The schedule and the listener hold the frames they use.
    engine::RefPtr<engine::SpriteFrame> sparkFrame(frames[1]);
    scene->schedule([scene, sparkFrame](float) { spawnSpark(scene, sparkFrame.get()); }, kSparkInterval,
                    "sparks");
    listenForTouches(scene, engine::RefPtr<engine::SpriteFrame>(frames[3]));
}

Script playgroundScript() {
    Script script;
    script.name = "playground";
    script.seed = 20260101;
    script.frames = 300;
    script.checkpointEvery = 30;
    script.build = buildPlayground;
    // Keep these in frame order, as the player reads its inputs front to back. A tap ends one
    // frame after it begins; the drag at 60 moves on frames 61 to 68 and ends on 69, well before
    // the next tap.
    addTap(script, 20, {200, 300});
    addDrag(script, 60, {100, 1000}, {600, 400}, 8);
    addTap(script, 150, {700, 1200});
    addDrag(script, 200, {375, 667}, {380, 100}, 4);
    addTap(script, 260, {30, 40});
    return script;
}

}  // namespace scenes
