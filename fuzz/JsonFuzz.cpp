// Fuzz target: the JSON reader. Any text either fails to parse or gives a
// value that writes out and reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Json value = engine::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (value.is_null()) return 0;
    if (!(engine::Json::parse(value.dump()) == value)) std::abort();
    return 0;
}
