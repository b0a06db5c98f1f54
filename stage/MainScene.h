#pragma once
// MainScene: the screen of main play. It loads the stage through the stage
// manager, lays out the heads-up buttons (share, items, rewarded video and
// album) and the native ad panel, and every frame steps the enemy manager,
// the player manager and the stage manager in that order before it brings
// the movie button up to date. The movie button leads to a dialog that plays
// a rewarded video; closing the video starts a fever.
//
// A colour layer that is the only child of its scene (createScene). While it
// exists it is the rewarded-video kit's delegate; its destruction destroys
// the stage manager it showed, hides the footer ad and detaches it from the
// kit, so no report reaches a scene that is gone. For the same span it holds
// the bridge's hooks (MainSceneHooks), and acts on the host's reports only
// while it is the running main scene. A stage file that cannot be
// read leaves the scene with its buttons only. Main thread only.
#include <string>

#include "bridge/MainSceneHooks.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "platform/RewardedVideoDelegate.h"

namespace engine {
class Scene;
}

class MainScene : public engine::LayerColor, public RewardedVideoDelegate, private MainSceneHooks {
public:
    static constexpr int kItemButtonTag = 101;
    static constexpr int kItemDialogTag = 102;
    static constexpr int kShareButtonTag = 201;
    static constexpr int kMovieDialogTag = 301;
    static constexpr int kViewButtonTag = 101;
    static constexpr const char* kGuiFolder = "res/Stage/GUI/";
    // Seconds after a fever's end before another video may be watched.
    static constexpr int kMovieCooldownSeconds = 3599;

    // A new scene holding one main scene on the stage file; null only when
    // the scene cannot be made.
    static engine::Scene* createScene(const std::string& stagePath);
    static MainScene* create(const std::string& stagePath);
    using engine::LayerColor::init;
    // False only when the colour layer cannot be made.
    virtual bool init(const std::string& stagePath);
    ~MainScene() override;

    void update(float dt) override;
    virtual void showItemDlg();
    void showAlbum();
    void showMovieDlg();
    void updateMovieAdBtn(float dt);

    // True when a child of the running scene is a main scene (a tutorial counts).
    [[nodiscard]] static bool checkCurrentSceneClass();
    // The main scene among the running scene's children; null when none.
    [[nodiscard]] static MainScene* getRunningMainScene();
    // The newest main scene that still exists, as the host's answers reach
    // it (MainSceneCalls); null when none does.
    [[nodiscard]] static MainSceneHooks* hostHooks();
    // Plays a kit video, or says that none is ready.
    static void showAdfuriMovieAd();
    // The text the countdown shows for seconds left: "MM:SS", or "HH:MM:SS"
    // from an hour on.
    [[nodiscard]] static std::string movieCountdownText(int secondsLeft);

    // ---- rewarded-video kit reports ----
    void prepareSuccess(const char* appId) override;
    void startPlaying(const char* appId, const char* adNetworkKey) override;
    void finishedPlaying(const char* appId) override;
    void failedPlaying(const char* appId) override;
    void adClose(const char* appId) override;

    void setLastFeverTime(int secondsSinceEpoch) { lastFeverTime_ = secondsSinceEpoch; }
    [[nodiscard]] int getLastFeverTime() const { return lastFeverTime_; }
    void setMaioReady(bool ready) { maioReady_ = ready; }
    [[nodiscard]] bool isMaioReady() const { return maioReady_; }
    [[nodiscard]] bool isRewardedVideoPrepared() const { return rewardedVideoPrepared_; }
    [[nodiscard]] engine::Button* getMovieButton() const { return movieButton_; }
    [[nodiscard]] engine::Label* getMovieCountdownLabel() const { return movieCountdownLabel_; }

protected:
    MainScene() = default;
    // The managers' steps, without the movie button.
    void updateManagers(float dt);

private:
    static MainScene*& newestLive();
    void makeButtons();

    // ---- the host's reports through the bridge ----
    void hostVideoReady(bool ready) override;
    void hostVideoClosed() override;
    void hostVideoFailed() override;

    int lastFeverTime_ = 0;
    engine::Button* movieButton_ = nullptr;         // a child; owned by the tree
    engine::Label* movieCountdownLabel_ = nullptr;  // a child of the movie button
    bool maioReady_ = false;
    bool rewardedVideoPrepared_ = false;
};
