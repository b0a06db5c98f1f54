/*
 * Runs a stage ad from request to display as a chain of steps, each started by the answer to the
 * one before. requestAd fetches a description, onAdAnswer stores it, buildAd settles the panel's
 * place and asks for the picture, decodePicture hands the bytes to a worker, and showPicture swaps
 * the panel's children and reports the impression. Two members tie the steps together: generation_
 * lets a late picture be recognised and dropped, and requests_ withdraws whatever is still under
 * way. The placement arithmetic is kept in static functions that depend on nothing but their
 * arguments.
 */
#include "bridge/WebAdLayer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "bridge/HttpUtill.h"
#include "bridge/NativeAdSettings.h"
#include "bridge/NativeBridge.h"
#include "common/GameUtil.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/media/ImageDecodeWorker.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

// A positive integer written as a string; `fallback` for anything else.
float dimension(const engine::Json& value, float fallback) {
    if (!value.is_string()) return fallback;
    const std::string& text = value.string_value();
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so an old ERANGE
    // would make a good number look bad.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // The whole string must be digits after strtol's optional space and sign: "320" gives 320,
    // while "320px", "", "0" and "-5" give the fallback.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || number <= 0 ||
        number > WebAdLayer::kLargestAskedSide) {
        return fallback;
    }
    return float(number);
}

engine::HttpLimits limitsFor(std::size_t maxBytes) {
    engine::HttpLimits limits;
    limits.maxBodyBytes = maxBytes;
    limits.totalTimeoutMs = WebAdLayer::kRequestTimeoutMs;
    return limits;
}

HttpUtill::Options optionsFor(const engine::HttpCancellation& waiter) {
    // An error page is no ad, however well its body parses.
    return {.waiter = &waiter,
            .limits = limitsFor(WebAdLayer::kMaxDescriptionBytes),
            .errorStatusIsNoAnswer = true,
            .trustedCertificates = NativeAdSettings::trustedCertificates()};
}

// Rounds up, so a side of 100.5 allows 302 pixels rather than 301. The clamp keeps the result from
// 1 to kMaxPictureSide: a side of 700 would give 2100 and is held at 2048.
int pictureSide(float panelSide) {
    const float side = std::ceil(panelSide * float(WebAdLayer::kPictureOversample));
    return int(std::clamp(side, 1.0f, float(WebAdLayer::kMaxPictureSide)));
}

}  // namespace

WebAdLayer* WebAdLayer::create() {
    auto* layer = new WebAdLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool WebAdLayer::init() {
    if (!initWithColor({0, 0, 0, 150}, kWidth, kHeight)) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The listener hears touches whether or not the panel shows; a hidden
    // panel must not take taps meant for the stage beneath it.
    listener->onTouchBegan = [this](engine::Touch* touch) {
        // The bounding box is in the parent's coordinates, so the touch is converted to the
        // parent's space, not the panel's own; without a parent there is nothing to test against.
        if (!isVisible() || !getParent()) return false;
        return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchEnded = [this](engine::Touch*) {
        if (ad_["landing_url"].is_string()) NativeBridge::openUrl(ad_["landing_url"].string_value().c_str());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    setVisible(false);
    requestAd();
    scheduleUpdate();
    return true;
}

// Reaching zero asks for the next ad, and requestAd itself winds the countdown up again.
void WebAdLayer::update(float dt) {
    killValue(refreshCountdown_, 1, dt);
    if (refreshCountdown_ <= 0) requestAd();
}

void WebAdLayer::requestAd() {
    // Returns before the countdown is restarted, so once it has run out update tries again each
    // frame until there is a frame id.
    if (NativeAdSettings::frameId().empty()) return;
    // Restarted when the request is sent, not when it is answered, so a slow or failed answer does
    // not lead to a request per frame.
    refreshCountdown_ = kRefreshSeconds;
    // The panel outlives every answer it can hear: its destruction cancels
    // them, and they are delivered on this thread only.
    HttpUtill::getRequest(
        NativeAdSettings::requestUrl(), [this](bool, engine::Json& answer) { onAdAnswer(answer); },
        optionsFor(requests_));
}

void WebAdLayer::onAdAnswer(const engine::Json& answer) {
    ad_ = engine::Json(engine::Json::object{});
    if (!answer["status"].is_string()) {
        ++generation_;  // a picture still on its way is no longer wanted
        setVisible(false);
        return;
    }
    // An answer with another status is kept too, but generation_ stays as it is, so a picture
    // already on its way can still be shown.
    ad_ = answer;
    if (ad_["status"].string_value() == "ok") buildAd();
}

// Each side falls back on its own: a width of "320" with no height gives 320 x 180.
engine::Size WebAdLayer::sizeOf(const engine::Json& ad) {
    return {dimension(ad["width"], kWidth), dimension(ad["height"], kHeight)};
}

engine::Rect WebAdLayer::getBounds() const {
    if (bounds_.size.width > 0 && bounds_.size.height > 0) return bounds_;
    const engine::Director* director = engine::Director::peekInstance();
    return {engine::Vec2::ZERO, director ? director->getVisibleSize() : engine::Size()};
}

// On a 750 x 1334 screen with full bounds the centre is 385, the width room 2 * 365 = 730 and the
// height room 1134. An ask of 300 x 180 stands at (235, 160) unchanged; 1000 x 500 becomes 730 x
// 365 at (20, 160); a width above 1460 is refused.
engine::Rect WebAdLayer::placement(engine::Size asked, float visibleWidth, const engine::Rect& bounds) {
    const float centre = visibleWidth / 2 + kCentreOffset;
    // The panel is symmetrical about its centre, so the nearer edge of the bounds decides the
    // width.
    const float halfWidthRoom = std::min(centre - bounds.getMinX(), bounds.getMaxX() - centre);
    const float heightRoom = bounds.getMaxY() - kHeadroom - kBottom;
    const bool room = halfWidthRoom > 0 && heightRoom > 0 && bounds.getMinY() <= kBottom;
    if (!room || asked.width <= 0 || asked.height <= 0) return {};
    if (asked.width > kMostShrink * 2 * halfWidthRoom || asked.height > kMostShrink * heightRoom) return {};
    // The side that limits the size gets the room exactly; the other keeps
    // the proportions.
    engine::Size size = asked;
    if (size.width > 2 * halfWidthRoom)
        size = {2 * halfWidthRoom, size.height * (2 * halfWidthRoom / size.width)};
    // Tested after the width has been fitted; this step can only shrink the width further, so the
    // first limit still holds.
    if (size.height > heightRoom) size = {size.width * (heightRoom / size.height), heightRoom};
    return {{centre - size.width / 2, kBottom}, size};
}

// Starts from the whole visible area and cuts it once per overlapping obstacle. Cuts only ever
// shrink the box, so an obstacle cleared earlier stays cleared. With 750 x 1334 visible and a
// button at x 600 to 740, y 100 to 240, the side cut leaves a width of 590 and the top cut ends at
// y 90, below the panel's bottom, so the side cut is taken.
engine::Rect WebAdLayer::boundsClearOf(const std::vector<engine::Rect>& obstacles, engine::Size visible) {
    const float centre = visible.width / 2 + kCentreOffset;
    // The area a panel of the stage's usual proportions could use in a box.
    const auto usable = [centre](const engine::Rect& box) {
        const float wide = 2 * std::min(centre - box.getMinX(), box.getMaxX() - centre);
        const float high = box.getMaxY() - kHeadroom - kBottom;
        return wide > 0 && high > 0 ? wide * high : 0.0f;
    };
    engine::Rect box({0, 0}, visible);
    for (const engine::Rect& obstacle : obstacles) {
        // The comparisons are strict, so an obstacle exactly kClearance away does not count as
        // overlapping.
        const bool overlaps = obstacle.getMaxX() + kClearance > box.getMinX() &&
                              obstacle.getMinX() - kClearance < box.getMaxX() &&
                              obstacle.getMaxY() + kClearance > box.getMinY() &&
                              obstacle.getMinY() - kClearance < box.getMaxY();
        if (!overlaps) continue;
        // Cut off the side the obstacle stands on, or everything from its
        // bottom up, whichever leaves the panel more room.
        engine::Rect side;
        // An obstacle that straddles the centre matches neither branch; side stays empty with no
        // usable area, and the cut below the obstacle wins if it leaves any.
        if (obstacle.getMaxX() <= centre) {
            const float left = obstacle.getMaxX() + kClearance;
            side = {{left, box.getMinY()}, {std::max(0.0f, box.getMaxX() - left), box.size.height}};
        } else if (obstacle.getMinX() >= centre) {
            side = {box.origin,
                    {std::max(0.0f, obstacle.getMinX() - kClearance - box.getMinX()), box.size.height}};
        }
        const float below = obstacle.getMinY() - kClearance - box.getMinY();
        const engine::Rect top(box.origin, {box.size.width, std::max(0.0f, below)});
        box = usable(side) >= usable(top) ? side : top;
    }
    return box;
}

engine::Size WebAdLayer::largestPicture(engine::Size panel) {
    return {float(pictureSide(panel.width)), float(pictureSide(panel.height))};
}

// Refusals return before the panel's size, position or generation changes. True means that the
// picture was asked for, not that it will show.
bool WebAdLayer::buildAd() {
    if (!ad_["image_src"].is_string() || !ad_["landing_url"].is_string()) return false;
    const engine::Director* director = engine::Director::peekInstance();
    const float visibleWidth = director ? director->getVisibleSize().width : 0;
    const engine::Rect place = placement(sizeOf(ad_), visibleWidth, getBounds());
    if (place.size.width <= 0 || place.size.height <= 0) return false;
    setContentSize(place.size);
    setPosition(place.origin);

    Showing showing;
    // From here on, pictures asked for by earlier layouts are stale. The callbacks carry their own
    // copy of showing, so a later answer replacing ad_ cannot mix its text or impression address
    // with this picture.
    showing.generation = ++generation_;
    showing.size = place.size;
    showing.text = ad_["text"].is_string() ? ad_["text"].string_value() : "";
    showing.impressionUrl = ad_["imp_url"].is_string() ? ad_["imp_url"].string_value() : "";
    engine::HttpRequest picture;
    picture.url = ad_["image_src"].string_value();
    picture.limits = limitsFor(kMaxPictureBytes);
    picture.cancellation = requests_.flag();
    picture.trustedCertificates = NativeAdSettings::trustedCertificates();
    engine::HttpClient::getInstance().send(
        std::move(picture),
        [this, showing](const engine::HttpResponse& response) { decodePicture(response, showing); });
    return true;
}

void WebAdLayer::decodePicture(const engine::HttpResponse& response, Showing showing) {
    // A stale picture is dropped here already, which spares the worker a decode nobody would see.
    if (!response.succeeded || response.statusCode != 200 || showing.generation != generation_) return;
    const engine::Size largest = largestPicture(showing.size);
    engine::ImageDecodeJob job;
    job.bytes.assign(response.body.begin(), response.body.end());
    job.maxWidth = int(largest.width);
    job.maxHeight = int(largest.height);
    job.cancellation = requests_.flag();
    engine::ImageDecodeWorker::getInstance().decode(std::move(job), [this, showing](engine::Image image) {
        // Checked again because a newer answer may have come in while the worker was decoding.
        if (showing.generation == generation_ && !image.empty()) showPicture(std::move(image), showing);
    });
}

void WebAdLayer::showPicture(engine::Image image, const Showing& showing) {
    engine::Texture2D* texture = engine::Texture2D::createWithImage(std::move(image));
    engine::Sprite* sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    // Nothing has been removed yet, so a picture that cannot become a sprite leaves the previous
    // ad in place.
    if (!sprite) return;

    removeAllChildren();
    setVisible(false);
    // The old ticker went with the other children, and addTicker sets a new one only when there is
    // text to show.
    ticker_ = nullptr;
    const engine::Size size = showing.size;
    const engine::Size own = sprite->getContentSize();
    if (own.width != size.width || own.height != size.height) {
        // The smaller ratio keeps the proportions and fits both sides: 900 x 540 in a 300 x 180
        // panel is scaled by 1/3, and 600 x 600 by 0.3 to 180 x 180.
        sprite->setScale(std::min(size.width / own.width, size.height / own.height));
    }
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, kPictureBottom);
    addChild(sprite, kPictureZ);
    setVisible(true);

    if (!showing.text.empty()) addTicker(showing.text, size.width);
    if (engine::Sprite* mark = engine::Sprite::create(kPrMark)) {
        mark->setPosition(size.width - 10, size.height + 14);
        addChild(mark, kPrMarkZ);
    }
    // Counted for the ad the player sees, once.
    if (!showing.impressionUrl.empty())
        HttpUtill::getRequest(showing.impressionUrl, nullptr, optionsFor(requests_));
}

// The line has a blank stretch one panel wide on each side of the label, so the text can start and
// end out of view. For a 400 point label in a 300 point panel the line is 1000 wide, the travel
// 700 and the time 4.9 seconds.
void WebAdLayer::addTicker(const std::string& text, float width) {
    engine::Label* label = engine::Label::createWithSystemFont(text, kTickerFont, kTickerHeight);
    if (!label) return;
    const float labelWidth = label->getContentSize().width;
    engine::LayerColor* line =
        engine::LayerColor::create({0, 0, 0, 0}, labelWidth + 2 * width, kTickerHeight);
    engine::ScrollView* ticker = line ? engine::ScrollView::create({width, kTickerHeight}, line) : nullptr;
    if (!ticker) return;
    label->setAnchorPoint({0, 0});
    label->setPosition(width, 0);
    line->addChild(label);
    ticker->setAnchorPoint({0, 0});
    ticker->setPosition(0, 0);
    addChild(ticker, kTickerZ);
    ticker_ = ticker;
    if (labelWidth <= width) {
        // Text that fits stands still: the offset skips the leading blank and puts the label at
        // the left edge.
        ticker->setContentOffset({-width, 0});
        return;
    }
    // Enters from the right edge, leaves on the left, and starts over.
    const float travel = labelWidth + width;
    const float seconds = travel * kTickerSecondsPerPoint;
    // The call that starts the scroll finishes at once, so the delay of the same length holds the
    // sequence until the text has left; without it the next round would reset the offset straight
    // away.
    ticker->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([ticker] {
            ticker->setContentOffset({0, 0});
        }),
        engine::CallFunc::create([ticker, travel, seconds] {
            ticker->setContentOffsetInDuration({-travel, 0}, seconds);
        }),
        engine::DelayTime::create(seconds),
    })));
}
