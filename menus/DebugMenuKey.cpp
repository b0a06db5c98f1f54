#include "menus/DebugMenuKey.h"

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "menus/DebugMenuLayer.h"

namespace DebugMenuKey {

namespace {

// Far above every layer a scene adds, so the overlay covers them all.
constexpr int kOverlayZOrder = 100000;
constexpr const char* kOverlayName = "DebugMenuLayer";

}  // namespace

void install() {
    engine::Director::getInstance()->setFunctionKeyHandler([](engine::EditKey key) {
        if (key != engine::EditKey::F12) return;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildByName(kOverlayName)) return;
        if (DebugMenuLayer* overlay = DebugMenuLayer::create())
            scene->addChild(overlay, kOverlayZOrder, kOverlayName);
    });
}

}  // namespace DebugMenuKey
