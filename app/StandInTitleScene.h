#pragma once
// StandInTitleScene: the first scene until the title screen exists - the
// title background, centred and spanning the screen's width. It reacts to
// nothing. createFirstScene (FirstScene.h) is the one place that names it.
#include "engine/scene/Scene.h"

class StandInTitleScene : public engine::Scene {
public:
    static constexpr const char* kBackground = "res/Title/title_bg.jpeg";
    static constexpr int kBackgroundTag = 1;

    // Null only when the scene itself cannot be made; a missing picture
    // leaves the scene empty.
    static StandInTitleScene* create();
    bool init() override;
};
