#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "platform/NativeHostListener.h"
#include "platform/desktop/DesktopNativeHost.h"
#include "tests/support/Harness.h"

namespace {

// Appends one word per callback, each followed by a space, so a single string comparison checks
// which callbacks came, in what order and how often.
struct RecordingListener : NativeHostListener {
    std::string heard;
    void onMaioMovieAdReady(bool ready) override { heard += ready ? "ready " : "not-ready "; }
    void onMovieAdClosed() override { heard += "closed "; }
    void onMaioMovieAdFailed(bool) override { heard += "failed "; }
    void onShareEnd(const std::string& kind, bool success) override {
        heard += "share-end(" + kind + "," + (success ? "yes" : "no") + ") ";
    }
};

class DesktopHost : public ::testing::Test {
protected:
    DesktopHost() {
        harness.runEmptyScene();
        NativeHost::install(std::make_unique<DesktopNativeHost>(DesktopNativeHost::Mode::Headless,
                                                                DesktopNativeHost::AdStandIns::Shown));
        host().setListener(&listener);
    }
    // The Director goes first because nodes may call the host while their scene is freed, as
    // HidesFooterWhenDestroyed does. The host goes before the listener it points to, since members
    // are destroyed after this body has run.
    ~DesktopHost() override {
        engine::Director::destroyInstance();
        NativeHost::destroyInstance();
    }
    // The cast holds only while the installed host is a DesktopNativeHost, which the constructor
    // sees to.
    static DesktopNativeHost& host() { return static_cast<DesktopNativeHost&>(NativeHost::getInstance()); }
    engine::Node* onScene(const char* name) const { return harness.runningScene()->getChildByName(name); }

    testing_support::Harness harness;
    RecordingListener listener;
};

TEST_F(DesktopHost, HeadlessOpenUrlPrintsOnlyWebAddressesAsOneLine) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme may be in capitals, but something has to follow it and it has to be at the very
    // start. Spaces, line breaks and characters that change the text direction refuse the whole
    // address, while other text outside ASCII passes.
    const Case cases[] = {
        {"https://example.com/help?page=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com\nopen-url https://elsewhere", false},
        {"https://example.com/\u202Egnp.exe", false},       // right-to-left override
        {"https://example.com/\u2066a\u2069", false},       // isolates
        {"https://example.com/\u200Fa", false},             // right-to-left mark
        {"https://example.com/\u061Ca", false},             // arabic letter mark
        {"https://example.com/a\u2028b", false},            // line separator
        {"https://example.com/a\u0085b", false},            // next line, a C1 control
        {"https://example.com/\u30d9\u30eb\u2019s", true},  // other text outside ASCII
        {"", false},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        host().openURL(c.url);
        const std::string printed = testing::internal::GetCapturedStdout();
        // An accepted address is printed exactly as given, capitals included. A refused one prints
        // nothing at all, not even an empty line.
        EXPECT_EQ(printed, c.opened ? std::string("open-url ") + c.url + "\n" : "") << c.url;
    }
}

TEST_F(DesktopHost, FooterIsAStripAtTheBottomThatFollowsTheRunningScene) {
    host().setVisibleFooterAd(true);
    engine::Node* footer = onScene(DesktopNativeHost::kFooterName);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(footer->getContentSize(), engine::Size(750, DesktopNativeHost::kFooterHeight));

    // The banner is a child of the scene it was shown on, so a new scene starts without one; a
    // frame later the host has to have put it there.
    harness.runEmptyScene();
    harness.stepFrames(1);
    ASSERT_NE(onScene(DesktopNativeHost::kFooterName), nullptr);
    EXPECT_TRUE(onScene(DesktopNativeHost::kFooterName)->isVisible());
    host().setVisibleFooterAd(false);
    harness.stepFrames(2);
    // Hiding keeps the node in the scene and makes it invisible, so the lookup still finds it
    // here. Only the next change of scene leaves it behind.
    EXPECT_FALSE(onScene(DesktopNativeHost::kFooterName)->isVisible());
    harness.runEmptyScene();
    harness.stepFrames(1);
    EXPECT_EQ(onScene(DesktopNativeHost::kFooterName), nullptr) << "a hidden banner stays behind";
}

// A node of the ending scene that hides the banner as it goes, like the main scene.
class HidesFooterWhenDestroyed : public engine::Node {
public:
    // Runs while the scene is freeing its children, the banner among them.
    ~HidesFooterWhenDestroyed() override { NativeHost::getInstance().setVisibleFooterAd(false); }
    static HidesFooterWhenDestroyed* create() {
        auto* node = new HidesFooterWhenDestroyed();
        node->autorelease();
        return node;
    }
};

TEST_F(DesktopHost, HidingTheFooterFromADestructorOfItsSceneLeavesTheSceneIntact) {
    // Removing the banner there took it out of the child list its scene was freeing, freeing it twice.
    harness.runningScene()->addChild(HidesFooterWhenDestroyed::create());
    host().setVisibleFooterAd(true);
    harness.stepFrames(1);
    // Frees the scene with the banner still showing, which triggers the destructor above. There is
    // nothing to expect afterwards: the test passes by getting through.
    engine::Director::destroyInstance();
    // The fixture's destructor makes the same two calls again, so both have to cope with an
    // instance that is already gone.
    NativeHost::destroyInstance();
}

TEST_F(DesktopHost, InterstitialClosesOnATapOrAfterFiveSeconds) {
    host().showInterstitialAd();
    ASSERT_NE(onScene(DesktopNativeHost::kInterstitialName), nullptr);
    harness.tap({375, 667});
    EXPECT_EQ(onScene(DesktopNativeHost::kInterstitialName), nullptr);

    host().showInterstitialAd();
    // 4.9 and then 0.2 more seconds put the two checks just before and just after the five-second
    // mark.
    harness.stepSeconds(4.9);
    EXPECT_NE(onScene(DesktopNativeHost::kInterstitialName), nullptr);
    harness.stepSeconds(0.2);
    EXPECT_EQ(onScene(DesktopNativeHost::kInterstitialName), nullptr);
}

TEST_F(DesktopHost, VideoBecomesReadyPlaysAThreeSecondCountdownAndReportsItsClose) {
    EXPECT_FALSE(host().isMaioReady());
    // Refused while no video is ready, which the return value reports.
    EXPECT_FALSE(host().showMaioMovieAd());
    harness.stepSeconds(3.05);
    EXPECT_EQ(listener.heard, "ready ");
    ASSERT_TRUE(host().isMaioReady());

    listener.heard.clear();
    ASSERT_TRUE(host().showMaioMovieAd());
    // Starting the video uses up the readiness at once, and the listener hears "not-ready" before
    // the close.
    EXPECT_FALSE(host().isMaioReady());
    ASSERT_NE(onScene(DesktopNativeHost::kMaioVideoName), nullptr);
    harness.stepSeconds(2.9);
    EXPECT_EQ(listener.heard, "not-ready ");
    // 2.9 + 0.2 = 3.1 seconds, just past the end of the countdown.
    harness.stepSeconds(0.2);
    EXPECT_EQ(onScene(DesktopNativeHost::kMaioVideoName), nullptr);
    EXPECT_EQ(listener.heard, "not-ready closed ");
    // After the close the next video takes about three seconds to get ready, like the first.
    harness.stepSeconds(3.1);
    EXPECT_EQ(listener.heard, "not-ready closed ready ");
}

TEST_F(DesktopHost, ATweetLandsInTheSharesFolderAndReportsItsEnd) {
    testing_support::TempDir pictures;
    // The length is given because the data contains a zero byte; without it the string would end
    // after two bytes. The seven are FF, D8, 00 and the four letters.
    pictures.write("shot.jpg", std::string("\xFF\xD8\x00jpeg", 7));
    host().tweet("Beat that!", pictures.path() + "shot.jpg");
    // The end is reported on a later frame, so the listener is not called while the caller is
    // still inside tweet.
    EXPECT_EQ(listener.heard, "") << "reported inside the call";
    harness.stepFrames(1);
    EXPECT_EQ(listener.heard, "share-end(twitter,yes) ");
    auto& files = engine::FileUtils::getInstance();
    const std::string base = harness.writablePath() + "/shares/" + host().lastTweetName();
    EXPECT_EQ(files.getStringFromFile(base + ".jpg"), std::string("\xFF\xD8\x00jpeg", 7));
    EXPECT_EQ(files.getStringFromFile(base + ".txt"),
              "text: Beat that!\npicture: " + host().lastTweetName() + ".jpg\n");

    listener.heard.clear();
    // A picture that cannot be found still ends with a report, carrying "no", so a caller waiting
    // for the end is not left hanging.
    host().tweet("again", pictures.path() + "missing.jpg");
    harness.stepFrames(1);
    EXPECT_EQ(listener.heard, "share-end(twitter,no) ");
}

TEST_F(DesktopHost, UnaskedTheBannerAndInterstitialsShowNothingAndATapReachesTheGame) {
    // Takes the place of the host from the fixture's constructor. The recording listener is not
    // attached to this one.
    NativeHost::install(std::make_unique<DesktopNativeHost>(DesktopNativeHost::Mode::Headless,
                                                            DesktopNativeHost::AdStandIns::Hidden));
    int taps = 0;
    // Hides the fixture's member of the same name for the rest of this test.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it by returning true. The listener hangs on the scene itself, so
    // an ad node above it that swallowed touches would keep the count at 0.
    listener->onTouchBegan = [&taps](engine::Touch*) { return ++taps > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, harness.runningScene());

    NativeHost::getInstance().setVisibleFooterAd(true);
    NativeHost::getInstance().showInterstitialAd();
    harness.stepFrames(2);
    EXPECT_EQ(onScene(DesktopNativeHost::kFooterName), nullptr);
    EXPECT_EQ(onScene(DesktopNativeHost::kInterstitialName), nullptr);
    harness.tap({375, 667});
    EXPECT_EQ(taps, 1) << "something swallowed the touch";
    // Hiding a banner that was not shown has to be harmless as well.
    NativeHost::getInstance().setVisibleFooterAd(false);
    harness.stepFrames(1);
}

TEST(DesktopHostAdStandIns, AreAskedForByTheCommandLineOrTheEnvironment) {
    struct Case {
        bool onCommandLine;
        const char* variable;  // null: unset
        DesktopNativeHost::AdStandIns wanted;
    };
    using Ads = DesktopNativeHost::AdStandIns;
    // Asking on the command line wins even over a variable set to "0". Without it, an unset
    // variable, an empty one and "0" all mean hidden.
    const Case cases[] = {
        {false, nullptr, Ads::Hidden}, {false, "", Ads::Hidden},    {false, "0", Ads::Hidden},
        {false, "1", Ads::Shown},      {true, nullptr, Ads::Shown}, {true, "0", Ads::Shown},
    };
    for (const Case& c : cases) {
        if (c.variable) {
            // The last argument makes setenv replace the value left by the row before.
            setenv(DesktopNativeHost::kAdStandInsVariable, c.variable, 1);
        } else {
            unsetenv(DesktopNativeHost::kAdStandInsVariable);
        }
        EXPECT_EQ(DesktopNativeHost::adStandInsAsked(c.onCommandLine), c.wanted)
            << c.onCommandLine << " " << (c.variable ? c.variable : "(unset)");
    }
    // The environment belongs to the whole process, so the value of the last row would otherwise
    // reach tests that run later.
    unsetenv(DesktopNativeHost::kAdStandInsVariable);
}

}  // namespace
