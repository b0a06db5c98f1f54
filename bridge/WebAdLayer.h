#pragma once
// WebAdLayer: the native ad panel in the lower middle of the stage - an ad
// fetched from the native-ad service (NativeAdSettings), shown as its
// picture with an optional scrolling text line and a "PR" mark, its
// impression reported once per delivered ad, and its landing page opened
// through the host when tapped. A new ad is asked for every 60 seconds.
//
// Hidden until the first ad picture arrives; then it shows the last ad that
// loaded, and is hidden again only by an answer without a string "status".
// Anything else that goes wrong (no answer, a status other than "ok", an ad
// without picture or landing page, a picture that does not load) leaves the
// panel as it was. The network work runs on the HTTP client's worker; the
// answers arrive on the main thread and never after the panel is gone (it
// withdraws its requests as it is destroyed). Created autoreleased; owned
// by the tree once added. Main thread only.
#include "engine/io/HttpCancellation.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Json.h"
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

protected:
    WebAdLayer() = default;

private:
    void onAdAnswer(const engine::Json& answer);
    void showPicture(const engine::HttpResponse& response, engine::Size size, const std::string& text);
    void addTicker(const std::string& text, float width);

    engine::Json ad_ = engine::Json(engine::Json::object{});
    engine::ScrollView* ticker_ = nullptr;  // a child; owned by the tree
    float refreshCountdown_ = kRefreshSeconds;
    // Withdraws every request of this panel when it goes.
    engine::HttpCancellation requests_;
};
