#pragma once
// SettingLayer: the settings screen - music, sound-effect and push switches,
// the story's text speed and auto speed, the six-page how-to guide, the
// credits and the help web page.
//
// The switches live in the option entry of the save store ("bgm_onoff",
// "se_onoff", "push_onoff"; absent means on). Opening the screen writes
// nothing; each switch the player uses takes effect at once and writes the
// whole entry (which flushes). The story's two speeds are members of the
// same entry (StoryOptions), each a row of choices, the chosen one lit. The how-to guide and the credits open
// as the child tagged kDialogTag and close with their own button.
//
// The language switch (日本語 / English) lights the language the game is in;
// choosing one stores its code ("ja", "en") as the entry's "language" and
// changes the game's language, which every screen built from then on shows
// (this one stays as it was built).
//
// Made by the top menu, which adds it as its child; it lives until its back
// button removes it. The button pointers name children (not owned). Main
// thread only.
#include <map>
#include <string>
#include <vector>

#include "common/GameLanguage.h"
#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Button;
class DrawNode;
class Node;
}  // namespace engine

class SettingLayer : public engine::LayerColor {
public:
    static constexpr int kDialogTag = 301;
    static constexpr int kPageIndicatorTag = 1008;
    static constexpr int kHowToPages = 6;
    static constexpr const char* kMusicKey = "bgm_onoff";
    static constexpr const char* kEffectsKey = "se_onoff";
    static constexpr const char* kPushKey = "push_onoff";

    // Null only when the base layer cannot be made; missing pictures leave
    // pieces out.
    static SettingLayer* create();
    bool init() override;

    // The switches as stored, absent or malformed ones on; shows them.
    void loadOptions();
    void showHowToDlg();
    void showCreditDlg();

    [[nodiscard]] const std::map<std::string, engine::Json>& getOptions() const { return options_; }
    [[nodiscard]] int getHowToPage() const { return howToPage_; }

    // The two buttons of a switch, by its key; null for another key.
    [[nodiscard]] engine::Button* getOnButton(const std::string& key) const;
    [[nodiscard]] engine::Button* getOffButton(const std::string& key) const;
    // The choice buttons of a story speed row, in StoryOptions' order, by
    // its key ("text_speed", "auto_speed"); empty for another key.
    [[nodiscard]] std::vector<engine::Button*> getChoiceButtons(const std::string& key) const;
    // The language switch's button for that language; null without its picture.
    [[nodiscard]] engine::Button* getLanguageButton(GameLanguage language) const;

protected:
    SettingLayer() = default;

private:
    struct Switch {
        engine::Button* on = nullptr;
        engine::Button* off = nullptr;
    };

    struct ChoiceRow {
        const char* key = "";
        std::vector<std::string> names;  // as stored
        std::vector<engine::Button*> buttons;
    };

    void addSwitch(engine::Node* group, Switch& pair, engine::Vec2 fraction, const char* key);
    void addStoryGroup(float vw, float vh);
    void addChoiceRow(engine::Node* group, ChoiceRow& row, float heightFraction);
    void addLanguageGroup(float vw, float vh);
    void chooseLanguage(GameLanguage language);
    void showLanguage();
    void choose(ChoiceRow& row, std::size_t index);
    void showChoice(const ChoiceRow& row);
    void flip(const char* key, bool value);
    void showSwitch(const Switch& pair, bool value);
    [[nodiscard]] const Switch* switchFor(const std::string& key) const;
    // The dimmed layer and the dialog picture both guides share; the caller
    // fills the dialog. Returns the dialog's content node.
    engine::Node* openDialog(const std::string& heading);
    void drawPageIndicator(engine::DrawNode* indicator) const;

    std::map<std::string, engine::Json> options_;
    Switch music_;
    Switch effects_;
    Switch push_;
    ChoiceRow textSpeed_;
    ChoiceRow autoSpeed_;
    engine::Button* japanese_ = nullptr;
    engine::Button* english_ = nullptr;
    int howToPage_ = 0;
};
