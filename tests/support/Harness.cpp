#include "tests/support/Harness.h"

#include "backend/SdlBackend.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SaveStore.h"
#include "engine/media/TextRasterizer.h"

namespace testing_support {

std::string Harness::defaultResourceRoot() {
    return std::string(VELMIRA_TEST_RESOURCES) + "/";
}

Harness::Harness(const std::string& resourceRoot) {
    engine::installSdlBackend();
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(resourceRoot);
    files.setWritablePath(writable_.path());
    files.setSearchPaths({writable_.path(), resourceRoot});
    // As the program does: characters the game's fonts lack come from the emoji font.
    engine::text_rasterizer::setFallbackFonts({files.fullPathForFilename("fonts/NotoColorEmoji.ttf")});
    engine::SaveStore::open(writable_.path());
}

Harness::~Harness() {
    // Before the temporary folder goes: the save store still has it open.
    engine::SingletonRegistry::destroyAll();
}

}  // namespace testing_support
