// Pictures of scenes that have left are dropped from the texture and
// sprite-frame caches, while everything a remaining node may still ask for
// by name stays.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"

namespace {

using engine::Director;
using engine::SpriteFrameCache;
using engine::TextureCache;
using testing_support::RenderHarness;

// A sheet of 8 x 8 frames named f0.png, f1.png, ... on `texture`.
std::string sheetText(const std::string& texture, int frames) {
    std::string entries;
    for (int i = 0; i < frames; ++i) {
        entries += "<key>f" + std::to_string(i) +
                   ".png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
                   "<key>sourceSize</key><string>{8,8}</string></dict>";
    }
    return R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>)" + entries +
           R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>)"
           R"(<key>textureFileName</key><string>)" +
           texture + R"(</string></dict></dict></plist>)";
}

void writeSheet(const std::string& plist, const std::string& texture, int frames) {
    RenderHarness::writeSolidPicture(texture, 16, 16, {0, 255, 0, 255});
    engine::FileUtils::getInstance().writeStringToFile(sheetText(texture, frames), plist);
}

engine::Scene* sceneShowing(const std::string& picture) {
    RenderHarness::writeSolidPicture(picture, 8, 8, {255, 0, 0, 255});
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Sprite::create(picture));
    return scene;
}

bool cached(const std::string& picture) {
    return TextureCache::getInstance().getTextureForKey(picture) != nullptr;
}

TEST(UnusedPictures, ScenesThatLeaveTakeTheirPicturesAndStackedScenesKeepTheirs) {
    testing_support::Harness harness;
    harness.run(sceneShowing("title.png"));
    ASSERT_TRUE(cached("title.png"));

    // The stage shows one frame of its unit sheet; the unit asks for the
    // others by name later, so the whole sheet must survive.
    engine::Scene* stage = sceneShowing("stage.png");
    writeSheet("unit.plist", "unit.png", 3);
    ASSERT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithFile("unit.plist"), 3u);
    stage->addChild(engine::Sprite::createWithSpriteFrameName("f0.png"));
    harness.run(stage);
    EXPECT_FALSE(cached("title.png"));
    EXPECT_TRUE(cached("stage.png"));
    EXPECT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName("f2.png"), nullptr);

    // A story pushed over the stage, then popped: only the story's picture goes.
    Director::getInstance()->pushScene(sceneShowing("story.png"));
    harness.stepFrames(1);
    EXPECT_TRUE(cached("stage.png"));
    Director::getInstance()->popScene();
    harness.stepFrames(1);
    EXPECT_FALSE(cached("story.png"));
    EXPECT_TRUE(cached("stage.png"));
    EXPECT_NE(SpriteFrameCache::getInstance().getSpriteFrameByName("f2.png"), nullptr);

    // Through a fade the stage is still drawn; it lets go once the fade ends.
    Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, sceneShowing("ending.png")));
    harness.stepFrames(10);
    EXPECT_TRUE(cached("stage.png"));
    harness.stepSeconds(1);
    EXPECT_FALSE(cached("stage.png"));
    EXPECT_TRUE(cached("ending.png"));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("f2.png"), nullptr);
    EXPECT_FALSE(cached("unit.png"));
}

TEST(UnusedPictures, ADroppedSheetLoadsAgainAndPicturesMadeInMemoryStay) {
    testing_support::Harness harness;
    auto& frames = SpriteFrameCache::getInstance();
    auto& textures = TextureCache::getInstance();
    writeSheet("unit.plist", "unit.png", 2);
    ASSERT_EQ(frames.addSpriteFramesWithFile("unit.plist"), 2u);
    textures.addImage(engine::Image(4, 4, {1, 2, 3, 255}), "made/in-memory");
    harness.stepFrames(1);  // the frame's autorelease pool lets go of them

    frames.removeUnusedSpriteFrames();
    textures.removeUnusedTextures();

    EXPECT_EQ(frames.getSpriteFrameByName("f0.png"), nullptr);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("unit.plist"));
    EXPECT_FALSE(cached("unit.png"));
    EXPECT_TRUE(cached("made/in-memory"));
    EXPECT_EQ(frames.addSpriteFramesWithFile("unit.plist"), 2u);
    EXPECT_NE(frames.getSpriteFrameByName("f1.png"), nullptr);
}

// A name taken over by a later sheet belongs to that sheet: dropping the
// first sheet must not take the frame the second one added.
TEST(UnusedPictures, DroppingASheetLeavesANameALaterSheetTookOver) {
    testing_support::Harness harness;
    auto& frames = SpriteFrameCache::getInstance();
    writeSheet("old.plist", "old.png", 2);
    writeSheet("new.plist", "new.png", 1);
    frames.addSpriteFramesWithFile("old.plist");
    frames.addSpriteFramesWithFile("new.plist");
    engine::RefPtr<engine::Sprite> shown = engine::Sprite::createWithSpriteFrameName("f0.png");
    harness.stepFrames(1);

    frames.removeUnusedSpriteFrames();
    TextureCache::getInstance().removeUnusedTextures();

    EXPECT_EQ(frames.getSpriteFrameByName("f1.png"), nullptr);
    ASSERT_NE(frames.getSpriteFrameByName("f0.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("f0.png")->getTexture(),
              TextureCache::getInstance().getTextureForKey("new.png"));
    EXPECT_FALSE(cached("old.png"));
}

}  // namespace
