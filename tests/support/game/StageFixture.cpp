/*
 * Builds a game world for each test on top of the engine harness. Fakes and recorded audio are
 * installed first, then the player and item managers start, so whatever the game calls lands in
 * something the test can inspect. Tests write a stage file, run it by name and tap nodes through
 * the harness, while the destructor tears down the singletons.
 */
#include "tests/support/game/StageFixture.h"

#include "app/LayerMakers.h"
#include "bridge/ShareManager.h"
#include "common/GameSettings.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/RenderTexture.h"
#include "platform/NativeHost.h"
#include "platform/PhotoSharePlugin.h"
#include "platform/fakes/FakePhotoSharePlugin.h"
#include "stage/ItemManager.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

StageFixture::StageFixture(const std::string& resourceRoot) : harness(resourceRoot) {
    audio = &testing_support::RecordingAudio::install();
    auto fakeHost = std::make_unique<FakeNativeHost>();
    // The pointer is taken before the move because fakeHost is null afterwards. Ownership passes
    // on with the install, so the fixture must not delete it; kit below follows the same pattern.
    host = fakeHost.get();
    NativeHost::install(std::move(fakeHost));
    auto fakeKit = std::make_unique<FakeRewardedVideoKit>();
    kit = fakeKit.get();
    RewardedVideoKit::install(std::move(fakeKit));
    PhotoSharePlugin::install(std::make_unique<FakePhotoSharePlugin>());
    LayerMakers::install();
    PlayerManager::getInstance()->init();
    ItemManager::getInstance()->init();
}

StageFixture::~StageFixture() {
    // The scenes go first (their destruction still talks to the fakes), then
    // every manager and service in reverse order of creation.
    engine::SingletonRegistry::destroyAll();
}

// Returns the name as given, relative to the writable folder, and not the full path written to.
std::string StageFixture::writeStage(const std::string& name, const std::string& text) {
    engine::FileUtils::getInstance().writeStringToFile(text, harness.writablePath() + "/" + name);
    return name;
}

MainScene* StageFixture::runStage(const std::string& path) {
    harness.run(MainScene::createScene(path));
    // Asks for the running scene instead of keeping the created one, so a scene that never started
    // comes back as null.
    return MainScene::getRunningMainScene();
}

bool StageFixture::declineShare() {
    engine::Node* dialog = nullptr;
    for (int i = 0; i < 60 && !dialog; ++i) {
        dialog = harness.findByTag(ShareManager::kDialogTag);
        if (dialog) break;
        // The save runs in real time, not in frames. Without this wait a slow disk could use up
        // the 60 tries before the dialog is due.
        engine::RenderTexture::waitForPendingSaves();
        harness.stepFrames(1);
    }
    // Searching below the dialog keeps a node elsewhere with the same tag from being tapped.
    engine::Node* close = dialog ? harness.findByTag(ShareManager::kCloseButtonTag, dialog) : nullptr;
    if (!close) return false;
    tapNode(close);
    return true;
}

// The point is taken in the node's own space, (100, 50) for a 200 x 100 node, so the conversion
// applies its parents' position and scale.
engine::Vec2 StageFixture::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}
