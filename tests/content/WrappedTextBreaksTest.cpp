// Every shipped text that a label wraps - the localised strings the dialogs
// and the share and evolution screens show, and every line of every
// scenario - laid out in the game's font at every width from 6 to 24
// characters, so that each character meets a line's start somewhere: no line
// starts with a closing bracket, 、。, a small kana, ー, ！ or ？, and none ends
// with an opening bracket. Their English forms (Localized_en and the
// scenarios' translations) are laid out the way English labels are, in the
// Latin font with words kept whole: no word that fits a line is split, and
// no line starts with a closing mark or ends with an opening bracket.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/LanguageTextStyle.h"
#include "engine/base/Utf8.h"
#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "tests/support/Harness.h"

namespace {

constexpr const char* kFont = "fonts/MTLmr3m.ttf";
constexpr float kFontSize = 30;

struct Text {
    std::string where;
    std::string text;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// What the player sees in place of names and the items' "%s".
std::string filledIn(std::string text) {
    text = std::regex_replace(text, std::regex(R"(/\$\s*PLAYER_FAMILY_NAME\s*\$/)"), "星野");
    text = std::regex_replace(text, std::regex(R"(/\$\s*PLAYER_NAME\s*\$/)"), "あかり");
    return std::regex_replace(text, std::regex("%s"), "キラキラリップ");
}

void collectTexts(const engine::Json& value, const std::string& where, std::vector<Text>* texts) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.object_items()) {
            if (key == "text" && member.is_string())
                texts->push_back({where, filledIn(member.string_value())});
            collectTexts(member, where, texts);
        }
    } else if (value.is_array()) {
        for (const engine::Json& item : value.array_items()) collectTexts(item, where, texts);
    }
}

std::vector<Text> shippedTexts(const std::string& resources) {
    std::vector<Text> texts;
    const std::regex entry(R"re(^"([^"]+)"\s*=\s*"(.*)";\s*$)re");
    std::istringstream strings(readFile(resources + "/LocalizeString/Localized_jp"));
    for (std::string line; std::getline(strings, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, entry)) continue;
        texts.push_back({"string " + match[1].str(),
                         filledIn(std::regex_replace(match[2].str(), std::regex(R"(\\n)"), "\n"))});
    }
    for (const auto& file : std::filesystem::directory_iterator(resources + "/json/Scenario")) {
        if (file.path().extension() != ".json" || file.path().filename().string().ends_with(".en.json"))
            continue;
        collectTexts(engine::Json::parse(readFile(file.path())), file.path().filename().string(), &texts);
    }
    return texts;
}

// What the player sees in place of names and the items' "%s" in English:
// names of the eight characters the name input takes.
std::string filledInEnglish(std::string text) {
    text = std::regex_replace(text, std::regex(R"(/\$\s*PLAYER_FAMILY_NAME\s*\$/)"), "Hoshinoo");
    text = std::regex_replace(text, std::regex(R"(/\$\s*PLAYER_NAME\s*\$/)"), "Hinataaa");
    return std::regex_replace(text, std::regex("%s"), "Sparkly Lip Gloss");
}

// The English strings and every English line of the scenarios' translations.
std::vector<Text> shippedEnglishTexts(const std::string& resources) {
    std::vector<Text> texts;
    const std::regex entry(R"re(^"([^"]+)"\s*=\s*"(.*)";\s*$)re");
    std::istringstream strings(readFile(resources + "/LocalizeString/Localized_en"));
    for (std::string line; std::getline(strings, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, entry)) continue;
        texts.push_back({"English string " + match[1].str(),
                         filledInEnglish(std::regex_replace(match[2].str(), std::regex(R"(\\n)"), "\n"))});
    }
    for (const auto& file : std::filesystem::directory_iterator(resources + "/json/Scenario")) {
        if (!file.path().filename().string().ends_with(".en.json")) continue;
        const engine::Json translation = engine::Json::parse(readFile(file.path()));
        for (const auto& [pointer, text] : translation["texts"].object_items()) {
            if (pointer.ends_with("/text") && !text["en"].string_value().empty())
                texts.push_back({file.path().filename().string() + " " + pointer,
                                 filledInEnglish(text["en"].string_value())});
        }
    }
    return texts;
}

bool wordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '\'';
}

bool startsWithAny(const std::string& line, const std::vector<std::string>& marks) {
    for (const std::string& mark : marks) {
        if (line.rfind(mark, 0) == 0) return true;
    }
    return false;
}

bool endsWithAny(const std::string& line, const std::vector<std::string>& marks) {
    for (const std::string& mark : marks) {
        if (line.size() >= mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0)
            return true;
    }
    return false;
}

TEST(WrappedTextBreaks, NoShippedTextStartsALineWithAClosingMarkOrEndsOneWithAnOpeningBracket) {
    testing_support::Harness harness;
    const std::vector<Text> texts = shippedTexts(testing_support::Harness::defaultResourceRoot());
    ASSERT_GT(texts.size(), 100u) << "the shipped texts were not found";
    const std::vector<std::string> mayNotStart = {"」", "』", "）", "】", "〉", "》", "〕", "］", "｝", ")",
                                                  "]",  "、", "。", "，", "．", "！", "？", "ー", "ぁ", "ぃ",
                                                  "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ",
                                                  "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ"};
    const std::vector<std::string> mayNotEnd = {"「", "『", "（", "【", "〈", "《",
                                                "〔", "［", "｛", "(",  "["};
    engine::Label* label = engine::Label::createWithTTF("", kFont, kFontSize);
    ASSERT_NE(label, nullptr);
    label->setLineBreakWithoutSpace(false);
    int faults = 0;
    for (const Text& text : texts) {
        // Lines the text breaks itself may start with anything.
        std::vector<std::string> paragraphs;
        std::istringstream split(text.text);
        for (std::string paragraph; std::getline(split, paragraph, '\n');) paragraphs.push_back(paragraph);
        for (const std::string& paragraph : paragraphs) {
            label->setString(paragraph);
            for (int characters = 6; characters <= 24; ++characters) {
                label->setMaxLineWidth(kFontSize * float(characters) + 1);
                const auto& lines = label->getLines();
                for (size_t k = 0; k < lines.size() && faults < 20; ++k) {
                    const bool badStart = k > 0 && startsWithAny(lines[k], mayNotStart);
                    const bool badEnd = k + 1 < lines.size() && endsWithAny(lines[k], mayNotEnd);
                    if (!badStart && !badEnd) continue;
                    ++faults;
                    ADD_FAILURE() << text.where << " at " << characters << " characters: line " << k << " \""
                                  << lines[k] << "\" of \"" << paragraph << "\"";
                }
            }
        }
    }
}

// English lines break between words only, as English labels are made
// (Latin font, no word split to fill a line), at widths from a narrow
// bubble's to the text box's.
TEST(WrappedTextBreaks, NoShippedEnglishTextSplitsAWordThatFitsALine) {
    testing_support::Harness harness;
    const std::vector<Text> texts = shippedEnglishTexts(testing_support::Harness::defaultResourceRoot());
    if (texts.empty()) GTEST_SKIP() << "no English texts are shipped yet";
    const std::vector<std::string> mayNotStart = {")", "]", ",", ".", "!", "?", ":", ";"};
    const std::vector<std::string> mayNotEnd = {"(", "["};
    engine::Label* label = engine::Label::createWithTTF("", kLatinFont, kFontSize);
    engine::Label* word = engine::Label::createWithTTF("", kLatinFont, kFontSize);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(word, nullptr);
    label->setLineBreakWithoutSpace(false);
    int faults = 0;
    for (const Text& text : texts) {
        std::istringstream split(text.text);
        for (std::string paragraph; std::getline(split, paragraph, '\n');) {
            label->setString(paragraph);
            for (float width = 150; width <= 600; width += 30) {
                label->setMaxLineWidth(width);
                const auto& lines = label->getLines();
                // Where each line ends in the paragraph: a break between two
                // letters with no space there splits a word.
                size_t end = 0;
                for (size_t k = 0; k + 1 < lines.size() && faults < 20; ++k) {
                    const std::string& line = lines[k];
                    const std::string& next = lines[k + 1];
                    end = paragraph.find_first_not_of(' ', end);
                    if (end == std::string::npos || paragraph.compare(end, line.size(), line) != 0) break;
                    end += line.size();
                    const bool wordSplit = end < paragraph.size() && paragraph[end] != ' ' && !line.empty() &&
                                           wordCharacter(line.back()) && wordCharacter(paragraph[end]);
                    if (!wordSplit && !startsWithAny(next, mayNotStart) && !endsWithAny(line, mayNotEnd))
                        continue;
                    // The words around the break, space to space: wider than
                    // the line, they had to be cut somewhere.
                    const size_t from = paragraph.rfind(' ', end - 1);
                    const size_t to = paragraph.find(' ', end);
                    const size_t start = from == std::string::npos ? 0 : from + 1;
                    word->setString(
                        paragraph.substr(start, to == std::string::npos ? std::string::npos : to - start));
                    const bool fault = word->getContentSize().width <= width;
                    if (!fault) continue;
                    ++faults;
                    ADD_FAILURE() << text.where << " at " << width << " points: \"" << line << "\" / \""
                                  << next << "\" of \"" << paragraph << "\"";
                }
            }
        }
    }
}

}  // namespace
