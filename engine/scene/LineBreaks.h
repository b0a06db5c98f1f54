#pragma once
// LineBreaks: where a paragraph of text may go on to a new line, by the
// Unicode line-breaking rules with Japanese's strict ones (as ICU's
// line-break iterator gives them): no line starts with a closing bracket,
// 、 or 。, a small kana or ー, and none ends with an opening bracket.
//
// Two sets of places come back. `anywhere` holds every place the rules
// allow: between words, and between any two characters of Japanese text
// otherwise. `phrases` holds only the places between Japanese phrases (a word
// with the particles that follow it), so that a word of kana stays whole when
// a line can break elsewhere; outside Japanese it equals `anywhere`.
//
// A plain function of its text, main thread or any other (each thread keeps
// its own iterators). Should ICU's data be missing, every place between two
// characters is allowed, so text still wraps.
#include <vector>

namespace engine {

struct LineBreaks {
    // Index i (0 to the text's length) is true when a line may start at
    // character i; 0 and the length are never set.
    std::vector<bool> anywhere;
    std::vector<bool> phrases;
};

// `paragraph` holds code points and no line feed. With `splitWords`, a place
// between two letters or digits counts as allowed too (in `anywhere` only):
// a word may then be split to fill a line.
[[nodiscard]] LineBreaks findLineBreaks(const std::vector<char32_t>& paragraph, bool splitWords);

}  // namespace engine
