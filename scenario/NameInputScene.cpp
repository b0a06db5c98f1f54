#include "scenario/NameInputScene.h"

#include <memory>

#include "common/GameLanguage.h"
#include "common/LocalizedString.h"
#include "common/SaveKeys.h"
#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "scenario/ScenarioDialog.h"
#include "scenario/StoryScene.h"
#include "scenario/Utf8Text.h"
#include "toolkit/ExTextField.h"

namespace {

constexpr float kPanelHeightShare = 0.7f;
// Measured down from the panel's center: on a screen 1000 high the panel is centered at 700 and
// the button at 400.
constexpr float kOkButtonDrop = 300;
const engine::Size kFieldSize{260, 55};

std::string text(ExTextField* field) {
    return field ? field->getString() : std::string();
}

// The Latin scripts' letters, digits, punctuation and accents: what a
// longer English name may be made of.
constexpr char32_t kLastLatinCodepoint = 0x024F;

// The field's text at the largest size up to kFontSize at which it shows
// on one line within the field: eight wide Latin letters need less room
// than the field's size gives them.
void fitTextToField(ExTextField* field) {
    constexpr int kSmallestSize = 20;
    constexpr int kStep = 2;
    int size = NameInputScene::kFontSize;
    field->setFontSize(size);
    auto overflows = [field] {
        const engine::Label* shown = field->getVirtualRenderer();
        return shown &&
               (shown->getLines().size() > 1 || (!shown->getLineWidths().empty() &&
                                                 shown->getLineWidths()[0] > field->getContentSize().width));
    };
    while (size > kSmallestSize && overflows()) {
        size -= kStep;
        field->setFontSize(size);
    }
}

// `name` is valid UTF-8: a lead byte says how long its character is, and
// every character past two bytes lies beyond the Latin scripts.
bool isAllLatin(const std::string& name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) != 0xC0 || i + 1 >= name.size()) return false;
        const char32_t c =
            (char32_t(lead & 0x1F) << 6) | char32_t(static_cast<unsigned char>(name[i + 1]) & 0x3F);
        if (c > kLastLatinCodepoint) return false;
        i += 2;
    }
    return true;
}

}  // namespace

engine::Scene* NameInputScene::createScene() {
    return engine::Scene::createHolding(
        engine::autoreleasedIfInit(new NameInputScene(), [](NameInputScene& layer) { return layer.init(); }));
}

bool NameInputScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor({0, 0, 0, 255}, visible.width, visible.height)) return false;

    if (engine::Sprite* background = engine::Sprite::create("res/Stage/GUI/Menu/menu_bg.jpeg")) {
        background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        addChild(background);
    }
    // Without its panel picture the fields would have nothing to sit on; an
    // empty node of no size keeps them at the same place on the screen.
    engine::Node* panel = engine::Sprite::create("res/Scenario/GUI/name_input_bg.png");
    if (!panel) panel = engine::Node::create();
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(visible.width * 0.5f, visible.height * kPanelHeightShare);
    addChild(panel);
    // The position is in the panel's own coordinates, so the fields move with the panel.
    familyName_ = addField(panel, {70, 100}, "DEFAULT_FAMILY_NAME");
    if (familyName_) familyName_->setHighlighted(true);
    givenName_ = addField(panel, {403, 100}, "DEFAULT_NAME");

    if (engine::Button* ok = engine::Button::create("res/Stage/GUI/btn_ok.png")) {
        ok->setSwallowTouches(true);
        ok->setPosition(visible.width * 0.5f, visible.height * kPanelHeightShare - kOkButtonDrop);
        ok->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::ENDED) confirm();
        });
        addChild(ok);
    }
    return true;
}

int NameInputScene::maxCharacters() {
    return currentLanguage() == GameLanguage::English ? kMaxLatinCharacters : kMaxCharacters;
}

bool NameInputScene::fitsField(const std::string& name) {
    const std::size_t length = Utf8Text::characterCount(name);
    if (length <= std::size_t(kMaxCharacters)) return true;
    return currentLanguage() == GameLanguage::English && length <= std::size_t(kMaxLatinCharacters) &&
           isAllLatin(name);
}

ExTextField* NameInputScene::addField(engine::Node* panel, engine::Vec2 position, const char* defaultKey) {
    ExTextField* field = ExTextField::create("", kFont, kFontSize);
    if (!field) return nullptr;
    field->setTextColor({0, 0, 0, 255});
    field->setMaxLengthEnabled(true);
    field->setMaxLength(maxCharacters());
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize(kFieldSize);
    field->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    field->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    field->setAnchorPoint({0, 0});
    field->setPosition(position);
    field->setCursorEnable(true);
    field->setString(localizedString(defaultKey, ""));
    fitTextToField(field);
    // The field inserts what it is given; text that is not UTF-8 is taken
    // back at once, and a name too long for its characters is cut to what
    // fits, so the name in the field is always valid text that fits.
    auto accepted = std::make_shared<std::string>(field->getString());
    field->addEventListener([field, accepted](engine::Ref*, engine::TextField::EventType type) {
        if (type != engine::TextField::EventType::INSERT_TEXT &&
            type != engine::TextField::EventType::DELETE_BACKWARD) {
            return;
        }
        const std::string typed = field->getString();
        if (!Utf8Text::isValid(typed)) {
            field->setString(*accepted);
            return;
        }
        // Too long for its characters (a Japanese word typed into an English
        // name): what fits of it stays.
        std::size_t keep = Utf8Text::characterCount(typed);
        while (keep > 0 && !fitsField(Utf8Text::prefix(typed, keep))) --keep;
        *accepted = Utf8Text::prefix(typed, keep);
        if (*accepted != typed) field->setString(*accepted);
        fitTextToField(field);
    });
    panel->addChild(field);
    return field;
}

void NameInputScene::confirm() {
    if (familyName_) familyName_->detachWithIME();
    if (givenName_) givenName_->detachWithIME();
    const std::string familyName = text(familyName_);
    const std::string givenName = text(givenName_);
    if (familyName.empty()) {
        ScenarioDialog::showNotice(
            this,
            {{"message", localizedString("Please input family name", "")}, {"width", 600}, {"height", 250}});
        return;
    }
    if (givenName.empty()) {
        ScenarioDialog::showNotice(
            this,
            {{"message", localizedString("Please input last name", "")}, {"width", 600}, {"height", 250}});
        return;
    }
    const std::string question =
        fillLocalizedFormat(localizedString("Player name is [%s %s]. alright?", ""), {familyName, givenName});
    ScenarioDialog::showQuestion(
        this, {{"message", question}, {"height", 350}},
        [familyName, givenName] {
            save(familyName, givenName);
            if (engine::Scene* next = StoryScene::createScene(kNextScenario, false)) {
                engine::Director::getInstance()->replaceScene(next);
            }
        },
        nullptr);
}

void NameInputScene::save(const std::string& familyName, const std::string& givenName) {
    // Both names must match the defaults of the current language: a default family name with a
    // changed given name stores 0.
    const bool defaults = familyName == localizedString("DEFAULT_FAMILY_NAME", "") &&
                          givenName == localizedString("DEFAULT_NAME", "");
    engine::SaveStore& store = engine::SaveStore::getInstance();
    store.setIntegerForKey(SaveKeys::key(SaveKeys::FLAG_DEFAULT_NAME), defaults ? 1 : 0);
    store.setStringForKey(SaveKeys::key(SaveKeys::PLAYER_FAMILY_NAME), familyName);
    store.setStringForKey(SaveKeys::key(SaveKeys::PLAYER_NAME), givenName);
    // One flush after the three writes, so the flag goes out together with the names it describes.
    store.flush();
}
