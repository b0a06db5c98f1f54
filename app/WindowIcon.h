#pragma once
// The program's window icon: a picture of the content tree given to the
// window the run loop opened. Start-up code of the program (it reaches the
// SDL window), called once the window exists.
#include <string>

// Returns false and changes nothing when there is no window (headless, or
// outside a run) or the picture cannot be read or decoded.
bool showWindowIcon(const std::string& picture);
