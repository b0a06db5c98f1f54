#pragma once
// NameInputScene: where a new game names the heroine, between the two
// prologue scenarios - a family name and a given name of at most three
// characters each (characters, not bytes) in Japanese, prefilled with the
// default names. In English a name may have eight characters, as Latin
// names are longer, but only while every one is a Latin letter, digit or
// mark (up to U+024F): a name with any other character keeps to three, so
// that it fits the field and every place a name is shown. A name too wide
// for its field at kFontSize (eight wide letters) is shown smaller.
// OK refuses an empty field with a notice, otherwise asks for confirmation;
// confirming saves both names (and whether they are the defaults) and plays
// the second prologue.
//
// createScene() makes a new autoreleased scene whose only child is this
// layer; null when no node can be made. Nothing is saved before the player
// confirms. Typed text that is not valid UTF-8 is refused as it arrives (the
// field keeps what it held), so no such name is ever stored. Main thread
// only.
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Scene;
}
class ExTextField;

class NameInputScene : public engine::LayerColor {
public:
    static constexpr const char* kFont = "fonts/MTLmr3m.ttf";
    static constexpr int kFontSize = 40;
    static constexpr int kMaxCharacters = 3;
    static constexpr int kMaxLatinCharacters = 8;
    // The most characters a field takes in the current language.
    [[nodiscard]] static int maxCharacters();
    // Whether `name` (valid UTF-8) may stand in a field in the current language.
    [[nodiscard]] static bool fitsField(const std::string& name);
    static constexpr const char* kNextScenario = "json/Scenario/prologue2.json";

    static engine::Scene* createScene();

    // The OK button's action (its release).
    void confirm();

    // Null when no font could be opened.
    [[nodiscard]] ExTextField* getFamilyNameField() const { return familyName_; }
    [[nodiscard]] ExTextField* getGivenNameField() const { return givenName_; }

protected:
    NameInputScene() = default;

private:
    bool init() override;
    ExTextField* addField(engine::Node* panel, engine::Vec2 position, const char* defaultKey);
    static void save(const std::string& familyName, const std::string& givenName);

    ExTextField* familyName_ = nullptr;
    ExTextField* givenName_ = nullptr;
};
