/*
 * Checks that pictures follow the chosen language, first through the running game and then on the
 * files themselves. In English a folder lang/en/ stands in front of the search paths, so a picture
 * found there replaces the Japanese one of the same name, and any other falls through to the usual
 * place. The fixture's tests change the language, build a stage or resolve a name, and compare the
 * result by full path. The last test skips the lookup and reads the resource files directly, so
 * the fallback cannot hide a missing English picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/PictureLanguage.h"
#include "common/GameLanguage.h"
#include "engine/io/FileUtils.h"
#include "engine/media/ImageSize.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/support/game/StageFixture.h"

namespace {

const std::string kItemButton = "res/Stage/GUI/btn_item.png";

class PictureLanguageTest : public StageFixture {
protected:
    PictureLanguageTest() { PictureLanguage::install(); }
    // The language is shared by the whole process, so it is put back here; otherwise the next test
    // would start in whatever language this one chose.
    ~PictureLanguageTest() override { setCurrentLanguage(GameLanguage::Japanese); }

    static std::string root() { return engine::FileUtils::getInstance().getResourceRoot(); }
    // The texture the stage's item button shows, as a player sees it.
    engine::Texture2D* itemButtonTexture() {
        // Every call builds a new stage, so the button looks its picture up again under the
        // language set at that moment.
        MainScene* scene = runStage(
            writeStage("s.json", R"({"dest_power": 100, "bg_sprite": "res/Stage/BG/bg_share.jpeg"})"));
        if (!scene) return nullptr;
        auto* button = dynamic_cast<engine::Button*>(scene->getChildByTag(MainScene::kItemButtonTag));
        return button ? button->getRendererNormal()->getTexture() : nullptr;
    }
    // Cache keys are full paths, so the Japanese and English versions of one picture are separate
    // entries.
    static engine::Texture2D* cached(const std::string& fullPath) {
        return engine::TextureCache::getInstance().getTextureForKey(fullPath);
    }
};

TEST_F(PictureLanguageTest, TheStageShowsTheEnglishButtonInEnglishAndTheJapaneseOneInJapanese) {
    engine::Texture2D* japanese = itemButtonTexture();
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(japanese, cached(root() + kItemButton));
    // The English picture must not be in the cache yet, so that finding it there later shows that
    // the change of language brought it in.
    EXPECT_EQ(cached(root() + "lang/en/" + kItemButton), nullptr);

    // The language changes with the stage's picture cached: the next stage
    // built shows the English one.
    setCurrentLanguage(GameLanguage::English);
    EXPECT_EQ(cached(root() + kItemButton), nullptr) << "the Japanese picture stays cached under its name";
    engine::Texture2D* english = itemButtonTexture();
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english, cached(root() + "lang/en/" + kItemButton));
    EXPECT_NE(english, japanese);

    setCurrentLanguage(GameLanguage::Japanese);
    engine::Texture2D* japaneseAgain = itemButtonTexture();
    EXPECT_EQ(japaneseAgain, cached(root() + kItemButton));
    // The comparison above also holds when both sides are null, so this check is what proves that
    // a button was shown.
    EXPECT_NE(japaneseAgain, nullptr);
}

// The first two names have no file under lang/en/ and must resolve to the plain folder while
// English is on. The item button, which has one, shows that the English folder really is in front.
TEST_F(PictureLanguageTest, APictureWithoutWordsIsTheJapaneseOneInEnglishToo) {
    setCurrentLanguage(GameLanguage::English);
    auto& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.fullPathForFilename("res/Stage/GUI/btn_bg1.png"), root() + "res/Stage/GUI/btn_bg1.png");
    EXPECT_EQ(files.fullPathForFilename("res/Stage/BG/bg_share.jpeg"), root() + "res/Stage/BG/bg_share.jpeg");
    EXPECT_EQ(files.fullPathForFilename(kItemButton), root() + "lang/en/" + kItemButton);
}

// English is applied three times over, by the setter, by install() and by apply(), and the folder
// must still be listed once. Going back to Japanese must then leave none behind.
TEST_F(PictureLanguageTest, ApplyingTheSameLanguageAgainKeepsOneEnglishFolderInFront) {
    setCurrentLanguage(GameLanguage::English);
    PictureLanguage::install();
    PictureLanguage::apply(GameLanguage::English);
    const std::vector<std::string> folders = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), root() + "lang/en/");
    EXPECT_EQ(std::count(folders.begin(), folders.end(), root() + "lang/en/"), 1);
    setCurrentLanguage(GameLanguage::Japanese);
    const std::vector<std::string> after = engine::FileUtils::getInstance().getSearchPaths();
    EXPECT_EQ(std::count(after.begin(), after.end(), root() + "lang/en/"), 0);
}

// Every picture artgen found words in has its English version, as big as the
// Japanese one so every layout that places it holds. The list is artgen's own;
// the table below keeps it honest about pictures known to carry words, and
// about ones known to carry none.
TEST(EnglishPictures, EveryPictureWithWordsHasAnEnglishOneOfTheSameSize) {
    const std::string resources = std::string(VELMIRA_TEST_RESOURCES) + "/";
    std::ifstream list(resources + "lang/en/pictures-with-words.txt");
    ASSERT_TRUE(list.good()) << "artgen wrote no list of the pictures with words";
    std::vector<std::string> worded;
    // Each line is a path relative to the resource folder, the same for both languages; the
    // English file has it under lang/en/.
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) worded.push_back(line);
    }
    auto sizeOf = [](const std::string& path, int* wide, int* high) {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return engine::readImageSize(bytes, wide, high);
    };
    for (const std::string& path : worded) {
        int jaWide = 0, jaHigh = 0, enWide = 0, enHigh = 0;
        // A picture whose size cannot be read ends the test, since there is nothing to compare.
        // Differing sizes are only noted, so one run lists them all.
        ASSERT_TRUE(sizeOf(resources + path, &jaWide, &jaHigh)) << path;
        ASSERT_TRUE(sizeOf(resources + "lang/en/" + path, &enWide, &enHigh))
            << "no English picture for " << path;
        EXPECT_EQ(enWide, jaWide) << path;
        EXPECT_EQ(enHigh, jaHigh) << path;
    }
    auto listed = [&worded](const std::string& path) {
        return std::find(worded.begin(), worded.end(), path) != worded.end();
    };
    // An empty list would pass the loop above without checking a single picture; these names make
    // that fail.
    for (const char* path :
         {"res/Stage/GUI/btn_cancel.png", "res/Stage/GUI/btn_movie_off.png",
          "res/Stage/GUI/Pokauter/poka_green.png", "res/Stage/GUI/Menu/Setting/group_snd.png",
          "res/Stage/GUI/Menu/Setting/HowTo/1.png", "res/Stage/GUI/Menu/Setting/title_howto.jpeg",
          "res/Title/title_bg.jpeg", "res/Title/label.png", "res/Stage/GUI/Item/list_01.png",
          "res/Unit/Album/card_e101.png", "res/Stage/GUI/Loading/char_0.png"}) {
        EXPECT_TRUE(listed(path)) << path << " carries words";
    }
    for (const char* path : {"res/Stage/GUI/btn_bg1.png", "res/Stage/GUI/talkbox_bg.png", "res/icon.png",
                             "res/Unit/Album/face_e101.png", "res/Stage/BG/bg_share.jpeg"}) {
        EXPECT_FALSE(listed(path)) << path << " carries no words";
        // Opened only to see whether the file exists: a copy of a wordless picture would take the
        // place of the shared one in English.
        std::ifstream english(resources + "lang/en/" + path);
        EXPECT_FALSE(english.good()) << path << " has an English copy it does not need";
    }
}

}  // namespace
