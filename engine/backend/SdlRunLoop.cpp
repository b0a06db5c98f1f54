#include "backend/SdlRunLoop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/SdlAudioEngine.h"
#include "backend/SdlEventPump.h"
#include "backend/SdlRenderer.h"
#include "backend/SdlWindow.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/input/TextInput.h"
#include "engine/io/FileUtils.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/DeferredAudioEngine.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/SilentAudioEngine.h"
#include "engine/scene/FrameSkippingRenderer.h"
#include "engine/scene/Screenshot.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

SdlWindow* currentWindow = nullptr;
SdlEventPump* currentPump = nullptr;

// A frame that took longer than this (a stall, a debugger) counts as this
// long, so actions do not leap.
constexpr double kLongestFrame = 0.25;
// How long the background waits for an event before looking again.
constexpr int kBackgroundWaitMilliseconds = 100;
// The longest an idle window sleeps without an event: it looks again at
// least this often even when nothing at all is due.
constexpr double kLongestIdle = 1.0;

// Everything run() set up, torn down in reverse on every way out.
struct Session {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<FrameSkippingRenderer> frames;
    std::unique_ptr<SdlEventPump> pump;

    ~Session() {
        MainThreadQueue::getInstance().setWakeHook({});
        currentPump = nullptr;
        currentWindow = nullptr;
        // Scenes end while audio, input and the renderer still exist; the
        // Director goes with them, so it never holds the window's renderer.
        Director::destroyInstance();
        AutoreleasePool::getInstance().clear();
        AudioEngine::destroyInstance();
        TextInput::destroyInstance();
        pump.reset();
        frames.reset();
        window.reset();
    }
};

// One stepped frame: how long its update, drawing and presenting took, and
// the time since the previous frame began (what a player sees as the pace).
struct FrameTime {
    double workMs = 0;
    double intervalMs = 0;
};

bool writeFrameTimes(const std::string& path, const std::vector<FrameTime>& frames,
                     const SdlRenderer& renderer) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fprintf(file, "# renderer %s, drawing %s\n# work_ms interval_ms\n", renderer.deviceName().c_str(),
                 renderer.isSoftware() && renderer.isRasterizerEnabled() ? "engine" : "sdl");
    for (const FrameTime& frame : frames) std::fprintf(file, "%.3f %.3f\n", frame.workMs, frame.intervalMs);
    return std::fclose(file) == 0;
}

// What a shown window takes from the options once it is open: its icon, and
// fullscreen when the last run ended so.
void dressWindow(SdlWindow& window, const RunOptions& options) {
    if (window.isHeadless()) return;
    if (!options.windowIcon.empty()) {
        window.setIcon(image_codec::decode(FileUtils::getInstance().getDataFromFile(options.windowIcon)));
    }
    if (options.fullscreen) window.setFullscreen(true);
}

void reportPlacement(const SdlWindow& window, const RunOptions& options) {
    if (!window.isHeadless() && options.onWindowClosing) options.onWindowClosing(window.placement());
}

// Presents wait for the display's refresh where the renderer can; a
// software renderer has no refresh to wait for and keeps the loop's pace.
void askForVsync(SdlWindow& window) {
    if (!window.isAccelerated()) return;
    if (auto* renderer = static_cast<SDL_Renderer*>(window.getSdlRenderer().sdlRenderer())) {
        SDL_RenderSetVSync(renderer, 1);
    }
}

// Sleeps until `until` or the first event, whichever comes first.
void waitForEventUntil(SdlEventPump& pump, SteadyClock::time_point until) {
    for (;;) {
        const double left = std::chrono::duration<double>(until - SteadyClock::now()).count();
        const int milliseconds = int(std::ceil(left * 1000));
        if (milliseconds <= 0 || pump.waitEvents(milliseconds)) return;
    }
}

}  // namespace

SdlWindow* runningWindow() {
    return currentWindow;
}

SdlEventPump* runningEventPump() {
    return currentPump;
}

namespace {

// Everything a run keeps between its frames. A page's frames are called by
// the browser after main has gone, so there it lives on the heap, never on
// a stack that is gone.
struct RunState {
    RunState(Application& app, const RunOptions& runOptions) : application(app), options(runOptions) {}

    Session session;
    Application& application;
    const RunOptions options;
    Director* director = nullptr;
    bool headless = true;
    DeferredAudioEngine* deferredAudio = nullptr;
    long framesRun = 0;
    std::vector<FrameTime> frameTimes;
    SteadyClock::time_point previousFrameStart{};
    double secondsRun = 0;
    // How long the window last slept on purpose: a frame after a long idle
    // sleep must step by all of it, or the pause it slept through runs late.
    double sleptOnPurpose = 0;
    SteadyClock::time_point last = SteadyClock::now();
};

// The window, audio and input, and the application's launch. Returns an
// exit code when the run cannot start, nothing otherwise.
std::optional<int> startRun(RunState& run) {
    const RunOptions& options = run.options;
    Session& session = run.session;
    WindowOptions windowOptions;
    windowOptions.title = options.windowTitle;
    windowOptions.headless = options.headless;
    windowOptions.widthInPoints = options.windowWidth;
    windowOptions.heightInPoints = options.windowHeight;
    windowOptions.sdlDrawing = options.sdlDrawing;
    session.window = SdlWindow::create(windowOptions);
    if (!session.window) {
        std::fprintf(stderr, "no window: %s\n", SdlWindow::lastError().c_str());
        return 1;
    }
    run.headless = session.window->isHeadless();
    dressWindow(*session.window, options);
    run.director = Director::getInstance();
    session.window->syncFrameSize();
    if (run.headless) {
        // Headless runs draw every frame they step: screenshots and the
        // frames a test reads back are never left out.
        run.director->setRenderer(&session.window->getRenderer());
    } else {
        askForVsync(*session.window);
        session.frames = std::make_unique<FrameSkippingRenderer>(session.window->getRenderer());
        run.director->setRenderer(session.frames.get());
        MainThreadQueue::getInstance().setWakeHook(&SdlEventPump::wake);
    }
    // Headless runs (CI, screenshots) never touch a sound device. A window
    // opens it only once its first frame shows: the opening is slow, and the
    // music asked for meanwhile starts as soon as it is open.
    if (run.headless) {
        AudioEngine::setInstance(std::make_unique<SilentAudioEngine>());
    } else {
        auto deferred = std::make_unique<DeferredAudioEngine>();
        run.deferredAudio = deferred.get();
        AudioEngine::setInstance(std::move(deferred));
    }
    session.pump = std::make_unique<SdlEventPump>(*session.window, &run.application);
    currentWindow = session.window.get();
    currentPump = session.pump.get();

    if (!run.application.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the application did not launch\n");
        return 1;
    }
    run.last = SteadyClock::now();
    return std::nullopt;
}

// One turn of the loop: the events, then a frame unless the app is away.
// `paced`: the loop sleeps out the rest of the frame itself; a page's frames
// are paced by the browser. Returns false once the run is over.
bool stepRun(RunState& run, bool paced) {
    const RunOptions& options = run.options;
    Session& session = run.session;
    Director* director = run.director;
    auto limitReached = [&] {
        return (options.frames > 0 && run.framesRun >= options.frames) ||
               (options.seconds > 0 && run.secondsRun >= options.seconds - 1e-9);
    };
    if (director->isQuitRequested() || limitReached()) return false;
    session.pump->pumpEvents();
    if (director->isQuitRequested()) return false;
    double interval = std::max(director->getAnimationInterval(), 1e-4);
    if (!director->isAnimating()) {
        // In the background no frame is stepped, but the run's time goes
        // on: its limit still ends it, and the ticks of a scripted run
        // can bring it back. Headless, a turn stands for one frame time.
        double away = interval;
        if (!run.headless) {
            if (paced) session.pump->waitEvents(kBackgroundWaitMilliseconds);
            SteadyClock::time_point now = SteadyClock::now();
            away = std::clamp(std::chrono::duration<double>(now - run.last).count(), 0.0, kLongestFrame);
            run.last = now;
        }
        run.secondsRun += away;
        if (options.onTick) options.onTick(away);
        return true;
    }
    double dt = interval;
    SteadyClock::time_point now = SteadyClock::now();
    if (!run.headless) {
        dt = std::clamp(std::chrono::duration<double>(now - run.last).count(), 0.0,
                        kLongestFrame + run.sleptOnPurpose);
    }
    run.last = now;
    if (options.onTick) options.onTick(dt);
    // The tick may have sent the app away or asked to quit.
    if (director->isQuitRequested()) return false;
    if (director->isAnimating()) {
        if (session.frames) {
            session.frames->setHidden(session.pump->isWindowHidden());
            if (session.pump->takeRedrawRequest()) session.frames->invalidate();
        }
        const SteadyClock::time_point frameStart = SteadyClock::now();
        director->mainLoop(float(dt));
        if (!options.frameTimesFile.empty()) {
            using Ms = std::chrono::duration<double, std::milli>;
            const double sinceLast = run.framesRun == 0 ? 0 : Ms(frameStart - run.previousFrameStart).count();
            run.frameTimes.push_back({Ms(SteadyClock::now() - frameStart).count(), sinceLast});
            run.previousFrameStart = frameStart;
        }
        if (++run.framesRun == 1) {
            if (options.onFirstFrame) options.onFirstFrame();
            if (run.deferredAudio && &AudioEngine::getInstance() == run.deferredAudio) {
                run.deferredAudio->open(SdlAudioEngine::create());
            }
        }
    }
    run.secondsRun += dt;
    if (!run.headless && paced) {
        std::this_thread::sleep_until(
            now + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(interval)));
        // Nothing due for a while: sleep through it, waking for any
        // event or posted work. A driven run (a script, autoplay, a
        // watched file) keeps the frame pace its ticks expect.
        run.sleptOnPurpose = 0;
        double idle = options.onTick ? 0 : std::min(director->secondsUntilNextChange(), kLongestIdle);
        if (options.seconds > 0) idle = std::min(idle, options.seconds - run.secondsRun);
        if (idle > interval) {
            const SteadyClock::time_point frameEnd = SteadyClock::now();
            waitForEventUntil(*session.pump, frameEnd + std::chrono::duration_cast<SteadyClock::duration>(
                                                            std::chrono::duration<double>(idle)));
            run.sleptOnPurpose = idle;
        }
    }
    return true;
}

// What the run leaves behind once its frames are over. Returns the exit code.
int finishRun(RunState& run) {
    const RunOptions& options = run.options;
    Session& session = run.session;
    if (!options.frameTimesFile.empty() &&
        !writeFrameTimes(options.frameTimesFile, run.frameTimes, session.window->getSdlRenderer())) {
        std::fprintf(stderr, "could not write the frame times %s\n", options.frameTimesFile.c_str());
        return 1;
    }
    reportPlacement(*session.window, options);
    if (!options.screenshotFile.empty() && !saveScreenshotInCurrentFolder(options.screenshotFile)) {
        std::fprintf(stderr, "could not write the screenshot %s\n", options.screenshotFile.c_str());
        return 1;
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
// A page's frame, called by the browser once a display refresh. When the run
// is over the page stops calling and the program ends with its exit code.
void browserFrame(void* state) {
    auto* run = static_cast<RunState*>(state);
    if (stepRun(*run, false)) return;
    emscripten_cancel_main_loop();
    int exitCode = finishRun(*run);
    const std::function<int(int)> onRunEnded = run->options.onRunEnded;
    delete run;
    if (onRunEnded) exitCode = onRunEnded(exitCode);
    emscripten_force_exit(exitCode);
}
#endif

}  // namespace

int SdlRunLoop::run(Application& application, const RunOptions& options) {
#ifdef __EMSCRIPTEN__
    // The browser calls the frames; this never returns (the program's caller
    // keeps what the frames use on the heap too).
    auto* run = new RunState(application, options);
    if (std::optional<int> failed = startRun(*run)) {
        delete run;
        return *failed;
    }
    emscripten_set_main_loop_arg(&browserFrame, run, 0, 1);
    return 0;  // not reached
#else
    RunState run(application, options);
    if (std::optional<int> failed = startRun(run)) return *failed;
    while (stepRun(run, true)) {
    }
    return finishRun(run);
#endif
}

}  // namespace engine
