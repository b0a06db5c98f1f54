#pragma once
// Application: the program's application object. The game derives from it
// and answers the three lifecycle callbacks; the engine calls them.
//
//   applicationDidFinishLaunching  once, after the window and renderer exist
//                                  and before the first frame; false ends
//                                  the program with exit code 1
//   applicationDidEnterBackground  the window was minimised (the phone: the
//                                  app left the screen)
//   applicationWillEnterForeground it came back
//
// run() owns the whole program's run: it opens the window (or the headless
// surface), installs the audio engine and the text input hooks, calls the
// launch callback, then steps the Director's frames at its animation
// interval until the Director is asked to end (window closed, last scene
// popped) or the run options' frame or time limit is reached, and finally
// tears everything down again. Going to the background calls the callback
// and then stops the frame loop (Director::stopAnimation); coming back calls
// the callback and then starts it. Audio pauses while in the background.
//
// In a window (headless runs step and draw every frame at the fixed
// interval): a frame that would show what the window shows already is not
// drawn (FrameSkippingRenderer), nor is any while the window is hidden or
// minimised; when nothing is due for longer than a frame
// (Director::secondsUntilNextChange) the loop sleeps until then or the
// first event or posted task, unless a tick callback drives the run;
// presents wait for vsync where the renderer offers it; and the sound
// device opens only after the first frame is shown (DeferredAudioEngine).
//
// Exactly one application object exists at a time; getInstance() returns it
// (null when none). It is not copyable. Main thread only.
#include "engine/core/RunOptions.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Runs the program through the installed RunLoop; returns its exit code:
    // 0 after a normal end, 1 when no run loop is installed, the window could
    // not be made, the launch callback returned false or the screenshot could
    // not be written (a message on stderr says which).
    int run(const RunOptions& options = {});

    // The lifecycle as the platform reports it; each does nothing when the
    // application is already in that state. The run loop calls these; tests
    // may too.
    void enterBackground();
    void enterForeground();
    [[nodiscard]] bool isInBackground() const { return inBackground_; }

private:
    bool inBackground_ = false;
};

}  // namespace engine
