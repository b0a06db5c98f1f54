/*
 * Turns a JSON ad description and its picture into child nodes of a coloured layer. init() sends
 * the first request and schedules update(), whose countdown sends the later ones. Each answer goes
 * from onAdAnswer() to buildAd(), which sizes the panel and requests the picture; showPicture()
 * then replaces the old children and adds the ticker. The answers come after the requesting call
 * has returned, and their callbacks hold a bare pointer to the panel, so each request must be tied
 * to requests_.
 */
#include "bridge/WebAdLayer.h"

#include <cerrno>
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
#include "engine/media/ImageCodec.h"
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
    // strtol sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // reject a good number.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // The whole text must be the number: "320" gives 320, while "", "320px", "0", "-5" and
    // "100001" give the fallback.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || number <= 0 || number > 100'000) return fallback;
    return float(number);
}

engine::HttpLimits limitsFor(std::size_t maxBytes) {
    engine::HttpLimits limits;
    limits.maxBodyBytes = maxBytes;
    limits.totalTimeoutMs = WebAdLayer::kRequestTimeoutMs;
    return limits;
}

}  // namespace

WebAdLayer* WebAdLayer::create() {
    auto* layer = new WebAdLayer();
    // Until autorelease() the layer belongs to this function, so a failed init() has to delete it
    // here.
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
    // A touch that onTouchBegan accepts stays with the panel; one it refuses goes on to the nodes
    // beneath.
    listener->setSwallowTouches(true);
    // The listener hears touches whether or not the panel shows; a hidden
    // panel must not take taps meant for the stage beneath it.
    listener->onTouchBegan = [this](engine::Touch* touch) {
        if (!isVisible() || !getParent()) return false;
        // The bounding box is in the parent's coordinates, so the touch is converted into the
        // parent's space and not the panel's own.
        return getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchEnded = [this](engine::Touch*) {
        // An answer may replace ad_ between the start and the end of a touch, so the landing page
        // is checked again here and not only in buildAd().
        if (ad_["landing_url"].is_string()) NativeBridge::openUrl(ad_["landing_url"].string_value().c_str());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setVisible(false);
    requestAd();
    scheduleUpdate();
    return true;
}

void WebAdLayer::update(float dt) {
    killValue(refreshCountdown_, 1, dt);
    // Without a frame id requestAd() returns before it resets the countdown, so it is tried again
    // at each update until there is one.
    if (refreshCountdown_ <= 0) requestAd();
}

void WebAdLayer::requestAd() {
    if (NativeAdSettings::frameId().empty()) return;
    // Restarted when the request is sent, not when it is answered, so a failed request does not
    // stop the next one.
    refreshCountdown_ = kRefreshSeconds;
    // The panel outlives every answer it can hear: its destruction cancels
    // them, and they are delivered on this thread only.
    HttpUtill::getRequest(
        NativeAdSettings::requestUrl(), [this](bool, engine::Json& answer) { onAdAnswer(answer); },
        {.waiter = &requests_, .limits = limitsFor(kMaxDescriptionBytes)});
}

void WebAdLayer::onAdAnswer(const engine::Json& answer) {
    ad_ = engine::Json(engine::Json::object{});
    if (!answer["status"].is_string()) {
        setVisible(false);
        return;
    }
    ad_ = answer;
    if (ad_["status"].string_value() == "ok") buildAd();
    if (ad_["imp_url"].is_string()) {
        // Sent without waiting for the picture; nothing depends on the reply, hence no callback.
        HttpUtill::getRequest(ad_["imp_url"].string_value(), nullptr,
                              {.waiter = &requests_, .limits = limitsFor(kMaxDescriptionBytes)});
    }
}

engine::Size WebAdLayer::sizeOf(const engine::Json& ad) {
    // Each side falls back by itself: a width of "320" without a height gives 320 x 180.
    return {dimension(ad["width"], kWidth), dimension(ad["height"], kHeight)};
}

bool WebAdLayer::buildAd() {
    // Checked before the size and position change, so an ad that cannot be shown does not disturb
    // the panel on screen.
    if (!ad_["image_src"].is_string() || !ad_["landing_url"].is_string()) return false;
    const engine::Size size = sizeOf(ad_);
    setContentSize(size);
    const engine::Director* director = engine::Director::peekInstance();
    const float visibleWidth = director ? director->getVisibleSize().width : 0;
    // On a screen 750 wide, a panel 300 wide gets x = 375 - 150 + 10 = 235.
    setPosition(visibleWidth / 2 - size.width / 2 + 10, 160);

    engine::HttpRequest picture;
    picture.url = ad_["image_src"].string_value();
    picture.limits = limitsFor(kMaxPictureBytes);
    // This request goes straight to the HTTP client, so the flag does what .waiter does for the
    // others: it withdraws the request when the panel goes.
    picture.cancellation = requests_.flag();
    const std::string text = ad_["text"].is_string() ? ad_["text"].string_value() : "";
    // The size and text are captured by value because ad_ may hold a newer ad by the time the
    // picture arrives.
    engine::HttpClient::getInstance().send(std::move(picture), [this, size, text](const engine::HttpResponse& response) {
        showPicture(response, size, text);
    });
    return true;
}

void WebAdLayer::showPicture(const engine::HttpResponse& response, engine::Size size, const std::string& text) {
    if (!response.succeeded || response.statusCode != 200) return;
    const std::vector<uint8_t> bytes(response.body.begin(), response.body.end());
    engine::Image image = engine::ImageCodec::getInstance().decode(bytes);
    if (image.pixels.empty()) return;
    engine::Texture2D* texture = engine::Texture2D::createWithImage(std::move(image));
    engine::Sprite* sprite = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) return;

    // The old ad is taken down only now that the new sprite exists; each failure above returns
    // with the old children still in place.
    removeAllChildren();
    setVisible(false);
    // The old ticker went with the children, and addTicker() may not run or may return early, so
    // the pointer has to be cleared here.
    ticker_ = nullptr;
    const engine::Size own = sprite->getContentSize();
    if (own.width != size.width || own.height != size.height) {
        // The smaller factor keeps the proportions and fits the whole picture: 600 x 400 in 300 x
        // 180 gives min(0.5, 0.45) = 0.45, so 270 x 180.
        sprite->setScale(std::min(size.width / own.width, size.height / own.height));
    }
    sprite->setAnchorPoint({0, 0});
    // Starting at 28 leaves the 24-point ticker room below the picture.
    sprite->setPosition(0, kPictureBottom);
    addChild(sprite, kPictureZ);
    setVisible(true);

    if (!text.empty()) addTicker(text, size.width);
    if (engine::Sprite* mark = engine::Sprite::create(kPrMark)) {
        mark->setPosition(size.width - 10, size.height + 14);
        addChild(mark, kPrMarkZ);
    }
}

void WebAdLayer::addTicker(const std::string& text, float width) {
    engine::Label* label = engine::Label::createWithSystemFont(text, kTickerFont, kTickerHeight);
    if (!label) return;
    const float labelWidth = label->getContentSize().width;
    // One panel width of empty space lies on each side of the label: a label of 500 in a panel of
    // 300 makes a line of 1100, with the text from 300 to 800.
    engine::LayerColor* line = engine::LayerColor::create({0, 0, 0, 0}, labelWidth + 2 * width, kTickerHeight);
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
        // The label starts at x = width, so this offset brings its start to the left edge, where a
        // text that fits stays still.
        ticker->setContentOffset({-width, 0});
        return;
    }
    // Enters from the right edge, leaves on the left, and starts over.
    const float travel = labelWidth + width;
    // For a label of 500 in a panel of 300 the travel is 800 points, which takes 5.6 seconds.
    const float seconds = travel * kTickerSecondsPerPoint;
    // A CallFunc ends at once, so the delay has to last as long as the scroll; a shorter one would
    // jump back to the start while text is still passing. The action runs on the ticker itself, so
    // the captured pointer is valid whenever a step runs.
    ticker->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([ticker] { ticker->setContentOffset({0, 0}); }),
        engine::CallFunc::create([ticker, travel, seconds] { ticker->setContentOffsetInDuration({-travel, 0}, seconds); }),
        engine::DelayTime::create(seconds),
    })));
}
