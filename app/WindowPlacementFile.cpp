/*
 * Turns the window's placement into a small JSON object and back. read() starts from the fallback
 * and replaces only what passes its checks, so a caller gets a complete placement from any text.
 */
#include "app/WindowPlacementFile.h"

#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"

namespace WindowPlacementFile {
namespace {

bool isSide(const engine::Json& value) {
    if (!value.is_number()) return false;
    const double side = value.number_value();
    // The range is tested before the cast, since converting a double too large for int is
    // undefined. 375.5 fails because int() makes it 375.
    return side >= kSmallestSide && side <= kLargestSide && side == double(int(side));
}

}  // namespace

engine::WindowPlacement read(const std::string& path, const engine::WindowPlacement& fallback) {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    const engine::Json stored = engine::Json::parse(text);
    engine::WindowPlacement placement = fallback;
    if (!stored.is_object()) return placement;
    // Width and height go together: half of a size is no size.
    if (isSide(stored["width"]) && isSide(stored["height"])) {
        // Reached only with two good sides: 375 by 100 keeps both fallback sides, as 100 is below
        // 160.
        placement.width = stored["width"].int_value();
        placement.height = stored["height"].int_value();
    }
    if (stored["fullscreen"].is_bool()) placement.fullscreen = stored["fullscreen"].bool_value();
    return placement;
}

bool write(const std::string& path, const engine::WindowPlacement& placement) {
    const engine::Json stored(engine::Json::object{
        {"width", placement.width}, {"height", placement.height}, {"fullscreen", placement.fullscreen}});
    return engine::FileUtils::getInstance().writeStringToFile(stored.dump() + "\n", path);
}

}  // namespace WindowPlacementFile
