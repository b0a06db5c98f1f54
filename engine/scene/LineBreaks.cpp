#include "engine/scene/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace engine {
namespace {

// Made once per thread: building an iterator loads its rules and, for
// phrases, the Japanese dictionary.
icu::BreakIterator* iterator(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    if (U_FAILURE(status)) made.reset();
    return made.release();
}

icu::BreakIterator* strictIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> strict(iterator("ja@lb=strict"));
    return strict.get();
}

icu::BreakIterator* phraseIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> phrase(iterator("ja@lb=strict;lw=phrase"));
    return phrase.get();
}

// The places one iterator allows, by character index. `at` maps each UTF-16
// unit of the text to its character.
std::vector<bool> placesOf(icu::BreakIterator* breaks, const icu::UnicodeString& text,
                           const std::vector<size_t>& at, size_t length) {
    std::vector<bool> places(length + 1, false);
    if (!breaks) {
        for (size_t i = 1; i < length; ++i) places[i] = true;
        return places;
    }
    breaks->setText(text);
    for (int32_t unit = breaks->first(); unit != icu::BreakIterator::DONE; unit = breaks->next()) {
        if (unit <= 0 || unit >= text.length()) continue;
        places[at[size_t(unit)]] = true;
    }
    return places;
}

bool isWordCharacter(char32_t c) {
    const auto kind = u_getIntPropertyValue(UChar32(c), UCHAR_LINE_BREAK);
    return kind == U_LB_ALPHABETIC || kind == U_LB_NUMERIC;
}

}  // namespace

LineBreaks findLineBreaks(const std::vector<char32_t>& paragraph, bool splitWords) {
    icu::UnicodeString text;
    std::vector<size_t> at;
    for (size_t i = 0; i < paragraph.size(); ++i) {
        // Both units of a surrogate pair name its character: no break falls between them.
        text.append(UChar32(paragraph[i]));
        at.resize(size_t(text.length()), i);
    }
    at.push_back(paragraph.size());
    LineBreaks breaks;
    breaks.anywhere = placesOf(strictIterator(), text, at, paragraph.size());
    breaks.phrases = placesOf(phraseIterator(), text, at, paragraph.size());
    // The phrase iterator ends a phrase after a closing bracket even before a
    // small kana (『モブ』|って): only the places the strict rules allow too count.
    for (size_t i = 0; i < breaks.phrases.size(); ++i)
        breaks.phrases[i] = breaks.phrases[i] && breaks.anywhere[i];
    if (splitWords) {
        for (size_t i = 1; i < paragraph.size(); ++i) {
            if (isWordCharacter(paragraph[i - 1]) && isWordCharacter(paragraph[i])) breaks.anywhere[i] = true;
        }
    }
    return breaks;
}

}  // namespace engine
