/*
 * Turns key events into queued touches on the running scene. The installed handler passes each
 * event to onKey, which tries fullscreen first, then an open dialog, then Escape, then Return and
 * Space, and stops at the first that applies. Targets are found by walking the visible node tree,
 * and tap queues a touch at the target's centre. No state is kept between keys except the
 * fullscreen callback.
 */
#include "menus/DesktopKeys.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Scene.h"
#include "scenario/StoryScene.h"
#include "scenario/TitleScene.h"
#include "toolkit/DialogBase.h"
#include "toolkit/KeyTargets.h"

namespace DesktopKeys {
namespace {

// The node drawn last (front-most) among the shown ones under root that
// `matches`; hidden nodes and all beneath them are passed over.
template <typename Match>
engine::Node* frontMost(engine::Node* root, Match&& matches) {
    engine::Node* found = nullptr;
    auto walk = [&](auto&& self, engine::Node* node) -> void {
        if (!node->isVisible()) return;
        // Each match overwrites the last, so the final one visited in drawing order wins: of two
        // open dialogs, the one drawn later is returned.
        node->inDrawingOrder([&](engine::Node* child) { self(self, child); },
                             [&] {
                                 if (matches(node)) found = node;
                             });
    };
    if (root) walk(walk, root);
    return found;
}

// A press and a release in the middle of the node, as a quick tap would give.
void tap(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::Director* director = engine::Director::getInstance();
    // Both phases share one id and one point, so the release ends this very press and lands on the
    // same node.
    director->queueTouch(engine::TouchPhase::Began, kKeyTouchId, centre);
    director->queueTouch(engine::TouchPhase::Ended, kKeyTouchId, centre);
}

bool isCloseButton(const engine::Node* node) {
    return node->getName() == KeyTargets::kCloseButtonName;
}

void onKey(const engine::KeyEvent& key, const std::function<void()>& toggleFullscreen) {
    const bool fullscreenKey =
        key.key == engine::EditKey::F11 || (key.key == engine::EditKey::Return && key.alt);
    if (fullscreenKey) {
        if (toggleFullscreen) toggleFullscreen();
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const bool enter = key.key == engine::EditKey::Return;
    const bool escape = key.key == engine::EditKey::Escape;
    const bool space = key.key == engine::EditKey::Space;

    // The static_cast holds because the matcher accepts only nodes that already passed the
    // dynamic_cast; a null result stays null.
    auto* dialog = static_cast<exDialog::DialogBase*>(frontMost(
        scene, [](engine::Node* node) { return dynamic_cast<exDialog::DialogBase*>(node) != nullptr; }));
    // An open dialog ends the handling even for keys it ignores, so Space cannot advance a story
    // beneath it.
    if (dialog) {
        if (enter || escape) {
            if (engine::Node* button = dialog->keyButton()) tap(button);
        }
        return;
    }
    if (escape) {
        // A close button anywhere in view comes before the title's question, so Escape shuts an
        // open menu before it offers to quit.
        if (engine::Node* close = frontMost(scene, isCloseButton)) {
            tap(close);
        } else if (auto* title = dynamic_cast<TitleScene*>(frontMost(scene, [](engine::Node* node) {
                       return dynamic_cast<TitleScene*>(node) != nullptr;
                   }))) {
            title->askLeave();
        }
        return;
    }
    if (enter || space) {
        // Something open over the story (a menu, an overlay) takes the tap first.
        auto* story = dynamic_cast<StoryScene*>(
            frontMost(scene, [](engine::Node* node) { return dynamic_cast<StoryScene*>(node) != nullptr; }));
        if (story) {
            if (const engine::Node* target = story->keyTapTarget()) tap(target);
        }
    }
}

}  // namespace

void install(std::function<void()> toggleFullscreen) {
    engine::Director::getInstance()->setKeyHandler(
        [toggle = std::move(toggleFullscreen)](const engine::KeyEvent& key) { onKey(key, toggle); });
}

}  // namespace DesktopKeys
