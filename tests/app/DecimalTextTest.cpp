#include <gtest/gtest.h>

#include <string>

#include "app/DecimalText.h"

namespace {

// Options and input scripts read numbers as std::from_chars does: the whole
// text, plain decimal, nothing before it.
TEST(DecimalText, ReadsTheWholeTextAsADecimalOrNothing) {
    struct Case {
        std::string text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"2", true, 2},       {"-0.5", true, -0.5}, {".25", true, 0.25}, {"1e3", true, 1000},
        {"2.", true, 2},      {"", false, 0},       {" 2", false, 0},    {"\t2", false, 0},
        {"+2", false, 0},     {"2 ", false, 0},     {"2x", false, 0},    {"1e", false, 0},
        {"0x10", false, 0},   {"1,5", false, 0},    {"-", false, 0},     {"abc", false, 0},
    };
    for (const auto& c : cases) {
        double value = -7;
        EXPECT_EQ(readDecimal(c.text, &value), c.read) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(value, c.read ? c.value : -7) << "'" << c.text << "'";
    }
}

}  // namespace
