// Off-screen pictures: regions come out upright, saves report on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screenshot.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderHarness.h"

using engine::Color4B;
using engine::LayerColor;
using engine::Rect;
using engine::RenderTexture;
using engine::Vec2;
using testing_support::colorNear;
using testing_support::describe;
using testing_support::Harness;
using testing_support::RenderHarness;

namespace {

// A layer whose top half is red and bottom half blue.
engine::Node* topRedBottomBlue() {
    // The blue layer fills the whole picture and the red child covers y 667 to 1334. Scene y runs
    // up, so red is the top half.
    LayerColor* layer = LayerColor::create({0, 0, 255, 255}, 750, 1334);
    LayerColor* top = LayerColor::create({255, 0, 0, 255}, 750, 667);
    top->setPosition(0, 667);
    layer->addChild(top);
    return layer;
}

TEST(RenderTexture, RegionSpriteIsUpright) {
    Harness harness;
    RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    engine::Node* layer = topRedBottomBlue();
    scene->addChild(layer);
    RenderTexture* capture = RenderTexture::create(750, 1334);
    ASSERT_NE(capture, nullptr);
    capture->begin();
    capture->drawNode(layer);
    capture->end();
    // The layer leaves the scene so that the frame drawn below shows only the thumbnail. Otherwise
    // the check outside it would find red instead of black.
    layer->removeFromParent();

    // A region straddling the middle: its upper half must still be red.
    engine::Sprite* thumb = capture->createSpriteOfRegion(Rect(100, 567, 200, 200));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->getContentSize(), engine::Size(200, 200));
    // Centred here, the thumbnail spans y 567 to 767 with the colour change at 667. The probes at
    // 717 and 617 fall in its two halves, and the one at 787 is just above it.
    thumb->setPosition(375, 667);
    scene->addChild(thumb);
    render.draw();
    EXPECT_TRUE(colorNear(render.pixelAt({375, 667 + 50}), {255, 0, 0, 255}))
        << describe(render.pixelAt({375, 717}));
    EXPECT_TRUE(colorNear(render.pixelAt({375, 667 - 50}), {0, 0, 255, 255}))
        << describe(render.pixelAt({375, 617}));
    EXPECT_TRUE(colorNear(render.pixelAt({375, 667 + 120}), {0, 0, 0, 255}));  // outside the thumbnail

    // The region starts at x 800, beyond the picture's width of 750, so there is nothing to cut
    // out.
    EXPECT_EQ(capture->createSpriteOfRegion(Rect(800, 0, 10, 10)), nullptr);
}

TEST(RenderTexture, JpegSaveReportsItsPathOnTheMainThread) {
    Harness harness;
    RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    engine::Node* layer = topRedBottomBlue();
    scene->addChild(layer);
    // Holds a reference while the save is pending and the frame is stepped, since the callback
    // compares its argument with this pointer.
    engine::RefPtr<RenderTexture> keep(RenderTexture::create(750, 1334));
    RenderTexture* capture = keep.get();
    capture->begin();
    capture->drawNode(layer);
    capture->end();

    std::thread::id mainThread = std::this_thread::get_id();
    std::string reported;
    bool succeeded = false;
    int calls = 0;
    std::thread::id calledOn;
    // The folder has to exist before the save. FailedSaveIsReportedAsFailure shows what a missing
    // one does.
    engine::FileUtils::getInstance().createDirectory("tmp_share");
    ASSERT_TRUE(capture->saveToFile("tmp_share/share_1.jpg", RenderTexture::Format::JPEG,
                                    [&](RenderTexture* self, const std::string& path, bool ok) {
                                        EXPECT_EQ(self, capture);
                                        reported = path;
                                        succeeded = ok;
                                        calledOn = std::this_thread::get_id();
                                        ++calls;
                                    }));
    // Waiting finishes the save but does not run the callback, which comes with the next stepped
    // frame. The check for 0 calls must therefore stay between the two.
    RenderTexture::waitForPendingSaves();
    EXPECT_EQ(calls, 0) << "completion ran before the main thread picked it up";
    harness.stepFrames(1);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(calledOn, mainThread);
    // The save was asked for with a relative path, and the callback gets it with the writable
    // folder in front.
    EXPECT_EQ(reported, harness.writablePath() + "tmp_share/share_1.jpg");
    engine::Image saved =
        engine::image_codec::decode(engine::FileUtils::getInstance().getDataFromFile(reported));
    ASSERT_EQ(saved.width, 750);
    ASSERT_EQ(saved.height, 1334);
    // Rows of the decoded image run down from the top, so row 100 is in the red half and row 1200
    // in the blue one. The tolerance of 12 is for JPEG, which does not keep colours exactly.
    EXPECT_TRUE(colorNear(saved.at(375, 100), {255, 0, 0, 255}, 12)) << describe(saved.at(375, 100));
    EXPECT_TRUE(colorNear(saved.at(375, 1200), {0, 0, 255, 255}, 12)) << describe(saved.at(375, 1200));
}

TEST(RenderTexture, FailedSaveIsReportedAsFailure) {
    Harness harness;
    RenderHarness render(harness);
    engine::RefPtr<RenderTexture> keep(RenderTexture::create(20, 20));
    RenderTexture* capture = keep.get();
    capture->begin();
    capture->end();
    // Starts as true, so the false expected below can only have come from the callback.
    bool ok = true;
    int calls = 0;
    // A true result only says that the save was taken on. That it could not be written is learned
    // later, through the callback.
    ASSERT_TRUE(capture->saveToFile("missing_folder/x.jpg", RenderTexture::Format::JPEG,
                                    [&](RenderTexture*, const std::string&, bool success) {
                                        ok = success;
                                        ++calls;
                                    }));
    RenderTexture::waitForPendingSaves();
    harness.stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    // An empty name is refused at once by the return value.
    EXPECT_FALSE(capture->saveToFile("", RenderTexture::Format::PNG));
}

TEST(RenderTexture, WorksWithoutARenderer) {
    Harness harness;
    RenderTexture* capture = RenderTexture::create(30, 20);
    ASSERT_NE(capture, nullptr);
    capture->beginWithClear({10, 20, 30, 255});
    // Without a renderer the white layer leaves no trace, and the texture's image still holds the
    // clear colour at (5, 5).
    capture->drawNode(LayerColor::create({255, 255, 255, 255}));
    capture->end();
    ASSERT_NE(capture->getTexture()->getImage(), nullptr);
    EXPECT_EQ(capture->getTexture()->getImage()->at(5, 5), Color4B(10, 20, 30, 255));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST(Screenshot, WritesTheRunningScene) {
    Harness harness;
    // This has to run before the RenderHarness below exists, as the failure expected here depends
    // on there being no renderer.
    EXPECT_FALSE(engine::saveScreenshot("shot.png"));  // no renderer
    RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    scene->addChild(topRedBottomBlue());
    ASSERT_TRUE(engine::saveScreenshot("shot.png"));
    engine::Image shot = engine::image_codec::decode(
        engine::FileUtils::getInstance().getDataFromFile(harness.writablePath() + "shot.png"));
    ASSERT_EQ(shot.width, 750);
    // Row 10 is near the top of the saved image and row 1300 near the bottom, so a picture saved
    // upside down would swap the colours.
    EXPECT_TRUE(colorNear(shot.at(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(shot.at(10, 1300), {0, 0, 255, 255}));
}

}  // namespace
