#include "platform/desktop/DesktopRewardedVideoKit.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "platform/RewardedVideoDelegate.h"

namespace {

engine::Node* makeCard(const engine::Size& size) {
    engine::Node* card = engine::Node::create();
    card->setContentSize(size);
    card->setTag(DesktopRewardedVideoKit::kCardTag);
    return card;
}

void swallowEveryTouch(engine::Node* card) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  card);
}

}  // namespace

DesktopRewardedVideoKit::~DesktopRewardedVideoKit() {
    // The card's schedule calls back into this kit; it must not outlive it.
    if (isPlaying()) card_->removeFromParent();
}

void DesktopRewardedVideoKit::initializeWithAppID(const std::string& appId) {
    if (isValidAppId(appId)) initialised_.insert(appId);
}

void DesktopRewardedVideoKit::setDelegate(const std::string& appId, RewardedVideoDelegate* delegate) {
    if (!delegate) {
        detachDelegate(appId);
        return;
    }
    delegates_[appId] = delegate;
    if (isPrepared(appId)) delegate->prepareSuccess(appId.c_str());
}

void DesktopRewardedVideoKit::detachDelegate(const std::string& appId) {
    delegates_.erase(appId);
}

bool DesktopRewardedVideoKit::isPrepared(const std::string& appId) const {
    return !isPlaying() && initialised_.count(appId) > 0;
}

void DesktopRewardedVideoKit::play(const std::string& appId) {
    if (!isPrepared(appId)) return;
    engine::Director* director = engine::Director::peekInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) {
        if (RewardedVideoDelegate* delegate = delegateFor(appId)) delegate->failedPlaying(appId.c_str());
        return;
    }
    engine::Node* card = makeCard(director->getVisibleSize());
    card_ = card;
    scene->addChild(card, kCardZOrder);
    swallowEveryTouch(card);
    // The card ends the video itself: when it goes, so does its schedule, and
    // a scene replaced meanwhile takes the card (and the report) with it.
    card->scheduleOnce(
        [this, appId](float) {
            // card_ keeps the card alive until the next video, so removing it
            // here never frees the schedule that is running.
            const std::string id = appId;
            card_->removeFromParent();
            finishPlaying(id);
        },
        float(kVideoSeconds), "desktop_video_end");
}

void DesktopRewardedVideoKit::finishPlaying(const std::string& appId) {
    // Each report may detach the delegate (a scene that ends), so look it up each time.
    if (RewardedVideoDelegate* delegate = delegateFor(appId))
        delegate->startPlaying(appId.c_str(), kAdNetworkKey);
    if (RewardedVideoDelegate* delegate = delegateFor(appId)) delegate->finishedPlaying(appId.c_str());
    if (RewardedVideoDelegate* delegate = delegateFor(appId)) delegate->adClose(appId.c_str());
}

RewardedVideoDelegate* DesktopRewardedVideoKit::delegateFor(const std::string& appId) const {
    const auto found = delegates_.find(appId);
    return found == delegates_.end() ? nullptr : found->second;
}
