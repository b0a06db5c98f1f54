/*
 * Builds the settings screen and keeps its buttons in step with the stored options. init lays out
 * the groups, then loadOptions reads the option entry into options_ and lights the matching
 * buttons. After that each press goes through flip, choose or chooseLanguage, which change
 * options_, write the whole entry back and redraw the affected control. The how-to guide and the
 * credits share openDialog, which allows one dialog at a time. Missing pictures leave null button
 * pointers, which the drawing methods skip.
 */
#include "menus/SettingLayer.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "bridge/NativeBridge.h"
#include "common/GameApplication.h"
#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "menus/CreditLayer.h"
#include "menus/HelpPage.h"
#include "menus/MenuWidgets.h"
#include "platform/PushService.h"
#include "scenario/StoryOptions.h"
#include "stage/StageManager.h"
#include "toolkit/KeyTargets.h"
#include "toolkit/SoundWrapper.h"

namespace {

using MenuWidgets::addButton;
using MenuWidgets::kCancelSound;
using MenuWidgets::kOkSound;

constexpr const char* kSettingFolder = "res/Stage/GUI/Menu/Setting/";
constexpr const char* kDialogCloseImage = "res/Stage/GUI/Item/btn_close.png";
// Both the page view and each page in it take this size, so one page fills the view exactly.
constexpr float kPageWidth = 640;
constexpr float kPageHeight = 730;

std::string settingImage(const char* name) {
    return std::string(kSettingFolder) + name;
}

// The story speed rows: where their choice buttons stand across the group
// (fractions of its width), and the picture of each stored name.
constexpr float kChoiceColumns[] = {0.427f, 0.576f, 0.724f, 0.873f};
// Several stored names share a picture: "slower" and "slow" both give "slow". A name outside the
// table is used as it stands. A chosen "faster" ends in "speed_fast_on.png", an unchosen one in
// "speed_fast_off.png".
std::string choiceImage(const std::string& name, bool chosen) {
    static const std::map<std::string, std::string> pictures = {
        {"slower", "slow"}, {"slow", "slow"}, {"normal", "normal"},
        {"faster", "fast"}, {"fast", "fast"}, {"instant", "instant"},
    };
    const auto found = pictures.find(name);
    const std::string picture = found == pictures.end() ? name : found->second;
    return std::string(kSettingFolder) + "speed_" + picture + (chosen ? "_on.png" : "_off.png");
}

// The language switch: its heading and each language's name are the same
// in both languages (a player finds hers whichever is on), so they are
// written on the screen rather than drawn into the pictures.
constexpr const char* kLanguageHeading = "ことば・Language";
constexpr const char* kLanguageFont = "fonts/MTLmr3m.ttf";
const engine::Color4B kLanguageHeadingColour{153, 72, 102, 255};
const engine::Color4B kChosenCaptionColour{255, 255, 255, 255};
const engine::Color4B kChosenCaptionOutline{127, 60, 85, 255};
const engine::Color4B kCaptionColour{120, 100, 115, 255};
// Marks the caption among the button's children, so that showLanguageChoice can find it from the
// button alone.
constexpr int kLanguageCaptionTag = 1;

std::string languageImage(bool chosen) {
    return std::string(kSettingFolder) + (chosen ? "lang_on.png" : "lang_off.png");
}

const char* languageName(GameLanguage language) {
    return language == GameLanguage::English ? "English" : "日本語";
}

// Repaints one language button, picture and caption together. A button whose caption could not be
// made still changes its picture, and an outline width of 0 takes the outline off again when the
// choice moves away.
void showLanguageChoice(engine::Button* button, bool chosen) {
    if (!button) return;
    button->loadTextureNormal(languageImage(chosen));
    if (auto* caption = dynamic_cast<engine::Label*>(button->getChildByTag(kLanguageCaptionTag))) {
        caption->setTextColor(chosen ? kChosenCaptionColour : kCaptionColour);
        caption->enableOutline(kChosenCaptionOutline, chosen ? 2 : 0);
    }
}

// The stage's own music from its beginning, when the stage names one.
void restartStageMusic() {
    const engine::Json& stage = StageManager::getInstance()->getStageJson();
    if (stage["bgm"].is_string()) SoundWrapper::playBGM(stage["bgm"].string_value(), true);
}

}  // namespace

SettingLayer* SettingLayer::create() {
    return engine::autoreleasedIfInit(new SettingLayer());
}

bool SettingLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float vw = visible.width;
    const float vh = visible.height;
    if (!initWithColor({255, 255, 255, 255}, vw, vh)) return false;
    // Added before the other pieces, so that they stand in front of it and get their touches ahead
    // of it.
    MenuWidgets::addTouchClaimingBackground(this);

    if (engine::Sprite* sound = engine::Sprite::create(settingImage("group_snd.png"))) {
        sound->setPosition(vw / 2, vh / 2 + 200);
        addChild(sound);
        addSwitch(sound, music_, {0.71f, 0.705f}, kMusicKey);
        addSwitch(sound, effects_, {0.71f, 0.3f}, kEffectsKey);
    }
    if (engine::Sprite* pushGroup = engine::Sprite::create(settingImage("group_push.png"))) {
        pushGroup->setPosition(vw / 2, vh / 2 - 70);
        addChild(pushGroup);
        addSwitch(pushGroup, push_, {0.82f, 0.5f}, kPushKey);
    }
    addStoryGroup(vw, vh);
    addLanguageGroup(vw, vh);

    const engine::Vec2 centre{0.5f, 0.5f};
    addButton(this, settingImage("btn_howto.png"), centre, {0.74f * vw, vh / 2 - 230}, [this] {
        SoundWrapper::playSE(kOkSound);
        showHowToDlg();
    });
    addButton(this, settingImage("btn_credit.png"), centre, {0.74f * vw, vh / 2 - 370}, [this] {
        SoundWrapper::playSE(kOkSound);
        showCreditDlg();
    });
    addButton(this, settingImage("btn_help.png"), centre, {0.26f * vw, vh / 2 - 230}, [] {
        SoundWrapper::playSE(kOkSound);
        NativeBridge::openUrl(HelpPage::url().c_str());
    });
    if (engine::Sprite* title = engine::Sprite::create(settingImage("title.png"))) {
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(0, vh - 70);
        addChild(title);
    }
    MenuWidgets::addCloseButton(this);
    // Comes last because it lights buttons that the steps above must already have made.
    loadOptions();
    return true;
}

// Puts the two buttons of a switch at the same point, where showSwitch later shows just one. The
// point is a fraction of the group's size: {0.71, 0.705} in a group of 600 by 400 gives (426,
// 282). The actions keep the key as a bare pointer, so it must outlive the buttons, as the class's
// constants do.
void SettingLayer::addSwitch(engine::Node* group, Switch& pair, engine::Vec2 fraction, const char* key) {
    const engine::Size size = group->getContentSize();
    const engine::Vec2 at{fraction.x * size.width, fraction.y * size.height};
    // The visible button shows the state; releasing it switches to the other.
    pair.on =
        addButton(group, settingImage("btn_on.png"), {0.5f, 0.5f}, at, [this, key] { flip(key, false); });
    pair.off =
        addButton(group, settingImage("btn_off.png"), {0.5f, 0.5f}, at, [this, key] { flip(key, true); });
}

void SettingLayer::addStoryGroup(float vw, float vh) {
    // Both rows get their key and names before the picture is tried, so lookups by key work even
    // when the group is left out.
    textSpeed_ = {StoryOptions::kTextSpeedKey, StoryOptions::textSpeedNames(), {}};
    autoSpeed_ = {StoryOptions::kAutoSpeedKey, StoryOptions::autoSpeedNames(), {}};
    engine::Sprite* group = engine::Sprite::create(settingImage("group_story.png"));
    if (!group) return;
    // Between the sound group's top and the title's foot, whatever the
    // visible height.
    const float soundTop = vh / 2 + 200 + 150;
    // With a visible height of 1280 the sound group's top is 990 and the title's foot 1155, so the
    // group is centred at 1072.5.
    const float titleFoot = vh - 70 - 55;
    group->setPosition(vw / 2, (soundTop + titleFoot) / 2);
    addChild(group);
    addChoiceRow(group, textSpeed_, 0.711f);
    addChoiceRow(group, autoSpeed_, 0.289f);
}

// Makes one button for each stored name, up to the number of columns. The actions hold the row by
// reference, so it must be a member of this layer and not a local copy.
void SettingLayer::addChoiceRow(engine::Node* group, ChoiceRow& row, float heightFraction) {
    const engine::Size size = group->getContentSize();
    for (std::size_t i = 0; i < row.names.size() && i < std::size(kChoiceColumns); ++i) {
        const engine::Vec2 at{kChoiceColumns[i] * size.width, heightFraction * size.height};
        // A null button is stored too, which keeps buttons[i] paired with names[i].
        row.buttons.push_back(addButton(group, choiceImage(row.names[i], false), {0.5f, 0.5f}, at,
                                        [this, &row, i] { choose(row, i); }));
    }
}

void SettingLayer::addLanguageGroup(float vw, float vh) {
    // Beside the credits button, below the help button.
    engine::Sprite* group = engine::Sprite::create(settingImage("group_lang.png"));
    // Both language pointers then stay null, which showLanguageChoice accepts.
    if (!group) return;
    group->setPosition(0.26f * vw, vh / 2 - 370);
    addChild(group);
    const engine::Size size = group->getContentSize();
    if (engine::Label* heading = engine::Label::createWithTTF(kLanguageHeading, kLanguageFont, 26)) {
        heading->setTextColor(kLanguageHeadingColour);
        heading->setPosition(size.width / 2, size.height - 44);
        group->addChild(heading);
    }
    // Makes one language's button, unlit at first; loadOptions lights the right one at the end of
    // init. A failed caption still leaves a working button.
    auto addChoice = [this, group, size](GameLanguage language, float across) {
        engine::Button* button =
            addButton(group, languageImage(false), {0.5f, 0.5f}, {across * size.width, 0.34f * size.height},
                      [this, language] { chooseLanguage(language); });
        if (!button) return button;
        if (engine::Label* caption =
                engine::Label::createWithTTF(languageName(language), kLanguageFont, 26)) {
            // The caption is the button's child, so it is centred by the button's own size.
            const engine::Size face = button->getContentSize();
            caption->setPosition(face.width / 2, face.height / 2 + 1);
            caption->setTag(kLanguageCaptionTag);
            button->addChild(caption);
        }
        return button;
    };
    japanese_ = addChoice(GameLanguage::Japanese, 0.28f);
    english_ = addChoice(GameLanguage::English, 0.72f);
}

// Stores the language code and then switches the running game. The switch must come before
// showLanguage, which reads the current language and not options_.
void SettingLayer::chooseLanguage(GameLanguage language) {
    SoundWrapper::playSE(kOkSound);
    options_[kLanguageOptionMember] = languageCode(language);
    GameApplication::setOptionSettingJson(options_);
    setCurrentLanguage(language);
    showLanguage();
}

void SettingLayer::showLanguage() {
    showLanguageChoice(japanese_, currentLanguage() == GameLanguage::Japanese);
    showLanguageChoice(english_, currentLanguage() == GameLanguage::English);
}

// Any value other than English gives the Japanese button, the same fallback languageName uses.
engine::Button* SettingLayer::getLanguageButton(GameLanguage language) const {
    return language == GameLanguage::English ? english_ : japanese_;
}

// The index must be valid for row.names; the row's own buttons pass only such positions. options_
// is changed before showChoice, which reads the choice back from there.
void SettingLayer::choose(ChoiceRow& row, std::size_t index) {
    SoundWrapper::playSE(kOkSound);
    options_[row.key] = row.names[index];
    GameApplication::setOptionSettingJson(options_);
    showChoice(row);
}

void SettingLayer::showChoice(const ChoiceRow& row) {
    // The stored choice, or the middle one when none is stored or it is unknown.
    std::size_t chosen = 1;
    // Looked up with find because the [] operator would add an empty member to options_ for a
    // choice never made.
    const auto stored = options_.find(row.key);
    if (stored != options_.end() && stored->second.is_string()) {
        const auto at = std::find(row.names.begin(), row.names.end(), stored->second.string_value());
        if (at != row.names.end()) chosen = std::size_t(at - row.names.begin());
    }
    // Repaints the whole row, so the button lit before goes dark without anyone having to remember
    // it.
    for (std::size_t i = 0; i < row.buttons.size(); ++i) {
        if (row.buttons[i]) row.buttons[i]->loadTextureNormal(choiceImage(row.names[i], i == chosen));
    }
}

// Hands out a copy of the list, whose entries may be null where a picture was missing.
std::vector<engine::Button*> SettingLayer::getChoiceButtons(const std::string& key) const {
    if (key == textSpeed_.key) return textSpeed_.buttons;
    if (key == autoSpeed_.key) return autoSpeed_.buttons;
    return {};
}

// Replaces options_ with the stored entry and redraws every control from it. Sound and push
// services are not touched here; only flip changes them.
void SettingLayer::loadOptions() {
    options_ = GameApplication::getOptionSettingJson();
    for (const char* key : {kMusicKey, kEffectsKey, kPushKey}) {
        // The [] operator adds a null value for an absent key, which is no boolean and so becomes
        // true. A stored text such as "false" becomes true as well. The repair stays in memory
        // until the next write of the entry.
        if (!options_[key].is_bool()) options_[key] = true;
    }
    showSwitch(music_, options_[kMusicKey].bool_value());
    showSwitch(effects_, options_[kEffectsKey].bool_value());
    showSwitch(push_, options_[kPushKey].bool_value());
    showChoice(textSpeed_);
    showChoice(autoSpeed_);
    showLanguage();
}

// Applies a switch at once, redraws it, then stores it. The order of sound and switching differs
// between the branches on purpose to decide what is heard.
void SettingLayer::flip(const char* key, bool value) {
    // Copied into a string so that the comparisons below look at the text and not at pointer
    // addresses.
    const std::string name = key;
    if (name == kMusicKey) {
        SoundWrapper::playSE(value ? kOkSound : kCancelSound);
        SoundWrapper::setBgmEnable(value);
        showSwitch(music_, value);
        // Runs after the music is enabled again, so that the track is started with music already
        // allowed.
        if (value) restartStageMusic();
    } else if (name == kEffectsKey) {
        // Switched first, so turning effects off is silent and turning them
        // on is heard.
        SoundWrapper::setSeEnable(value);
        showSwitch(effects_, value);
        if (value) SoundWrapper::playSE(kOkSound);
    } else {
        // Any key other than the two above lands here; the only other one the screen's switches
        // pass is kPushKey.
        SoundWrapper::playSE(value ? kOkSound : kCancelSound);
        // The service takes the opposite sense: switching push on (true) passes false for
        // disabled.
        PushService::getInstance().setPushNotificationDisabled(!value);
        showSwitch(push_, value);
    }
    options_[name] = value;
    // Writes all of options_, so the members this press did not touch are saved along with the
    // changed one.
    GameApplication::setOptionSettingJson(options_);
}

// Exactly one button of the pair is visible, the one naming the current state; the hidden one
// waits at the same spot.
void SettingLayer::showSwitch(const Switch& pair, bool value) {
    if (pair.on) pair.on->setVisible(value);
    if (pair.off) pair.off->setVisible(!value);
}

// The result points into this layer, so it is valid only as long as the layer is.
const SettingLayer::Switch* SettingLayer::switchFor(const std::string& key) const {
    if (key == kMusicKey) return &music_;
    if (key == kEffectsKey) return &effects_;
    if (key == kPushKey) return &push_;
    return nullptr;
}

// Null has two meanings here: an unknown key, or a switch whose picture could not be loaded.
engine::Button* SettingLayer::getOnButton(const std::string& key) const {
    const Switch* pair = switchFor(key);
    return pair ? pair->on : nullptr;
}

engine::Button* SettingLayer::getOffButton(const std::string& key) const {
    const Switch* pair = switchFor(key);
    return pair ? pair->off : nullptr;
}

// Builds a dim layer that fills the visible area and puts the dialog on it. The caller adds its
// content to the returned node, which the dim layer owns.
engine::Node* SettingLayer::openDialog(const std::string& heading) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Clears an earlier dialog first, since two children with the same tag would leave one behind
    // when the close button removes by tag.
    removeChildByTag(kDialogTag);
    auto* dim = engine::LayerColor::create({0, 0, 0, 100}, visible.width, visible.height);
    dim->setTag(kDialogTag);
    // Keeps the settings buttons underneath from reacting while the dialog is open.
    MenuWidgets::claimAllTouches(dim);
    addChild(dim);

    // Without its picture the dialog is an empty frame of the design size,
    // so what it holds still shows and closes.
    engine::Node* dialog = engine::Sprite::create(std::string(kSettingFolder) + "bg_dlg.png");
    if (!dialog) {
        dialog = engine::Node::create();
        dialog->setContentSize(engine::Director::getInstance()->getDesignResolutionSize());
    }
    const float height = dialog->getContentSize().height;
    // Fits the dialog to the visible height: a picture 1280 high on a visible height of 1440 is
    // scaled by 1.125, and its children with it. The test avoids a division by zero.
    if (height > 0) dialog->setScale(visible.height / height);
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition(visible.width / 2, visible.height / 2);
    dim->addChild(dialog);

    if (engine::Sprite* title = engine::Sprite::create(std::string(kSettingFolder) + heading)) {
        title->setPosition(visible.width / 2, 1115);
        dialog->addChild(title);
    }
    engine::Button* close =
        addButton(dialog, kDialogCloseImage, {0.5f, 0.5f}, {visible.width / 2, 120}, [this] {
            SoundWrapper::playSE(kCancelSound);
            // Removes the dim layer and with it the dialog and this very button, so it has to be
            // the last step.
            removeChildByTag(kDialogTag);
        });
    // The settings screen's back button bears the same name. Escape takes the front-most, which is
    // this one, because the dim layer was added later.
    if (close) close->setName(KeyTargets::kCloseButtonName);
    return dialog;
}

void SettingLayer::showHowToDlg() {
    // Set back before the indicator is drawn from it, so that a reopened guide starts with its
    // first dot lit.
    howToPage_ = 0;
    engine::Node* dialog = openDialog("title_howto.jpeg");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::PageView* pages = engine::PageView::create();
    pages->setContentSize({kPageWidth, kPageHeight});
    pages->setAnchorPoint({0, 0});
    pages->setPosition(60, 300);
    for (int i = 1; i <= kHowToPages; ++i) {
        engine::Node* page = engine::Node::create();
        page->setContentSize({kPageWidth, kPageHeight});
        // A missing picture leaves an empty page, so the pages still number the same as the dots.
        if (engine::Sprite* picture =
                engine::Sprite::create(std::string(kSettingFolder) + "HowTo/" + std::to_string(i) + ".png")) {
            picture->setAnchorPoint({0, 0});
            picture->setPosition(0, 0);
            page->addChild(picture);
        }
        pages->addPage(page);
    }
    dialog->addChild(pages);

    engine::DrawNode* indicator = engine::DrawNode::create();
    indicator->setPosition(visible.width / 2, 280);
    indicator->setTag(kPageIndicatorTag);
    dialog->addChild(indicator);
    drawPageIndicator(indicator);
    // The indicator pointer stays good because the page view and the indicator are children of the
    // same dialog and go away with it.
    pages->addEventListener([this, indicator](engine::PageView*, long page) {
        // An event for the page already shown needs no redrawing.
        if (page == howToPage_) return;
        howToPage_ = int(page);
        drawPageIndicator(indicator);
    });
}

// Draws the dots anew after clearing the old ones. They stand 50 apart around the node's centre:
// the first of the six at x = -125, the last at 125.
void SettingLayer::drawPageIndicator(engine::DrawNode* indicator) const {
    indicator->clear();
    for (int i = 0; i < kHowToPages; ++i) {
        indicator->drawDot({50.0f * float(i) - 125, 0}, 10, {0.5f, 0.5f, 0.5f, 1});
    }
    // Drawn last and smaller, 7 against 10, so a grey rim remains around the yellow. With
    // howToPage_ at 2 it lands at x = -25.
    indicator->drawDot({50.0f * float(howToPage_) - 125, 0}, 7, {1, 1, 0, 1});
}

void SettingLayer::showCreditDlg() {
    engine::Node* dialog = openDialog("title_credit.jpeg");
    // If the credits cannot be made, the dialog still opens with its heading and close button.
    if (CreditLayer* credits = CreditLayer::create()) {
        credits->setPosition(60, 300);
        dialog->addChild(credits);
    }
}
