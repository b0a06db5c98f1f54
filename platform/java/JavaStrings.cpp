/*
 * Converts text by decoding it to code points and encoding those again, in either direction.
 * toJava and fromJava are thin JNI layers over utf8ToUtf16 and utf16ToUtf8, which need no JVM. Bad
 * input does not stop a conversion: it yields U+FFFD and reading goes on.
 */
#include "platform/java/JavaStrings.h"

#include "engine/base/Utf8.h"

namespace {

using engine::appendUtf8;

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
        return;
    }
    // The rest fits in 20 bits, split into two halves of ten: U+1F600 leaves 0xF600, which gives
    // 0xD83D and 0xDE00.
    c -= 0x10000;
    out += char16_t(0xD800 + (c >> 10));
    out += char16_t(0xDC00 + (c & 0x3FF));
}

// One character starting at text[i]; advances i past it. Overlong forms,
// surrogates and values past U+10FFFF are refused, one byte at a time.
char32_t nextUtf8(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    // i stays just past the lead byte until the sequence is accepted, so a refused one is read
    // again from its second byte: E3 41 gives U+FFFD and then "A".
    size_t j = i;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
    }
    // least catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    i = j;
    return c;
}

}  // namespace

namespace JavaStrings {

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough in one go: no character takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) appendUtf16(out, nextUtf8(text, i));
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    // A lone unit takes at most three bytes, and a pair takes four for its two units.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jstring toJava(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed along, so a zero character inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    std::u16string units(size_t(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace JavaStrings
