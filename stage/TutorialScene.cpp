/*
 * Runs the tutorial stage as a chain of numbered phases that trades turns with a talk. init
 * prepares the stage and leaves the frame update off until startTalk, which runs at once or after
 * the skip question is declined. From then on a frame steps the phases, hides what would cover an
 * open item question, advances the talk and then the managers. Phases and talk meet in the talk's
 * active flag: the talk clears it at a pause, a waiting phase sees that, and moveTo sets it again.
 * Marks are not remembered but found through their parent and one shared tag.
 */
#include "stage/TutorialScene.h"

#include <string>

#include "common/GameApplication.h"
#include "common/GameUtil.h"
#include "common/LocalizedString.h"
#include "common/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "stage/ItemDlgLayer.h"
#include "stage/Pokauter.h"
#include "stage/StageManager.h"
#include "stage/UpperScreens.h"
#include "toolkit/DialogBase.h"
#include "toolkit/ExDialog.h"
#include "toolkit/SoundWrapper.h"
#include "toolkit/TouchMeMark.h"
#include "units/EnemyManager.h"
#include "units/OpenList.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

constexpr const char* kOkSound = SoundWrapper::kOkSound;
constexpr const char* kCancelSound = SoundWrapper::kCancelSound;
constexpr int kSkipDialogHeight = 350;

// The mark on the first list cell is meant to show over the talk's box;
// the halves are what is drawn, so they carry the order too.
void setMarkGlobalZOrder(TouchMeMark* mark, float order) {
    mark->setGlobalZOrder(order);
    if (mark->finger) mark->finger->setGlobalZOrder(order);
    if (mark->mark) mark->mark->setGlobalZOrder(order);
}

}  // namespace

engine::Scene* TutorialScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (TutorialScene* layer = create()) scene->addChild(layer);
    return scene;
}

TutorialScene* TutorialScene::create() {
    auto* scene = new TutorialScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    // The layer goes to the autorelease pool only after init has succeeded; until then it is
    // deleted by hand.
    scene->autorelease();
    return scene;
}

bool TutorialScene::init() {
    SoundWrapper::stopBGM();
    // The player's values are zeroed before the base init, so whatever that reads already starts
    // from zero.
    startInit();
    if (!MainScene::init(kStagePath)) return false;

    // Nothing here enables the button again: phase 10 only points at it, and phase 11 waits for
    // the talk, not for a tap.
    if (engine::Button* movie = getMovieButton()) movie->setEnabled(false);
    if (auto* dialog = dynamic_cast<ItemDlgLayer*>(getChildByTag(kItemDialogTag)))
        dialog->setTutorialMode(true);

    // The mobs the save still holds from an earlier visit would stand in the
    // way of "every mob hunted". Clearing them is set-up, not a mob leaving
    // in play, so it shows no interstitial.
    EnemyManager::getInstance()->clearAtOnce();

    talk_ = UpperScreens::makeTalkScript(kTalkPath);
    if (talkLoaded()) {
        addChild(talk_->getRootLayer(), kTalkZOrder);
        // The talk is loaded but held, inactive and hidden, so that it does not play behind the
        // skip question.
        talk_->setActive(false);
        talk_->getRootLayer()->setVisible(false);
    }

    phase_ = 0;
    // Without the frame update, phases, talk and managers stand still while the skip question is
    // open; startTalk schedules it again.
    unscheduleUpdate();
    if (OpenList::contains(SaveKeys::STORY_OPENS, kSkipStoryId)) {
        askSkip();
    } else {
        startTalk();
    }
    return true;
}

void TutorialScene::askSkip() {
    GameApplication::JsonMap question = GameApplication::getTempleteJSON(exDialog::TEMPLETE_YES_NO);
    question["message"] = localizedString("Skip Tutorial?", "");
    question["height"] = kSkipDialogHeight;
    exDialog::DialogBase* dialog = ExDialog::showDialog(this, engine::Json(question));
    if (!dialog) {
        // Without the question there is nothing to skip with.
        startTalk();
        return;
    }
    // Read now and copied into the callback, because the answer comes after this function has
    // returned.
    const std::string clearScript =
        engine::jsonString(StageManager::getInstance()->getStageJson(), "clear_script", "");
    dialog->btn1Callback = [dialog, clearScript] {
        SoundWrapper::playSE(kOkSound);
        // Set before the story scene is made, so that anything it reads finds the tens and not the
        // zeros from startInit.
        skipInit();
        if (engine::Scene* story = UpperScreens::makeStoryScene(clearScript, false)) {
            engine::Director::getInstance()->replaceScene(story);
        }
        // Closing comes last, because this callback is held by the dialog it closes.
        ExDialog::closeDialog(dialog);
    };
    dialog->btn2Callback = [this, dialog] {
        SoundWrapper::playSE(kCancelSound);
        startTalk();
        ExDialog::closeDialog(dialog);
    };
}

void TutorialScene::startTalk() {
    scheduleUpdate();
    // A rejected talk is never set going, so the phases do not wait on it.
    if (!talkLoaded()) return;
    talk_->getRootLayer()->setVisible(true);
    talk_->setActive(true);
}

void TutorialScene::update(float dt) {
    // The phases go first, so a talk they resume gets its step in the same frame; a pause it then
    // reaches is seen by the phases one frame later. The question is looked up after them, once,
    // so both hide steps act on the same answer.
    phaseUpdate(dt);
    const bool asking = itemQuestionOpen();
    hideCellMarkUnderQuestion(asking);
    hideTalkUnderQuestion(asking);
    if (talk_) talk_->update(dt);
    updateManagers(dt);
}

bool TutorialScene::talkLoaded() const {
    return talk_ && talk_->getRootLayer();
}

bool TutorialScene::talkPaused() const {
    // Needs a talk, which phaseUpdate checks before its phases ask. A rejected talk is inactive
    // and so counts as paused.
    return !talk_->isActive();
}

void TutorialScene::moveTo(int phase, bool resumeTalk) {
    phase_ = phase;
    // The flag is set at once, so the next wait cannot mistake the old pause for a new one. A
    // rejected talk must stay inactive: its update does nothing, so once active it would never
    // pause and the chain would hang.
    if (resumeTalk && talkLoaded()) talk_->setActive(true);
}

TouchMeMark* TutorialScene::addMark(engine::Node* parent, engine::Vec2 point, float width) {
    if (!parent) return nullptr;
    TouchMeMark* mark = TouchMeMark::create(point, width);
    if (!mark) return nullptr;
    // markOn and removeMark find the mark by this tag, so a parent should carry one mark at a
    // time.
    mark->setTag(kMarkTag);
    parent->addChild(mark);
    return mark;
}

TouchMeMark* TutorialScene::markOn(const engine::Node* parent) {
    return parent ? dynamic_cast<TouchMeMark*>(parent->getChildByTag(kMarkTag)) : nullptr;
}

void TutorialScene::removeMark(engine::Node* parent) {
    if (parent) parent->removeChildByTag(kMarkTag);
}

engine::LayerColor* TutorialScene::scoreArea() const {
    Pokauter* meter = StageManager::getInstance()->getPokauter();
    return meter ? meter->getScoreArea() : nullptr;
}

engine::Node* TutorialScene::firstItemCell() const {
    auto* dialog = dynamic_cast<ItemDlgLayer*>(getChildByTag(kItemDialogTag));
    engine::Sprite* page = dialog ? dialog->getTab1Page() : nullptr;
    auto* list =
        page ? dynamic_cast<engine::ListView*>(page->getChildByTag(ItemDlgLayer::kListViewTag)) : nullptr;
    // An empty list has no item 0 to return; callers take null as no cell to mark.
    if (!list || list->getItems().empty()) return nullptr;
    return list->getItem(0);
}

bool TutorialScene::itemQuestionOpen() const {
    engine::Node* dialog = getChildByTag(kItemDialogTag);
    if (!dialog) return false;
    for (engine::Node* child : dialog->getChildren()) {
        // Only direct children count, and a hidden dialog is not an open question.
        if (child->isVisible() && dynamic_cast<exDialog::DialogBase*>(child)) return true;
    }
    return false;
}

// The cell's mark draws in front of everything else in the dialog (its
// global z order), so the use question the dialog opens over its list
// would show the finger through the dimming: it hides while a question is
// open and comes back when it closes.
void TutorialScene::hideCellMarkUnderQuestion(bool asking) const {
    if (TouchMeMark* mark = markOn(firstItemCell())) mark->setVisible(!asking);
}

// The talk lies above the whole stage (its z order), so it stayed bright over
// the dimmed use question while it waits for her answer: it hides while a
// question is open and comes back as it was when it closes.
void TutorialScene::hideTalkUnderQuestion(bool asking) {
    if (!talkLoaded()) return;
    engine::Node* root = talk_->getRootLayer();
    if (asking && root->isVisible()) {
        // The flag records that the talk was hidden here, so a root layer hidden for another
        // reason is not shown when the question closes.
        root->setVisible(false);
        talkHiddenForQuestion_ = true;
    } else if (!asking && talkHiddenForQuestion_) {
        root->setVisible(true);
        talkHiddenForQuestion_ = false;
    }
}

void TutorialScene::markMobs() const {
    // No phase removes these marks: each is a child of its mob and leaves the stage with it.
    for (UnitBase* mob : EnemyManager::getInstance()->liveList) addMark(mob, {0, 180}, 0);
}

void TutorialScene::phaseUpdate(float dt) {
    if (!talk_) return;
    // While a delay is left, the current phase is not looked at.
    if (phaseDelay_ > 0) {
        killValue(phaseDelay_, 1, dt);
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    StageManager* stage = StageManager::getInstance();
    EnemyManager* enemies = EnemyManager::getInstance();
    switch (phase_) {
        case 0: {
            if (!talkPaused()) return;
            bool summoned = false;
            // The call stands left of the || so that it runs for each id; the other way round, the
            // first success would skip the remaining mobs.
            for (int id : kMobIds) summoned = enemies->addNewEnemy(id) != nullptr || summoned;
            markMobs();
            // With no mob to wait for, the hunt is over before it began.
            moveTo(summoned ? 1 : 2);
            return;
        }
        case 1:
            // Phase 2 reads an empty list as a finished hunt, so it may start only once a mob is
            // in the list.
            if (!enemies->liveList.empty()) moveTo(2);
            return;
        case 2:
            if (enemies->liveList.empty()) moveTo(3, true);
            return;
        case 4:
            if (engine::LayerColor* area = scoreArea())
                addMark(area, {area->getContentSize().width * 0.25f, 10}, -20);
            moveTo(5);
            return;
        case 5:
        case 14:
        case 21:
        case 26:
            // One shared wait: 5 goes to 6, 14 to 15, 21 to 22 and 26 to 27, each time letting the
            // talk go on.
            if (talkPaused()) moveTo(phase_ + 1, true);
            return;
        case 7:
            if (engine::LayerColor* area = scoreArea()) {
                // The mark from phase 4 is moved, not replaced: on an area 400 wide it goes from x
                // 100 to x 272. Phase 8 then has a single mark to remove.
                if (TouchMeMark* mark = markOn(area)) {
                    mark->setWidth(50);
                    mark->setPosition(area->getContentSize().width * 0.68f, 10);
                }
            }
            moveTo(8);
            return;
        case 8:
            if (!talkPaused()) return;
            removeMark(scoreArea());
            moveTo(9, true);
            return;
        case 10:
            if (engine::Button* movie = getMovieButton()) {
                const engine::Size size = movie->getContentSize();
                addMark(this,
                        {movie->getPositionX() + size.width / 2, movie->getPositionY() + size.height / 2},
                        20);
            }
            moveTo(11);
            return;
        case 11:
        case 17:
            if (!talkPaused()) return;
            // The movie mark is gone before phase 16 puts the share mark on the same parent under
            // the same tag.
            removeMark(this);
            moveTo(phase_ + 1, true);
            return;
        case 16:
            // The mark lies below the button's own position: at y 900 and height 100 it points at
            // y 830.
            if (engine::Node* share = getChildByTag(kShareButtonTag)) {
                const engine::Size size = share->getContentSize();
                addMark(this,
                        {share->getPositionX() + size.width / 2, share->getPositionY() - 0.7f * size.height},
                        10);
            }
            moveTo(17);
            return;
        case 18:
            stage->dropItem(kItemId, {0.5f * visible.width, 0.4f * visible.height});
            // Phase 19 looks for the item only when this delay has run out. If she has picked it
            // up by then, no mark is made and phase 20 passes at once.
            phaseDelay_ = 1;
            moveTo(19);
            return;
        case 19:
            if (!stage->getDropItems().empty()) {
                if (TouchMeMark* mark = addMark(stage->getDropItems().front().get(), {30, 30}, -30)) {
                    setMarkGlobalZOrder(mark, 0);
                }
            }
            moveTo(20);
            return;
        case 20:
            if (stage->getDropItems().empty()) moveTo(21);
            return;
        case 22:
            moveTo(23);
            if (engine::Node* button = getChildByTag(kItemButtonTag)) {
                addMark(button, {101, 20}, 50);
            } else {
                // Nothing to open the items with: the lesson opens them itself.
                showItemDlg();
            }
            return;
        case 23:
            // The pause alone is not enough: the dialog must be there too, since the next phases
            // point into its list.
            if (!talkPaused() || !getChildByTag(kItemDialogTag)) return;
            removeMark(getChildByTag(kItemButtonTag));
            moveTo(24, true);
            return;
        case 25:
            if (TouchMeMark* mark = addMark(firstItemCell(), {230, 10}, 130)) setMarkGlobalZOrder(mark, 10);
            moveTo(26);
            return;
        case 28:
            // Reuses the mark from phase 25; if there was no cell then, nothing is moved and the
            // chain goes on.
            if (TouchMeMark* mark = markOn(firstItemCell())) {
                mark->setPosition(500, 40);
                mark->setWidth(40);
            }
            moveTo(29);
            return;
        case 29:
            // A clear countdown other than zero shows that the stage is being cleared, which ends
            // the last wait on the player.
            if (stage->getClearCountDown() != 0) moveTo(30, true);
            return;
        default:
            // The phases that only pass a frame; from the last one on, nothing.
            if (phase_ < kLastPhase) moveTo(phase_ + 1);
            return;
    }
}

void TutorialScene::showItemDlg() {
    if (phase_ < kItemDialogPhase) return;
    if (ItemDlgLayer* dialog = ItemDlgLayer::create()) {
        dialog->setTutorialMode(true);
        // Phase 23, firstItemCell and itemQuestionOpen find the dialog by this tag.
        dialog->setTag(kItemDialogTag);
        addChild(dialog);
    }
}

void TutorialScene::startInit() {
    PlayerManager* player = PlayerManager::getInstance();
    player->setPlayerVelmira(0);
    player->setPlayerAttrGyaru(0);
    player->setPlayerAttrPure(0);
    player->setPlayerAttrSubcul(0);
}

void TutorialScene::skipInit() {
    PlayerManager* player = PlayerManager::getInstance();
    player->setPlayerVelmira(0);
    player->setPlayerAttrGyaru(10);
    player->setPlayerAttrPure(10);
    player->setPlayerAttrSubcul(10);
}

bool TutorialScene::checkCurrentSceneClass() {
    // With no main scene running the cast gets null and the answer is false.
    return dynamic_cast<TutorialScene*>(MainScene::getRunningMainScene()) != nullptr;
}
