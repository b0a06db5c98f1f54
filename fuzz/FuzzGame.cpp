#include "fuzz/FuzzGame.h"

#include <filesystem>
#include <memory>

#include "app/LayerMakers.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "platform/NativeHost.h"
#include "platform/PhotoSharePlugin.h"
#include "platform/RewardedVideoKit.h"
#include "platform/fakes/FakeNativeHost.h"
#include "platform/fakes/FakePhotoSharePlugin.h"
#include "platform/fakes/FakeRewardedVideoKit.h"
#include "stage/ItemManager.h"
#include "units/PlayerManager.h"

FuzzGame::FuzzGame()
    : render_(std::make_unique<testing_support::RenderHarness>(harness_, kPixelsWide, kPixelsHigh)) {
    NativeHost::install(std::make_unique<FakeNativeHost>());
    RewardedVideoKit::install(std::make_unique<FakeRewardedVideoKit>());
    PhotoSharePlugin::install(std::make_unique<FakePhotoSharePlugin>());
    LayerMakers::install();
    PlayerManager::getInstance()->init();
    ItemManager::getInstance()->init();
    engine::FileUtils::getInstance().addSearchPath(testing_support::Harness::defaultResourceRoot() +
                                                   "LocalizeString/");
}

FuzzGame::~FuzzGame() {
    // A picture being saved (the share offer's) holds its render texture
    // until its completion runs on the main thread: let it finish and run,
    // or the texture outlives the game and its file the writable folder.
    engine::RenderTexture::waitForPendingSaves();
    harness_.stepFrames(1);
    render_.reset();
    // The scenes go first (their destruction still talks to the fakes).
    engine::SingletonRegistry::destroyAll();
}

std::string FuzzGame::writeFile(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(harness_.writablePath()) / relative;
    std::filesystem::create_directories(path.parent_path());
    engine::FileUtils::getInstance().writeStringToFile(bytes, path.string());
    return relative;
}

void FuzzGame::playFrames(int frames, int tapEvery) {
    for (int frame = 1; frame <= frames; ++frame) {
        harness_.stepFrames(1);
        if (tapEvery > 0 && frame % tapEvery == 0) harness_.tap({375, 667});
    }
}
