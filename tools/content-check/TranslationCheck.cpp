/*
 * Compares each content file with its translation file, entry by entry. collectJapanese lists the
 * Japanese texts by JSON pointer, and checkEntries strikes from that list those an entry
 * translates or has already been reported for. checkTranslations then reports what remains as
 * untranslated, so the list is the state the steps share, and it has to be filled before the
 * entries are checked.
 */
#include "tools/content-check/TranslationCheck.h"

#include <map>
#include <string>

#include "common/GameUtil.h"
#include "tools/content-check/TranslationText.h"

namespace content {

namespace {

using Json = engine::Json;

// The path must end in kTranslationSuffix, because its length is cut off without a test:
// prologue1.en.json becomes prologue1.json.
std::string originalOf(const std::string& translation) {
    return translation.substr(0, translation.size() - std::string(kTranslationSuffix).size()) + ".json";
}

std::string pointerTo(const std::string& pointer, const std::string& key) {
    // appendJsonPointerToken writes into its argument, so a copy is extended and the caller's
    // pointer stays usable for the next member.
    std::string member = pointer;
    engine::appendJsonPointerToken(member, key);
    return member;
}

// Every Japanese text of a content file by its JSON pointer.
void collectJapanese(const Json& value, const std::string& pointer,
                     std::map<std::string, std::string>& texts) {
    // Only values are collected, not member names, and only strings that hold Japanese. A text in
    // the first element of "flow" under "text" gets the pointer "/flow/0/text".
    if (value.is_string()) {
        if (holdsJapanese(value.string_value())) texts[pointer] = value.string_value();
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.object_items())
            collectJapanese(member, pointerTo(pointer, key), texts);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.array_items().size(); ++i)
            collectJapanese(value.array_items()[i], pointer + "/" + std::to_string(i), texts);
    }
}

// The value a JSON pointer names, or null when it leads nowhere.
const Json* resolve(const Json& root, const std::string& pointer) {
    // The empty pointer names the whole document; any other must start with a slash.
    if (pointer.empty()) return &root;
    if (pointer.front() != '/') return nullptr;
    const Json* at = &root;
    size_t from = 1;
    while (true) {
        const size_t end = pointer.find('/', from);
        std::string token;
        // On the last token end is npos, so min stops the loop at the end of the pointer.
        for (size_t i = from; i < std::min(end, pointer.size()); ++i) {
            // The escapes "~0" and "~1" are undone in a single pass. "~01" thus becomes "~1";
            // replacing one escape after the other could turn it into a slash.
            if (pointer[i] == '~' && i + 1 < pointer.size() &&
                (pointer[i + 1] == '0' || pointer[i + 1] == '1')) {
                token += pointer[i + 1] == '0' ? '~' : '/';
                ++i;
            } else {
                token += pointer[i];
            }
        }
        if (at->is_object()) {
            const auto& members = at->object_items();
            const auto member = members.find(token);
            if (member == members.end()) return nullptr;
            at = &member->second;
        } else if (at->is_array()) {
            // An index is plain digits without a leading zero, so "01" and "-" lead nowhere. The
            // limit of nine digits keeps the value within what stoul can return without throwing.
            const bool index = !token.empty() && token.size() <= 9 &&
                               token.find_first_not_of("0123456789") == std::string::npos &&
                               (token == "0" || token.front() != '0');
            if (!index || std::stoul(token) >= at->array_items().size()) return nullptr;
            at = &at->array_items()[std::stoul(token)];
        } else {
            return nullptr;
        }
        if (end == std::string::npos) return at;
        from = end + 1;
    }
}

void checkEntries(CheckContext& ctx, const std::string& file, const std::string& originalFile,
                  const Json& original, const Json& translation,
                  std::map<std::string, std::string>& untranslated) {
    // On entry untranslated holds the Japanese texts of the original. When "texts" is not an
    // object the function returns with the list untouched, and the caller then reports them all.
    ctx.knownMembers(file, "", translation, {"texts"});
    if (!translation["texts"].is_object()) {
        ctx.report(file, "texts", "must be an object of texts by JSON pointer (no text is translated)");
        return;
    }
    for (const auto& [pointer, entry] : translation["texts"].object_items()) {
        if (!entry.is_object()) {
            ctx.report(file, pointer, "must be an object {\"ja\": ..., \"en\": ...}");
            continue;
        }
        // "stale_en" is the old English the skeleton tool keeps for a changed line.
        ctx.knownMembers(file, pointer, entry, {"ja", "en", "stale_en"});
        ctx.typed(file, pointer, entry, "ja", Json::Type::String);
        ctx.typed(file, pointer, entry, "en", Json::Type::String);
        const std::string& ja = entry["ja"].string_value();
        const std::string& en = entry["en"].string_value();
        const Json* line = resolve(original, pointer);
        if (line == nullptr || !line->is_string()) {
            ctx.report(file, pointer,
                       "English text whose line no longer exists in " + originalFile +
                           " (it is never shown; tools/translations/update-skeleton --prune drops it)");
            untranslated.erase(pointer);
            continue;
        }
        // "ja" records the line the English was written for, so any change to the original, even
        // of one character, makes the entry stale.
        if (line->string_value() != ja) {
            ctx.report(file, pointer,
                       "English text whose line no longer exists: \"ja\" is " + quoted(ja) +
                           ", the line now reads " + quoted(line->string_value()) +
                           " (the Japanese is shown until both are mended)");
            // The stale entry has just been reported; left in the list, the same pointer would be
            // reported a second time as untranslated.
            untranslated.erase(pointer);
            continue;
        }
        if (en.empty()) continue;  // reported with the other untranslated texts
        untranslated.erase(pointer);
        if (const std::string difference = placeholderDifference(ja, en); !difference.empty())
            ctx.report(file, pointer, "placeholders differ from the Japanese: " + difference);
    }
}

}  // namespace

void checkTranslations(CheckContext& ctx) {
    for (const auto& [file, translation] : ctx.translations) {
        // A file that is on disk but not among the loaded content still counts as existing, so its
        // translation is not called an orphan.
        if (!ctx.contentFiles.count(originalOf(file)) && !ctx.exists(originalOf(file)))
            ctx.report(file, "",
                       "translates " + originalOf(file) + ", which does not exist (it is never read)");
    }
    for (const auto& [originalFile, original] : ctx.contentFiles) {
        std::map<std::string, std::string> untranslated;
        collectJapanese(original, "", untranslated);
        const std::string file = translationPathFor(originalFile);
        const auto translation = ctx.translations.find(file);
        const bool present = translation != ctx.translations.end();
        if (present) checkEntries(ctx, file, originalFile, original, translation->second, untranslated);
        // An unreadable translation has been reported already; its texts
        // still show in Japanese, so they are named too.
        const std::string hint =
            present || !ctx.exists(file)
                ? " (the Japanese is shown; tools/translations/update-skeleton adds its entry)"
                : " (the Japanese is shown)";
        // What is left has no entry at all, or one that gave no usable English.
        for (const auto& [pointer, text] : untranslated) {
            // present is tested first because translation is the end iterator when there is no
            // file. An entry that is there but has an empty "en" gets no advice to let the tool
            // add it.
            const bool entryThere = present && translation->second["texts"][pointer].is_object();
            ctx.report(file, pointer,
                       "Japanese text with no English form: " + quoted(text) +
                           (entryThere ? " (the Japanese is shown)" : hint));
        }
    }
}

}  // namespace content
