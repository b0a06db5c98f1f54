/*
 * Finds the stage in play for the units and falls back on one shared empty stage, so callers
 * always get a valid reference and need to test only stageLayer for null.
 */
#include "units/StageView.h"

namespace {

// What the units see between stages: nothing to stand on and nobody to tell.
class EmptyStage : public StageView {
public:
    engine::Node* stageLayer() const override { return nullptr; }
    const engine::Rect& stageArea() const override { return area_; }
    const engine::Json& stageDescription() const override { return description_; }
    float clearCountDown() const override { return 0; }
    float feverTimeLeft() const override { return 0; }
    bool tutorialRunning() const override { return false; }
    void showScores(const PlayerScores&, bool) override {}

private:
    engine::Rect area_;
    engine::Json description_;
};

}  // namespace

StageView& StageView::current() {
    static EmptyStage empty;
    const auto& stageInPlay = UpwardCalls<StageViewCalls>::get().stageInPlay;
    // The function is tested first because calling an empty std::function throws.
    StageView* view = stageInPlay ? stageInPlay() : nullptr;
    return view ? *view : empty;
}
