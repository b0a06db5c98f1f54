// Dialogue lines: marker substitution, the face beside the line, the name
// plate and the typed reveal.
#include "common/LocalizedString.h"
#include "common/SaveKeys.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryOptions.h"
#include "scenario/Utf8Text.h"

namespace {

constexpr const char* kOpenMark = "/$ ";
constexpr const char* kCloseMark = " $/";
constexpr std::size_t kMarkLength = 3;

// The saved value of a marker's key; the player's names fall back to the
// default names, which are then saved (both at once, with the flag that says
// they are the defaults) - except in a replay, which never changes the save.
std::string markerValue(const std::string& key, bool mayWrite) {
    engine::SaveStore& store = engine::SaveStore::getInstance();
    std::string value = store.getStringForKey(SaveKeys::key(key), "");
    if (!value.empty()) return value;
    const bool familyName = key == SaveKeys::PLAYER_FAMILY_NAME;
    if (!familyName && key != SaveKeys::PLAYER_NAME) return key;
    const std::string defaultFamily = localizedString("DEFAULT_FAMILY_NAME", "");
    const std::string defaultName = localizedString("DEFAULT_NAME", "");
    if (!mayWrite) return familyName ? defaultFamily : defaultName;
    store.setIntegerForKey(SaveKeys::key(SaveKeys::FLAG_DEFAULT_NAME), 1);
    store.setStringForKey(SaveKeys::key(SaveKeys::PLAYER_FAMILY_NAME), defaultFamily);
    store.setStringForKey(SaveKeys::key(SaveKeys::PLAYER_NAME), defaultName);
    store.flush();
    return familyName ? defaultFamily : defaultName;
}

}  // namespace

std::string ScriptManager::textInterprete(const std::string& text) {
    // Left to right without recursion, so a value holding a marker of its own
    // is shown as it is.
    std::string result;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = text.find(kOpenMark, from);
        if (open == std::string::npos) break;
        // A closing mark is looked for after the opening one: one before it
        // closes nothing, and an opening mark without a closing one stays text.
        const std::size_t close = text.find(kCloseMark, open + kMarkLength);
        if (close == std::string::npos) break;
        result.append(text, from, open - from);
        result += markerValue(text.substr(open + kMarkLength, close - open - kMarkLength), !replay_);
        from = close + kMarkLength;
    }
    result.append(text, from, std::string::npos);
    return result;
}

void ScriptManager::displayTextLabel(const std::string& line, float speed, float clock) {
    revealText(textInterprete(line), speed, clock);
}

void ScriptManager::revealText(const std::string& whole, float speed, float clock) {
    engine::Label* label = getTextLabel();
    if (!label) return;
    // The reveal counts whole characters of the substituted line, so neither
    // a character nor a marker is ever shown cut in half.
    const std::size_t total = Utf8Text::characterCount(whole);
    std::size_t n = total;
    if (speed > 0) {
        const double reached = double(clock) / double(speed);
        if (reached < double(total)) n = std::size_t(reached);
    }
    if (n == total) typing_ = false;
    if (n == revealed_) return;
    revealed_ = n;
    label->setString(n == total ? whole : Utf8Text::prefix(whole, n));
}

bool ScriptManager::isTyping() const {
    return typing_ && getTextLabel() != nullptr;
}

void ScriptManager::completeLine() {
    revealText(lineText_, 0, 0);
    typing_ = false;
}

void ScriptManager::layOutText() {
    engine::Label* label = getTextLabel();
    if (!label) return;
    const float inset = getFace() ? kFaceWidth : 0;
    const float width = textArea_.size.width - inset;
    label->setPosition(textArea_.origin.x + inset, textArea_.origin.y);
    label->setMaxLineWidth(width);
    label->setDimensions(width, textArea_.size.height);
}

void ScriptManager::showLine(const engine::Json& step) {
    engine::Scale9Sprite* box = getDialogBox();
    if (box) box->setVisible(true);

    if (step["face"].is_string()) {
        if (engine::Sprite* old = getFace()) old->removeFromParent();
        face_ = nullptr;
        const std::string path = textInterprete(step["face"].string_value());
        facePath_ = path;
        if (box && !path.empty()) {
            face_ = engine::Sprite::create(path);
            if (face_) {
                face_->setAnchorPoint({0, 0});
                face_->setPosition(kFacePosition);
                box->addChild(face_.get());
            }
        }
    }
    layOutText();

    talkSpeed_ = defaultTalkSpeed_;
    if (step["talk_speed"].is_number()) talkSpeed_ = float(step["talk_speed"].number_value());
    revealSpeed_ = talkSpeed_ * StoryOptions::talkSpeedScale(StoryOptions::textSpeed());
    typing_ = false;
    revealed_ = std::size_t(-1);
    // Substituted once, so the markers' saved defaults are written once.
    lineText_ = textInterprete(step["text"].string_value());
    hasLine_ = true;
    if (revealSpeed_ <= 0) {
        revealText(lineText_, 0, 0);
    } else {
        // The label keeps the previous line until the first frame reveals
        // this one.
        typingClock_ = 0;
        typing_ = true;
    }

    changeNameLabel(step["name"]);
    if (lineShown_) lineShown_();
}

void ScriptManager::changeNameLabel(const engine::Json& name) {
    engine::Scale9Sprite* plate = getNamePlate();
    if (!plate || !name.is_string()) return;
    if (name.string_value().empty()) {
        plate->setVisible(false);
        return;
    }
    const std::string text = textInterprete(name.string_value());
    if (engine::Label* label = getNameLabel()) {
        label->setString(text);
    } else {
        nameLabel_ = engine::Label::createWithTTF(text, kFont, kNameFontSize);
        if (nameLabel_) {
            nameLabel_->setTextColor({0, 0, 0, 255});
            nameLabel_->setAnchorPoint({0, 0.5f});
            nameLabel_->setPosition(kNameLabelPosition);
            plate->addChild(nameLabel_.get());
        }
    }
    plate->setVisible(true);
}
