#include <gtest/gtest.h>

#include <optional>

#include "engine/base/DecimalNumber.h"

namespace {

// What the command line's and the input scripts' numbers accept: the same
// texts std::from_chars took before, which the web's C++ library lacks.
TEST(DecimalNumber, ReadsWholeDecimalTextsOnly) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"2", 2.0},           {"-0.5", -0.5},       {"1e3", 1000.0},       {"0.25", 0.25},
        {".5", 0.5},          {"", std::nullopt},   {" 2", std::nullopt},  {"+2", std::nullopt},
        {"2 ", std::nullopt}, {"2x", std::nullopt}, {"1,5", std::nullopt}, {"x", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        double value = -1;
        const bool read = engine::parseDecimal(c.text, &value);
        EXPECT_EQ(read, c.value.has_value()) << '"' << c.text << '"';
        if (read && c.value) {
            EXPECT_DOUBLE_EQ(value, *c.value) << c.text;
        }
    }
}

}  // namespace
