#pragma once
// Harness: boots the engine headless for one test - everything SceneHarness
// gives (a fresh Director, fixed clock, seeded random source, frame stepping,
// touches, node searches), plus the SDL backend's picture and font
// implementations, a temporary writable folder holding a fresh SaveStore and
// resources looked up in `resourceRoot` (the source tree's resources/ by
// default). Destruction tears all of it down again, so tests never share
// state.
#include <string>

#include "tests/support/SceneHarness.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class Harness : public SceneHarness {
public:
    explicit Harness(const std::string& resourceRoot = defaultResourceRoot());
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    [[nodiscard]] static std::string defaultResourceRoot();
    [[nodiscard]] const std::string& writablePath() const { return writable_.path(); }

private:
    TempDir writable_;
};

}  // namespace testing_support
