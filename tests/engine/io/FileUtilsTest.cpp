/*
 * Exercises path lookup, reading, writing and removal on a real folder tree that SetUp builds for
 * each test. Calls go through files(), the shared instance, while dir supplies the absolute paths
 * that results are compared with. SetUp has a fixed order: the search list takes in the writable
 * path, so that path is set first. TearDown destroys the instance, so one test's roots and search
 * paths don't reach the next. The last test stands apart: it needs no instance but changes the
 * process environment, and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/io/FileUtils.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// resources/ with res/, json/ and a file at its root; save/ as the writable
// folder; outside.txt beside both, which no relative name may reach.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("resources/res/a.png", "res-a");
        dir.write("resources/res/shared.txt", "from res");
        dir.write("resources/json/shared.txt", "from json");
        dir.write("resources/json/Stage/tutorial.json", "{}");
        dir.write("resources/root.txt", "at the root");
        dir.write("outside.txt", "secret");
        // Root and writable folder are passed without a final slash; the expected paths in the
        // tests carry one, so adding it is part of what is checked.
        files().setResourceRoot(dir.path() + "resources");
        ASSERT_TRUE(files().setWritablePath(dir.path() + "save"));
        files().setSearchPaths({files().getWritablePath(), "res", "json"});
    }
    void TearDown() override { FileUtils::destroyInstance(); }
    static FileUtils& files() { return FileUtils::getInstance(); }
    std::string root() const { return dir.path() + "resources/"; }

    // As a member it outlives TearDown, so the instance is gone before the folder object it points
    // into.
    TempDir dir;
};

TEST_F(FileUtilsTest, SearchPathsAreResolvedAgainstTheRootInOrder) {
    // SetUp lists three folders, yet four are expected: the resource root itself comes last, which
    // is why names such as root.txt resolve at all.
    const std::vector<std::string> expected = {dir.path() + "save/", root() + "res/", root() + "json/",
                                               root()};
    EXPECT_EQ(files().getSearchPaths(), expected);
}

TEST_F(FileUtilsTest, ResolvesTheFirstMatchInSearchOrder) {
    dir.write("save/a.png", "saved copy");
    struct Case {
        const char* name;
        std::string expected;
    };
    // An empty expected path means not found, which is also the answer for an empty name. The
    // "res/./a.png" row shows that the result is normalised, not merely joined.
    const Case cases[] = {
        {"a.png", dir.path() + "save/a.png"},       // writable folder listed first wins
        {"shared.txt", root() + "res/shared.txt"},  // res before json
        {"Stage/tutorial.json", root() + "json/Stage/tutorial.json"},
        {"json/Stage/tutorial.json", root() + "json/Stage/tutorial.json"},  // from the root
        {"root.txt", root() + "root.txt"},
        {"res/./a.png", root() + "res/a.png"},
        {"missing.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << c.name;
}

TEST_F(FileUtilsTest, DotDotNeverLeavesASearchRoot) {
    // Several of these would hit a real file if joined blindly: from res/, "../../outside.txt" is
    // the outside.txt beside resources/. "a/b/../../../outside.txt" goes down two and up three, so
    // it ends one level above its start. The last name leaves the root and comes back in, and is
    // refused too.
    const char* escapes[] = {"../outside.txt", "../../outside.txt", "res/../../outside.txt",
                             "a/b/../../../outside.txt", "../resources/root.txt"};
    for (const char* name : escapes) {
        EXPECT_EQ(files().fullPathForFilename(name), "") << name;
        EXPECT_EQ(files().getStringFromFile(name), "") << name;
        EXPECT_FALSE(files().isFileExist(name)) << name;
    }
    // Climbing that stays inside the root is fine.
    EXPECT_EQ(files().getStringFromFile("res/../root.txt"), "at the root");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough) {
    const std::string outside = dir.path() + "outside.txt";
    // Confinement is for relative names only: the file the test above can't reach is readable by
    // its absolute path.
    EXPECT_EQ(files().fullPathForFilename(outside), outside);
    EXPECT_EQ(files().getStringFromFile(outside), "secret");
    EXPECT_FALSE(files().isFileExist(dir.path() + "nothing-here"));
}

TEST_F(FileUtilsTest, ReadsTextAndBytesUnchanged) {
    // The length is given because a plain C string would end at the zero byte, after 4 of the 8
    // bytes.
    const std::string binary("\x89PNG\0\r\n\xff", 8);
    dir.write("resources/res/b.bin", binary);
    EXPECT_EQ(files().getStringFromFile("b.bin"), binary);
    const auto bytes = files().getDataFromFile("b.bin");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    EXPECT_TRUE(files().getDataFromFile("missing.bin").empty());
    EXPECT_EQ(files().getStringFromFile("res"), "") << "a folder reads as nothing";
}

TEST_F(FileUtilsTest, FileAndFolderChecksAreDistinct) {
    EXPECT_TRUE(files().isFileExist("a.png"));
    EXPECT_FALSE(files().isDirectoryExist("a.png"));
    EXPECT_TRUE(files().isDirectoryExist("Stage"));
    EXPECT_FALSE(files().isFileExist("Stage"));
}

TEST_F(FileUtilsTest, WritesAreWholeAndSeenByTheNextLookup) {
    const std::string target = files().getWritablePath() + "note.txt";
    EXPECT_FALSE(files().isFileExist("note.txt"));
    ASSERT_TRUE(files().writeStringToFile("first", target));
    EXPECT_EQ(files().getStringFromFile("note.txt"), "first");
    ASSERT_TRUE(files().writeStringToFile(std::string("second\0!", 8),
                                          "note.txt"));  // relative: under the writable folder
    EXPECT_EQ(files().getStringFromFile("note.txt"), std::string("second\0!", 8));
    // Two writes went to the same name, so exactly one entry must remain.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(files().getWritablePath())) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";

    // Writing doesn't create parent folders; createDirectory has to come first.
    EXPECT_FALSE(files().writeStringToFile("x", files().getWritablePath() + "no/such/folder/file.txt"));
    EXPECT_FALSE(files().writeStringToFile("x", "../outside.txt"));
    EXPECT_EQ(files().getStringFromFile(dir.path() + "outside.txt"), "secret");
}

TEST_F(FileUtilsTest, FoldersAreCreatedWithParentsAndRemovedWhole) {
    const std::string folder = files().getWritablePath() + "tmp_share/inner/";
    ASSERT_TRUE(files().createDirectory(folder));
    ASSERT_TRUE(files().writeStringToFile("jpeg", folder + "share.jpg"));
    EXPECT_TRUE(files().isDirectoryExist("tmp_share"));
    EXPECT_TRUE(files().removeDirectory("tmp_share/"));
    EXPECT_FALSE(files().isDirectoryExist("tmp_share"));
    // Unlike removeFile, which returns false for a file that is already gone.
    EXPECT_TRUE(files().removeDirectory("tmp_share/")) << "already gone counts as removed";
    EXPECT_TRUE(files().isDirectoryExist(files().getWritablePath()));
}

TEST_F(FileUtilsTest, RemovalRefusesRootsAndEscapes) {
    // The targets exist, so a refusal must show on disk as well as in the return value; hence the
    // exists checks below.
    EXPECT_FALSE(files().removeDirectory("/"));
    EXPECT_FALSE(files().removeDirectory(root()));
    EXPECT_FALSE(files().removeDirectory(files().getWritablePath()));
    EXPECT_FALSE(files().removeDirectory(".."));
    EXPECT_FALSE(files().removeFile("../outside.txt"));
    EXPECT_TRUE(fs::exists(dir.path() + "outside.txt"));
    EXPECT_TRUE(fs::exists(root() + "root.txt"));

    ASSERT_TRUE(files().writeStringToFile("x", "gone.txt"));
    EXPECT_TRUE(files().removeFile("gone.txt"));
    EXPECT_FALSE(files().removeFile("gone.txt"));
}

TEST_F(FileUtilsTest, AddSearchPathAtTheFrontTakesPriority) {
    dir.write("resources/mods/shared.txt", "from mods");
    // shared.txt now exists in mods, res and json; without the new front entry the res copy would
    // win.
    files().addSearchPath("mods", true);
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "from mods");
}

TEST(FileUtilsDefaults, WritablePathFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. From here on saved
    // only tells whether the variable was set.
    const std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(FileUtils::defaultWritablePath("app"), "/data/home/app/");
    unsetenv("XDG_DATA_HOME");
    // The fallback can only be predicted when HOME is set and not empty.
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(FileUtils::defaultWritablePath("app"), std::string(home) + "/.local/share/app/");
    }
    // If the variable was unset at the start, the unsetenv above has already restored that state.
    if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

}  // namespace
