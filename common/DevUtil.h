#pragma once
// DevUtil: development aids that no screen calls in play.
class DevUtil {
public:
    // Writes the design resolution, the window size and the visible size to
    // standard error, one line each. Does nothing when there is no Director.
    static void printOutResSizes();
};
