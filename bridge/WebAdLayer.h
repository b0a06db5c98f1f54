#pragma once
// WebAdLayer: the native ad panel in the lower middle of the stage - an ad
// fetched from the native-ad service (NativeAdSettings), shown as its
// picture with an optional scrolling text line and a "PR" mark, its
// impression reported once per delivered ad, and its landing page opened
// through the host when tapped. A new ad is asked for every 60 seconds.
//
// Hidden until the first ad picture arrives; then it shows the last ad that
// loaded, and is hidden again by an answer without a string "status" or no
// answer at all (a transport failure, or an HTTP status outside 2xx, whatever
// its body says). A status other than "ok", an ad without picture or landing
// page, or a picture that does not load leave the panel as it was. The
// impression is reported once the ad's picture shows, never for an ad that
// does not.
//
// What an answer may ask for is bounded, so no ad can take the game's
// buttons, its frame rate or its memory: the panel stays within its bounds
// (setBounds: the stage gives a box clear of its buttons), an ad larger than
// them is shrunk to fit with its proportions kept (or refused when it asks
// for more than kMostShrink times the room), and its picture must be a
// PNG or JPEG of at most kPictureOversample times the panel's size and
// kMaxPictureSide pixels a side, checked in its header before any pixel is
// decoded. Pictures are decoded on the ImageDecodeWorker, never in a frame.
//
// The network work runs on the HTTP client's worker; the answers arrive on
// the main thread and never after the panel is gone (it withdraws its
// requests and decodes as it is destroyed). Created autoreleased; owned by
// the tree once added. Main thread only.
#include <string>
#include <vector>

#include "engine/io/HttpCancellation.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Json.h"
#include "engine/media/Image.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class ScrollView;
}

class WebAdLayer : public engine::LayerColor {
public:
    static constexpr float kWidth = 300;
    static constexpr float kHeight = 180;
    static constexpr float kRefreshSeconds = 60;
    static constexpr float kTickerHeight = 24;
    static constexpr float kPictureBottom = 28;
    // Seconds the ticker takes per point it travels (about 143 points a second).
    static constexpr float kTickerSecondsPerPoint = 0.007f;
    static constexpr const char* kPrMark = "res/Stage/Etc/pr.png";
    static constexpr const char* kTickerFont = "fonts/arial.ttf";
    static constexpr int kPictureZ = 20;
    static constexpr int kTickerZ = 10;
    static constexpr int kPrMarkZ = 30;
    // What a request may cost: the ad's description and picture are small.
    static constexpr std::size_t kMaxDescriptionBytes = 64 * 1024;
    static constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr long kRequestTimeoutMs = 15'000;
    // Where the panel stands: centred this far right of the middle, its
    // bottom this high.
    static constexpr float kCentreOffset = 10;
    static constexpr float kBottom = 160;
    // Room the bounds keep above the panel's box: the picture stands
    // kPictureBottom above it, the PR mark a little more.
    static constexpr float kHeadroom = 40;
    // Points kept free between the panel's bounds and each of the buttons,
    // so a tap just beside a button is not the ad's.
    static constexpr float kClearance = 10;
    // A picture may be this many times the panel's size (sharp on dense
    // screens), and never more than this many pixels a side.
    static constexpr int kPictureOversample = 3;
    static constexpr int kMaxPictureSide = 2048;
    // An ad a little larger than the bounds (one made for another screen) is
    // shrunk to fit; one asking for more than this many times the room on a
    // side is refused, as no real ad does and drawing even its shrunk panel
    // would cost every frame for nothing.
    static constexpr float kMostShrink = 2;
    // The largest "width" or "height" read at all; beyond it the default.
    static constexpr long kLargestAskedSide = 100'000;

    // Null when the layer cannot be made.
    static WebAdLayer* create();
    bool init() override;
    void update(float dt) override;

    // Asks for an ad (when there is a frame id) and restarts the countdown.
    void requestAd();
    // Lays the stored ad out and fetches its picture; false when it has no
    // "image_src" or "landing_url".
    bool buildAd();

    // What the service answered about the ad now in use; an empty object
    // when the last answer had no string "status".
    [[nodiscard]] const engine::Json& getAd() const { return ad_; }
    [[nodiscard]] engine::ScrollView* getTicker() const { return ticker_; }
    [[nodiscard]] float getRefreshCountdown() const { return refreshCountdown_; }
    // The panel size an ad asks for: its "width" and "height" strings as
    // integers, 300 x 180 when absent or not strings.
    [[nodiscard]] static engine::Size sizeOf(const engine::Json& ad);

    // The box, in the parent's coordinates, that the panel and what stands
    // over it stay within; the visible area until set.
    void setBounds(const engine::Rect& bounds) { bounds_ = bounds; }
    [[nodiscard]] engine::Rect getBounds() const;
    // Where a panel of the asked size stands and how large it is, given the
    // visible width and the bounds: the asked size at its usual place when
    // that fits, else the largest size of the same proportions that does.
    // Empty (zero size) when the bounds leave no room at that place, or the
    // ask is more than kMostShrink times the room.
    [[nodiscard]] static engine::Rect placement(engine::Size asked, float visibleWidth,
                                                const engine::Rect& bounds);
    // A box within the visible area that overlaps none of the obstacles (the
    // stage's buttons) and leaves the panel, at its usual place, as much
    // room as it can.
    [[nodiscard]] static engine::Rect boundsClearOf(const std::vector<engine::Rect>& obstacles,
                                                    engine::Size visible);
    // The largest picture, in pixels, worth decoding for a panel of this size.
    [[nodiscard]] static engine::Size largestPicture(engine::Size panel);

protected:
    WebAdLayer() = default;

private:
    // What a picture is shown with, fixed when the ad is laid out.
    struct Showing {
        unsigned generation = 0;
        engine::Size size;
        std::string text;
        std::string impressionUrl;  // empty: none to report
    };

    void onAdAnswer(const engine::Json& answer);
    void decodePicture(const engine::HttpResponse& response, Showing showing);
    void showPicture(engine::Image image, const Showing& showing);
    void addTicker(const std::string& text, float width);

    engine::Json ad_ = engine::Json(engine::Json::object{});
    engine::ScrollView* ticker_ = nullptr;  // a child; owned by the tree
    float refreshCountdown_ = kRefreshSeconds;
    engine::Rect bounds_;  // empty: the visible area
    // Counts layouts and hidings, so a picture that arrives after a newer
    // answer is dropped.
    unsigned generation_ = 0;
    // Withdraws every request of this panel when it goes.
    engine::HttpCancellation requests_;
};
