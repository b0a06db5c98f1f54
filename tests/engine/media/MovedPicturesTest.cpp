// A folder put in front of the search paths (the pictures of another
// language) holds its own version of some pictures: the caches drop what
// they loaded from the files it now hides, and keep everything else.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"

namespace {

using engine::FileUtils;
using engine::SpriteFrameCache;
using engine::TextureCache;
using testing_support::RenderHarness;

// A sheet of two 8 x 8 frames, <prefix>0 and <prefix>1, on `texture`.
void writeSheet(const std::string& plist, const std::string& texture, const std::string& prefix) {
    RenderHarness::writeSolidPicture(texture, 16, 16, {0, 255, 0, 255});
    std::string entries;
    for (int i = 0; i < 2; ++i) {
        entries += "<key>" + prefix + std::to_string(i) +
                   "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
                   "<key>sourceSize</key><string>{8,8}</string></dict>";
    }
    FileUtils::getInstance().writeStringToFile(
        R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>)" + entries +
            R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>)"
            R"(<key>textureFileName</key><string>)" +
            texture + R"(</string></dict></dict></plist>)",
        plist);
}

TEST(MovedPictures, AFolderPutInFrontDropsWhatItHidesAndKeepsTheRest) {
    testing_support::Harness harness;
    harness.run(engine::Scene::create());
    FileUtils& files = FileUtils::getInstance();
    const std::string home = files.getWritablePath();
    TextureCache& textures = TextureCache::getInstance();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();

    for (const char* picture : {"words.png", "plain.png"}) {
        RenderHarness::writeSolidPicture(picture, 8, 8, {255, 0, 0, 255});
        ASSERT_NE(textures.addImage(picture), nullptr);
        ASSERT_NE(frames.addSpriteFrameWithFile(picture), nullptr);
    }
    writeSheet("sign.plist", "sign.png", "sign");
    writeSheet("unit.plist", "unit.png", "unit");
    ASSERT_EQ(frames.addSpriteFramesWithFile("sign.plist"), 2u);
    ASSERT_EQ(frames.addSpriteFramesWithFile("unit.plist"), 2u);
    // A live unit shows one frame of its sheet and asks for the other by name later.
    engine::RefPtr<engine::Sprite> unit(engine::Sprite::createWithSpriteFrameName("unit0"));

    ASSERT_TRUE(files.createDirectory(home + "front"));
    for (const char* picture : {"front/words.png", "front/sign.png", "front/unit.png"}) {
        RenderHarness::writeSolidPicture(picture, 8, 8, {0, 0, 255, 255});
    }
    files.addSearchPath(home + "front", true);
    harness.stepFrames(1);  // the frames just made are no longer held by the autorelease pool
    frames.removeSpriteFramesOfMovedFiles();
    textures.removeTexturesOfMovedFiles();

    EXPECT_EQ(textures.getTextureForKey(home + "words.png"), nullptr);
    EXPECT_NE(textures.getTextureForKey(home + "plain.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("words.png"), nullptr);
    EXPECT_NE(frames.getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("sign1"), nullptr);
    EXPECT_NE(frames.getSpriteFrameByName("unit1"), nullptr) << "a sheet in use went";

    // Asked for again, the names load the pictures now in front.
    engine::Texture2D* words = textures.addImage("words.png");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words, textures.getTextureForKey(home + "front/words.png"));
    ASSERT_EQ(frames.addSpriteFramesWithFile("sign.plist"), 2u);
    ASSERT_NE(frames.getSpriteFrameByName("sign1"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("sign1")->getTexture(),
              textures.getTextureForKey(home + "front/sign.png"));

    // Taking the folder away again moves them back.
    ASSERT_TRUE(files.removeSearchPath(home + "front"));
    EXPECT_FALSE(files.removeSearchPath(home + "front"));
    textures.removeTexturesOfMovedFiles();
    EXPECT_EQ(textures.getTextureForKey(home + "front/words.png"), nullptr);
    EXPECT_NE(textures.getTextureForKey(home + "plain.png"), nullptr);
}

}  // namespace
