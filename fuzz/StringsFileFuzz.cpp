// Fuzz target: the strings file. The game's table and the content checker's
// reading of the same text agree on every key, and every text is safe to use
// as a format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/LocalizedString.h"
#include "tools/content-check/LocalizedStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto game = LocalizedString::parseTable(text);
    content::LocalizedStrings checker;
    checker.load(text);
    for (const auto& [key, value] : game) {
        const std::string* seen = checker.find(key);
        if (value.empty() ? seen != nullptr : (!seen || *seen != value)) std::abort();
        // A text is shown as a C string: it must not hide anything past a NUL.
        if (value.find('\0') != std::string::npos) std::abort();
        (void)fillLocalizedFormat(value, {"a"});
    }
    for (const auto& line : checker.lines()) {
        if (!game.count(line.key)) std::abort();
    }
    return 0;
}
