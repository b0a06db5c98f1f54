#pragma once
// Readers for dialog template keys. A key of the wrong type (or missing)
// gives the caller's default; nothing throws.
#include <string>

#include "engine/base/Color.h"
#include "engine/io/Json.h"

namespace TempleteValues {

[[nodiscard]] float number(const engine::Json& templete, const char* key, float fallback);
[[nodiscard]] std::string text(const engine::Json& templete, const char* key, const std::string& fallback);
// An array of 3 or 4 numbers, each taken modulo 256 (3 keeps the default's
// alpha); any other length or a non-number entry keeps the default.
[[nodiscard]] engine::Color4B fillColor(const engine::Json& templete, const char* key,
                                        engine::Color4B fallback);
// The first three numbers of an array of at least three, each modulo 256.
[[nodiscard]] engine::Color3B fontColor(const engine::Json& templete, const char* key,
                                        engine::Color3B fallback);

}  // namespace TempleteValues
