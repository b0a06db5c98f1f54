#include "app/PictureLanguage.h"

#include "engine/io/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace PictureLanguage {

void apply(GameLanguage language) {
    auto& files = engine::FileUtils::getInstance();
    bool changed = files.removeSearchPath(kEnglishFolder);
    if (language == GameLanguage::English) {
        files.addSearchPath(kEnglishFolder, true);
        changed = !changed;
    }
    if (!changed) return;
    engine::SpriteFrameCache::getInstance().removeSpriteFramesOfMovedFiles();
    engine::TextureCache::getInstance().removeTexturesOfMovedFiles();
}

void install() {
    // The language's listeners outlive a reset of the singletons (a test
    // builds the game again and again), so one follower serves them all.
    static const LanguageListenerId follower = addLanguageListener(&apply);
    (void)follower;
    apply(currentLanguage());
}

}  // namespace PictureLanguage
