/*
 * Watches the save store from a scheduled callback and shows a card when progress cannot be kept.
 * In each tick() step() has the store retry held writes, then ages the card that is up or decides
 * whether a new one is due, and follow() picks the pace of the next looks. For a new card
 * linesFor() chooses the words, makeCard() builds the nodes, and place() hangs them in the running
 * scene and moves them. The state lives in the one object behind `instance`, which install() makes
 * and destroyInstance() deletes after stopping the callbacks.
 */
#include "app/SaveTroubleBanner.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "app/SaveStoreNotice.h"
#include "common/LocalizedString.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFont = "fonts/arial.ttf";
// Above the game's layers and the host's footer, below its full-screen cards.
constexpr int kZOrder = 2000000;
constexpr float kMargin = 24;
constexpr float kHeight = 124;
constexpr float kRadius = 18;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSavedAgainSeconds = 3.0f;
// Names the slow timer, so that unschedule() can find it again.
constexpr const char* kLookKey = "save-trouble-look";

const engine::Color4F kCardColor{0.11f, 0.12f, 0.15f, 1.0f};
const engine::Color4F kWarningColor{0.98f, 0.69f, 0.16f, 1.0f};
const engine::Color4F kGoodColor{0.35f, 0.78f, 0.45f, 1.0f};
const engine::Color4B kHeadlineColor{255, 255, 255, 255};
const engine::Color4B kReasonColor{198, 204, 214, 255};
const engine::Color4B kMarkColor{28, 30, 38, 255};

// Null before install() and after destroyInstance(). The scheduled callbacks use it without a
// test, so none may outlive it.
SaveTroubleBanner* instance = nullptr;

// Only a folder that is there and refuses writes; a missing one says nothing.
bool folderIsWritable(const std::string& savePath) {
    if (::access(fs::path(savePath).parent_path().c_str(), W_OK) == 0) return true;
    // A missing folder gives ENOENT and so true, which lets linesFor() go on to a reason about the
    // file instead of the folder.
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

std::string text(const char* key) {
    return localizedString(key, "");
}

std::string textWith(const char* key, const std::vector<std::string>& args) {
    return fillLocalizedFormat(localizedString(key, ""), args);
}

// A file name as the player sees it in the folder; the folder as "the data folder".
std::string shownName(const std::string& path, const std::string& savePath) {
    // Compared as text: for a save at /data/a.db the path /data matches, /data/ does not.
    if (path == fs::path(savePath).parent_path().string()) return text("SAVE_TROUBLE_DATA_FOLDER");
    return fs::path(path).filename().string();
}

// What stands at the save's path, in the player's language.
std::string shownKind(const std::string& savePath) {
    const SavePathKind kind = savePathKind(savePath);
    const char* key = "SAVE_KIND_OTHER";
    switch (kind.type) {
        case fs::file_type::directory:
            key = "SAVE_KIND_FOLDER";
            break;
        case fs::file_type::fifo:
            key = "SAVE_KIND_PIPE";
            break;
        case fs::file_type::character:
        case fs::file_type::block:
            key = "SAVE_KIND_DEVICE";
            break;
        case fs::file_type::socket:
            key = "SAVE_KIND_SOCKET";
            break;
        default:
            break;
    }
    if (!kind.link) return text(key);
    return textWith("SAVE_KIND_LINK", {kind.linkTarget, text(key)});
}

// Opaque pieces only, so that where they overlap nothing shows through twice.
void drawRoundedRect(engine::DrawNode* draw, float width, float height, float radius,
                     const engine::Color4F& color) {
    // Two crossing bars leave only the corners open, and a dot fills each. With height 124 and
    // radius 18 the second bar runs from y 18 to 106. The radius must not exceed half of either
    // side.
    draw->drawSolidRect({radius, 0}, {width - radius, height}, color);
    draw->drawSolidRect({0, radius}, {width, height - radius}, color);
    for (const engine::Vec2 corner :
         {engine::Vec2{radius, radius}, engine::Vec2{width - radius, radius},
          engine::Vec2{radius, height - radius}, engine::Vec2{width - radius, height - radius}}) {
        draw->drawDot(corner, radius, color);
    }
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                        const engine::Color4B& color, engine::Vec2 at, engine::Vec2 anchor,
                        const std::string& name) {
    engine::Label* label = engine::Label::createWithSystemFont(text, kFont, size);
    // Without a label the card is still shown, only lacking that line.
    if (!label) return nullptr;
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setName(name);
    parent->addChild(label);
    return label;
}

engine::Node* makeCard(const SaveTroubleBanner::Lines& lines, bool good) {
    // The margin is kept on both sides: 750 across gives a card 702 wide.
    const float width = engine::Director::getInstance()->getVisibleSize().width - 2 * kMargin;
    engine::Node* card = engine::Node::create();
    card->setName(SaveTroubleBanner::kName);
    card->setContentSize({width, kHeight});
    engine::DrawNode* draw = engine::DrawNode::create();
    drawRoundedRect(draw, width, kHeight, kRadius, kCardColor);
    const engine::Vec2 mark{kRadius + 40, kHeight / 2};
    draw->drawDot(mark, 30, good ? kGoodColor : kWarningColor);
    if (good) {
        // A tick, drawn: the font need not have one.
        draw->drawSegment(mark + engine::Vec2{-13, 0}, mark + engine::Vec2{-3, -11}, 4, kCardColor);
        draw->drawSegment(mark + engine::Vec2{-3, -11}, mark + engine::Vec2{14, 11}, 4, kCardColor);
    }
    card->addChild(draw);
    if (!good) addLabel(card, "!", 42, kMarkColor, mark, {0.5f, 0.5f}, "mark");
    // The mark's centre is at x 58 and its dot reaches 88, so the text starts at 110, 22 clear of
    // it.
    const float textLeft = mark.x + 52;
    // Hung by its top left corner at y 98, while the reason stands on its bottom left corner at y
    // 28, so the outer edges stay put whatever height the text takes.
    addLabel(card, lines.headline, 30, kHeadlineColor, {textLeft, kHeight - 26}, {0, 1},
             SaveTroubleBanner::kHeadlineName);
    addLabel(card, lines.reason, 23, kReasonColor, {textLeft, 28}, {0, 0}, SaveTroubleBanner::kReasonName);
    return card;
}

}  // namespace

void SaveTroubleBanner::install() {
    if (!instance) {
        instance = new SaveTroubleBanner();
        engine::SingletonRegistry::add(&SaveTroubleBanner::destroyInstance);
    }
    // Scheduling again replaces the look; a Director made since gets it too.
    // The first frames look every frame, so a save that cannot be used is
    // told as the first scene shows; then the looks slow down.
    instance->everyFrame_ = false;
    // follow() does nothing when the pace is unchanged, so the flag is cleared first; otherwise a
    // repeated install() could leave a new Director's scheduler without a callback.
    instance->follow(true);
}

// Each branch drops the other's callback before adding its own, so that step() does not run twice
// in a frame and count dt double.
void SaveTroubleBanner::follow(bool everyFrame) {
    if (everyFrame == everyFrame_) return;
    everyFrame_ = everyFrame;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (everyFrame) {
        scheduler->unschedule(kLookKey, this);
        scheduler->scheduleUpdate([](float dt) { instance->tick(dt); }, this, 0, false);
    } else {
        scheduler->unscheduleUpdate(this);
        scheduler->schedule([](float dt) { instance->tick(dt); }, this, SaveTroubleBanner::kLookSeconds,
                            false, kLookKey);
    }
}

void SaveTroubleBanner::destroyInstance() {
    if (!instance) return;
    // With no Director there is no scheduler left to clear.
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unscheduleUpdate(instance);
        director->getScheduler()->unschedule(kLookKey, instance);
    }
    // The scene holds the card as its child, so letting go of card_ alone would leave it on
    // screen.
    if (instance->card_ && instance->card_->getParent()) instance->card_->removeFromParent();
    delete instance;
    instance = nullptr;
}

// With slides of 0.3 s in a stay of 8 s, this holds from 0.3 s to 7.7 s.
bool SaveTroubleBanner::isFullyShown() {
    return instance && instance->card_ && instance->card_->getParent() &&
           instance->shownFor_ >= kSlideSeconds && instance->shownFor_ <= kShownSeconds - kSlideSeconds;
}

// The state comes first: `trouble` is looked at only once the switch on the state has been left by
// a break, as for Persistent. step() relies on this when it passes an empty trouble for a save
// that is not open for writing.
SaveTroubleBanner::Lines SaveTroubleBanner::linesFor(engine::SaveStoreState state,
                                                     const engine::SaveStoreTrouble& trouble,
                                                     const std::string& savePath) {
    using engine::SaveStoreState;
    using Kind = engine::SaveStoreTrouble::Kind;
    const std::string thisSession = text("SAVE_TROUBLE_THIS_SESSION");
    switch (state) {
        case SaveStoreState::NoFolder:
            return {};
        case SaveStoreState::ReadOnlyFile:
            // The folder is asked about before the file is blamed, as it is for Unavailable below.
            if (!folderIsWritable(savePath)) return {thisSession, text("SAVE_TROUBLE_FOLDER_READ_ONLY")};
            return {thisSession, text("SAVE_TROUBLE_FILE_READ_ONLY")};
        case SaveStoreState::NotAFile:
            return {thisSession, textWith("SAVE_TROUBLE_NOT_A_FILE", {shownKind(savePath)})};
        case SaveStoreState::Unavailable:
            if (!folderIsWritable(savePath)) return {thisSession, text("SAVE_TROUBLE_FOLDER_READ_ONLY")};
            return {thisSession, text("SAVE_TROUBLE_CANNOT_OPEN")};
        case SaveStoreState::Persistent:
            break;
    }
    const std::string rightNow = text("SAVE_TROUBLE_RIGHT_NOW");
    switch (trouble.kind) {
        case Kind::None:
            return {};
        case Kind::DiskFull:
            return {rightNow, text("SAVE_TROUBLE_DISK_FULL")};
        case Kind::NotPermitted:
            if (trouble.otherOwner)
                return {rightNow, textWith("SAVE_TROUBLE_OTHER_OWNER", {shownName(trouble.file, savePath)})};
            return {rightNow, textWith("SAVE_TROUBLE_NOT_PERMITTED", {shownName(trouble.file, savePath)})};
        case Kind::Busy:
            return {rightNow, text("SAVE_TROUBLE_BUSY")};
        case Kind::DiskError:
            return {rightNow, text("SAVE_TROUBLE_DISK_ERROR")};
    }
    return {};
}

// The pace is chosen after step(), so that a card just put up or taken away already counts.
void SaveTroubleBanner::tick(float dt) {
    step(dt);
    follow(card_ || engine::SaveStore::getInstance().isHoldingWrites());
}

void SaveTroubleBanner::step(float dt) {
    engine::SaveStore& store = engine::SaveStore::getInstance();
    // Retried before the questions below, so that a write that gets through now turns the card in
    // this same look.
    store.retryHeldWrites();
    if (card_) {
        shownFor_ += dt;
        // True at most once per card, as show() alone clears the flag again.
        const bool savedAgain = !savedAgainShown_ && store.isPersistent() && !store.isHoldingWrites();
        if (savedAgain) {
            card_->removeFromParent();
            card_ =
                makeCard({text("SAVE_TROUBLE_SAVED_AGAIN"), text("SAVE_TROUBLE_SAVED_AGAIN_REASON")}, true);
            savedAgainShown_ = true;
            // Leaves at most three seconds: a card 2 s old jumps to 5 s, one at 6.5 s keeps its
            // last 1.5 s. At 5 s or later the slide in is over, so the new card stands in place at
            // once.
            shownFor_ = std::max(shownFor_, kShownSeconds - kSavedAgainSeconds);
        }
        if (shownFor_ >= kShownSeconds) {
            card_->removeFromParent();
            card_ = {};
        } else {
            place();
        }
        // No new trouble is told while a card is up. A stretch that begins meanwhile stays above
        // toldTroubles_ and is told afterwards if writes are still held.
        return;
    }
    if (!store.isPersistent()) {
        if (toldOpenState_) return;
        // Set even if linesFor() has nothing to say, so this state is looked into once only.
        toldOpenState_ = true;
        show(linesFor(store.state(), {}, store.savePath()));
        return;
    }
    if (store.isHoldingWrites() && store.troubleCount() > toldTroubles_) {
        // Takes over the whole count: if it went from 1 to 3 between two looks, one card tells the
        // latest trouble and the earlier one is passed over.
        toldTroubles_ = store.troubleCount();
        show(linesFor(store.state(), store.trouble(), store.savePath()));
    }
}

void SaveTroubleBanner::show(const Lines& lines) {
    // Nothing to tell: card_ stays null, and follow() may go back to the slow pace.
    if (lines.headline.empty()) return;
    card_ = makeCard(lines, false);
    shownFor_ = 0;
    savedAgainShown_ = false;
    place();
}

void SaveTroubleBanner::place() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The card waits without a parent until a scene runs, but step() goes on counting its time.
    if (!running) return;
    if (card_->getParent() != running) {
        // After a change of scene the card moves over to the new one; card_ keeps it alive in
        // between.
        if (card_->getParent()) card_->removeFromParentAndCleanup(false);
        running->addChild(card_.get(), kZOrder);
    }
    // Slides down from above the screen, and back up at the end.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Heights count from the bottom. On a screen 1334 high the card rests at 1186 and hides at
    // 1338, a way of 152.
    const float shownY = visible.height - kMargin - kHeight;
    const float hiddenY = visible.height + 4;
    const float in = std::min(shownFor_ / kSlideSeconds, 1.0f);
    const float out = std::clamp((kShownSeconds - shownFor_) / kSlideSeconds, 0.0f, 1.0f);
    // The smaller share rules: `in` grows over the first 0.3 s, `out` shrinks over the last, and
    // both are 1 between. At 0.15 s and at 7.85 s t is 0.5.
    const float t = std::min(in, out);
    // Fast at first, slow near the resting place: t 0.5 gives 0.75, which puts the card at 1224 on
    // that screen.
    const float eased = 1 - (1 - t) * (1 - t);
    card_->setPosition(kMargin, hiddenY + (shownY - hiddenY) * eased);
}
