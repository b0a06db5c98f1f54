// The checker over the shipped content, and over broken copies of it: each
// row of the table breaks one thing and names the problem line it must cause.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/io/Json.h"
#include "engine/io/RegularFile.h"
#include "tests/support/ContentCopy.h"
#include "tools/content-check/ContentChecker.h"
#include "tools/content-check/TranslationText.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// The macro must be a string literal supplied by the build; it names the resource tree that the
// tests read.
const std::string kResources = VELMIRA_TEST_RESOURCES;

// Each problem ends with a newline, the last one too. A table row can therefore close its expected
// text with "\n" to demand that the line stops there, without a "did you mean" hint.
std::string joined(const std::vector<content::ContentProblem>& problems) {
    std::string all;
    for (const auto& p : problems) all += p.text() + "\n";
    return all;
}

using testing_support::ContentCopy;

std::string readText(const fs::path& p) {
    return testing_support::readText(p.string());
}

// Works on a copy of the array and returns it; the caller has to store the result. at() throws for
// an index past the end, so a row that points beyond the content fails instead of writing outside
// the array.
Json::array withElement(const Json& array, size_t index, Json value) {
    Json::array items = array.array_items();
    items.at(index) = std::move(value);
    return items;
}

// Edits step `index` of a scenario's flow.
void editStep(const ContentCopy& c, const std::string& file, size_t index,
              const std::function<void(Json::object&)>& edit) {
    // The step is unpacked, edited and put back into a new array that replaces "flow". Editing the
    // unpacked step alone would leave the file as it was.
    c.editJson(file, [&](Json::object& s) {
        Json::object step = s["flow"][index].object_items();
        edit(step);
        s["flow"] = withElement(s["flow"], index, step);
    });
}

// Edits element `index` of a file that holds a JSON array of objects.
void editEntry(const ContentCopy& c, const std::string& file, size_t index,
               const std::function<void(Json::object&)>& edit) {
    // editJson hands its callback an object, so a file with an array at its top level is parsed
    // and written back here by hand.
    const Json list = Json::parse(c.text(file));
    Json::object entry = list[index].object_items();
    edit(entry);
    c.writeText(file, Json(withElement(list, index, entry)).dump());
}

// One picture stands for all the generated art. Tests that need the art stop here with a hint on
// what to build, instead of listing each absent picture as a fault of the content.
bool generated() {
    return fs::exists(kResources + "/res/Title/title_bg.jpeg");
}

// Gives player_03 its own copy of its sprite sheet, changed by `edit`.
void editPlayerSheet(const ContentCopy& c, const std::function<void(std::string&)>& edit) {
    std::string sheet = readText(fs::path(kResources) / "res/Unit/Player/p03.plist");
    const std::string texture = "<string>p03.png</string>";
    // The sheet moves from res/Unit/Player to json/Sheets, so its texture paths have to climb two
    // folders. The search can go on one character behind a match because the new text does not
    // contain the pattern: its "p03.png" follows a slash, not "<string>".
    for (size_t at = sheet.find(texture); at != std::string::npos; at = sheet.find(texture, at + 1))
        sheet.replace(at, texture.size(), "<string>../../res/Unit/Player/p03.png</string>");
    // Called after the paths are adjusted, so that what the row changes is the only thing wrong
    // with the sheet.
    edit(sheet);
    c.writeText("json/Sheets/p03.plist", sheet);
    // Without this the player form would go on using the shipped sheet and the changed one would
    // never be looked at.
    c.editJson("json/Player/player_03.json", [](Json::object& m) { m["plist"] = "json/Sheets/p03.plist"; });
}

// `from` has to occur in the text. When it does not, find returns npos and replace throws
// std::out_of_range, so a row whose target was reworded fails instead of testing nothing.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
}

// Problems of the English texts: the translations beside the content and
// the English strings file.
bool ofTranslation(const content::ContentProblem& p) {
    // The file name alone decides. The tests split the checker's lines by it: the content proper
    // is judged without these, the translation tests look at nothing else.
    return p.file.ends_with(".en.json") || p.file == "LocalizeString/Localized_en";
}

std::vector<content::ContentProblem> translationProblems(const std::vector<content::ContentProblem>& all) {
    std::vector<content::ContentProblem> found;
    std::copy_if(all.begin(), all.end(), std::back_inserter(found), ofTranslation);
    return found;
}

// An English stand-in for a Japanese text, keeping its placeholders
// (markers, "%s", line breaks written as `lineBreak`) in their order.
std::string englishFor(const std::string& ja, const std::string& lineBreak) {
    // Copies out only the placeholders the checker compares: "/$ PLAYER_NAME $/ちゃん、%s" becomes
    // "Line /$ PLAYER_NAME $/ %s". The leading word keeps the result from being empty, which would
    // count as not translated.
    std::string en = "Line";
    for (size_t i = 0; i < ja.size();) {
        // A marker counts only when it is closed; "/$ " with no " $/" behind it is skipped like
        // ordinary text. The + 3 takes the closing mark along.
        if (ja.compare(i, 3, "/$ ") == 0 && ja.find(" $/", i + 3) != std::string::npos) {
            const size_t end = ja.find(" $/", i + 3) + 3;
            en += " " + ja.substr(i, end - i);
            i = end;
        } else if (ja.compare(i, 2, "%s") == 0) {
            en += " %s";
            i += 2;
        } else if (ja.compare(i, lineBreak.size(), lineBreak) == 0) {
            // In JSON the parsed text holds a real line break of one byte, in the strings file a
            // backslash and an "n". That is why the caller passes the spelling.
            en += lineBreak;
            i += lineBreak.size();
        } else {
            // Steps over one byte, not one character. The bytes of a multi-byte UTF-8 character
            // are all 0x80 or above, so none of them can be taken for the start of a placeholder.
            ++i;
        }
    }
    return en;
}

// Escapes a member name for a JSON pointer, so "a/b" gives "a~1b". Working character by character
// keeps the "~" of a new "~1" from being escaped once more, as a second replacement over the whole
// text could do.
std::string pointerToken(const std::string& key) {
    std::string token;
    for (const char c : key)
        token += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return token;
}

// Collects one entry for each string that holds Japanese and passes over all other values. The
// pointer grows by one token per level, so the text of the second step arrives as "/flow/1/text".
// The Japanese is stored beside the English because a translation applies only while the two still
// match.
void translateTexts(const Json& value, const std::string& pointer, Json::object& texts) {
    if (value.is_string() && content::holdsJapanese(value.string_value())) {
        texts[pointer] = Json::object{{"ja", value}, {"en", englishFor(value.string_value(), "\n")}};
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.object_items())
            translateTexts(member, pointer + "/" + pointerToken(key), texts);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.array_items().size(); ++i)
            translateTexts(value.array_items()[i], pointer + "/" + std::to_string(i), texts);
    }
}

// Gives every content file of the copy a complete translation and the copy
// a complete English strings file, so that a test breaks one thing in it.
void translateEverything(const ContentCopy& c) {
    for (const auto& e : fs::recursive_directory_iterator(c.root() + "json")) {
        const std::string name = e.path().filename().string();
        // A translation is not content and must not get one of its own, such as
        // prologue1.en.en.json. The test also covers the files this loop writes, since whether a
        // running directory iterator meets new files is unspecified.
        if (e.path().extension() != ".json" || name.ends_with(".en.json")) continue;
        Json::object texts;
        translateTexts(Json::parse(readText(e.path())), "", texts);
        const std::string file = fs::relative(e.path(), c.root()).generic_string();
        // A file without Japanese gets no translation. The five characters cut off are ".json".
        if (!texts.empty())
            c.writeText(file.substr(0, file.size() - 5) + ".en.json",
                        Json(Json::object{{"texts", texts}}).dump());
    }
    std::string english;
    std::istringstream japanese(c.text("LocalizeString/Localized_jp"));
    for (std::string line; std::getline(japanese, line);) {
        const size_t equals = line.find(" = \"");
        // Only lines of the form "KEY" = "text" are taken over; comments and other lines have no
        // counterpart in the English file.
        if (line.rfind("\"", 0) != 0 || equals == std::string::npos) continue;
        // equals + 4 steps over the four characters between key and text. The closing quote and
        // semicolon of the Japanese line are dropped by englishFor and written anew.
        english += line.substr(0, equals) + " = \"" + englishFor(line.substr(equals + 4), "\\n") + "\";\n";
    }
    c.writeText("LocalizeString/Localized_en", english);
}

// Runs the checker on a fully translated copy after `breakIt`.
std::vector<content::ContentProblem> translationProblemsAfter(
    const std::function<void(const ContentCopy&)>& breakIt) {
    // The order matters: the copy is translated first and broken afterwards. Translating last
    // would write a matching English entry for a changed Japanese line and so wipe out the very
    // fault the test wants to see.
    ContentCopy copy;
    translateEverything(copy);
    breakIt(copy);
    return translationProblems(content::ContentChecker(copy.root()).run());
}

void editTranslation(const ContentCopy& c, const std::string& file, const std::string& pointer,
                     const std::function<void(Json::object&)>& edit) {
    c.editJson(file, [&](Json::object& t) {
        Json::object texts = t["texts"].object_items();
        // A pointer without an entry gives an empty object here and is stored as a new entry
        // below; the row for "/flow/999/text" relies on that.
        Json::object entry = texts[pointer].object_items();
        edit(entry);
        texts[pointer] = entry;
        t["texts"] = texts;
    });
}

TEST(ContentCheck, ShippedContentHasNoProblem) {
    ASSERT_TRUE(generated()) << "no generated art in " << kResources
                             << "; build the velmira-resources target";
    content::ContentChecker checker(kResources);
    auto problems = checker.run();
    // The English texts have a test of their own, so a line still waiting for its translation does
    // not blur the result for the content proper.
    std::erase_if(problems, ofTranslation);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Every Japanese text the player may see has its English form, standing on
// its line: this fails, naming each untranslated text, until all are.
TEST(ContentCheck, ShippedContentIsFullyTranslated) {
    // Needs no generated art: problems of pictures are filed under other files, and
    // translationProblems drops them.
    content::ContentChecker checker(kResources);
    const auto problems = translationProblems(checker.run());
    EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s) of the English texts:\n"
                                  << joined(problems);
}

// Guards the helpers. The tests that follow break one thing in a translated copy, which proves
// something only if the unbroken copy has no problem.
TEST(ContentCheck, ACompleteTranslationHasNoProblem) {
    const auto problems = translationProblemsAfter([](const ContentCopy&) {});
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The text a translator removed, or never wrote, is named by its file and
// JSON pointer, and nothing else is.
TEST(ContentCheck, ARemovedEnglishLineIsNamedByFileAndPointer) {
    const std::string file = "json/Scenario/prologue1.en.json";
    std::string pointer;
    std::string ja;
    const auto problems = translationProblemsAfter([&](const ContentCopy& c) {
        c.editJson(file, [&](Json::object& t) {
            Json::object texts = t["texts"].object_items();
            // An ASSERT leaves only the lambda it stands in. The translation would then stay
            // whole, and the count of problems checked after the run would fail as well.
            ASSERT_GT(texts.size(), 3u);
            auto third = std::next(texts.begin(), 2);
            // Copied out before the erase, which destroys the entry and the key inside it.
            pointer = third->first;
            ja = third->second["ja"].string_value();
            texts.erase(third);
            t["texts"] = texts;
        });
    });
    // Exactly one, so the gap is neither reported twice nor does it draw other lines after it.
    ASSERT_EQ(problems.size(), 1u) << joined(problems);
    EXPECT_EQ(problems[0].file, file);
    EXPECT_EQ(problems[0].where, pointer);
    // rfind with position 0 can match only at the very start, so this asks for a prefix and leaves
    // open the Japanese text behind the quote.
    EXPECT_EQ(problems[0].text().rfind(file + ": " + pointer + ": Japanese text with no English form: \"", 0),
              0u)
        << problems[0].text();
    // The message has to name the tool, so that the reader knows what to run.
    EXPECT_NE(problems[0].message.find("update-skeleton"), std::string::npos) << problems[0].text();
}

// One way in which a translation can go wrong. breakIt receives a copy that is already fully
// translated, so a row changes just the place it is about.
struct TranslationFault {
    const char* name;
    std::function<void(const ContentCopy&)> breakIt;
    const char* expected;  // a substring of one problem line
};

const TranslationFault kTranslationFaults[] = {
    {"an entry left empty by the skeleton tool",
     [](const ContentCopy& c) {
         // The entry is still there but its English is empty, and this must count the same as an
         // entry that is absent.
         editTranslation(c, "json/Scenario/prologue1.en.json", "/flow/1/text",
                         [](Json::object& e) { e["en"] = ""; });
     },
     "json/Scenario/prologue1.en.json: /flow/1/text: Japanese text with no English form: "},
    {"a file without its translation",
     [](const ContentCopy& c) { fs::remove(c.root() + "json/Etc/credit.en.json"); },
     "json/Etc/credit.en.json: "},
    {"the Japanese line changed under its English",
     [](const ContentCopy& c) {
         // Only the Japanese changes, so the stored "ja" no longer equals the line and the game
         // would go on showing Japanese. The expected text stops at "ja" is, because what follows
         // quotes the shipped line.
         editStep(c, "json/Scenario/prologue1.json", 1,
                  [](Json::object& step) { step["text"] = "書き直した行"; });
     },
     "json/Scenario/prologue1.en.json: /flow/1/text: English text whose line no longer exists: \"ja\" is "},
    {"the Japanese line removed",
     [](const ContentCopy& c) {
         // The scenario has no step 999. The helper adds the entry anew, which gives an English
         // text that belongs to nothing.
         editTranslation(c, "json/Scenario/prologue1.en.json", "/flow/999/text", [](Json::object& e) {
             e["ja"] = "消えた行";
             e["en"] = "A gone line";
         });
     },
     "json/Scenario/prologue1.en.json: /flow/999/text: English text whose line no longer exists in "
     "json/Scenario/prologue1.json (it is never shown; tools/translations/update-skeleton --prune drops it)"},
    {"a marker dropped from the English",
     [](const ContentCopy& c) {
         // The Japanese holds three placeholders, a marker, "%s" and a line break, and the English
         // keeps only "%s"; the message must list just the two that are lost. Inside the raw
         // string "\n" is the JSON escape, and parsing turns it into a real line break.
         c.writeText("json/Scenario/names.json",
                     R"({"flow": [{"text": "/$ PLAYER_NAME $/ちゃん、%s\nまたね"}]})");
         c.writeText(
             "json/Scenario/names.en.json",
             R"({"texts": {"/flow/0/text": {"ja": "/$ PLAYER_NAME $/ちゃん、%s\nまたね", "en": "Bye, %s!"}}})");
     },
     "json/Scenario/names.en.json: /flow/0/text: placeholders differ from the Japanese: the English lacks "
     "/$ PLAYER_NAME $/ and a line break"},
    {"a misspelt member of an entry",
     [](const ContentCopy& c) {
         editTranslation(c, "json/Scenario/prologue1.en.json", "/flow/1/text", [](Json::object& e) {
             // The English is moved to a misspelt name, so the entry also lacks its "en". The row
             // asks only for the line that points out the unknown member.
             e["eng"] = e["en"];
             e.erase("en");
         });
     },
     "json/Scenario/prologue1.en.json: /flow/1/text.eng: not a member the game reads (did you mean \"en\"?)"},
    {"a translation of no file",
     [](const ContentCopy& c) { c.writeText("json/Scenario/gone.en.json", R"({"texts": {}})"); },
     "json/Scenario/gone.en.json: translates json/Scenario/gone.json, which does not exist (it is never "
     "read)"},
    {"a key missing from the English strings",
     [](const ContentCopy& c) {
         std::string text = c.text("LocalizeString/Localized_en");
         const size_t line = text.find("\"YES\"");
         // The + 1 takes the newline along, so the line disappears completely and no blank one is
         // left.
         text.erase(line, text.find('\n', line) + 1 - line);
         c.writeText("LocalizeString/Localized_en", text);
     },
     "LocalizeString/Localized_en: YES: no English text for "},
    {"a key the Japanese strings no longer have",
     [](const ContentCopy& c) {
         // The new line goes to the end of the file, where its number depends on how many lines
         // come before. The expected text therefore stops at "line ".
         c.writeText("LocalizeString/Localized_en",
                     c.text("LocalizeString/Localized_en") + "\"OLD_KEY\" = \"Old text\";\n");
     },
     "LocalizeString/Localized_en: line "},
    {"a format argument dropped from the English strings",
     [](const ContentCopy& c) {
         std::string text = c.text("LocalizeString/Localized_en");
         // The key holds "%s" too, so the search goes up to the equals sign to find the
         // definition. The new line keeps the key and drops "%s" from the text only, which shows
         // that the text is what gets counted.
         const size_t line = text.find("\"Use [%s] Item?\" = ");
         const size_t end = text.find('\n', line);
         text.replace(line, end - line, "\"Use [%s] Item?\" = \"Use it?\";");
         c.writeText("LocalizeString/Localized_en", text);
     },
     "LocalizeString/Localized_en: Use [%s] Item?: must hold exactly 1 \"%s\""},
};

TEST(ContentCheck, EachTranslationFaultIsNamedByFileAndPointer) {
    ASSERT_TRUE(generated()) << "no generated art in " << kResources
                             << "; build the velmira-resources target";
    for (const auto& fault : kTranslationFaults) {
        // Builds, translates and breaks a new copy for each row, so no row sees the change of
        // another.
        const auto problems = translationProblemsAfter(fault.breakIt);
        const std::string all = joined(problems);
        EXPECT_NE(all.find(fault.expected), std::string::npos)
            << "row \"" << fault.name << "\" expected:\n  " << fault.expected << "\ngot:\n"
            << all;
    }
}

TEST(ContentCheck, MissingFolderIsReported) {
    content::ContentChecker checker(kResources + "/no-such-folder");
    const auto problems = checker.run();
    // An absent folder is one problem, not one for each file that cannot be found in it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("is not a folder"), std::string::npos);
}

// The expected text is looked for in all lines together, so further lines set off by the same
// change are allowed. A row forbids a misleading extra line through `absent`, which the others
// leave out.
struct Breakage {
    const char* name;
    std::function<void(const ContentCopy&)> breakIt;
    const char* expected;          // a substring of one problem line
    const char* absent = nullptr;  // a substring no line may hold, when given
};

// A PNG's signature and IHDR chunk declaring the size, then a closing IEND:
// a few dozen bytes that a decoder would inflate to width x height x 4.
std::string pngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // PNG stores numbers with the highest byte first: 64 is written as 00 00 00 40.
    const auto word = [&bytes](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((v >> shift) & 0xFF);
    };
    // The length of the chunk's data: 4 bytes for the width, 4 for the height and the 5 added
    // below.
    word(13);
    bytes += "IHDR";
    word(width);
    word(height);
    // The length is passed because these bytes include NULs, at the first of which a string built
    // from the pointer alone would end.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    word(0);  // CRC, unread by a size check
    word(0);
    bytes += "IEND";
    word(0xAE426082);
    return bytes;
}

// Copies the animation out, edits it and writes it back level by level up to the model, since a
// change to the copy alone would not reach the file.
void editFirstAnimation(const ContentCopy& c, const std::function<void(Json::object&)>& edit) {
    c.editJson("json/Enemy/enemy_101.json", [&edit](Json::object& m) {
        Json::array animations = m["animations"].array_items();
        Json::object first = animations[0].object_items();
        edit(first);
        animations[0] = first;
        m["animations"] = animations;
    });
}

// The rows name real files, step indexes and line numbers of the shipped content. Whoever changes
// one of those files, say by adding a step, may have to adjust the rows that point into it.
const Breakage kBreakages[] = {
    // Content the game cannot play, though every type is right.
    {"walking top missing",
     [](const ContentCopy& c) {
         c.editJson("json/Stage/pure1.json", [](Json::object& s) { s.erase("movable_top"); });
     },
     "json/Stage/pure1.json: movable_top: missing: the walking area would have no height"},
    {"walking top at the bottom bar",
     [](const ContentCopy& c) {
         // 150 itself is tried because it is the boundary: the top must lie above it, so an equal
         // value is refused too.
         c.editJson("json/Stage/pure1.json", [](Json::object& s) { s["movable_top"] = 150; });
     },
     "json/Stage/pure1.json: movable_top: must lie above 150"},
    {"walking top huge",
     [](const ContentCopy& c) {
         // 1e308 is still a finite double, so a test for infinity would let it pass. Only the
         // upper bound stops it.
         c.editJson("json/Stage/pure1.json", [](Json::object& s) { s["movable_top"] = 1e308; });
     },
     "json/Stage/pure1.json: movable_top: must be at most 1334"},
    {"no mob at once",
     [](const ContentCopy& c) {
         c.editJson("json/Stage/pure1.json", [](Json::object& s) { s["max_enemy"] = 0; });
     },
     "json/Stage/pure1.json: max_enemy: must be at least 1"},
    {"fewer than no mob at once",
     [](const ContentCopy& c) {
         c.editJson("json/Stage/gyaru1.json", [](Json::object& s) { s["max_enemy"] = -3; });
     },
     "json/Stage/gyaru1.json: max_enemy: must be at least 1"},
    {"mobs that never come",
     [](const ContentCopy& c) {
         c.editJson("json/Stage/pure1.json", [](Json::object& s) { s["gen_rate"] = 1e308; });
     },
     "json/Stage/pure1.json: gen_rate: must be at most 60 seconds between mobs"},
    {"an animation frozen on its first frame",
     [](const ContentCopy& c) { editFirstAnimation(c, [](Json::object& a) { a["frame_rate"] = 1e308; }); },
     "json/Enemy/enemy_101.json: animations[0].frame_rate: must be at most 10 seconds per frame"},
    {"an animation of 100,000 frames",
     [](const ContentCopy& c) {
         // Repeats a frame that exists, so each entry is valid by itself and only their number
         // breaks the bound.
         editFirstAnimation(c, [](Json::object& a) {
             a["frames"] = Json::array(100000, a["frames"].array_items().front());
         });
     },
     "json/Enemy/enemy_101.json: animations[0].frames: holds 100000 frames; an animation may have at most "
     "1000"},
    {"a font that is not a font",
     [](const ContentCopy& c) { std::ofstream(c.ownLinked("fonts/arial.ttf")) << "not a font at all"; },
     "fonts/arial.ttf: is not a font (a TrueType or OpenType file)"},
    {"an empty picture", [](const ContentCopy& c) { std::ofstream{c.ownLinked("res/Title/title_bg.jpeg")}; },
     "res/Title/title_bg.jpeg: is empty"},
    {"a picture of garbage",
     [](const ContentCopy& c) {
         // Neither empty nor short, so what gives the file away is that it does not start like a
         // picture.
         std::ofstream(c.ownLinked("res/Title/label.png")) << std::string(4000, '\x5a');
     },
     "res/Title/label.png: is not a PNG or JPEG picture"},
    {"a picture cut short after its header",
     [](const ContentCopy& c) {
         // 33 bytes are the signature of 8 and the whole IHDR chunk: 4 for the length, 4 for the
         // name, 13 of data and 4 for the CRC. The declared size of 64 x 64 is fine, so only a
         // check that reads on past the header finds the damage.
         std::ofstream(c.ownLinked("res/Title/btn_reset.png"))
             << pngDeclaring(64, 64).substr(0, 33) << "garbage";
     },
     "res/Title/btn_reset.png: is cut short or garbled"},
    {"a picture that inflates to gigabytes",
     [](const ContentCopy& c) {
         // The file has only a few dozen bytes but declares 16000 x 16000 pixels, which at 4 bytes
         // each makes 1,024,000,000 bytes once decoded. The bound is of use only if it is applied
         // to the header before any decoding.
         std::ofstream(c.ownLinked("res/Unit/Album/face_p03.png")) << pngDeclaring(16000, 16000);
     },
     "json/Player/player_03.json: album_face: image \"res/Unit/Album/face_p03.png\" declares 16000 x 16000 "
     "pixels; "
     "a picture may have at most 4096 on a side"},
    {"two stories that hand over to each other",
     [](const ContentCopy& c) {
         // The two new stories name each other as the next target, and the last step of a shipped
         // story leads into them, so the loop can be reached in play. The message has to spell out
         // the circle until it is back at its start.
         c.writeText(
             "json/Scenario/loop_a.json",
             R"({"model_id": 901, "flow": [{"text": "a", "step": {"target": "json/Scenario/loop_b.json"}}]})");
         c.writeText(
             "json/Scenario/loop_b.json",
             R"({"model_id": 902, "flow": [{"text": "b", "step": {"target": "json/Scenario/loop_a.json"}}]})");
         c.editJson("json/Scenario/pure1_clear.json", [](Json::object& s) {
             Json::array flow = s["flow"].array_items();
             Json::object last = flow.back().object_items();
             last["step"] = Json::object{{"target", "json/Scenario/loop_a.json"}};
             flow.back() = last;
             s["flow"] = flow;
         });
     },
     "json/Scenario/loop_a.json: flow[0].step.target: the stories loop for ever, json/Scenario/loop_a.json "
     "-> "
     "json/Scenario/loop_b.json -> json/Scenario/loop_a.json"},
    {"a name that is not UTF-8",
     [](const ContentCopy& c) {
         std::string text = c.text("LocalizeString/Localized_jp");
         const size_t at = text.find("\"DEFAULT_NAME\" = \"");
         ASSERT_NE(at, std::string::npos);
         // 18 is the length of the pattern searched for above, so the two bytes land at the
         // beginning of the name. 0xFF and 0xFE occur nowhere in UTF-8. The row also demands that
         // the broken name is not reported as too long on top of that.
         text.insert(at + 18, "\xff\xfe");
         c.writeText("LocalizeString/Localized_jp", text);
     },
     "LocalizeString/Localized_jp: line 12: is not valid UTF-8", "longer than the three characters"},
    // Paths that are not plain files are named, never read: a FIFO used to
    // block the check, a link to /dev/zero to fill its memory, a link loop
    // to abort it.
    {"FIFO listed in a file list",
     [](const ContentCopy& c) {
         ASSERT_EQ(mkfifo((c.root() + "json/Enemy/fifo.json").c_str(), 0600), 0);
         // The list names the FIFO, so the checker comes to it as it would to any model. Opening
         // it for reading would wait for a writer that never arrives, and the test would hang
         // rather than fail.
         c.writeText("json/Enemy/FileList.json", R"(["enemy_101.json", "fifo.json"])");
     },
     "json/Enemy/fifo.json: is not a regular file"},
    {"file list naming a link to /dev/zero",
     [](const ContentCopy& c) {
         fs::create_symlink("/dev/zero", c.root() + "json/Item/zero.json");
         c.writeText("json/Item/FileList.json", R"(["zero.json"])");
     },
     "json/Item/zero.json: is not a regular file"},
    {"loop of links among the JSON files",
     [](const ContentCopy& c) {
         // Each link names the other in the same folder, so following them never arrives at a
         // file.
         fs::create_symlink("loop-b.json", c.root() + "json/Stage/loop-a.json");
         fs::create_symlink("loop-a.json", c.root() + "json/Stage/loop-b.json");
     },
     "json/Stage/loop-a.json: is a loop of symbolic links"},
    {"content file above the size bound",
     [](const ContentCopy& c) {
         // One byte above the bound, the smallest size that has to be refused.
         fs::resize_file(c.root() + "json/Stage/pure2.json", engine::kMaxContentFileBytes + 1);
     },
     "json/Stage/pure2.json: is larger than the 64 MiB a content file may hold"},
    {"strings file that is a FIFO",
     [](const ContentCopy& c) {
         fs::remove(c.root() + "LocalizeString/Localized_jp");
         ASSERT_EQ(mkfifo((c.root() + "LocalizeString/Localized_jp").c_str(), 0600), 0);
     },
     "LocalizeString/Localized_jp: is not a regular file"},
    {"tutorial mobs worth the most an int holds",
     [](const ContentCopy& c) {
         // Two mobs at the largest int already add up to 2 x 2147483647 = 4294967294, so the sum
         // must not be kept in an int. The expected text stops after 42949 because the rest
         // depends on what else is added.
         for (const char* mob : {"json/Enemy/enemy_101.json", "json/Enemy/enemy_105.json"})
             c.editJson(mob, [](Json::object& m) { m["velmira"] = 2147483647; });
     },
     "json/Stage/tutorial.json: dest_power: must lie above the three tutorial mobs' 42949"},
    {"tutorial mobs worth the least an int holds",
     [](const ContentCopy& c) {
         // Written as a double, since 2147483648 before its sign is applied does not fit an int.
         // Two such mobs make -4294967296, past the lower end of the int range.
         for (const char* mob : {"json/Enemy/enemy_101.json", "json/Enemy/enemy_105.json"})
             c.editJson(mob, [](Json::object& m) { m["velmira"] = -2147483648.0; });
     },
     "json/Stage/tutorial.json: dest_power: must lie above the three tutorial mobs' -42949"},
    {"picture that is a FIFO",
     [](const ContentCopy& c) { ASSERT_EQ(mkfifo(c.ownLinked("res/Title/title_bg.jpeg").c_str(), 0600), 0); },
     "res/Title/title_bg.jpeg: is not a regular file"},
    {"missing image",
     [](const ContentCopy& c) {
         c.editJson("json/Player/player_03.json",
                    [](Json::object& m) { m["album_face"] = "res/Unit/Album/nope.png"; });
     },
     "json/Player/player_03.json: album_face: image \"res/Unit/Album/nope.png\" does not exist"},
    {"dangling scenario target",
     [](const ContentCopy& c) {
         c.editJson("json/Scenario/pure1_clear.json", [](Json::object& s) {
             // The edit takes the last step, and the expected line calls it flow[3]: a step added
             // to this story changes the number in the message.
             Json::array flow = s["flow"].array_items();
             Json::object last = flow.back().object_items();
             last["step"] = Json::object{{"target", "json/Stage/pure9.json"}};
             flow.back() = last;
             s["flow"] = flow;
         });
     },
     "json/Scenario/pure1_clear.json: flow[3].step.target: \"json/Stage/pure9.json\" names no scenario or "
     "stage file"},
    {"wrong-typed member",
     [](const ContentCopy& c) {
         c.editJson("json/Stage/gyaru2.json", [](Json::object& s) { s["gen_rate"] = "fast"; });
     },
     "json/Stage/gyaru2.json: gen_rate: must be a number, is a string"},
    {"second-tab flag that is not a number",
     [](const ContentCopy& c) {
         c.editJson("json/Item/item_05.json", [](Json::object& m) { m["second_tab"] = true; });
     },
     "json/Item/item_05.json: second_tab: must be a number, is a bool"},
    {"duplicate model id",
     [](const ContentCopy& c) {
         // The line must stand at the second file to use the id and name the first one.
         c.editJson("json/Enemy/enemy_118.json", [](Json::object& m) { m["model_id"] = 117; });
     },
     "json/Enemy/enemy_118.json: model_id: id 117 is already used by json/Enemy/enemy_117.json"},
    {"unreachable dest_power",
     [](const ContentCopy& c) {
         // With only id 999 in the pool nothing adds Velmira, so dest_power could not be reached.
         // The problem is filed under enemy, the member that causes it.
         c.editJson("json/Stage/subcul1.json", [](Json::object& s) { s["enemy"] = Json::array{999}; });
     },
     "json/Stage/subcul1.json: enemy: no mob in the pool gives Velmira"},
    // A target beyond the int range was cast to int to see whether it was
    // whole, which is undefined.
    {"target beyond the int range",
     [](const ContentCopy& c) {
         // 1e20 is a whole number, so it passes as an integer unless the range is tested first.
         c.editJson("json/Stage/pure2.json", [](Json::object& s) { s["dest_power"] = 1e20; });
     },
     "json/Stage/pure2.json: dest_power: must be a positive integer"},
    {"tutorial target out of item 1's reach",
     [](const ContentCopy& c) {
         // 2000 passes every check of type and sign. It is too low only beside what the three
         // tutorial mobs are worth, so the checker has to compare the stage with other files.
         c.editJson("json/Stage/tutorial.json", [](Json::object& s) { s["dest_power"] = 2000; });
     },
     "json/Stage/tutorial.json: dest_power: must lie above the three tutorial mobs'"},
    {"tutorial pause missing",
     [](const ContentCopy& c) {
         c.editJson("json/Scenario/tutorial.json", [](Json::object& s) {
             Json::object step = s["flow"][1].object_items();
             step.erase("command");
             s["flow"] = withElement(s["flow"], 1, step);
         });
     },
     "json/Scenario/tutorial.json: flow: has 9 pauses; the tutorial needs 10"},
    // The count stays right in the next four; what each pause is for does not.
    {"tutorial pause in the first step",
     [](const ContentCopy& c) {
         const std::string file = "json/Scenario/tutorial.json";
         // The pause moves from step 1 to step 0. The total stays at 10, so only its place can be
         // reported.
         editStep(c, file, 0, [](Json::object& step) {
             step["command"] = Json::object{{"action", "pause"}};
         });
         editStep(c, file, 1, [](Json::object& step) { step.erase("command"); });
     },
     "json/Scenario/tutorial.json: flow[0].command: a pause in the first step is lost"},
    {"two tutorial pauses in one step",
     [](const ContentCopy& c) {
         const std::string file = "json/Scenario/tutorial.json";
         const Json pause = Json::object{{"action", "pause"}};
         // Step 12 gets a second pause and step 13 gives up its own, which again keeps the total
         // at 10.
         editStep(c, file, 12, [&](Json::object& step) { step["command"] = Json::array{pause, pause}; });
         editStep(c, file, 13, [](Json::object& step) { step.erase("command"); });
     },
     "json/Scenario/tutorial.json: flow[12].command: holds 2 pauses; they stop the talk once"},
    {"tutorial line explaining a mark moves on by itself",
     [](const ContentCopy& c) {
         // A "delay" makes the talk go on without a tap. As this pause does not hold the talk back
         // either, nothing would keep the line on the screen.
         editStep(c, "json/Scenario/tutorial.json", 4, [](Json::object& step) {
             step["step"] = Json::object{{"delay", 0}};
         });
     },
     "json/Scenario/tutorial.json: flow[4].step.delay: pause 2 (phase 5) lets the talk go on at once, so "
     "with a "
     "delay of 0 its line is gone the next frame"},
    {"tutorial instruction waits for a tap after the player has acted",
     [](const ContentCopy& c) {
         // The reverse of the row above: without "step" the line waits for a tap, although the
         // player has just done what it asked for.
         editStep(c, "json/Scenario/tutorial.json", 10, [](Json::object& step) { step.erase("step"); });
     },
     "json/Scenario/tutorial.json: flow[10].step: pause 7 (phase 21) lets the talk go on only once the "
     "player has "
     "picked up the item; give it a \"delay\""},
    {"scenario that never hands over",
     [](const ContentCopy& c) {
         c.editJson("json/Scenario/bad_end.json", [](Json::object& s) {
             Json::array flow = s["flow"].array_items();
             Json::object last = flow.back().object_items();
             // Without "step" the last line names no scenario or stage to continue with.
             last.erase("step");
             flow.back() = last;
             s["flow"] = flow;
         });
     },
     "json/Scenario/bad_end.json: flow[5]: the last step goes nowhere"},
    {"branch leads to the wrong form",
     [](const ContentCopy& c) {
         // The position in clear_script carries the meaning: entry 0 belongs to form 6 and entry 1
         // to form 7. Swapping them leaves two files that exist and are valid, so only the pairing
         // can be at fault.
         c.editJson("json/Stage/pure3.json", [](Json::object& s) {
             s["clear_script"] = Json::array{"json/Scenario/pure3_to7.json", "json/Scenario/pure3_to6.json"};
         });
     },
     "json/Stage/pure3.json: clear_script[0]: evolves into form 6 but leads to json/Stage/pure_final7.json"},
    {"route chosen by the highest attribute leads to another attribute's stage",
     [](const ContentCopy& c) {
         // Here the position stands for the attribute that is highest, with pure first. The first
         // two entries are swapped, so a player with mostly pure would be sent to gyaru1.json.
         c.editJson("json/Stage/share1.json", [](Json::object& s) {
             s["clear_script"] =
                 Json::array{"json/Scenario/route_gyaru.json", "json/Scenario/route_pure.json",
                             "json/Scenario/route_subcul.json"};
         });
     },
     "json/Stage/share1.json: clear_script[0]: is taken when pure is the highest attribute but leads to "
     "json/Stage/gyaru1.json, a \"gyaru\" stage"},
    {"unknown command",
     [](const ContentCopy& c) {
         c.editJson("json/Scenario/prologue2.json", [](Json::object& s) {
             Json::object step = s["flow"][4].object_items();
             step["command"] = Json::object{{"action", "explode"}};
             s["flow"] = withElement(s["flow"], 4, step);
         });
     },
     "json/Scenario/prologue2.json: flow[4].command.action: unknown action \"explode\""},
    // The game loaded none of the frames of a sheet in format 4, and skipped
    // frames of zero or non-finite size, while the checker passed them.
    {"sprite sheet in a format the game cannot read",
     [](const ContentCopy& c) {
         // Changes the first <integer>2</integer> in the sheet, which has to be the metadata
         // format for this row to work.
         editPlayerSheet(
             c, [](std::string& s) { replaceFirst(s, "<integer>2</integer>", "<integer>4</integer>"); });
     },
     "json/Sheets/p03.plist: metadata.format: is not a format the game reads (0 to 3)"},
    {"frame of zero size",
     [](const ContentCopy& c) {
         // A frame is written as {{x,y},{width,height}}; only the width changes here, from 180 to
         // 0.
         editPlayerSheet(c,
                         [](std::string& s) { replaceFirst(s, "{{540,0},{180,240}}", "{{540,0},{0,240}}"); });
     },
     "json/Player/player_03.json: animations[1].frames[0]: frame \"p03_walk_0.png\" in json/Sheets/p03.plist "
     "has a "
     "size the game cannot use"},
    {"frame of non-finite size",
     [](const ContentCopy& c) {
         // "nan" is not a number, and 1e39 lies above the largest float of about 3.4e38. Comparing
         // the size with zero alone may miss either.
         editPlayerSheet(
             c, [](std::string& s) { replaceFirst(s, "{{540,0},{180,240}}", "{{540,0},{nan,1e39}}"); });
     },
     "json/Player/player_03.json: animations[1].frames[0]: frame \"p03_walk_0.png\" in json/Sheets/p03.plist "
     "has a "
     "size the game cannot use"},
    // The game cut a text at a NUL byte, the checker saw all of it.
    {"NUL byte in a text",
     [](const ContentCopy& c) {
         std::string t = c.text("LocalizeString/Localized_jp");
         // The length 13 is needed to carry the NUL along: a string made from the literal alone
         // would end behind the "O".
         replaceFirst(t, "\"OK\" = \"OK\";", std::string("\"OK\" = \"O\0K\";", 13));
         c.writeText("LocalizeString/Localized_jp", t);
     },
     "LocalizeString/Localized_jp: line 5: holds a NUL byte; the game shows the text only up to it"},
    // A flag named like a save entry was deleted with it by the resets; one
    // with a space was never found in the flag list.
    {"flag named like a save entry",
     [](const ContentCopy& c) {
         editStep(c, "json/Scenario/prologue1.json", 9, [](Json::object& step) {
             step["command"] = Json::object{{"action", "set_flag"}, {"target", "option_setting"}};
         });
     },
     "json/Scenario/prologue1.json: flow[9].command.target: \"option_setting\" cannot be a flag"},
    {"flag name with a space",
     [](const ContentCopy& c) {
         editStep(c, "json/Scenario/prologue1.json", 9, [](Json::object& step) {
             step["command"] = Json::object{{"action", "set_flag"}, {"target", "met mira"}};
         });
     },
     "json/Scenario/prologue1.json: flow[9].command.target: \"met mira\" cannot be a flag"},
    {"switch on a save entry",
     [](const ContentCopy& c) {
         editStep(c, "json/Scenario/bad_end.json", 2, [](Json::object& step) {
             Json::object sw = step["switch"].object_items();
             // A switch reads a flag rather than setting it, and the same rule for names applies.
             sw["target"] = "player_opens";
             step["switch"] = sw;
         });
     },
     "json/Scenario/bad_end.json: flow[2].switch.target: \"player_opens\" cannot be a flag"},
    // Content nested this deep overflowed the stack of the checker and the game.
    {"content file nested 100,000 levels deep",
     [](const ContentCopy& c) {
         // The brackets match, so the text is well formed and its depth is the only reason to
         // refuse it.
         c.writeText("json/Stage/pure2.json", std::string(100000, '[') + std::string(100000, ']'));
     },
     "json/Stage/pure2.json: not valid JSON: nested too deeply"},
    {"missing frame in the sprite sheet",
     [](const ContentCopy& c) {
         c.editJson("json/Enemy/enemy_104.json", [](Json::object& m) {
             Json::object anim = m["animations"][1].object_items();
             anim["frames"] = Json::array{"e104_walk_9.png"};
             m["animations"] = withElement(m["animations"], 1, anim);
         });
     },
     "json/Enemy/enemy_104.json: animations[1].frames[0]: frame \"e104_walk_9.png\" is not in"},
    {"unplayed mob",
     [](const ContentCopy& c) {
         // The boss goes from all seven stages, because a single reachable stage that still named
         // mob 116 would be enough to keep the line away.
         for (const char* stage :
              {"json/Stage/pure_final6.json", "json/Stage/pure_final7.json", "json/Stage/subcul_final11.json",
               "json/Stage/subcul_final12.json", "json/Stage/subcul_final13.json",
               "json/Stage/gyaru_final17.json", "json/Stage/gyaru_final18.json"}) {
             c.editJson(stage, [](Json::object& s) { s.erase("boss"); });
         }
     },
     "json/Enemy/boss_116.json: model_id: mob 116 appears on no reachable stage"},
    {"format string with the wrong arguments",
     [](const ContentCopy& c) {
         std::string t = c.text("LocalizeString/Localized_jp");
         const std::string from = "\"「%s」をつかいますか？\";";
         // fillLocalizedFormat fills only "%s" and leaves other conversions as written, so the
         // player would read "%d" and never see the name of the item.
         t.replace(t.find(from), from.size(), "\"%d 個つかいますか？\";");
         c.writeText("LocalizeString/Localized_jp", t);
     },
     "LocalizeString/Localized_jp: Use [%s] Item?: must hold exactly 1 \"%s\""},
    {"retry message taller than the plain retry dialog's box",
     [](const ContentCopy& c) {
         std::string t = c.text("LocalizeString/Localized_jp");
         const size_t line = t.find("\"NETWORK_RETRY_MSG\"");
         // Replaces the line up to its newline, which stays. The new message holds a line break
         // and so takes two lines, where the dialog has room for one.
         t.replace(line, t.find('\n', line) - line,
                   "\"NETWORK_RETRY_MSG\" = "
                   "\"通信できませんでした。\\n電波のよいところで、もういちどお試しください。\";");
         c.writeText("LocalizeString/Localized_jp", t);
     },
     "LocalizeString/Localized_jp: NETWORK_RETRY_MSG: must fit one line of the plain retry dialog"},
    {"album entry with the wrong story id",
     [](const ContentCopy& c) {
         std::string t = c.text("json/Etc/album.json");
         Json a = Json::parse(t);
         Json::object first = a[0].object_items();
         // Only the album's copy of the id changes, so the line must stand at the album and name
         // the story it disagrees with.
         first["model_id"] = 99;
         c.writeText("json/Etc/album.json", Json(withElement(a, 0, first)).dump());
     },
     "json/Etc/album.json: [0].model_id: differs from the story id of json/Scenario/prologue1.json"},
    // Members the game never reads, one row for each kind of object; the
    // rows between them cover each slip one edit away (added, dropped,
    // replaced or swapped character) and one that is further off.
    {"misspelled stage member",
     [](const ContentCopy& c) {
         c.editJson("json/Stage/pure1.json", [](Json::object& s) { s["max_enemi"] = 4; });
     },
     "json/Stage/pure1.json: max_enemi: not a member the game reads (did you mean \"max_enemy\"?)"},
    {"item member on a stage",
     [](const ContentCopy& c) {
         // A real member in the wrong kind of file. Instead of a spelling hint the message tells
         // where the game does read it.
         c.editJson("json/Stage/pure1.json", [](Json::object& s) { s["drop_odd"] = 20; });
     },
     "json/Stage/pure1.json: drop_odd: is read from the item model, never from a stage"},
    {"misspelled item member",
     [](const ContentCopy& c) {
         c.editJson("json/Item/item_05.json", [](Json::object& m) { m["drop_odds"] = 5; });
     },
     "json/Item/item_05.json: drop_odds: not a member the game reads (did you mean \"drop_odd\"?)"},
    {"player form's member on a mob",
     [](const ContentCopy& c) {
         c.editJson("json/Enemy/enemy_104.json",
                    [](Json::object& m) { m["se"] = "res/Sound/Stage/SE/att_plain"; });
     },
     "json/Enemy/enemy_104.json: se: is read only for player forms, never for a mob or a boss"},
    {"unit animation the game never plays",
     [](const ContentCopy& c) {
         c.editJson("json/Enemy/enemy_104.json", [](Json::object& m) {
             Json::array anims = m["animations"].array_items();
             Json::object walk = anims.at(1).object_items();
             walk["name"] = "attack";
             anims.at(1) = walk;
             m["animations"] = anims;
         });
     },
     "json/Enemy/enemy_104.json: animations[1].name: \"attack\" is not an animation this kind of unit plays"},
    {"unit frame rate of zero",
     [](const ContentCopy& c) {
         c.editJson("json/Player/player_01.json", [](Json::object& m) {
             Json::array anims = m["animations"].array_items();
             Json::object stop = anims.at(0).object_items();
             // Together with the row that sets 1e308, this fixes both ends of the range: above 0
             // and at most 10 seconds per frame.
             stop["frame_rate"] = 0;
             anims.at(0) = stop;
             m["animations"] = anims;
         });
     },
     "json/Player/player_01.json: animations[0].frame_rate: must be above 0 seconds per frame"},
    {"mob's member on a player form",
     [](const ContentCopy& c) {
         c.editJson("json/Player/player_03.json", [](Json::object& m) { m["velmira"] = 10; });
     },
     "json/Player/player_03.json: velmira: is read only for mobs and bosses, never for a player form"},
    {"misspelled animation member",
     [](const ContentCopy& c) {
         c.editJson("json/Enemy/enemy_104.json", [](Json::object& m) {
             Json::object anim = m["animations"][1].object_items();
             anim["frame_rat"] = 0.2;
             m["animations"] = withElement(m["animations"], 1, anim);
         });
     },
     "json/Enemy/enemy_104.json: animations[1].frame_rat: not a member the game reads (did you mean "
     "\"frame_rate\"?)"},
    {"line at a scenario's top level",
     [](const ContentCopy& c) {
         // "text" is a member of a step, not of the scenario. The newline at the end of the
         // expected line makes sure that no similar name is suggested here.
         c.editJson("json/Scenario/prologue2.json", [](Json::object& s) { s["text"] = "……"; });
     },
     "json/Scenario/prologue2.json: text: not a member the game reads\n"},
    {"misspelled step member",
     [](const ContentCopy& c) {
         // Two neighbouring characters are swapped. This has to count as one slip, though
         // replacing them one by one would take two.
         editStep(c, "json/Scenario/prologue2.json", 2,
                  [](Json::object& step) { step["flow_nmae"] = "again"; });
     },
     "json/Scenario/prologue2.json: flow[2].flow_nmae: not a member the game reads (did you mean "
     "\"flow_name\"?)"},
    {"case value on a plain step",
     [](const ContentCopy& c) {
         editStep(c, "json/Scenario/prologue2.json", 3, [](Json::object& step) { step["value"] = 1; });
     },
     "json/Scenario/prologue2.json: flow[3].value: not a member the game reads\n"},
    {"misspelled continuation member",
     [](const ContentCopy& c) {
         editStep(c, "json/Scenario/bad_end.json", 5, [](Json::object& step) {
             Json::object cont = step["step"].object_items();
             cont["dealy"] = 1;
             step["step"] = cont;
         });
     },
     "json/Scenario/bad_end.json: flow[5].step.dealy: not a member the game reads (did you mean \"delay\"?)"},
    {"misspelled switch member",
     [](const ContentCopy& c) {
         editStep(c, "json/Scenario/bad_end.json", 2, [](Json::object& step) {
             Json::object sw = step["switch"].object_items();
             // Keeps "case" beside the misspelt copy, so the switch itself still works and the
             // unknown member is all there is to report.
             sw["cases"] = sw["case"];
             step["switch"] = sw;
         });
     },
     "json/Scenario/bad_end.json: flow[2].switch.cases: not a member the game reads (did you mean "
     "\"case\"?)"},
    {"another command's member",
     [](const ContentCopy& c) {
         editStep(c, "json/Scenario/prologue2.json", 4, [](Json::object& step) {
             Json::object cmd = step["command"].object_items();
             cmd["delay"] = 0.5;  // the shine reads a delay, the shake does not
             step["command"] = cmd;
         });
     },
     "json/Scenario/prologue2.json: flow[4].command.delay: not a member the game reads\n"},
    {"misspelled story album member",
     [](const ContentCopy& c) {
         editEntry(c, "json/Etc/album.json", 0, [](Json::object& e) { e["scirpt"] = e["script"]; });
     },
     "json/Etc/album.json: [0].scirpt: not a member the game reads (did you mean \"script\"?)"},
    {"misspelled special album member",
     [](const ContentCopy& c) {
         // Lacks the underscore of scenario_id, which is a dropped character.
         editEntry(c, "json/Etc/toku_album.json", 1, [](Json::object& e) { e["scenarioid"] = 3; });
     },
     "json/Etc/toku_album.json: [1].scenarioid: not a member the game reads (did you mean \"scenario_id\"?)"},
    {"misspelled credits member",
     [](const ContentCopy& c) {
         editEntry(c, "json/Etc/credit.json", 2, [](Json::object& e) { e["lists"] = e["list"]; });
     },
     "json/Etc/credit.json: [2].lists: not a member the game reads (did you mean \"list\"?)"},
    // The pool of an attribute stage decides whether hunting the wrong mobs
    // can end the story badly, and whether the right ones can avoid it.
    {"bad end that can never happen",
     [](const ContentCopy& c) {
         // A stage of the pure route whose pool has no mob that favours another attribute: the
         // player could hunt at random and still not end badly.
         c.editJson("json/Stage/pure1.json", [](Json::object& s) {
             s["enemy"] = Json::array{101, 102, 103, 120};
         });
     },
     "json/Stage/pure1.json: enemy: no mob in the pool gives another attribute more than pure, so the bad "
     "end can "
     "never happen"},
    {"bad end that cannot be avoided",
     [](const ContentCopy& c) {
         // The opposite case: whatever brings Velmira here also pushes another attribute ahead, so
         // even careful hunting ends badly.
         c.editJson("json/Stage/gyaru2.json", [](Json::object& s) { s["enemy"] = Json::array{102, 110}; });
     },
     "json/Stage/gyaru2.json: enemy: no mob in the pool gives Velmira without giving another attribute more "
     "than "
     "gyaru, so the bad end cannot be avoided"},
    {"the only mob that keeps the attribute ahead is worth no Velmira",
     [](const ContentCopy& c) {
         c.editJson("json/Stage/subcul1.json", [](Json::object& s) { s["enemy"] = Json::array{101, 109}; });
         // Mob 109 still keeps subcul ahead, but hunting it no longer brings the target closer.
         // Both conditions must hold for one and the same mob, not for two different ones.
         c.editJson("json/Enemy/enemy_109.json", [](Json::object& m) { m["velmira"] = 0; });
     },
     "json/Stage/subcul1.json: enemy: no mob in the pool gives Velmira without giving another attribute more "
     "than "
     "subcul, so the bad end cannot be avoided"},
};

TEST(ContentCheck, EachBreakageIsReportedWithFileAndPath) {
    ASSERT_TRUE(generated()) << "no generated art in " << kResources
                             << "; build the velmira-resources target";
    for (const auto& b : kBreakages) {
        // Made inside the loop, so each row starts from the shipped content and its change ends
        // with the row.
        ContentCopy copy;
        b.breakIt(copy);
        content::ContentChecker checker(copy.root());
        // All lines are printed on failure, which shows whether the expected one is absent or
        // merely worded differently.
        const std::string all = joined(checker.run());
        EXPECT_NE(all.find(b.expected), std::string::npos)
            << "row \"" << b.name << "\" expected:\n  " << b.expected << "\ngot:\n"
            << all;
        if (b.absent) {
            EXPECT_EQ(all.find(b.absent), std::string::npos) << "row \"" << b.name << "\" got:\n" << all;
        }
    }
}

// A pool with one kind of mob is fine where no bad end can happen.
TEST(ContentCheck, OneSidedPoolIsFineWhereTheBadEndIsOff) {
    ASSERT_TRUE(generated()) << "no generated art in " << kResources
                             << "; build the velmira-resources target";
    // Two stages without a bad end and one with it share this copy, so a single run shows that the
    // rule is switched off for each stage separately.
    ContentCopy copy;
    copy.editJson("json/Stage/pure_final6.json", [](Json::object& s) {  // "bad_end": false
        s["enemy"] = Json::array{103, 117};
    });
    copy.editJson("json/Stage/share1.json", [](Json::object& s) { s["enemy"] = Json::array{105, 106}; });
    copy.editJson("json/Stage/pure1.json", [](Json::object& s) {  // not a bool: the bad end stays on
        s["bad_end"] = "no";
        s["enemy"] = Json::array{101, 103};
    });
    content::ContentChecker checker(copy.root());
    const std::string all = joined(checker.run());
    // Searches only for the line about the pool, so other problems of these stages would not fail
    // the test.
    EXPECT_EQ(all.find("pure_final6.json: enemy"), std::string::npos) << all;
    EXPECT_EQ(all.find("share1.json: enemy"), std::string::npos) << all;
    EXPECT_NE(
        all.find("json/Stage/pure1.json: enemy: no mob in the pool gives another attribute more than pure"),
        std::string::npos)
        << all;
}

// One file's check keeps that file's lines only, as the full check prints them.
TEST(ContentCheck, OneFileGetsItsOwnProblemsAndAMissingFileIsOne) {
    ASSERT_TRUE(generated()) << "no generated art in " << kResources
                             << "; build the velmira-resources target";
    ContentCopy copy;
    // Two files are broken, so that a check which did not keep to its file would show the line of
    // gyaru1.json as well.
    copy.editJson("json/Stage/pure1.json", [](Json::object& s) { s["dest_power"] = "many"; });
    copy.editJson("json/Stage/gyaru1.json", [](Json::object& s) { s["max_enemy"] = "six"; });
    content::ContentChecker checker(copy.root());
    const auto everything = checker.run();
    // Uses the checker that has just made the full run, so what that run left behind must not leak
    // into the result.
    const auto pure1 = checker.runOn("json/Stage/pure1.json");
    ASSERT_FALSE(pure1.empty());
    for (const auto& p : pure1) EXPECT_EQ(p.file, "json/Stage/pure1.json") << p.text();
    // Compares with the full run, so the single check may neither lose a line nor add one.
    EXPECT_EQ(pure1.size(), size_t(std::count_if(everything.begin(), everything.end(), [](const auto& p) {
                  return p.file == "json/Stage/pure1.json";
              })));
    EXPECT_EQ(pure1[0].text().rfind("json/Stage/pure1.json: dest_power: ", 0), 0u) << pure1[0].text();
    // Nothing was changed in this file, so its list is empty although the copy as a whole has
    // problems.
    EXPECT_TRUE(checker.runOn("json/Stage/pure2.json").empty());

    // An empty list would read as a file without problems, so an absent file must give a line of
    // its own.
    const auto missing = checker.runOn("json/Stage/none.json");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text(), "json/Stage/none.json: file is missing");
}

TEST(ContentCheck, ShippedScenariosUseEveryCommand) {
    std::set<std::string> used;
    // A std::function, because the lambda has to call itself by name. Any object with a text under
    // "action" counts, at whatever depth, so a single command and an array of commands are both
    // found.
    std::function<void(const Json&)> walk = [&](const Json& v) {
        if (v.is_object()) {
            if (v["action"].is_string()) used.insert(v["action"].string_value());
            for (const auto& [k, child] : v.object_items()) walk(child);
        } else if (v.is_array()) {
            for (const auto& child : v.array_items()) walk(child);
        }
    };
    for (const auto& e : fs::directory_iterator(kResources + "/json/Scenario")) {
        // Translation files are left out: they map pointers to texts, so an "action" in one would
        // not be a command in use.
        if (!e.path().filename().string().ends_with(".en.json")) walk(Json::parse(readText(e.path())));
    }
    // This list is kept by hand; a command added to the game is covered only once its name stands
    // here.
    for (const char* action :
         {"add_sprite", "remove_sprite", "scale_sprite", "move_sprite", "show", "hide", "set_flag", "fade_in",
          "fade_out", "shine", "screen_shake", "blind_vertical", "pause"}) {
        EXPECT_TRUE(used.count(action)) << action << " is used by no scenario";
    }
}

}  // namespace
