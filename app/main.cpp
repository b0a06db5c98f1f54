// velmira: the game's program. It finds the content and the save folder, and
// either prints the save or runs the game (see CommandLine.h for the options).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/ContentWatch.h"
#include "app/FirstScene.h"
#include "app/GameApplicationObject.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "app/LayoutReport.h"
#include "app/RunClock.h"
#include "app/SaveDump.h"
#include "app/SaveStoreNotice.h"
#include "app/StartScene.h"
#include "app/WindowPlacementFile.h"
#include "app/autoplay/AutoplayDriver.h"
#include "backend/SdlBackend.h"
#include "backend/SdlRunLoop.h"
#include "backend/SdlWindow.h"
#include "common/GameApplication.h"
#include "common/GameLanguage.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/InstanceLock.h"
#include "engine/io/SaveStore.h"
#include "engine/media/TextRasterizer.h"
#include "platform/NativeHost.h"
#include "platform/desktop/DesktopNativeHost.h"
#ifdef __EMSCRIPTEN__
#include "backend/WebStorage.h"
#include "platform/web/WebNativeHost.h"
#endif

namespace {

[[maybe_unused]] constexpr const char* kAppName = "velmira";  // names the desktop's data folder
constexpr const char* kResourceDirVariable = "VELMIRA_RESOURCE_DIR";
constexpr const char* kInstanceLockName = "instance.lock";
// Names a file to receive a histogram of the save store's call times when the
// program ends (bench/save-timings reads it); unset, nothing is timed.
constexpr const char* kSaveTimingsVariable = "VELMIRA_SAVE_TIMINGS";
constexpr long kAutoplayDefaultSeed = 1;
constexpr const char* kWindowIcon = "res/icon.png";
// What every label draws the characters its own font lacks in (an emoji typed into a name).
constexpr const char* kFallbackFont = "fonts/NotoColorEmoji.ttf";

#ifdef __EMSCRIPTEN__
// Where the page's download puts the content in the page's file system.
constexpr const char* kPageResourceDir = "/resources";
#endif

std::string resourceFolder(const CommandLine& options) {
    if (!options.resourceDir.empty()) return options.resourceDir;
#ifdef __EMSCRIPTEN__
    return kPageResourceDir;
#endif
    if (const char* fromEnvironment = std::getenv(kResourceDirVariable);
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return contentFolderFor(runningExecutable(), VELMIRA_RESOURCE_DIR);
}

// The language the run starts in. A driven run (autoplay, an input script)
// is in Japanese unless --lang says otherwise, so that what it measures and
// shows stays comparable from one machine to the next.
GameLanguage startLanguage(const CommandLine& options) {
    const bool driven = options.autoplay || !options.inputFile.empty();
    if (driven) return parseLanguageCode(options.language).value_or(GameLanguage::Japanese);
    const GameApplication::JsonMap stored = GameApplication::getOptionSettingJson();
    const auto member = stored.find(kLanguageOptionMember);
    const std::string storedCode = member == stored.end() ? "" : member->second.string_value();
    return chooseStartLanguage(options.language, storedCode);
}

// What the run's frames use. It lives on the heap: in a page the browser
// calls the frames after main has given its stack back.
struct RunKeep {
    std::optional<InputScript> script;
    std::unique_ptr<ContentWatch> watch;
    std::unique_ptr<engine::InstanceLock> instanceLock;
    std::unique_ptr<RunClock> clock;
    std::unique_ptr<InputScriptPlayer> player;
    LayoutReport scriptLayout;
    std::unique_ptr<AutoplayDriver> autoplay;
    std::unique_ptr<GameApplicationObject> application;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "velmira: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("velmira %s\n", VELMIRA_VERSION);
        return 0;
    }

    engine::installSdlBackend();
    auto& files = engine::FileUtils::getInstance();
    const std::string resources = resourceFolder(*options);
    if (!files.isDirectoryExist(resources)) {
        std::fprintf(stderr, "velmira: no content folder at %s (use --resources DIR)\n", resources.c_str());
        return 1;
    }
    files.setResourceRoot(resources);
    engine::text_rasterizer::setFallbackFonts({files.fullPathForFilename(kFallbackFont)});

    // What drives the run is checked before anything starts: a mistyped
    // script or stage path ends the program before the save is touched.
    auto kept = std::make_unique<RunKeep>();
    std::optional<InputScript>& script = kept->script;
    if (!options->inputFile.empty()) {
        script = InputScript::readFile(options->inputFile, &error);
        if (!script) {
            std::fprintf(stderr, "velmira: --input %s\n", error.c_str());
            return 2;
        }
    }
    // A watched file may be broken, missing or half written at any moment:
    // only a path that can never name one is refused; the rest is shown.
    std::unique_ptr<ContentWatch>& watch = kept->watch;
    if (!options->startPath.empty()) {
        const std::string problem = options->watch ? startPlaceProblem(resources, options->startPath)
                                                   : startPathProblem(resources, options->startPath);
        if (!problem.empty()) {
            std::fprintf(stderr, "velmira: --start %s: %s\n", options->startPath.c_str(), problem.c_str());
            return 2;
        }
        if (options->watch) {
            watch = std::make_unique<ContentWatch>(resources, options->startPath);
            UpwardCalls<FirstSceneMaker>::install({[&watch] { return watch->createScene(); }});
        } else {
            UpwardCalls<FirstSceneMaker>::install(FirstSceneMaker::opening(options->startPath));
        }
    }
    if (options->autoplay && options->until != "ending") {
        if (const std::string problem = startPathProblem(resources, options->until); !problem.empty()) {
            std::fprintf(stderr, "velmira: --until %s: %s\n", options->until.c_str(), problem.c_str());
            return 2;
        }
    }
#ifdef __EMSCRIPTEN__
    // The page's save folder, on the browser's IndexedDB.
    const std::string defaultDataDir = engine::web_storage::kSaveFolder;
#else
    const std::string defaultDataDir = engine::FileUtils::defaultWritablePath(kAppName);
#endif
    const std::string dataDir = options->dataDir.empty() ? defaultDataDir : options->dataDir;
    if (dataDir.empty() || !files.setWritablePath(dataDir)) {
        std::fprintf(stderr, "velmira: cannot use %s as the data folder (use --data-dir DIR)\n",
                     dataDir.empty() ? "(none found)" : dataDir.c_str());
        return 1;
    }
    // Taken before the store is opened, so that a second game on the same
    // folder writes nothing: two would fight over every write of the save.
    std::unique_ptr<engine::InstanceLock>& instanceLock = kept->instanceLock;
    const std::string lockPath = files.getWritablePath() + kInstanceLockName;
    if (engine::InstanceLock::acquire(lockPath, &instanceLock) ==
        engine::InstanceLock::Result::HeldElsewhere) {
        std::fprintf(stderr, "velmira: another velmira is already running with the data folder %s\n",
                     files.getWritablePath().c_str());
        return 1;
    }
    engine::SaveStoreOptions storeOptions;
    if (const char* timings = std::getenv(kSaveTimingsVariable); timings && *timings) {
        storeOptions.callTimingsFile = timings;
    }
#ifdef __EMSCRIPTEN__
    // What a flush made durable in the page's folder goes on to IndexedDB.
    storeOptions.onFlushed = &engine::web_storage::requestSync;
#endif
    engine::SaveStore::open(files.getWritablePath(), storeOptions);
    std::fputs(saveStoreNotice(engine::SaveStore::getInstance()).c_str(), stderr);

    if (options->printSave) {
        std::fputs(dumpSaveStore(engine::SaveStore::getInstance()).c_str(), stdout);
        engine::SaveStore::destroyInstance();
        return 0;
    }

    setCurrentLanguage(startLanguage(*options));

    engine::RunOptions run = options->runOptions();
    run.windowIcon = kWindowIcon;
    // A window opens as the last one closed: its size, and fullscreen or not.
    if (!options->headless) {
        const std::string placementFile = files.getWritablePath() + WindowPlacementFile::kFileName;
        const engine::WindowPlacement placement =
            WindowPlacementFile::read(placementFile, {run.windowWidth, run.windowHeight, false});
        run.windowWidth = placement.width;
        run.windowHeight = placement.height;
        run.fullscreen = placement.fullscreen;
        run.onWindowClosing = [placementFile](const engine::WindowPlacement& closing) {
            WindowPlacementFile::write(placementFile, closing);
        };
    }
    // An autoplay always has a seed, so that its summary says how to play it again.
    const long seed = options->seed.value_or(kAutoplayDefaultSeed);
    if (options->seed || options->autoplay) engine::Random::seed(seed);
    // A driven run owns the clock, so that "away" can move it and a headless
    // script sees the same times on every machine.
    std::unique_ptr<RunClock>& clock = kept->clock;
    if (options->clock || script || options->autoplay) {
        clock = std::make_unique<RunClock>(options->clock.value_or(engine::Clock::now()), options->headless);
    }
    std::unique_ptr<InputScriptPlayer>& player = kept->player;
    LayoutReport& scriptLayout = kept->scriptLayout;
    std::unique_ptr<AutoplayDriver>& autoplay = kept->autoplay;
    if (options->autoplay) {
        AutoplaySettings settings{.goal = *options->autoplayGoal,
                                  .player = options->player.value_or(AutoplayPlayer::Route),
                                  .seed = seed,
                                  .speed = options->speed,
                                  .until = options->until,
                                  .shotsDir = options->shotsDir,
                                  .summaryJson = options->summaryJson,
                                  .decodePictures = options->decodePictures,
                                  .skipRead = options->skipRead,
                                  .dataDir = files.getWritablePath(),
                                  .headless = options->headless,
                                  .layoutCheck = options->layoutCheck};
        autoplay = std::make_unique<AutoplayDriver>(std::move(settings), clock.get());
        run.onTick = [&autoplay](double seconds) { autoplay->tick(seconds); };
    } else if (script) {
        player = std::make_unique<InputScriptPlayer>(std::move(*script), clock.get());
        if (options->layoutCheck) player->setLayoutReport(&scriptLayout);
        run.onTick = [&player](double seconds) { player->tick(seconds); };
    } else if (clock) {
        run.onTick = [&clock](double seconds) { clock->tick(seconds); };
    }
    // The file is looked at by the wall's time, not the game's: a headless
    // run's frames can go by far faster than an author saves.
    if (watch) {
        run.onTick = [tick = std::move(run.onTick), &watch,
                      last = std::chrono::steady_clock::now()](double seconds) mutable {
            if (tick) tick(seconds);
            const auto now = std::chrono::steady_clock::now();
            watch->tick(std::chrono::duration<double>(now - last).count());
            last = now;
        };
    }
    // Only a run in a window may start the browser.
#ifdef __EMSCRIPTEN__
    NativeHost::install(
        std::make_unique<WebNativeHost>(DesktopNativeHost::adStandInsAsked(options->adStandIns)));
#else
    NativeHost::install(std::make_unique<DesktopNativeHost>(
        options->headless ? DesktopNativeHost::Mode::Headless : DesktopNativeHost::Mode::Window,
        DesktopNativeHost::adStandInsAsked(options->adStandIns)));
#endif

    // What follows the run's last frame. A page's run never returns here, so
    // there the run loop calls it, and what the frames used is freed after.
    RunKeep* const keep = kept.get();
    auto afterRun = [keep](int exitCode) {
        if (keep->autoplay && exitCode == 0) exitCode = keep->autoplay->finish();
        if (exitCode == 0 && keep->scriptLayout.problemCount() > 0) exitCode = LayoutReport::kExitProblems;
        keep->application.reset();
        NativeHost::destroyInstance();
        engine::SaveStore::destroyInstance();
        return exitCode;
    };
#ifdef __EMSCRIPTEN__
    kept.release();
    run.onRunEnded = [keep, afterRun](int exitCode) {
        const int result = afterRun(exitCode);
        delete keep;
        return result;
    };
#endif
    keep->application = std::make_unique<GameApplicationObject>();
    keep->application->setFullscreenToggle([] {
        if (engine::SdlWindow* window = engine::runningWindow()) window->toggleFullscreen();
    });
    return afterRun(keep->application->run(run));
}
