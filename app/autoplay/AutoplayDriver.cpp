#include "app/autoplay/AutoplayDriver.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <list>
#include <thread>

#include "app/RunClock.h"
#include "app/autoplay/MobReach.h"
#include "bridge/ShareManager.h"
#include "bridge/WebAdLayer.h"
#include "common/GameLanguage.h"
#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/io/SaveStore.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "menus/TopMenuLayer.h"
#include "platform/desktop/DesktopNativeHost.h"
#include "platform/desktop/DesktopRewardedVideoKit.h"
#include "scenario/EndingScene.h"
#include "scenario/NameInputScene.h"
#include "scenario/StoryPlayback.h"
#include "scenario/StoryScene.h"
#include "stage/ItemDlgLayer.h"
#include "stage/ItemManager.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "stage/TutorialScene.h"
#include "toolkit/DialogBase.h"
#include "toolkit/ExTextField.h"
#include "toolkit/TouchMeMark.h"
#include "units/AiStateBase.h"
#include "units/BossBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

// The save's durable changes are looked for once in this many looks.
constexpr long kLooksPerSaveCheck = 4;
// A player's pace: she looks, then taps, a few times a second.
constexpr double kLookSeconds = 0.2;
// Reading on through a story: one tap, then the next line has time to come.
constexpr double kReadSeconds = 0.35;
// How long a new screen or dialog has to open (slide, pop or fade in) before
// its layout is checked.
constexpr double kLayoutSettleSeconds = 1.0;
// A mob she has tapped gets this long to be reached and hunted before she
// picks again (a boss takes several hits; each re-tap sends her again).
constexpr double kTargetPatience = 8;
// How long she leaves only unwanted mobs alone before she hunts one anyway:
// long enough for them to leave by themselves (they live 20 to 30 s) and
// make room for new ones.
constexpr double kPickyPatience = 35;
// How far a mob may walk between her look and her touch (design points).
constexpr float kTouchMargin = 12;
// The middle of the screen, above the dialog box and below the buttons.
constexpr engine::Vec2 kScreenMiddle{375, 1000};
// The video is watched for a fever now and then: once a stage, from the
// first route stage on.
constexpr int kFirstStageWithVideo = 3;
constexpr const char* kFamilyName = "星野";
// Neither the default name nor the fairy's: her lines and the heroine's would read alike in the shots.
constexpr const char* kGivenName = "ひなた";
// The same names in English.
constexpr const char* kEnglishFamilyName = "Hoshino";
constexpr const char* kEnglishGivenName = "Hinata";
constexpr const char* kBadEndFile = "json/Scenario/bad_end.json";
constexpr const char* kEndingPrefix = "json/Scenario/ending";
// A boss she means to fight comes before every mob.
constexpr double kBossFirst = 1e12;
// Dragging the item list: how much of its height one drag moves at most,
// the steps of the finger on the way, and the ticks it rests before it
// lifts, so that the list does not glide on.
constexpr float kDragShare = 0.6f;
constexpr int kDragSteps = 8;
constexpr int kDragRestTicks = 10;
// A cell she cannot bring into view in this many drags more than the list's
// length needs is given up on.
constexpr int kSpareItemScrolls = 4;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Where a finger lands to touch a node: the middle of its box on screen.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 middle{box.getMidX(), box.getMidY()};
    return node->getParent() ? node->getParent()->convertToWorldSpace(middle) : middle;
}

// Visible all the way up: a node under a hidden parent is not on screen.
bool onScreen(const engine::Node* node) {
    for (const engine::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

template <typename T>
T* findFirst(engine::Node* root) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* found = dynamic_cast<T*>(child)) return found;
        if (T* below = findFirst<T>(child)) return below;
    }
    return nullptr;
}

engine::Node* findNamed(engine::Node* root, const std::string& name) {
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == name) return child;
        if (engine::Node* below = findNamed(child, name)) return below;
    }
    return nullptr;
}

// The topmost visible modal dialog (the last one found in drawing order).
exDialog::DialogBase* topDialog(engine::Node* root) {
    exDialog::DialogBase* top = nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* dialog = dynamic_cast<exDialog::DialogBase*>(child)) top = dialog;
        if (exDialog::DialogBase* below = topDialog(child)) top = below;
    }
    return top;
}

AttributeGains scoresNow() {
    const PlayerManager* player = PlayerManager::getInstance();
    return {player->getPlayerAttrPure(), player->getPlayerAttrGyaru(), player->getPlayerAttrSubcul()};
}

AttributeGains gainsOf(const engine::Json& model) {
    return {engine::jsonInt(model, "attr_pure", 0), engine::jsonInt(model, "attr_gyaru", 0),
            engine::jsonInt(model, "attr_subcul", 0)};
}

// A boss takes a tap only while it is shown and standing or walking; a
// mob, while its own state is.
bool huntable(const UnitBase* mob) {
    if (!mob->modelSprite || !onScreen(mob)) return false;
    if (const auto* boss = dynamic_cast<const BossBase*>(mob)) {
        if (!boss->aiSystem) return false;
        const std::string state = boss->aiSystem->getNowStateName();
        return state == "stop" || state == "walk";
    }
    if (!mob->aiState) return false;
    const eUnitAiState state = mob->aiState->nowState;
    return state == AI_STOP || state == AI_WALK;
}

// Whether a box lies wholly inside a list's view, top to bottom (a list
// only scrolls up and down, and a touch outside its view does not reach
// its cells).
bool insideView(const engine::Rect& view, const engine::Rect& box) {
    return box.getMinY() >= view.getMinY() && box.getMaxY() <= view.getMaxY();
}

// What lies over the mobs and takes a touch first: the stage's buttons and
// the advert panel, as boxes on screen.
std::vector<engine::Rect> overStage() {
    std::vector<engine::Rect> boxes;
    MainScene* main = MainScene::getRunningMainScene();
    if (!main) return boxes;
    for (engine::Node* child : main->getChildren()) {
        if (!child->isVisible()) continue;
        if (dynamic_cast<engine::Button*>(child) || dynamic_cast<WebAdLayer*>(child)) {
            boxes.push_back(MobReach::worldBox(child));
        }
    }
    return boxes;
}

std::string stuckShotPath(const AutoplaySettings& settings) {
    const std::string folder = settings.shotsDir.empty() ? settings.dataDir : settings.shotsDir;
    return (std::filesystem::path(folder) / "stuck.png").string();
}

}  // namespace

AutoplayDriver::AutoplayDriver(AutoplaySettings settings, RunClock* clock)
    : settings_(std::move(settings)),
      clock_(clock),
      saved_([this](const std::string& key, const std::string& value) {
          report_.saved(key, value);
          progress();
      }),
      screens_(settings_.shotsDir),
      realStart_(realSeconds()) {
    report_.start(settings_.goal.routeName(), settings_.goal.form(), settings_.seed,
                  nameOf(settings_.player));
    // Drawing every frame is most of a headless frame's time, and only the
    // screenshots need a picture; they draw their own.
    // For the same reason pictures are decoded when first drawn, not as they
    // load, unless asked: a memory measurement must hold what a drawing game holds.
    if (settings_.headless) {
        engine::Director::getInstance()->setDrawsFrames(false);
        engine::TextureCache::getInstance().setDecodesOnUse(!settings_.decodePictures);
    }
}

void AutoplayDriver::tick(double seconds) {
    if (clock_) clock_->tick(seconds);
    if (stopped_) return;
    time_ += seconds;
    report_.setTime(time_);
    hands_.tick();
    // A picture the game saves in the background (the share's) is waited
    // for here, so that the game hears of it on the next frame whatever the
    // machine's speed: a run is then the same each time its seed is.
    engine::RenderTexture::waitForPendingSaves();
    // A player glances at the screen a few times a second, not at every
    // frame; looking (the scene tree, the save) costs more than a frame.
    if (++ticks_ % kTicksPerLook == 0) {
        observe();
        if (stopped_) return;
        // A screen waiting for its layout check is left as it is until then.
        if (!hands_.isBusy() && time_ >= nextActionAt_ && layoutCheckAt_ < 0) act();
        checkStuck();
    }
    keepPace();
}

void AutoplayDriver::keepPace() {
    if (!settings_.speed) return;
    const double due = realStart_ + time_ / *settings_.speed;
    const double now = realSeconds();
    if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
}

// ---- what happened ----

void AutoplayDriver::observe() {
    // The save is read less often than the screen: its changes are reported
    // seconds later in any case.
    if (ticks_ % (kTicksPerLook * kLooksPerSaveCheck) == 0 && saved_.poll(time_)) progress();
    look_ = ScreenWatch::current(screens_.shooting() || settings_.layoutCheck);
    const ScreenWatch::Screen& screen = look_;
    if (screen.scene.empty()) return;
    if (!screen.sameAs(lastScreen_)) {
        lastScreen_ = screen;
        lastOverlay_ = screen.overlay;
        noteScreen(screen);
        checkLayoutSoon();
        if (stopped_) return;
    } else if (screen.overlay != lastOverlay_) {
        lastOverlay_ = screen.overlay;
        if (!screen.overlay.empty()) screens_.shoot(screen.overlay);
        checkLayoutSoon();
    }
    checkLayoutWhenDue();
    if (auto* main = dynamic_cast<MainScene*>(screen.layer); main && !stagePath_.empty()) {
        const float countDown = StageManager::getInstance()->getClearCountDown();
        if (countDown > 0 && !clearing_) noteClear();
        clearing_ = countDown != 0;
        watchBosses();
    }
}

void AutoplayDriver::watchBosses() {
    for (UnitBase* unit : EnemyManager::getInstance()->liveList) {
        const auto* boss = dynamic_cast<const BossBase*>(unit);
        if (!boss) continue;
        const bool known = std::any_of(bosses_.begin(), bosses_.end(), [unit](const WatchedBoss& watched) {
            return watched.unit.get() == unit;
        });
        if (!known) bosses_.push_back({engine::RefPtr<UnitBase>(unit), boss->hp, boss->leftRegen});
    }
    for (auto at = bosses_.begin(); at != bosses_.end();) {
        const auto* boss = static_cast<const BossBase*>(at->unit.get());
        if (!at->fought && (boss->hp < at->hp || boss->leftRegen < at->lives)) {
            at->fought = true;
            report_.bossFought(boss->modelId, stagePath_);
        }
        if (boss->leftRegen < 1) {
            if (at->fought) report_.bossBeaten(boss->modelId, stagePath_);
            at = bosses_.erase(at);
        } else {
            ++at;
        }
    }
}

// A screen or dialog is looked at once it has opened: what slides, pops or
// fades in is where it stays only then.
void AutoplayDriver::checkLayoutSoon() {
    if (settings_.layoutCheck) layoutCheckAt_ = time_ + kLayoutSettleSeconds;
}

void AutoplayDriver::checkLayoutWhenDue() {
    if (layoutCheckAt_ < 0 || time_ < layoutCheckAt_) return;
    layoutCheckAt_ = -1;
    const ScreenWatch::Screen& screen = look_;
    std::string where = screen.scene;
    if (!screen.file.empty()) where += " " + screen.file;
    if (!stagePath_.empty() && (screen.scene == "MainScene" || screen.scene == "TutorialScene"))
        where += " " + stagePath_;
    if (!screen.overlay.empty()) where += " " + screen.overlay;
    layout_.check(where);
}

void AutoplayDriver::noteScreen(const ScreenWatch::Screen& screen) {
    if (seenScreens_.insert(screen.scene + " " + screen.file).second) progress();
    report_.scene(screen.scene, screen.file);
    screens_.shoot(screen.scene);
    nameStep_ = 0;
    target_ = {};
    const bool wasStage = !stagePath_.empty();
    const std::string lastStage = stagePath_;
    stagePath_.clear();
    clearing_ = false;
    if (screen.scene == "StoryScene") {
        if (screen.file == kBadEndFile && wasStage) report_.badEnd(lastStage);
        if (screen.file.rfind(kEndingPrefix, 0) == 0) report_.ending(screen.file);
        if (screen.file == settings_.until) stop(0);
    } else if (screen.scene == "MainScene" || screen.scene == "TutorialScene") {
        // The main scene records its stage as the file to resume from as it starts.
        noteStage(engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(SaveKeys::NOW_JSON), ""));
    } else if (screen.scene == "EndingScene") {
        endingSeen_ = true;
    } else if (screen.scene == "TitleScene" && endingSeen_ && settings_.until == "ending") {
        if (settings_.skipRead && !secondPlaythrough_) {
            secondPlaythrough_ = true;
            endingSeen_ = false;
            skippedBefore_ = StoryPlayback::skippedLines();
            report_.secondPlaythrough();
        } else {
            stop(0);
        }
    }
    wait(kReadSeconds);
}

void AutoplayDriver::noteStage(const std::string& path) {
    stagePath_ = path;
    stageStartedAt_ = time_;
    videoWatchedThisStage_ = false;
    bosses_.clear();
    const engine::Json& stage = StageManager::getInstance()->getStageJson();
    stageModel_ = engine::jsonInt(stage, "model_id", 0);
    if (routeTargets_.empty()) {
        // Content may change its targets; the pace follows the files.
        for (const std::string& file : settings_.goal.routeStages()) {
            routeTargets_.emplace_back(file, engine::jsonInt(readJsonFromFile(file), "dest_power", 0));
        }
    }
    report_.form(
        engine::jsonInt(stage, "player_model", PlayerManager::getInstance()->getPlayerUnitModelId()));
    report_.stage(path);
    if (path == settings_.until) stop(0);
}

void AutoplayDriver::noteClear() {
    progress();
    const PlayerManager* player = PlayerManager::getInstance();
    StageRecord record;
    record.path = stagePath_;
    record.seconds = time_ - stageStartedAt_;
    record.velmira = player->getPlayerVelmira();
    record.scores = scoresNow();
    report_.cleared(record);
}

void AutoplayDriver::checkStuck() {
    // Game time adds up in float steps; a hair short of the bound is at it.
    if (time_ - lastProgress_ < kStuckSeconds - 1e-6) return;
    const ScreenWatch::Screen screen = ScreenWatch::current();
    std::string where = screen.scene.empty() ? "Scene" : screen.scene;
    if (!screen.file.empty()) where += " " + screen.file;
    if (!stagePath_.empty()) where += " " + stagePath_;
    const std::string shot = stuckShotPath(settings_);
    ScreenWatch::shootTo(shot);
    report_.stuck(where, time_ - lastProgress_, shot);
    stop(kStuckExitCode);
}

void AutoplayDriver::stop(int exitCode) {
    stopped_ = true;
    target_ = {};  // let go before the tree it lived in is torn down
    bosses_.clear();
    exitCode_ = exitCode;
    engine::Director::getInstance()->end();
}

int AutoplayDriver::finish() {
    // The last changes are reported once their flush is done; the store
    // finishes every flush asked for before it closes, so waiting is short.
    saved_.poll(time_);  // the changes of the last moments, looked for once more
    engine::SaveStore::getInstance().waitForFlushes(std::chrono::seconds(5));
    saved_.reportDone();
    if (exitCode_ == 0 && layout_.problemCount() > 0) exitCode_ = LayoutReport::kExitProblems;
    // Also when the second playthrough stopped short of its ending.
    if (secondPlaythrough_) report_.skipped(StoryPlayback::skippedLines() - skippedBefore_);
    report_.finish(cpuSeconds(), peakRssMb(), exitCode_, settings_.summaryJson);
    return exitCode_;
}

// ---- what she does ----

void AutoplayDriver::tapNode(engine::Node* node) {
    if (node) hands_.tap(centreOf(node));
}

void AutoplayDriver::act() {
    const ScreenWatch::Screen& screen = look_;
    if (!screen.layer) return wait(kLookSeconds);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (answerOverlays(scene)) return;
    if (screen.scene == "TitleScene") return playTitle();
    if (screen.scene == "NameInputScene") return playNameInput(screen.layer);
    if (screen.scene == "MainScene" || screen.scene == "TutorialScene") return playStage(screen.layer);
    if (screen.scene == "StoryScene") return playStory(screen.layer);
    // The evolution and the ending go on with a tap.
    hands_.tap(kScreenMiddle);
    wait(kReadSeconds);
}

void AutoplayDriver::playStory(engine::Node* layer) {
    // A story goes on with a tap. In a second playthrough she turns skipping
    // on wherever the line was read before, and lets it run.
    auto* story = dynamic_cast<StoryScene*>(layer);
    if (secondPlaythrough_ && story && !StoryPlayback::isSkipOn() && story->isLineRead()) {
        tapNode(story->getChildByName(StoryScene::kSkipButtonName));
        return wait(kReadSeconds);
    }
    if (secondPlaythrough_ && StoryPlayback::isSkipOn()) return wait(kLookSeconds);
    hands_.tap(kScreenMiddle);
    wait(kReadSeconds);
}

bool AutoplayDriver::answerOverlays(engine::Node* scene) {
    // A question or notice lies over everything else (the share's present notice over the share dialog).
    if (exDialog::DialogBase* dialog = topDialog(scene)) {
        engine::Node* layer = scene->getChildren().front();
        // The skip questions (the prologue's on the title, the tutorial's) are
        // declined: this player plays them. Everything else is agreed to.
        const bool skipQuestion = (dynamic_cast<TutorialScene*>(layer) && !findFirst<ItemDlgLayer>(layer)) ||
                                  look_.scene == "TitleScene";
        engine::Node* button =
            skipQuestion && dialog->secondButton ? dialog->secondButton : dialog->firstButton;
        if (!button) button = dialog->secondButton;
        if (itemToConfirm_ && button == dialog->firstButton && findFirst<ItemDlgLayer>(layer)) {
            report_.itemUsed(itemToConfirm_);
            itemToConfirm_ = 0;
        }
        tapNode(button);
        wait(kReadSeconds);
        return true;
    }
    if (engine::Node* share = scene->getChildByTag(ShareManager::kDialogTag); share && share->isVisible()) {
        // Shared once, as the game offers; later offers are closed.
        const bool shareNow = report_.shares() == 0 && !sharePending_;
        engine::Node* button = nullptr;
        for (engine::Node* panel : share->getChildren()) {
            if (engine::Node* found = panel->getChildByTag(shareNow ? ShareManager::kTwitterButtonTag
                                                                    : ShareManager::kCloseButtonTag)) {
                button = found;
            }
        }
        if (button) {
            tapNode(button);
            if (shareNow) {
                sharePending_ = true;
                report_.shared();
            }
        }
        wait(kReadSeconds);
        return true;
    }
    sharePending_ = false;
    if (engine::Node* advert = findNamed(scene, DesktopNativeHost::kInterstitialName)) {
        hands_.tap(centreOf(advert->getChildren().empty() ? advert : advert->getChildren().front()));
        wait(kReadSeconds);
        return true;
    }
    if (scene->getChildByTag(DesktopRewardedVideoKit::kCardTag) ||
        findNamed(scene, DesktopNativeHost::kMaioVideoName)) {
        wait(kLookSeconds);
        return true;
    }
    return false;
}

void AutoplayDriver::playTitle() {
    // Anywhere but near the reset button starts or goes on.
    hands_.tap(kScreenMiddle);
    wait(1);
}

void AutoplayDriver::playNameInput(engine::Node* layer) {
    auto* names = dynamic_cast<NameInputScene*>(layer);
    ExTextField* fields[] = {names->getFamilyNameField(), names->getGivenNameField()};
    const bool english = currentLanguage() == GameLanguage::English;
    const char* typed[] = {english ? kEnglishFamilyName : kFamilyName,
                           english ? kEnglishGivenName : kGivenName};
    // Each field: touch it, clear the default name, type hers. Then OK.
    if (nameStep_ < 2 && fields[nameStep_]) {
        tapNode(fields[nameStep_]);
        for (int i = 0; i < NameInputScene::maxCharacters(); ++i) hands_.press(engine::EditKey::Backspace);
        hands_.type(typed[nameStep_]);
        hands_.press(engine::EditKey::Return);
        ++nameStep_;
        return wait(kLookSeconds);
    }
    nameStep_ = 2;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* ok = dynamic_cast<engine::Button*>(child)) tapNode(ok);
    }
    wait(kReadSeconds);
}

void AutoplayDriver::playStage(engine::Node* layer) {
    auto* main = dynamic_cast<MainScene*>(layer);
    StageManager* stage = StageManager::getInstance();
    if (stage->getClearCountDown() != 0) return wait(kLookSeconds);
    if (closeStrayMenu(main)) return wait(kReadSeconds);
    // The tutorial's talk and marks lead, over its item dialog too.
    const bool tutorial = dynamic_cast<TutorialScene*>(layer) != nullptr;
    if (tutorial && followTutorial(layer)) return;
    if (auto* dialog = dynamic_cast<ItemDlgLayer*>(main->getChildByTag(MainScene::kItemDialogTag));
        dialog && dialog->isVisible()) {
        if (playItemDialog(dialog)) return;
    }
    if (engine::Node* movie = main->getChildByTag(MainScene::kMovieDialogTag)) {
        if (engine::Node* view = findFirst<engine::Button>(movie)) {
            tapNode(view);
            videoWatchedThisStage_ = true;
        }
        return wait(kReadSeconds);
    }
    if (!tutorial) {
        if (!stage->getDropItems().empty()) {
            tapNode(stage->getDropItems().front().get());
            return wait(kLookSeconds);
        }
        const auto& held = ItemManager::getInstance()->getHoldList();
        if (held != heldWhenGivenUp_ &&
            std::any_of(held.begin(), held.end(), [this](int id) { return wantsItem(id); })) {
            if (engine::Node* button = main->getChildByTag(MainScene::kItemButtonTag);
                button && onScreen(button)) {
                tapNode(button);
                return wait(kReadSeconds);
            }
        }
        engine::Button* video = main->getMovieButton();
        // A fever doubles the meter but not the attributes: only a player
        // ahead of her band's pace wants one.
        // The careless player takes it whenever it is offered.
        const bool feverHelps = settings_.player == AutoplayPlayer::Careless ||
                                !settings_.goal.wantsMore(scoresNow(), routeProgress());
        if (!videoWatchedThisStage_ && feverHelps && stageModel_ >= kFirstStageWithVideo && video &&
            onScreen(video) && video->isEnabled() && stage->getFeverTimeLeft() <= 0) {
            videoWatchedThisStage_ = true;
            tapNode(video);
            return wait(kReadSeconds);
        }
    }
    if (!huntMob()) wait(kLookSeconds);
}

bool AutoplayDriver::closeStrayMenu(engine::Node* main) {
    // The album button lies near where mobs walk; a menu opened by a touch
    // gone astray is closed again by its back button, as a player would.
    for (engine::Node* child : main->getChildren()) {
        if (!child->isVisible() || !dynamic_cast<TopMenuLayer*>(child)) continue;
        for (engine::Node* part : child->getChildren()) {
            if (auto* back = dynamic_cast<engine::Button*>(part); back && back->isVisible()) {
                tapNode(back);
                return true;
            }
        }
    }
    return false;
}

bool AutoplayDriver::followTutorial(engine::Node* layer) {
    auto* tutorial = dynamic_cast<TutorialScene*>(layer);
    TalkScript* talk = tutorial->getTalk();
    if (talk && talk->isActive()) {
        hands_.tap(kScreenMiddle);
        wait(kReadSeconds);
        return true;
    }
    // With the talk paused, the mark shows what to touch: a mob, the drop,
    // the item button, the item's cell. Marks on the screen itself only point.
    TouchMeMark* mark = nullptr;
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<TouchMeMark*>(child); found && node != layer) mark = found;
            if (!mark) look(child);
        }
    };
    look(layer);
    if (!mark) return false;
    engine::Node* marked = mark->getParent();
    if (auto* mob = dynamic_cast<UnitBase*>(marked)) {
        if (huntable(mob)) hands_.tap(centreOf(mob->modelSprite));
    } else if (engine::Button* use = findFirst<engine::Button>(marked);
               use && dynamic_cast<engine::Button*>(marked)) {
        // An item's cell: its use button.
        tapNode(use);
        itemToConfirm_ = TutorialScene::kItemId;
    } else {
        tapNode(marked);
    }
    wait(1);
    return true;
}

bool AutoplayDriver::playItemDialog(engine::Node* dialog) {
    auto* items = dynamic_cast<ItemDlgLayer*>(dialog);
    engine::ListView* list =
        items->getTab1Page()
            ? dynamic_cast<engine::ListView*>(items->getTab1Page()->getChildByTag(ItemDlgLayer::kListViewTag))
            : nullptr;
    const std::list<int>& held = ItemManager::getInstance()->getHoldList();
    // Enough drags to go through the whole list once, and a few more.
    const float dragLength = list ? list->getContentSize().height * kDragShare : 0;
    const int mostScrolls =
        kSpareItemScrolls + (dragLength > 0 ? int(list->getInnerContainerSize().height / dragLength) : 0);
    if (list && itemScrolls_ >= mostScrolls) heldWhenGivenUp_ = held;
    if (list && itemScrolls_ < mostScrolls) {
        // One cell per copy held, in the order held; a cell out of view is
        // dragged into it first.
        std::size_t index = 0;
        for (int id : held) {
            if (index >= list->getItems().size()) break;
            engine::Node* cell = list->getItem(index++);
            if (!wantsItem(id)) continue;
            if (engine::Button* use = findFirst<engine::Button>(cell)) {
                if (!reachItemCell(list, use)) return true;
                tapNode(use);
                itemToConfirm_ = id;
                itemScrolls_ = 0;
                wait(kReadSeconds);
                return true;
            }
        }
    }
    itemScrolls_ = 0;
    // Nothing more to use: the close button, the dialog's own button.
    for (engine::Node* child : dialog->getChildren()) {
        if (auto* close = dynamic_cast<engine::Button*>(child)) {
            tapNode(close);
            wait(kReadSeconds);
            return true;
        }
    }
    return false;
}

bool AutoplayDriver::reachItemCell(engine::ListView* list, engine::Node* use) {
    const engine::Rect view = MobReach::worldBox(list);
    const engine::Rect box = MobReach::worldBox(use);
    if (insideView(view, box)) return true;
    // Below the view the finger pushes the list up; above it, down. The
    // finger starts inside the view, near the edge it moves away from.
    const float room = view.size.height * kDragShare;
    const bool below = box.getMinY() < view.getMinY();
    const float distance = std::min(room, below ? view.getMinY() - box.getMinY() + kTouchMargin
                                                : box.getMaxY() - view.getMaxY() + kTouchMargin);
    const float x = view.getMidX();
    const float fromY =
        below ? view.getMinY() + view.size.height * 0.1f : view.getMaxY() - view.size.height * 0.1f;
    const float toY = below ? fromY + distance : fromY - distance;
    hands_.drag({x, fromY}, {x, toY}, kDragSteps, kDragRestTicks);
    ++itemScrolls_;
    wait(kReadSeconds);
    return false;
}

bool AutoplayDriver::wantsItem(int itemId) const {
    if (settings_.player == AutoplayPlayer::Careless) return true;
    const AttributeGains scores = scoresNow();
    const bool more = settings_.goal.wantsMore(scores, routeProgress());
    // Meter points help every goal that is ahead of its pace.
    if (itemId >= 1 && itemId <= 3) return !more;
    static constexpr int kSummons[] = {4, 5, 6};    // pure, gyaru, subcul mobs
    static constexpr int kRaisers[] = {7, 8, 9};    // +50 pure, gyaru, subcul
    const int route = int(settings_.goal.route());  // Pure, Gyaru, Subcul
    return more && (itemId == kSummons[route] || itemId == kRaisers[route]);
}

double AutoplayDriver::routeProgress() const {
    // The meter counts each stage from 0 to its target: the route's pace is
    // the share of all its targets met so far.
    int before = 0;
    int total = 0;
    std::optional<int> done;
    for (const auto& [file, target] : routeTargets_) {
        if (file == stagePath_)
            done = before + std::min(PlayerManager::getInstance()->getPlayerVelmira(), target);
        before += target;
        total += target;
    }
    if (done && total > 0) return double(*done) / total;
    // Before the route the goal has no pace yet; on the final stages it is decided.
    return stageModel_ <= 1 ? 0.0 : 2.0;
}

bool AutoplayDriver::huntMob() {
    if (settings_.player == AutoplayPlayer::Careless) return huntNearest();
    const std::list<UnitBase*>& live = EnemyManager::getInstance()->liveList;
    UnitBase* player = PlayerManager::getInstance()->playerUnit;
    const bool playerBusy =
        player && player->aiState &&
        (player->aiState->nowState == AI_APPROACH || player->aiState->nowState == AI_ATTACK);
    const auto alive = std::find(live.begin(), live.end(), target_.get());
    if (alive != live.end() && time_ - targetSince_ < kTargetPatience) {
        if (playerBusy || !huntable(*alive)) return false;
        // She stopped short of it (it walked, or a boss took the hit): again,
        // once no other mob stands where she would touch.
        const std::optional<engine::Vec2> point =
            MobReach::clearPoint(live, *alive, kTouchMargin, overStage());
        if (!point) return false;
        hands_.tap(*point);
        wait(0.5);
        return true;
    }
    if (playerBusy) return false;
    const std::vector<engine::Rect> over = overStage();
    const AttributeGains scores = scoresNow();
    const double progress = routeProgress();
    UnitBase* best = nullptr;
    engine::Vec2 bestPoint;
    double bestScore = 0;
    for (UnitBase* mob : live) {
        if (!huntable(mob)) continue;
        // A mob half behind another is left until it stands clear: the
        // touch would hunt the one in front.
        const std::optional<engine::Vec2> point = MobReach::clearPoint(live, mob, kTouchMargin, over);
        if (!point) continue;
        const engine::Json& model = EnemyManager::getInstance()->findModel(mob->modelId);
        double score = 0;
        if (dynamic_cast<BossBase*>(mob)) {
            // Fought when beating it suits the goal, before any mob; never as a last resort.
            if (!settings_.goal.wantsBoss(scores, progress, gainsOf(model))) continue;
            score = kBossFirst;
        } else {
            score = settings_.goal.preference(scores, progress, gainsOf(model),
                                              engine::jsonInt(model, "velmira", 0));
        }
        if (!best || score > bestScore) {
            best = mob;
            bestPoint = *point;
            bestScore = score;
        }
    }
    if (!best) return false;
    // Better to wait for a mob worth hunting, but not for ever: the stage
    // only sends new ones while there is room.
    if (!AutoplayGoal::isWanted(bestScore)) {
        if (time_ - lastWantedMobAt_ < kPickyPatience) return false;
    }
    lastWantedMobAt_ = time_;
    target_ = engine::RefPtr<UnitBase>(best);
    targetSince_ = time_;
    hands_.tap(bestPoint);
    wait(0.5);
    return true;
}

bool AutoplayDriver::huntNearest() {
    const std::list<UnitBase*>& live = EnemyManager::getInstance()->liveList;
    UnitBase* player = PlayerManager::getInstance()->playerUnit;
    if (!player || (player->aiState &&
                    (player->aiState->nowState == AI_APPROACH || player->aiState->nowState == AI_ATTACK))) {
        return false;
    }
    const std::vector<engine::Rect> over = overStage();
    const engine::Vec2 heroine = player->getPosition();
    std::optional<engine::Vec2> bestPoint;
    float bestDistance = 0;
    for (UnitBase* mob : live) {
        if (!huntable(mob)) continue;
        const std::optional<engine::Vec2> point = MobReach::clearPoint(live, mob, kTouchMargin, over);
        if (!point) continue;
        const float distance = mob->getPosition().distance(heroine);
        if (!bestPoint || distance < bestDistance) {
            bestPoint = point;
            bestDistance = distance;
        }
    }
    if (!bestPoint) return false;
    hands_.tap(*bestPoint);
    wait(0.5);
    return true;
}
