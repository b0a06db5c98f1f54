/*
 * Works out what the player is looking at from the live scene tree, and saves numbered pictures of
 * it. current() takes the running scene's first child as the screen, names it by its class and,
 * when asked, lets overlayName() look for what covers it. Nothing is cached between calls, so each
 * answer holds only for the moment it was asked. The screenshot half shares no state with this:
 * shoot() builds the numbered path and shootTo() does the writing.
 */
#include "app/autoplay/ScreenWatch.h"

#include <cstdio>
#include <filesystem>

#include "app/SaveTroubleBanner.h"
#include "bridge/ShareManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screenshot.h"
#include "engine/scene/TransitionScene.h"
#include "platform/desktop/DesktopRewardedVideoKit.h"
#include "scenario/EndingScene.h"
#include "scenario/NameInputScene.h"
#include "scenario/StoryScene.h"
#include "scenario/TitleScene.h"
#include "stage/EvolutionScene.h"
#include "stage/ItemDlgLayer.h"
#include "stage/MainScene.h"
#include "stage/TutorialScene.h"
#include "toolkit/DialogBase.h"

namespace {

std::string screenName(engine::Node* layer) {
    if (dynamic_cast<TitleScene*>(layer)) return "TitleScene";
    if (dynamic_cast<StoryScene*>(layer)) return "StoryScene";
    if (dynamic_cast<NameInputScene*>(layer)) return "NameInputScene";
    // The tutorial is a main scene too; the narrower name first.
    if (dynamic_cast<TutorialScene*>(layer)) return "TutorialScene";
    if (dynamic_cast<MainScene*>(layer)) return "MainScene";
    if (dynamic_cast<EvolutionScene*>(layer)) return "EvolutionScene";
    if (dynamic_cast<EndingScene*>(layer)) return "EndingScene";
    return "Scene";
}

bool shows(const engine::Node* node) {
    return node && node->isVisible();
}

// The topmost thing over the screen that takes the player's touches.
std::string overlayName(engine::Scene* scene, engine::Node* layer) {
    // These fixed checks come before the tree walk and return at once, so a visible video card
    // wins over an open dialog. The card is looked for under both the scene and its layer.
    if (shows(scene->getChildByTag(DesktopRewardedVideoKit::kCardTag)) ||
        shows(layer->getChildByTag(DesktopRewardedVideoKit::kCardTag))) {
        return "video";
    }
    if (shows(scene->getChildByTag(ShareManager::kDialogTag))) return "share-dialog";
    if (SaveTroubleBanner::isFullyShown()) return "save-notice";
    // Each match overwrites the one before, so the last one in walk order names the overlay: of
    // two visible sibling dialogs, the later child wins.
    std::string found;
    // A question over the item dialog is its child, so it is found after it.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            // Skipping a hidden node skips its whole subtree, so a dialog under a hidden parent is
            // not reported.
            if (!child->isVisible()) continue;
            if (dynamic_cast<exDialog::DialogBase*>(child))
                found = "dialog";
            else if (dynamic_cast<ItemDlgLayer*>(child))
                found = "item-dialog";
            else if (child->getTag() == MainScene::kMovieDialogTag && dynamic_cast<MainScene*>(node))
                found = "movie-dialog";
            walk(child);
        }
    };
    walk(scene);
    return found;
}

}  // namespace

ScreenWatch::Screen ScreenWatch::current(bool nameOverlay) {
    Screen screen;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty())
        return screen;
    screen.layer = scene->getChildren().front();
    screen.scene = screenName(screen.layer);
    if (auto* story = dynamic_cast<StoryScene*>(screen.layer)) screen.file = story->getPath();
    if (nameOverlay) screen.overlay = overlayName(scene, screen.layer);
    return screen;
}

bool ScreenWatch::shootTo(const std::string& path) {
    if (!engine::saveScreenshotInCurrentFolder(path)) {
        std::fprintf(stderr, "velmira: could not write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

void ScreenWatch::shoot(const std::string& name) {
    if (!shooting()) return;
    // A failure here is not handled on its own; it shows up when shootTo() cannot write the file.
    std::error_code error;
    std::filesystem::create_directories(shotsDir_, error);
    char number[16];
    // The count goes up even if the write then fails, leaving a gap in the numbers. The first
    // shot, named "title", becomes 000-title.png.
    std::snprintf(number, sizeof number, "%03d-", shotCount_++);
    shootTo((std::filesystem::path(shotsDir_) / (number + name + ".png")).string());
}
