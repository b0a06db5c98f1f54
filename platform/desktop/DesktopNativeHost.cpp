/*
 * Acts out the host's ads, video, posts and links with scene nodes and one per-frame tick. Showing
 * an interstitial or a video stores its card in a RefPtr member and sets its time left; tick keeps
 * the card on the running scene, counts down and closes it. A non-null interstitial_ or video_
 * means that card is up. The video runs in a loop: untilMaioReady_ runs out, maioReady_ turns
 * true, showMaioMovieAd uses it up and endVideo starts the wait again. Video and tweet results go
 * to the listener through deliver.
 */
#include "platform/desktop/DesktopNativeHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/NativeHostListener.h"
#include "platform/desktop/ShareFolder.h"
#include "platform/desktop/SystemBrowser.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";

// Like the real host, reports never run inside the call that caused them; the
// listener is looked up on delivery, so one that left meanwhile hears nothing.
void deliver(std::function<void(NativeHostListener&)> report) {
    // The report runs after the caller has returned, so it must capture by value, as tweet does
    // with its success flag.
    engine::MainThreadQueue::getInstance().post([report = std::move(report)] {
        if (NativeHostListener* listener = NativeHost::getInstance().getListener()) report(*listener);
    });
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Label* addText(engine::Node* parent, const std::string& text, float size, engine::Vec2 at) {
    engine::Label* label = engine::Label::createWithSystemFont(text, kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

// Moves the node into the running scene when a scene change left it behind.
void keepOnRunningScene(engine::Node* node, int zOrder) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || node->getParent() == running) return;
    // Moving without cleanup keeps the card's touch listener, and listening_ stays true to match.
    // The host's RefPtr keeps the node alive while it has no parent.
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    running->addChild(node, zOrder);
}

// A full-screen card that swallows every touch while it is on the running
// scene. Its listener is made again whenever it enters a scene, since a scene
// that ends cleans up the card with it before the host moves it on.
class HostCard : public engine::LayerColor {
public:
    static HostCard* create(const engine::Color4B& color, std::function<void()> onRelease) {
        auto* card = new HostCard(std::move(onRelease));
        const engine::Size size = visibleSize();
        // Until autorelease is called nothing else owns the card, so a failed init has to delete
        // it here.
        if (!card->initWithColor(color, size.width, size.height)) {
            delete card;
            return nullptr;
        }
        card->autorelease();
        return card;
    }
    void onEnter() override {
        engine::LayerColor::onEnter();
        // Entering again without a cleanup in between must not add a second listener, or one tap
        // would run onRelease_ twice.
        if (listening_) return;
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Claiming the touch at its start is what lets it be swallowed and brings its end to
        // onTouchEnded.
        listener->onTouchBegan = [](engine::Touch*) { return true; };
        listener->onTouchEnded = [this](engine::Touch*) {
            if (onRelease_) onRelease_();
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, this);
        listening_ = true;
    }
    void cleanup() override {
        engine::LayerColor::cleanup();
        listening_ = false;
    }

private:
    explicit HostCard(std::function<void()> onRelease) : onRelease_(std::move(onRelease)) {}
    std::function<void()> onRelease_;
    bool listening_ = false;
};

engine::Node* makeFooter() {
    const engine::Size size = visibleSize();
    engine::LayerColor* strip =
        engine::LayerColor::create({40, 44, 52, 255}, size.width, DesktopNativeHost::kFooterHeight);
    strip->setName(DesktopNativeHost::kFooterName);
    addText(strip, "AD  footer banner", 32, {size.width / 2, DesktopNativeHost::kFooterHeight / 2});
    return strip;
}

engine::Node* makeInterstitial(std::function<void()> onRelease) {
    const engine::Size size = visibleSize();
    HostCard* card = HostCard::create({0, 0, 0, 210}, std::move(onRelease));
    card->setName(DesktopNativeHost::kInterstitialName);
    engine::LayerColor* panel = engine::LayerColor::create({250, 250, 245, 255}, 560, 760);
    // Centres the 560 by 760 panel: a visible width of 640 puts its left edge at 40. The labels
    // use the panel's own coordinates, so x = 280 is its middle.
    panel->setPosition((size.width - 560) / 2, (size.height - 760) / 2);
    card->addChild(panel);
    engine::Label* title = addText(panel, "AD", 120, {280, 470});
    if (title) title->setTextColor({40, 44, 52, 255});
    engine::Label* hint = addText(panel, "interstitial - tap to close", 30, {280, 120});
    if (hint) hint->setTextColor({40, 44, 52, 255});
    return card;
}

engine::Node* makeVideoCard() {
    const engine::Size size = visibleSize();
    // With no release handler, taps are swallowed without effect and only the countdown ends the
    // video.
    HostCard* card = HostCard::create({0, 0, 0, 255}, nullptr);
    card->setName(DesktopNativeHost::kMaioVideoName);
    addText(card, "rewarded video", 40, {size.width / 2, size.height / 2 + 200});
    engine::Label* count = addText(card, "", 200, {size.width / 2, size.height / 2});
    if (count) count->setName("count");
    return card;
}

void showSecondsLeft(engine::Node* card, float secondsLeft) {
    if (auto* count = dynamic_cast<engine::Label*>(card->getChildByName("count"))) {
        // Rounds up so that a second stays on display until it is used up: 2.4 shows "3" and 0.5
        // shows "1". A negative rest is clamped and shows "0".
        count->setString(std::to_string(int(std::ceil(std::max(secondsLeft, 0.0f)))));
    }
}

}  // namespace

DesktopNativeHost::DesktopNativeHost(Mode mode, AdStandIns ads) : mode_(mode), ads_(ads) {
    // Without a Director there is nothing to tick on yet; the later calls that go through
    // ensureTicking make up for it.
    if (engine::Director::peekInstance()) ensureTicking();
}

// The command line wins without a look at the environment. An unset variable, "" and "0" give
// Hidden, while "1" or even "00" gives Shown. The null test must come before the std::string is
// built.
DesktopNativeHost::AdStandIns DesktopNativeHost::adStandInsAsked(bool onCommandLine) {
    if (onCommandLine) return AdStandIns::Shown;
    const char* value = std::getenv(kAdStandInsVariable);
    const bool asked = value && *value && std::string(value) != "0";
    return asked ? AdStandIns::Shown : AdStandIns::Hidden;
}

DesktopNativeHost::~DesktopNativeHost() {
    // The cards' listeners and the tick call back into this host.
    for (engine::Node* node : {footer_.get(), interstitial_.get(), video_.get()}) {
        if (node && node->getParent()) node->removeFromParent();
    }
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unscheduleUpdate(this);
    }
}

void DesktopNativeHost::ensureTicking() {
    // Scheduling again replaces the update, and a Director made since (tests
    // make one per case) gets it too.
    if (!engine::Director::peekInstance()) return;
    engine::Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { tick(dt); }, this, 0,
                                                                    false);
}

// Each card is put back on the running scene before its time is counted, so a scene change does
// not lose it.
void DesktopNativeHost::tick(float dt) {
    if (footerVisible_ && footer_) keepOnRunningScene(footer_.get(), kFooterZOrder);
    if (interstitial_) {
        keepOnRunningScene(interstitial_.get(), kCardZOrder);
        interstitialLeft_ -= dt;
        if (interstitialLeft_ <= 0) closeInterstitial();
    }
    if (video_) {
        keepOnRunningScene(video_.get(), kCardZOrder);
        videoLeft_ -= dt;
        showSecondsLeft(video_.get(), videoLeft_);
        // endVideo clears video_, but the else branch is skipped for this frame, so the wait for
        // the next video starts counting one frame later.
        if (videoLeft_ <= 0) endVideo();
    } else if (!maioReady_) {
        untilMaioReady_ -= dt;
        if (untilMaioReady_ <= 0) {
            // Set before the report is posted, so a listener that asks isMaioReady on delivery can
            // get true. It also stops this branch from reporting again each frame.
            maioReady_ = true;
            deliver([](NativeHostListener& listener) { listener.onMaioMovieAdReady(true); });
        }
    }
}

void DesktopNativeHost::tweet(const std::string& text, const std::string& imagePath) {
    // The counter goes up even when the write fails. An empty name means failure: lastTweetName_
    // then keeps the earlier name and the listener gets false.
    const std::string name = ShareFolder::write("tweet", ++tweetsThisRun_, "text: " + text + "\n", imagePath);
    if (!name.empty()) lastTweetName_ = name;
    const bool success = !name.empty();
    deliver([success](NativeHostListener& listener) { listener.onShareEnd("twitter", success); });
}

void DesktopNativeHost::openURL(const std::string& url) {
    // A refused URL is dropped silently in both modes.
    if (!isOpenableUrl(url)) return;
    if (mode_ == Mode::Headless) {
        std::fputs(("open-url " + url + "\n").c_str(), stdout);
        // Standard output may be buffered when it is not a terminal; flushing lets a reading
        // process see the line at once.
        std::fflush(stdout);
        return;
    }
    SystemBrowser::open(url);
}

void DesktopNativeHost::setVisibleFooterAd(bool visible) {
    ensureTicking();
    footerVisible_ = visible;
    if (ads_ == AdStandIns::Hidden) return;
    if (visible && !footer_) footer_ = makeFooter();
    // Hidden, not removed: a scene that ends hides the banner from its
    // destructor, while its own parent may be walking its children.
    if (footer_) footer_->setVisible(visible);
    if (visible) keepOnRunningScene(footer_.get(), kFooterZOrder);
}

void DesktopNativeHost::showInterstitialAd() {
    // A second request while a card is up is ignored and does not restart its five seconds.
    ensureTicking();
    // Nothing to show: the card would only keep the player waiting.
    if (ads_ == AdStandIns::Hidden || interstitial_) return;
    interstitial_ = makeInterstitial([this] { closeInterstitial(); });
    interstitialLeft_ = kInterstitialSeconds;
    keepOnRunningScene(interstitial_.get(), kCardZOrder);
}

void DesktopNativeHost::closeInterstitial() {
    if (!interstitial_) return;
    // Keep the card alive until its own touch handler has returned.
    engine::RefPtr<engine::Node> card = interstitial_;
    // Cleared before the card is removed, so a further call returns early and tick stops counting
    // it.
    interstitial_ = nullptr;
    if (card->getParent()) card->removeFromParent();
}

bool DesktopNativeHost::isMaioReady() {
    // Even this query can start the ticking, so a caller that only polls still sees the video
    // become ready.
    ensureTicking();
    return maioReady_ && !video_;
}

bool DesktopNativeHost::showMaioMovieAd() {
    ensureTicking();
    // A refused call returns false and sends no report.
    if (!maioReady_ || video_) return false;
    // Stays false through the video, so tick can begin a new wait once the card is gone.
    maioReady_ = false;
    video_ = makeVideoCard();
    videoLeft_ = kMaioVideoSeconds;
    showSecondsLeft(video_.get(), videoLeft_);
    keepOnRunningScene(video_.get(), kCardZOrder);
    deliver([](NativeHostListener& listener) { listener.onMaioMovieAdReady(false); });
    return true;
}

// Posts the close after the card has gone; the next ready report follows about three seconds of
// frame time later.
void DesktopNativeHost::endVideo() {
    engine::RefPtr<engine::Node> card = video_;
    video_ = nullptr;
    if (card && card->getParent()) card->removeFromParent();
    untilMaioReady_ = kMaioReadySeconds;
    deliver([](NativeHostListener& listener) { listener.onMovieAdClosed(); });
}
