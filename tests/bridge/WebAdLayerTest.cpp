// The native ad panel on a running main scene, against the local test server
// (tools/native-ad-server) that the tests start and stop themselves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "bridge/WebAdLayer.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/bridge/NativeAdServer.h"
#include "tests/support/game/StageFixture.h"

namespace {

constexpr const char* kFrameId = "_0123456789";
// Has to equal the landing page in the test server's answers, because openedLanding compares the
// logged call in full.
constexpr const char* kLanding = "https://example.com/landing?from=native";

// Connects a panel to a local server through environment variables. A test picks the server's
// answer by mode, lets frames and real time pass together until something shows, and reads the
// server's counters to learn what the panel asked for and reported.
class AdPanel : public StageFixture {
protected:
    AdPanel() { setenv("VELMIRA_NATIVE_AD_FRAME_ID", kFrameId, 1); }
    ~AdPanel() override {
        // The environment outlasts the fixture; left in place, these would point the next test's
        // panel at a server that is gone.
        unsetenv("VELMIRA_NATIVE_AD_ENDPOINT");
        unsetenv("VELMIRA_NATIVE_AD_FRAME_ID");
    }

    void answerWith(const std::string& mode, double delay = 0) {
        // The 1 lets a new mode replace an earlier one, so a panel already running gets the new
        // answer at its next requestAd.
        setenv("VELMIRA_NATIVE_AD_ENDPOINT", server.endpoint(mode, delay).c_str(), 1);
    }

    // A main scene whose panel asked the server in `mode`.
    WebAdLayer* runPanel(const std::string& mode) {
        // Set before the scene is built, since the panel sends its first request without being
        // told to.
        answerWith(mode);
        MainScene* scene = runStage(writeStage("s.json", R"({"dest_power": 100})"));
        const auto panels = harness.findAll<WebAdLayer>(scene);
        return panels.empty() ? nullptr : panels[0];
    }

    // Steps frames until `done` holds; the deadline only keeps a broken
    // panel from hanging the suite, it is no speed check.
    template <typename Condition>
    bool stepUntil(Condition done) {
        // The condition is tested before the deadline and before any step, so one that already
        // holds costs no frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            harness.stepFrames(1);
            // The server answers in real time while frames step as fast as they can; the pause
            // gives the answer time to arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Steps frames for about `seconds` of real time, for what should not
    // happen: a picture that must not show is given time to.
    void settle(double seconds = 0.5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            harness.stepFrames(1);
            // At 5 ms a frame, the default half second makes at most 100 frames, under two seconds
            // of game time. That is far short of the sixty-second refresh, whose own request would
            // upset the counts.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Asks the server anew on each call. The counters run through the whole test, so one that
    // builds several panels compares with a value it kept earlier.
    int stat(const char* name) const { return server.stats()[name].int_value(); }

    engine::Sprite* picture(WebAdLayer* panel) const {
        for (engine::Node* child : panel->getChildren()) {
            // The picture is recognised by its z-order. A node there that is not a sprite gives
            // null, the same as no picture.
            if (child->getLocalZOrder() == WebAdLayer::kPictureZ) return dynamic_cast<engine::Sprite*>(child);
        }
        return nullptr;
    }
    engine::Node* prMark(WebAdLayer* panel) const {
        for (engine::Node* child : panel->getChildren()) {
            if (child->getLocalZOrder() == WebAdLayer::kPrMarkZ) return child;
        }
        return nullptr;
    }

    int openedLanding() const { return host->count(std::string("openURL(") + kLanding + ")"); }
    // Matches by prefix, so a page other than the landing page is counted as well; openedLanding
    // would miss it.
    int openedAnything() const {
        int opened = 0;
        for (const std::string& call : host->calls) opened += call.rfind("openURL(", 0) == 0 ? 1 : 0;
        return opened;
    }

    // One server per test, so its counters start at zero. As a member it is destroyed after the
    // destructor's body, when the endpoint has already been removed.
    NativeAdServer server;
};

TEST_F(AdPanel, AnAdShowsItsPictureMarkAndTickerReportsOnceAndOpensOnTap) {
    ASSERT_TRUE(server.started());
    WebAdLayer* panel = runPanel("text");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible()) << "hidden until the picture arrives";
    ASSERT_TRUE(stepUntil([&] { return panel->isVisible(); }));
    ASSERT_NE(picture(panel), nullptr);
    ASSERT_NE(prMark(panel), nullptr);
    ASSERT_NE(panel->getTicker(), nullptr);
    EXPECT_EQ(server.stats()["frameids"][0].string_value(), kFrameId);
    ASSERT_TRUE(stepUntil([&] { return stat("impressions") == 1; }));
    // Long enough for a panel that reported on every frame to be caught, and short of the refresh,
    // so the request count stays at 1 as well.
    harness.stepSeconds(5);
    EXPECT_EQ(stat("impressions"), 1);
    EXPECT_EQ(stat("requests"), 1);

    const engine::Rect box = panel->getBoundingBox();
    harness.tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    EXPECT_EQ(openedLanding(), 1);
    // The same x, but 40 points above the panel's top edge.
    harness.tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height + 40});
    EXPECT_EQ(openedLanding(), 1) << "a tap outside the panel is not its own";
}

TEST_F(AdPanel, ANewAdIsAskedForEverySixtySeconds) {
    WebAdLayer* panel = runPanel("ad");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(stepUntil([&] { return stat("impressions") == 1; }));
    // 58 seconds bring no second request; three more carry the total past 60. The wait below is
    // for the second impression, so the new ad has been shown and not just asked for.
    harness.stepSeconds(WebAdLayer::kRefreshSeconds - 2);
    EXPECT_EQ(stat("requests"), 1);
    harness.stepSeconds(3);
    ASSERT_TRUE(stepUntil([&] { return stat("impressions") == 2; }));
    EXPECT_EQ(stat("requests"), 2);
}

TEST_F(AdPanel, LayoutFollowsTheAdsSize) {
    struct Case {
        const char* mode;
        engine::Size panel;
        // The smaller of the two ratios of panel to picture, so the whole picture fits: 200 / 400
        // = 0.5 and 120 / 120 = 1 give 0.5.
        float pictureScale;
    };
    // For the largest square, 470 less 10 on each side leaves 450, and the 300-point picture grows
    // by 450 / 300 = 1.5.
    const Case cases[] = {
        {"ad", {300, 180}, 1.0f},
        {"size", {200, 120}, 0.5f},             // a 400 x 120 picture in 200 x 120
        {"numbersize", {300, 180}, 1.0f},       // numbers, not strings: the defaults
        {"side400", {400, 400}, 400.0f / 300},  // fits between the buttons: as asked
        // Larger than the room between the movie and menu buttons (470
        // points, less the clearance on each side): shrunk to it, square still.
        {"side900", {450, 450}, 450.0f / 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        WebAdLayer* panel = runPanel(c.mode);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(stepUntil([&] { return panel->isVisible(); }));
        const float width = engine::Director::getInstance()->getVisibleSize().width;
        EXPECT_FLOAT_EQ(panel->getContentSize().width, c.panel.width);
        EXPECT_FLOAT_EQ(panel->getContentSize().height, c.panel.height);
        // Centred, then moved 10 to the right: on a 750-point screen a 300-point panel starts at
        // 375 - 150 + 10 = 235. The height above the bottom stays at 160 whatever the size.
        EXPECT_FLOAT_EQ(panel->getPositionX(), width / 2 - c.panel.width / 2 + 10);
        EXPECT_FLOAT_EQ(panel->getPositionY(), 160);
        engine::Sprite* shown = picture(panel);
        ASSERT_NE(shown, nullptr);
        EXPECT_FLOAT_EQ(shown->getScale(), c.pictureScale);
        EXPECT_EQ(shown->getPosition(), engine::Vec2(0, WebAdLayer::kPictureBottom));
        EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0, 0));
        ASSERT_NE(prMark(panel), nullptr);
        // Measured from the panel's upper right corner, 10 in and 14 up: (290, 194) on a 300 x 180
        // panel. The mark therefore lies above the panel's own box and moves with its size.
        EXPECT_FLOAT_EQ(prMark(panel)->getPositionX(), c.panel.width - 10);
        EXPECT_FLOAT_EQ(prMark(panel)->getPositionY(), c.panel.height + 14);
        EXPECT_EQ(panel->getTicker(), nullptr) << "no text, no ticker";
    }
}

TEST_F(AdPanel, AShortTextStandsStillAndALongOneScrollsInFromTheRight) {
    WebAdLayer* still = runPanel("shorttext");
    ASSERT_NE(still, nullptr);
    ASSERT_TRUE(stepUntil([&] { return still->getTicker() != nullptr; }));
    // About 300 points further left than the long text's start at the right edge, so a short text
    // is in view from the beginning. The same offset two seconds later shows that it does not
    // move.
    EXPECT_EQ(still->getTicker()->getContentOffset(), engine::Vec2(-300, 0));
    harness.stepSeconds(2);
    EXPECT_EQ(still->getTicker()->getContentOffset(), engine::Vec2(-300, 0));

    WebAdLayer* moving = runPanel("text");
    ASSERT_NE(moving, nullptr);
    ASSERT_TRUE(stepUntil([&] { return moving->getTicker() != nullptr; }));
    engine::ScrollView* ticker = moving->getTicker();
    // Kept because stepUntil may already have let the text move a little; the distance is measured
    // from here and not from 0.
    const float start = ticker->getContentOffset().x;
    EXPECT_LE(start, 0);
    // One frame moves the text 142.86 / 60 = 2.38 points, so the margin of 20 allows for about
    // eight frames.
    EXPECT_GT(start, -20) << "it starts at the right edge";
    harness.stepSeconds(1);
    // 0.007 s a point, leftwards: 142.86 points a second, of which the
    // second's first frame (the move's own start) takes none: 59/60 of it.
    EXPECT_NEAR(ticker->getContentOffset().x - start, -140.48f, 0.01f);
}

// Each case first brings up a good ad and then has the same panel ask again, so what is checked is
// how a bad answer treats an ad already on screen. An answer with a status leaves that ad alone;
// one without a usable status, or no answer, hides the panel.
TEST_F(AdPanel, EachServerFaultLeavesThePanelAsItShould) {
    struct Case {
        const char* mode;
        bool stillShown;    // the earlier ad stays on screen; else the panel hides
        bool fetchesImage;  // the answer's picture is asked for
    };
    const Case cases[] = {
        {"notok", true, false},        // a status other than "ok": nothing new is built
        {"nolanding", true, false},    // no landing page: not built
        {"brokenimage", true, true},   // the picture does not load
        {"gifpicture", true, true},    // neither PNG nor JPEG
        {"bigpicture", true, true},    // 16000 x 16000: refused by its header
        {"nostatus", false, false},    // no string "status": hidden
        {"garbage", false, false},     // not JSON: hidden
        {"error500", false, false},    // an error page: no answer
        {"error500ad", false, false},  // an error status is no answer, whatever the body
        {"error404ad", false, false}, {"huge", false, false},  // over the size limit: no answer at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The server counts every case's impressions: wait for this panel's own.
        const int shownBefore = stat("impressions");
        WebAdLayer* panel = runPanel("ad");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(stepUntil([&] { return panel->isVisible() && stat("impressions") > shownBefore; }));
        // Read once the good ad's impression has arrived. Taken earlier, that late report would be
        // counted against the faulty answer.
        const int impressions = stat("impressions");
        const int requests = stat("requests");
        const int images = stat("images");
        // Kept to compare by address: the same sprite later means the earlier picture was not
        // rebuilt.
        engine::Sprite* before = picture(panel);

        answerWith(c.mode);
        panel->requestAd();
        // This tells that the server has received the question, not that the panel has handled the
        // answer; the branches below wait for that.
        ASSERT_TRUE(stepUntil([&] { return stat("requests") == requests + 1; }));
        if (c.stillShown) {
            ASSERT_TRUE(stepUntil([&] {
                return panel->getAd()["status"].is_string() &&
                       stat("images") == images + (c.fetchesImage ? 1 : 0);
            }));
            settle();
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(picture(panel), before);
        } else {
            ASSERT_TRUE(stepUntil([&] { return !panel->isVisible(); }));
            settle();
            // Hiding also drops the ad's data, so nothing of the earlier answer is left behind.
            EXPECT_TRUE(panel->getAd().object_items().empty());
            EXPECT_EQ(stat("images"), images);
        }
        EXPECT_EQ(stat("impressions"), impressions) << "an impression for an ad that did not show";
    }
}

// The panel at its largest, and answers asking for far more, leave every
// heads-up button its taps: each button answers and no page opens.
TEST_F(AdPanel, AnAdAskingForAHugePanelTakesNoTapMeantForTheButtons) {
    struct Case {
        const char* mode;
        bool shown;  // shrunk to the bounds; else refused, nothing shows
    };
    const Case cases[] = {
        {"side900", true}, {"side2000", false}, {"side20000", false}, {"side100000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        host->maioReady = true;  // so the movie button is enabled and answers a tap
        // Read before the panel is built, since the counter carries over from the cases before.
        const int impressions = stat("impressions");
        WebAdLayer* panel = runPanel(c.mode);
        ASSERT_NE(panel, nullptr);
        if (c.shown) {
            ASSERT_TRUE(stepUntil([&] { return panel->isVisible(); }));
        } else {
            // From the second case on the request count is met already, and the wait rests on the
            // status in this panel's own answer.
            ASSERT_TRUE(
                stepUntil([&] { return stat("requests") >= 1 && panel->getAd()["status"].is_string(); }));
            settle();
            EXPECT_FALSE(panel->isVisible());
        }
        MainScene* scene = harness.findAll<MainScene>().at(0);
        engine::Button* share =
            dynamic_cast<engine::Button*>(scene->getChildByTag(MainScene::kShareButtonTag));
        engine::Button* movie = scene->getMovieButton();
        engine::Button* menu = nullptr;
        for (engine::Node* child : scene->getChildren()) {
            auto* button = dynamic_cast<engine::Button*>(child);
            // The menu button is found by its anchor in the lower right corner. With several such
            // buttons the last one would be kept.
            if (button && button->getAnchorPoint() == engine::Vec2(1, 0)) menu = button;
        }
        ASSERT_TRUE(share && movie && menu);
        ASSERT_TRUE(movie->isEnabled());

        const engine::Rect box = panel->getBoundingBox();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        for (engine::Node* button : std::initializer_list<engine::Node*>{share, movie, menu}) {
            // Compared for the refused sizes too: a panel that shows nothing must not keep an
            // oversized box.
            EXPECT_FALSE(box.intersectsRect(button->getBoundingBox()));
        }
        EXPECT_LE(box.getMaxY() + WebAdLayer::kHeadroom, visible.height);
        if (c.shown) {
            harness.tap({box.getMidX(), box.getMidY()});
            EXPECT_EQ(openedLanding(), 1) << "the panel itself still opens its page";
            // The panel's own tap has just opened a page; without clearing the log it would count
            // against the buttons below.
            host->calls.clear();
        }

        // Leaves in the trace only the sounds of the taps that follow.
        audio->clear();
        tapNode(movie);
        EXPECT_NE(scene->getChildByTag(MainScene::kMovieDialogTag), nullptr);
        // The movie dialog, and then the share dialog, is taken away before the next button is
        // tapped, so that an open dialog cannot take that tap.
        scene->removeChildByTag(MainScene::kMovieDialogTag);
        tapNode(share);
        EXPECT_TRUE(declineShare());
        tapNode(menu);
        EXPECT_NE(audio->trace().find("Ok.wav"), std::string::npos);
        EXPECT_EQ(openedAnything(), 0);
        const int reported = c.shown ? 1 : 0;
        // The wait allows for a report that comes late; the second check, after settling, catches
        // one too many.
        EXPECT_TRUE(stepUntil([&] { return stat("impressions") == impressions + reported; }));
        settle(0.2);
        EXPECT_EQ(stat("impressions"), impressions + reported);
    }
}

TEST_F(AdPanel, APictureOverTlsShowsButOneRedirectedDownToPlainHttpDoesNot) {
    // A second server beside the fixture's plain one. The helpers answerWith, runPanel and stat
    // speak to the plain one, so this test sets the endpoint and reads the counters itself.
    NativeAdServer tls(NativeAdServer::Tls::On);
    ASSERT_TRUE(tls.started());
    // Set before the scene runs, so that the panel's first request can already verify this
    // server's certificate.
    setenv("VELMIRA_NATIVE_AD_CA_FILE", tls.certificates().c_str(), 1);
    setenv("VELMIRA_NATIVE_AD_ENDPOINT", tls.endpoint("tlspicture").c_str(), 1);
    MainScene* scene = runStage(writeStage("s.json", R"({"dest_power": 100})"));
    WebAdLayer* panel = harness.findAll<WebAdLayer>(scene).at(0);
    ASSERT_TRUE(stepUntil([&] { return panel->isVisible(); })) << "the trusted TLS picture did not show";
    engine::Sprite* before = picture(panel);
    // The first picture has been counted by now, so a later rise would mean the redirected one was
    // fetched.
    const int images = tls.stats()["images"].int_value();

    setenv("VELMIRA_NATIVE_AD_ENDPOINT", tls.endpoint("downgrade").c_str(), 1);
    const int requests = tls.stats()["requests"].int_value();
    panel->requestAd();
    ASSERT_TRUE(stepUntil([&] { return tls.stats()["requests"].int_value() == requests + 1; }));
    settle(1.0);
    // The destructor removes the fixture's two variables but not this one.
    unsetenv("VELMIRA_NATIVE_AD_CA_FILE");
    EXPECT_EQ(tls.stats()["images"].int_value(), images) << "the picture was fetched over plain http";
    EXPECT_EQ(picture(panel), before);
}

// The second answer replaces the ad's data while the first picture stays on screen. A tap goes by
// the latest data, so nothing opens although the picture shown came with a landing page.
TEST_F(AdPanel, ATapOnAnAdWithoutLandingPageDoesNothing) {
    WebAdLayer* panel = runPanel("ad");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(stepUntil([&] { return panel->isVisible() && stat("impressions") == 1; }));
    answerWith("nolanding");
    panel->requestAd();
    ASSERT_TRUE(
        stepUntil([&] { return stat("requests") == 2 && !panel->getAd()["landing_url"].is_string(); }));
    harness.stepFrames(2);
    ASSERT_TRUE(panel->isVisible());
    const engine::Rect box = panel->getBoundingBox();
    harness.tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    EXPECT_EQ(openedLanding(), 0);
}

TEST_F(AdPanel, AHiddenPanelTakesNoTaps) {
    WebAdLayer* panel = runPanel("nostatus");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(stepUntil([&] { return stat("requests") == 1; }));
    harness.stepFrames(5);
    ASSERT_FALSE(panel->isVisible());
    bool reachedBelow = false;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // The assignment is meant: it records the touch and returns true, which claims it.
    below->onTouchBegan = [&](engine::Touch*) { return reachedBelow = true; };
    // Priority 1 places this listener behind the panel, so the touch arrives here only if the
    // panel lets it through.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    const engine::Rect box = panel->getBoundingBox();
    harness.tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    EXPECT_TRUE(reachedBelow);
    // The lambda holds a reference to a local variable, so the listener must be gone before the
    // test returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(below);
}

TEST_F(AdPanel, FramesGoOnWhileTheServerStallsAndAGonePanelHearsNothing) {
    // Called directly instead of through runPanel, which has no way to pass the delay.
    answerWith("slow", 3);
    MainScene* scene = runStage(writeStage("s.json", R"({"dest_power": 100})"));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(stepUntil([&] { return stat("requests") == 1; }));
    // The answer is three seconds away: frames keep stepping meanwhile.
    harness.stepFrames(30);
    EXPECT_FALSE(harness.findAll<WebAdLayer>(scene).at(0)->isVisible());

    harness.runEmptyScene();  // the panel goes mid-request
    harness.stepFrames(2);
    // Longer than the server's three seconds, so the answer has been sent by the end of it. The
    // second of frames after it gives a callback still waiting the chance to run and show up in
    // the counters.
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    harness.stepSeconds(1);
    EXPECT_EQ(stat("images"), 0) << "the gone panel heard the answer and fetched its picture";
    EXPECT_EQ(stat("impressions"), 0);
}

}  // namespace
