#pragma once
// GameUtil: the small stateless helpers the whole game shares - joining and
// splitting strings, reading a content file as JSON, per-frame countdowns,
// rectangle scaling, number formatting, UTF-8 validation and a segment-circle
// test. Every resource path, save key and sound path is built with
// MakeStringCombine; every space list in the save store is split with
// stringParse; every content file is read with readJsonFromFile.
//
// All functions are pure apart from readJsonFromFile (which reads through
// FileUtils and follows the game's language) and safe to call from any
// thread. Only utf8_length throws.
#include <list>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/io/Json.h"

// Joins `count` zero-terminated strings in argument order with nothing
// between them. A null pointer among them counts as an empty string; a count
// of 0 or less gives "".
// REQUIRES: at least `count` const char* arguments follow.
std::string MakeStringCombine(int count, ...);

// Splits text at every occurrence of delimiter. The result always has one
// more piece than there are occurrences, so empty pieces appear at the ends
// and between adjacent delimiters; callers skip them. An empty delimiter
// gives the whole text as the only piece.
std::list<std::string> stringParse(const std::string& text, const std::string& delimiter);

// The content file at `path` (resolved through the search paths) parsed as
// JSON; the null value when the file is missing, empty or not valid JSON.
// In English (currentLanguage()) the file's translation beside it
// (translationPathFor) is applied with applyTranslation; a missing or broken
// translation leaves the Japanese file as it is. Main thread only, for the
// language's sake.
engine::Json readJsonFromFile(std::string path);

// The English translation of a content file sits beside it:
// "json/Scenario/prologue1.json" -> "json/Scenario/prologue1.en.json".
inline constexpr const char* kTranslationSuffix = ".en.json";
[[nodiscard]] std::string translationPathFor(const std::string& path);

// `content` with its texts replaced as `translation` says. A translation is
//   {"texts": {"<JSON pointer>": {"ja": "<text>", "en": "<English>"}, ...}}
// and each entry replaces the string at its pointer only while that string
// still equals "ja" and "en" is a non-empty string: a text changed since it
// was translated, a pointer that leads nowhere or to a non-string, and an
// untranslated entry all leave the original text. Nothing but strings
// changes, so a translation can never change what content does.
[[nodiscard]] engine::Json applyTranslation(const engine::Json& content, const engine::Json& translation);

// Moves value toward zero by rate * dt without passing it. True exactly when
// this step brought a non-zero value to zero; a value already at zero stays
// and gives false. A negative rate moves the value away from zero.
bool killValue(float& value, float rate, float dt);

// The rectangle scaled about its centre.
engine::Rect getScaledRect(const engine::Rect& rect, float scale);

// Formats a 64-bit integer for display: "1,000,567" grouped in thousands;
// with abbreviate, "1.23m" from a million and "1.23k" from a thousand (unless
// keepThousands, which keeps values below a million grouped). Negative values
// get a leading "-". Digits after the point are truncated, not rounded.
std::string convHumanReading(long long value, bool abbreviate, bool keepThousands);

// Walks text one UTF-8 sequence at a time and returns the number of bytes
// walked (its size, for valid text). Throws std::runtime_error with
// "utf8_length: invalid UTF-8" for a bad lead byte, "utf8_length: string too
// short" for a truncated sequence and "utf8_length: expected continuation
// byte" for a bad following byte.
int utf8_length(const std::string& text);

// True when the segment from start to end comes within radius of centre.
// A zero-length segment gives false.
bool checkCircleContainsLine(engine::Vec2 centre, float radius, engine::Vec2 start, engine::Vec2 end);
