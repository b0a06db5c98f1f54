#pragma once
// EvolutionScene: the celebration of the heroine changing form after a stage
// clear, before the clear scenario plays. Six phases: (1) the current form
// and the evolution notice; a tap starts (2) the darkening to a silhouette
// under a drum roll; (3) light bursts, after which the new form stands in
// its place; (4) a spotlight grows under a fanfare; (5) the new form's
// evolution line, until a tap; (6) the share offer, once per form (the
// shared list remembers it), then a cross-fade to the clear scenario.
//
// It only shows the change: it stores no form or score, only whether this
// evolution was shared. createScene() makes a new autoreleased scene whose
// only child is this layer. When either form is not a known player model it
// gives the clear scenario's story scene itself (the stage passes only
// known forms, so this is a fallback for broken content). Main thread only.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine
class UnitBase;

class EvolutionScene : public engine::LayerColor {
public:
    static constexpr const char* kEtcFolder = "res/Stage/Etc/";
    static constexpr const char* kSoundFolder = "res/Sound/Scenario/SE/";
    static constexpr float kDarkeningSpeed = 220;
    static constexpr float kBurstSeconds = 1.5f;
    static constexpr float kSpotlightSeconds = 0.5f;
    static constexpr float kSpotlightEaseRate = 3;
    static constexpr float kHandOverSeconds = 0.8f;
    static constexpr float kUnitDrop = 210;
    static constexpr const char* kDarkeningKey = "blackOutUpdate";

    static engine::Scene* createScene(int currentModelId, int targetModelId, const std::string& clearScript);

    void phaseEnter(int phase);

    [[nodiscard]] int getPhase() const { return phase_; }
    // The line in the dialog box; null when the box picture is missing.
    [[nodiscard]] engine::Label* getTextLabel() const { return textLabel_; }
    [[nodiscard]] UnitBase* getOldUnit() const { return oldUnit_; }
    [[nodiscard]] UnitBase* getNewUnit() const { return newUnit_; }
    // "evol_" and the target form's id: the shared-list entry of this evolution.
    [[nodiscard]] std::string shareKey() const;

protected:
    EvolutionScene() = default;

private:
    using engine::LayerColor::init;
    bool init(int currentModelId, int targetModelId, const std::string& clearScript);
    void darken(float dt);
    void share();
    void handOver();

    int phase_ = 1;
    int targetModelId_ = 0;
    std::string clearScript_;
    std::string evolutionLine_;
    std::string targetName_;
    UnitBase* oldUnit_ = nullptr;
    UnitBase* newUnit_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    std::vector<engine::Node*> bursts_;
    float red_ = 255;
    float green_ = 255;
    float blue_ = 255;
};
