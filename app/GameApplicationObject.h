#pragma once
// GameApplicationObject: the application object the program runs - the
// launch sequence and the answers to the app going to the background and
// coming back. The save accessors it and every subsystem use are the
// class-level operations of GameApplication (common/GameApplication.h).
//
// The program creates one instance for the whole process and runs it
// (engine::Application::run opens the window first). It lives in the top
// layer because the launch reaches the first scene, the outside services
// and the managers.
#include <functional>
#include <utility>

#include "engine/core/Application.h"

class GameApplicationObject final : public engine::Application {
public:
    // The frame interval the launch sets.
    static constexpr double kFrameInterval = 1.0 / 60.0;

    GameApplicationObject() = default;
    ~GameApplicationObject() override = default;
    GameApplicationObject(const GameApplicationObject&) = delete;
    GameApplicationObject& operator=(const GameApplicationObject&) = delete;

    // The launch sequence: frame interval, design resolution, search paths
    // (the writable folder, "res", "json", "LocalizeString"; in English the
    // English pictures' folder before them, see PictureLanguage), the photo-share
    // plugin, the strings table, the rewarded-video kit, the player and item
    // managers, the stored sound options, then the first scene without a
    // transition. Always true.
    // REQUIRES: FileUtils' writable folder and resource root are set.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop; nothing is saved and audio is not paused.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop; when main play is running, also catches up on
    // the fever and the mobs owed for the time away and shows an interstitial
    // ad, unless the game itself sent the player out (then only that block is
    // cleared).
    void applicationWillEnterForeground() override;
    // Applies the stored options: a "bgm_onoff" or "se_onoff" that is the bool
    // false turns that sound off; any other value, or none, leaves it on.
    static void applyStoredSoundOptions();
    // What F11 and Alt+Return do (the program's window); set before run().
    void setFullscreenToggle(std::function<void()> toggle) { toggleFullscreen_ = std::move(toggle); }

private:
    std::function<void()> toggleFullscreen_;
};
