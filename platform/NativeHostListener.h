#pragma once
// NativeHostListener: what the host activity reports back to the game - the
// rewarded video of its own ad network becoming ready or not, that video's
// close and its failure, and the end of a post it was asked to make. The
// native bridge is the one listener. Calls arrive on the main thread, never
// from inside the host call that caused them.
#include <string>

class NativeHostListener {
public:
    virtual ~NativeHostListener() = default;

    virtual void onMaioMovieAdReady(bool ready) = 0;
    virtual void onMovieAdClosed() = 0;
    // The flag says nothing the game uses.
    virtual void onMaioMovieAdFailed(bool flag) = 0;
    virtual void onShareEnd(const std::string& kind, bool success) = 0;
};
