#pragma once
// readDecimal: a decimal number written in a command-line option or an input
// script ("2", "-0.5", "1e3"), read the same everywhere: the whole text or
// nothing, no leading blank or '+', whatever the C locale says about the
// decimal point. (std::from_chars reads the same, but not every standard
// library the game builds with has its floating-point form.)
#include <string_view>

bool readDecimal(std::string_view text, double* value);
