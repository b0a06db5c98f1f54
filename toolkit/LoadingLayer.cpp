/*
 * Puts a busy indicator into the running scene and takes it out again by tag. show() first closes
 * what is there, then hangs a full-screen backdrop on the scene and a box with the spinner and
 * letters on the backdrop, so removing that one tagged child removes everything. The backdrop is
 * made for non-modal use too, where it stays transparent and only carries the box. The delay
 * affects only what is seen: the tree, and the touch blocking of a modal one, are in place as soon
 * as show() returns.
 */
#include "toolkit/LoadingLayer.h"

#include <functional>
#include <string>
#include <vector>

#include "common/GameUtil.h"
#include "engine/action/Animate.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

LoadingLayer* instance = nullptr;

// Applies `change` to node after delay seconds, or right now for no delay,
// so that a zero delay never leaves one frame drawn in the old state.
void afterDelay(Node* node, float delay, std::function<void(Node*)> change) {
    if (delay > 0) {
        // The callback holds a bare node pointer; the action runs on that same node, so the call
        // is made by the node it changes.
        node->runAction(
            Sequence::create({DelayTime::create(delay), CallFunc::create([node, change] { change(node); })}));
    } else {
        change(node);
    }
}

Sprite* makeSpinner() {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(MakeStringCombine(2, LoadingLayer::kImageFolder, "loading.plist"));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < LoadingLayer::kSpinnerFrames; ++i) {
        // A missing frame is skipped, not replaced by a blank, so the cycle gets shorter: 8 frames
        // take 1.6 s, 6 frames take 1.2 s.
        if (SpriteFrame* frame = cache.getSpriteFrameByName("loading-" + std::to_string(i) + ".png")) {
            frames.push_back(frame);
        }
    }
    // Must come before frames.front(), which is undefined on an empty vector.
    if (frames.empty()) return nullptr;
    Sprite* spinner = Sprite::createWithSpriteFrame(frames.front());
    if (!spinner) return nullptr;
    spinner->runAction(RepeatForever::create(
        Animate::create(Animation::createWithSpriteFrames(frames, LoadingLayer::kSpinnerFrameSeconds))));
    return spinner;
}

void addLetters(Node* box) {
    Node* letters = Node::create();
    if (!letters) return;
    letters->setPosition(45, 0);
    box->addChild(letters);
    // Position and start time both come from k, so a missing picture leaves a gap and the other
    // letters keep their place and rhythm. Within the box, letter 0 stands at x = 45 + 25 = 70 and
    // letter 6 at 45 + 175 = 220.
    for (int k = 0; k < LoadingLayer::kLetters; ++k) {
        const std::string file =
            MakeStringCombine(2, LoadingLayer::kImageFolder, ("char_" + std::to_string(k) + ".png").c_str());
        Sprite* letter = Sprite::create(file);
        if (!letter) continue;
        letter->setAnchorPoint(Vec2(0.5f, 0));
        letter->setPosition(25.0f * float(k + 1), 0);
        letters->addChild(letter);
        // The two moves are relative and cancel out, so the letter is back on its line after each
        // round and does not drift. A round lasts 0.08 + 0.08 + 1.12 = 1.28 s, which is eight
        // staggers: letter 6 first hops at 0.96 s and letter 0 again at 1.28 s.
        auto* hop = RepeatForever::create(Sequence::create({
            EaseBackOut::create(MoveBy::create(LoadingLayer::kHopSeconds, Vec2(0, LoadingLayer::kHopHeight))),
            EaseBackOut::create(
                MoveBy::create(LoadingLayer::kHopSeconds, Vec2(0, -LoadingLayer::kHopHeight))),
            DelayTime::create(LoadingLayer::kHopRestSeconds),
        }));
        if (k == 0) {
            letter->runAction(hop);
            continue;
        }
        // A repeat-forever cannot sit inside a sequence, so the staggered
        // start is a call that begins it (on the next step, which is the one
        // that covers the time just after the start).
        RefPtr<Action> held(hop);
        // The lambda's copy of held keeps the hop alive until the delay has passed; a plain
        // pointer would not hold a reference to it.
        letter->runAction(Sequence::create({
            DelayTime::create(LoadingLayer::kLetterStagger * float(k)),
            CallFunc::create([letter, held] { letter->runAction(held.get()); }),
        }));
    }
}

}  // namespace

LoadingLayer* LoadingLayer::getInstance() {
    if (!instance) {
        instance = new LoadingLayer();
        SingletonRegistry::add(&LoadingLayer::destroyInstance);
    }
    return instance;
}

// Only the object goes; an indicator on screen stays, since it belongs to the scene. Deleting null
// does nothing, so a repeated call has no effect.
void LoadingLayer::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool LoadingLayer::show(float delay, Vec2 position, float scale, bool modal) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return false;
    // Closing first keeps at most one child with this tag in the scene, which close() relies on
    // because it removes by tag.
    close();

    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* backdrop = LayerColor::create(Color4B(0, 0, 0, 0), visible.width, visible.height);
    if (!backdrop) return false;
    scene->addChild(backdrop, 0, kLoadingTag);
    if (modal) {
        afterDelay(backdrop, delay, [](Node* node) { node->setOpacity(kModalOpacity); });
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](Touch*) { return true; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              backdrop);
    }

    LayerColor* box = LayerColor::create(Color4B(0, 0, 0, 0), kBoxWidth, kBoxHeight);
    // The backdrop is already in the scene at this point, so the result is true, and a modal one
    // blocks touches even without a box.
    if (!box) return true;
    if (Sprite* spinner = makeSpinner()) {
        spinner->setAnchorPoint(Vec2(0.5f, 0));
        spinner->setPosition(kBoxWidth / 2, 50);
        box->addChild(spinner);
    }
    addLetters(box);

    // The comparison is by value, so a real position of (-1, -1) also means the centre. On a 640
    // by 960 screen the centre is (320, 480), which puts the box's corner at (170, 280).
    const Vec2 centre = position == kCentred ? Vec2(visible.width / 2, visible.height / 2) : position;
    // A layer sits by its bottom-left corner but scales about its middle.
    box->setPosition(centre.x - kBoxWidth / 2, centre.y - kBoxHeight / 2);
    box->setScale(scale);
    // Hiding must come before afterDelay: with no delay the box is shown inside that call, and
    // hiding it afterwards would leave it invisible for good.
    box->setVisible(false);
    afterDelay(box, delay, [](Node* node) { node->setVisible(true); });
    backdrop->addChild(box);
    return true;
}

// Looks only in the scene running now; an indicator put into another scene is not found and goes
// with that scene.
void LoadingLayer::close() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene) scene->removeChildByTag(kLoadingTag, true);
}
