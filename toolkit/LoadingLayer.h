#pragma once
// LoadingLayer: the busy indicator shown while something works in the
// background (sharing) - a spinning picture over a wave of hopping letters,
// optionally on a darkened backdrop that blocks every touch.
//
// The object itself holds no state: what it shows lives in the running scene
// as the child tagged kLoadingTag, and goes with close() or with the scene.
// Pictures come from "res/Stage/GUI/Loading/" (the sheet "loading.plist" with
// frames "loading-0.png" to "loading-7.png", and "char_0.png" to
// "char_6.png"); a missing picture leaves that piece out.
// Singleton (getInstance / destroyInstance); main thread only.
#include "engine/base/Geometry.h"

class LoadingLayer {
public:
    static constexpr int kLoadingTag = 123450;
    static constexpr const char* kImageFolder = "res/Stage/GUI/Loading/";
    // The backdrop's opacity once it darkens (modal only).
    static constexpr int kModalOpacity = 200;
    // Size of the box that holds the spinner and the letters.
    static constexpr float kBoxWidth = 300;
    static constexpr float kBoxHeight = 400;
    // The spinner's frames and how long each shows.
    static constexpr int kSpinnerFrames = 8;
    static constexpr float kSpinnerFrameSeconds = 0.2f;
    // The letters' wave: each starts kLetterStagger later than the one
    // before, hops kHopHeight up and down in 2 x kHopSeconds and rests.
    static constexpr int kLetters = 7;
    static constexpr float kLetterStagger = 0.16f;
    static constexpr float kHopHeight = 10;
    static constexpr float kHopSeconds = 0.08f;
    static constexpr float kHopRestSeconds = 1.12f;
    // Pass as position to centre the box on the visible screen.
    static constexpr engine::Vec2 kCentred{-1, -1};

    static LoadingLayer* getInstance();
    static void destroyInstance();

    // Replaces any indicator in the running scene with a new one: the box,
    // centred on position (kCentred: the screen) and scaled by scale, shows
    // after delay seconds (at once for 0 or less). When modal, the backdrop
    // swallows every touch from now on and darkens after the same delay.
    // False, showing nothing, when there is no running scene.
    bool show(float delay, engine::Vec2 position, float scale, bool modal);
    // Removes the indicator from the running scene; nothing when there is none.
    void close();

private:
    LoadingLayer() = default;
};
