#pragma once
// JavaStrings: text between the game's UTF-8 and Java's strings.
//
// Java strings are UTF-16. The JNI calls that take or give "UTF" text use a
// modified UTF-8 in which a character outside the basic plane is two
// three-byte halves, so handing them the game's UTF-8 would garble emoji and
// rare kanji; these functions go through UTF-16 instead. Invalid UTF-8 bytes
// and unpaired UTF-16 halves become U+FFFD. Any thread attached to the JVM.
#include <jni.h>

#include <string>

namespace JavaStrings {

[[nodiscard]] std::u16string utf8ToUtf16(const std::string& text);
[[nodiscard]] std::string utf16ToUtf8(const std::u16string& text);

// A new local reference to a Java string holding `text`; null when the JVM
// is out of memory (an exception is then pending).
[[nodiscard]] jstring toJava(JNIEnv* env, const std::string& text);
// The string's text; "" for null.
[[nodiscard]] std::string fromJava(JNIEnv* env, jstring text);

}  // namespace JavaStrings
