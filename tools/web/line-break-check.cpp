// Run by scripts/web-deps on the ICU it built for the browser: the line
// breaks of one sentence, strict and by phrase, must be those the desktop's
// full ICU finds. Its data is cut to what line breaking needs; a piece cut
// too many makes ICU fall back without an error (phrases then break nowhere
// but at punctuation), so only the places themselves tell.
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string placesOf(const char* locale, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    if (U_FAILURE(status)) return std::string("error ") + u_errorName(status);
    breaks->setText(text);
    std::string places;
    for (int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next())
        places += (places.empty() ? "" : " ") + std::to_string(at);
    return places;
}

}  // namespace

int main() {
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8("今日は良い天気ですね。『モブ』って、Hello world! 東京都に行きました");
    struct Case {
        const char* locale;
        const char* places;
    };
    const Case cases[] = {
        {"ja@lb=strict", "0 1 2 3 4 5 6 7 8 9 11 13 16 18 24 31 32 33 34 35 36 37 38 39 40"},
        {"ja@lb=strict;lw=phrase", "0 3 5 11 15 18 24 31 33 35 40"},
        {"en@lb=strict", "0 1 2 3 4 5 6 7 8 9 11 13 16 18 24 31 32 33 34 35 36 37 38 39 40"},
    };
    int failed = 0;
    for (const Case& c : cases) {
        const std::string found = placesOf(c.locale, text);
        if (found != c.places) {
            std::fprintf(stderr, "line breaks for %s: %s, expected %s\n", c.locale, found.c_str(), c.places);
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
