#include "scenario/StoryScene.h"

#include <optional>
#include <utility>

#include "bridge/ShareManager.h"
#include "common/GameApplication.h"
#include "common/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "scenario/BacklogLayer.h"
#include "scenario/ReadLines.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryBacklog.h"
#include "toolkit/DialogBase.h"
#include "toolkit/SoundWrapper.h"
#include "units/OpenList.h"

namespace {

// The music of the screen an album replay was pushed over; empty when none
// was pushed since the last one ended.
std::optional<std::string>& musicBeforeReplay() {
    static std::optional<std::string> music;
    return music;
}

constexpr int kControlsZOrder = 200;
constexpr int kBacklogZOrder = 300;
constexpr float kButtonGap = 130;
constexpr float kButtonTopMargin = 48;

bool hasVisibleDialog(const engine::Node* node) {
    for (const engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (dynamic_cast<const exDialog::DialogBase*>(child) || hasVisibleDialog(child)) return true;
    }
    return false;
}

}  // namespace

StoryScene::StoryScene()
    : script_(std::make_unique<ScriptManager>()), playback_(std::make_unique<StoryPlayback>(*script_)) {}

// Defined here because the header only forward-declares ScriptManager, and unique_ptr needs the
// complete type to delete it.
StoryScene::~StoryScene() = default;

engine::Scene* StoryScene::createScene(const std::string& path, bool replay) {
    // Built by hand rather than through autoreleasedIfInit, which cannot
    // reach the protected destructor.
    auto* layer = new StoryScene();
    if (!layer->init(path, replay)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return engine::Scene::createHolding(layer);
}

bool StoryScene::pushReplay(const std::string& path) {
    // Taken before the scene is made: its first step may start its own music.
    std::string before = SoundWrapper::getCurrentBgmName();
    engine::Scene* replay = createScene(path, true);
    if (!replay) return false;
    musicBeforeReplay() = std::move(before);
    engine::Director::getInstance()->pushScene(replay);
    return true;
}

void StoryScene::endReplay() {
    if (std::optional<std::string> music = std::exchange(musicBeforeReplay(), std::nullopt)) {
        if (music->empty()) {
            SoundWrapper::stopBGM();
        } else {
            SoundWrapper::playBGM(*music, true);
        }
    }
    engine::Director::getInstance()->popScene();
}

bool StoryScene::init(const std::string& path, bool replay) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({255, 255, 255, 255}, visible.width, visible.height)) return false;
    path_ = path;
    // Known before the first step runs: a replay must not write flags even
    // from its first step.
    script_->setReplay(replay);
    script_->setLineShownHandler([this] {
        const engine::Scale9Sprite* plate = script_->getNamePlate();
        const engine::Label* name = script_->getNameLabel();
        const bool named = plate && plate->isVisible() && name;
        StoryBacklog::add({named ? name->getString() : "", script_->getFacePath(), script_->getLineText()});
    });
    // A replay saves nothing of its own (its lines were read to be opened).
    if (!replay)
        script_->setStepLeavingHandler([this](int step) { ReadLines::markRead(script_->getPath(), step); });
    if (script_->init(path)) {
        addOpenFlag(script_->getModelId());
        addChild(script_->getRootLayer());
        script_->setActive(true);
        // A rejected file shows only the white background.
        addControls();
    }
    scheduleUpdate();
    if (!replay) GameApplication::updateNowPlayJson(path);
    return true;
}

void StoryScene::addControls() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float y = visible.height - kButtonTopMargin;
    auto add = [&](const char* image, const char* name, float x, std::function<void()> action) {
        engine::Button* button = engine::Button::create(std::string(kGuiFolder) + image);
        if (!button) return button;
        button->setName(name);
        button->setPosition({x, y});
        button->addTouchEventListener(
            [action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
                if (type == engine::TouchEventType::ENDED) action();
            });
        addChild(button, kControlsZOrder);
        return button;
    };
    const float right = visible.width - 75;
    skipButton_ = add("btn_skip_off.png", kSkipButtonName, right, [] {
        SoundWrapper::playSE(SoundWrapper::kOkSound);
        StoryPlayback::setSkipOn(!StoryPlayback::isSkipOn());
    });
    autoButton_ = add("btn_auto_off.png", kAutoButtonName, right - kButtonGap, [] {
        SoundWrapper::playSE(SoundWrapper::kOkSound);
        StoryPlayback::setAutoOn(!StoryPlayback::isAutoOn());
    });
    add("btn_log.png", kBacklogButtonName, right - 2 * kButtonGap, [this] {
        SoundWrapper::playSE(SoundWrapper::kOkSound);
        openBacklog();
    });
    shownAuto_ = shownSkip_ = false;
    showToggles();
}

void StoryScene::showToggles() {
    if (autoButton_ && shownAuto_ != StoryPlayback::isAutoOn()) {
        shownAuto_ = StoryPlayback::isAutoOn();
        autoButton_->loadTextureNormal(std::string(kGuiFolder) +
                                       (shownAuto_ ? "btn_auto_on.png" : "btn_auto_off.png"));
    }
    if (skipButton_ && shownSkip_ != StoryPlayback::isSkipOn()) {
        shownSkip_ = StoryPlayback::isSkipOn();
        skipButton_->loadTextureNormal(std::string(kGuiFolder) +
                                       (shownSkip_ ? "btn_skip_on.png" : "btn_skip_off.png"));
    }
}

StoryPlayback::Hold StoryScene::holdNow() const {
    // While the scene comes in (a transition runs) no tap reaches it. The
    // story is always its running scene's only child.
    const auto* scene = dynamic_cast<const engine::Scene*>(getParent());
    if (getBacklog() || !scene || engine::Director::getInstance()->getRunningScene() != scene) {
        return StoryPlayback::Hold::Paused;
    }
    // A question anywhere on the scene, or the share offer, waits for the
    // player (the scene's other pieces, a flash or a shake, do not).
    if (hasVisibleDialog(scene)) return StoryPlayback::Hold::Decision;
    if (const engine::Node* share = scene->getChildByTag(ShareManager::kDialogTag);
        share && share->isVisible()) {
        return StoryPlayback::Hold::Decision;
    }
    return StoryPlayback::Hold::None;
}

void StoryScene::update(float dt) {
    script_->update(dt);
    playback_->update(dt, holdNow());
    showToggles();
    coverStory();
}

void StoryScene::coverStory() {
    // The story under an open backlog is not drawn: the backlog covers it
    // whole, and nothing of it should show through or take part.
    const bool covered = getBacklog() != nullptr;
    if (engine::Node* root = script_->getRootLayer()) root->setVisible(!covered);
    for (const char* name : {kBacklogButtonName, kAutoButtonName, kSkipButtonName}) {
        if (engine::Node* button = getChildByName(name)) button->setVisible(!covered);
    }
}

namespace {

// The story whose handler the Director holds; the next story may enter
// before the one it replaces exits.
StoryScene*& pagingStory() {
    static StoryScene* story = nullptr;
    return story;
}

}  // namespace

void StoryScene::onEnter() {
    engine::LayerColor::onEnter();
    pagingStory() = this;
    engine::Director::getInstance()->setPagingHandler(
        [this](const engine::InputEvent& event) { page(event); });
}

void StoryScene::onExit() {
    if (pagingStory() == this) {
        pagingStory() = nullptr;
        engine::Director::getInstance()->setPagingHandler({});
    }
    engine::LayerColor::onExit();
}

BacklogLayer* StoryScene::getBacklog() const {
    return dynamic_cast<BacklogLayer*>(getChildByName(BacklogLayer::kName));
}

void StoryScene::openBacklog() {
    if (getBacklog()) return;
    if (BacklogLayer* backlog = BacklogLayer::create()) {
        addChild(backlog, kBacklogZOrder);
        coverStory();
    }
}

void StoryScene::page(const engine::InputEvent& event) {
    BacklogLayer* backlog = getBacklog();
    if (const auto* wheel = std::get_if<engine::WheelEvent>(&event)) {
        if (backlog) {
            backlog->scroll(float(wheel->steps) * BacklogLayer::kStep);
        } else if (wheel->steps > 0 && holdNow() != StoryPlayback::Hold::Decision) {
            openBacklog();
        }
        return;
    }
    const engine::EditKey key = std::get<engine::KeyEvent>(event).key;
    if (!backlog && holdNow() == StoryPlayback::Hold::Decision) return;
    if (!backlog) {
        if (key == engine::EditKey::PageUp) openBacklog();
        return;
    }
    switch (key) {
        case engine::EditKey::PageUp:
            backlog->scrollPages(1);
            break;
        case engine::EditKey::PageDown:
            backlog->scrollPages(-1);
            break;
        case engine::EditKey::Up:
            backlog->scroll(BacklogLayer::kStep);
            break;
        case engine::EditKey::Down:
            backlog->scroll(-BacklogLayer::kStep);
            break;
        default:
            break;
    }
}

std::list<int> StoryScene::getOpenList() {
    return OpenList::read(SaveKeys::STORY_OPENS);
}

bool StoryScene::isOpened(int id) {
    return OpenList::contains(SaveKeys::STORY_OPENS, id);
}

void StoryScene::addOpenFlag(int id) {
    OpenList::add(SaveKeys::STORY_OPENS, id);
}

const engine::Node* StoryScene::keyTapTarget() const {
    const engine::Node* box = script_->getDialogBox();
    if (box && box->isVisible()) return box;
    return script_->getRootLayer();
}
