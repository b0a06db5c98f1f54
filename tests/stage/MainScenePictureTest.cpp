/*
 * Runs a shipped stage for three seconds, draws it and judges the result by single pixels. The
 * first draw must show the dark footer colour near the bottom and something other than white in
 * the middle. The scene is then cut down to its background and drawn again, and five spots must
 * differ between the two draws. The pixels of the first draw are turned into text beforehand,
 * because the same render target is drawn again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/NativeHost.h"
#include "platform/desktop/DesktopNativeHost.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "tests/support/RenderHarness.h"
#include "tests/support/game/StageFixture.h"

namespace {

using testing_support::colorNear;
using testing_support::describe;

class MainPicture : public StageFixture {};

// Set VELMIRA_STAGE_PICTURE to a file name to keep the picture for a look.
TEST_F(MainPicture, AShippedStageShowsItsBackgroundMeterButtonsAndTheFooterStrip) {
    NativeHost::install(std::make_unique<DesktopNativeHost>(DesktopNativeHost::Mode::Headless,
                                                            DesktopNativeHost::AdStandIns::Shown));
    testing_support::RenderHarness render(harness);
    MainScene* scene = runStage("json/Stage/pure1.json");
    ASSERT_NE(scene, nullptr);
    harness.stepSeconds(3);
    render.draw();
    if (const char* keep = std::getenv("VELMIRA_STAGE_PICTURE")) render.savePng(keep);

    const engine::Color4B footer = render.pixelAt({700, 10});
    EXPECT_TRUE(colorNear(footer, {40, 44, 52, 255}, 12)) << describe(footer);
    const engine::Color4B middle = render.pixelAt({375, 900});
    EXPECT_FALSE(colorNear(middle, testing_support::colors::kWhite, 12))
        << "no background: " << describe(middle);
    // Each heads-up piece covers its spot with its own picture: drawn again
    // with only the background, every spot changes.
    const engine::Vec2 pieces[] = {{85, 1240}, {235, 1260}, {85, 200}, {690, 200}, {650, 1290}};
    std::vector<std::string> withPieces;
    for (engine::Vec2 at : pieces) withPieces.push_back(describe(render.pixelAt(at)));
    engine::Node* layer = StageManager::getInstance()->getStageLayer();
    // Two levels are filtered: the scene keeps its stage layer, then the layer keeps what carries
    // the background tag. The order of the two loops does not matter, but both must come before
    // the second draw.
    for (engine::Node* child : scene->getChildren()) child->setVisible(child == layer);
    for (engine::Node* child : layer->getChildren())
        child->setVisible(child->getTag() == StageManager::kBackgroundTag);
    render.draw();
    for (size_t i = 0; i < std::size(pieces); ++i) {
        EXPECT_NE(withPieces[i], describe(render.pixelAt(pieces[i]))) << pieces[i].x << "," << pieces[i].y;
    }
}

}  // namespace
