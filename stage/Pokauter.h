#pragma once
// Pokauter: the score meter in the top-right corner of the stage. It shows
// the Velmira score against the stage's target as two digit counters (current
// on the left, target on the right), on "share" stages a bar split into the
// shares of the three attribute scores, and it plays the clear once the shown
// score has caught up with the target.
//
// Made by the stage manager from the stage description and added to its
// stage layer; owned by the tree from then on, so it goes with the stage.
// create() gives null (nothing built) when the frame picture is missing or
// "dest_power" is not a number. Main thread only.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "toolkit/CountingLabel.h"
#include "units/PlayerScores.h"

class Pokauter : public engine::Node {
public:
    static constexpr const char* kFolder = "res/Stage/GUI/Pokauter/";
    static constexpr const char* kDigitFont = "fonts/CountingLabel.plist";
    static constexpr const char* kClearCheckKey = "stageClearCheck";
    static constexpr const char* kClearPhase2Key = "animClearPhase2";
    static constexpr int kFogGlobalZOrder = 100000;

    static Pokauter* create(const engine::Json& stage);
    using engine::Node::init;
    bool init(const engine::Json& stage);

    // (Re)makes both counters with this many digit positions.
    void makeVelLabel(int digits);
    // Sizes the three segments from the attribute scores; nothing without the bar.
    // Sizes the three thirds of the attribute bar from the attributes given.
    void updateAttrBar(const PlayerScores& scores);
    // Checks once a second whether the shown score has reached the target,
    // then plays the clear and hands it to the stage manager. Asking again
    // keeps one check.
    void stageClearReserve();
    void animClear();
    // One fog puff at a point of the meter; with fade it goes by itself.
    void makeBoomFog(engine::Vec2 point, float scale, float duration, bool fade);

    [[nodiscard]] engine::Sprite* getFrame() const { return frame_; }
    [[nodiscard]] engine::LayerColor* getScoreArea() const { return scoreArea_; }
    [[nodiscard]] engine::LayerColor* getAttrBar() const { return attrBar_; }
    [[nodiscard]] CountingLabel* getCurrentCounter() const { return currentCounter_; }
    [[nodiscard]] CountingLabel* getTargetCounter() const { return targetCounter_; }
    [[nodiscard]] engine::LayerGradient* getPureBar() const { return pureBar_; }
    [[nodiscard]] engine::LayerGradient* getGyaruBar() const { return gyaruBar_; }
    [[nodiscard]] engine::LayerGradient* getSubculBar() const { return subculBar_; }

    // The frame picture for a stage attribute.
    [[nodiscard]] static std::string frameImageFor(const std::string& attr);

private:
    Pokauter() = default;
    void makeAttrBar();
    void checkClear();

    // All children of the tree, null until built.
    engine::Sprite* frame_ = nullptr;
    engine::LayerColor* scoreArea_ = nullptr;
    engine::LayerColor* attrBar_ = nullptr;
    CountingLabel* currentCounter_ = nullptr;
    CountingLabel* targetCounter_ = nullptr;
    engine::LayerGradient* pureBar_ = nullptr;
    engine::LayerGradient* gyaruBar_ = nullptr;
    engine::LayerGradient* subculBar_ = nullptr;
    engine::Sprite* separator_ = nullptr;
};
