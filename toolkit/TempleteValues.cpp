/*
 * Reads typed values out of a JSON template, with the caller's fallback for whatever does not fit.
 * The colour readers pass each entry through channel and return early at the first bad one, so a
 * partly filled colour never gets out.
 */
#include "toolkit/TempleteValues.h"

#include <cmath>

namespace {

bool channel(const engine::Json& value, uint8_t* out) {
    if (!value.is_number()) return false;
    const double number = value.number_value();
    if (!std::isfinite(number)) return false;
    // Wrapped as a double: a huge number in a template must not be cast to an
    // integer type it does not fit. Negative numbers wrap like unsigned bytes.
    double wrapped = std::fmod(std::trunc(number), 256.0);
    // fmod keeps the sign, so -1 stays -1 and becomes 255 here, while 300.7 is cut to 300 and
    // gives 44.
    if (wrapped < 0) wrapped += 256;
    *out = uint8_t(wrapped);
    return true;
}

}  // namespace

namespace TempleteValues {

float number(const engine::Json& templete, const char* key, float fallback) {
    const engine::Json& value = templete[key];
    return value.is_number() ? float(value.number_value()) : fallback;
}

std::string text(const engine::Json& templete, const char* key, const std::string& fallback) {
    const engine::Json& value = templete[key];
    return value.is_string() ? value.string_value() : fallback;
}

engine::Color4B fillColor(const engine::Json& templete, const char* key, engine::Color4B fallback) {
    const engine::Json& value = templete[key];
    if (!value.is_array()) return fallback;
    const auto& items = value.array_items();
    if (items.size() != 3 && items.size() != 4) return fallback;
    // Starting from the fallback is what keeps its alpha when the array has three entries.
    engine::Color4B color = fallback;
    if (!channel(items[0], &color.r) || !channel(items[1], &color.g) || !channel(items[2], &color.b))
        return fallback;
    if (items.size() == 4 && !channel(items[3], &color.a)) return fallback;
    return color;
}

engine::Color3B fontColor(const engine::Json& templete, const char* key, engine::Color3B fallback) {
    const engine::Json& value = templete[key];
    // Entries after the third are ignored, whereas fillColor rejects an array of five.
    if (!value.is_array() || value.array_items().size() < 3) return fallback;
    engine::Color3B color;
    if (!channel(value[0], &color.r) || !channel(value[1], &color.g) || !channel(value[2], &color.b))
        return fallback;
    return color;
}

}  // namespace TempleteValues
