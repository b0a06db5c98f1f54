#pragma once
// TutorialScene: the first stage, a main scene on the tutorial stage with
// the tutorial talk over it, guiding the player through her first hunt.
//
// For now it is the main scene on the tutorial stage with fresh scores and no
// talk; its item button opens nothing.
#include "stage/MainScene.h"

class TutorialScene : public MainScene {
public:
    static constexpr const char* kStagePath = "json/Stage/tutorial.json";

    // A new scene holding one tutorial scene; null when it cannot be made.
    static engine::Scene* createScene();
    static TutorialScene* create();
    using MainScene::init;
    bool init() override;

    void update(float dt) override;
    void phaseUpdate(float dt);
    void showItemDlg() override;

    // Velmira, gyaru, pure and subcul set to 0, in this order.
    static void startInit();
    // Velmira 0; gyaru, pure and subcul 10.
    static void skipInit();
    // True when a child of the running scene is a tutorial scene.
    [[nodiscard]] static bool checkCurrentSceneClass();

protected:
    TutorialScene() = default;
};
