/*
 * Checks which content folder is chosen for a given program path: share/velmira/ next to the
 * program's bin folder when that is a directory, otherwise the fallback passed as second argument.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentFolder.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ContentFolder, AnInstalledProgramReadsTheShareFolderBesideItsBinFolder) {
    testing_support::TempDir prefix;
    std::filesystem::create_directories(prefix.path() + "bin");
    std::filesystem::create_directories(prefix.path() + "share/velmira/json");
    EXPECT_EQ(contentFolderFor(prefix.path() + "bin/velmira", "/build/resources/"),
              prefix.path() + "share/velmira/");
}

TEST(ContentFolder, AProgramWithNoShareFolderBesideItReadsTheBuildsContent) {
    testing_support::TempDir build;
    EXPECT_EQ(contentFolderFor(build.path() + "velmira", "/build/resources/"), "/build/resources/");
    // An empty program path also gets the fallback.
    EXPECT_EQ(contentFolderFor("", "/build/resources/"), "/build/resources/");
    // A file named like the folder is no content folder.
    std::filesystem::create_directories(build.path() + "share");
    build.write("share/velmira", "not a folder");
    // Here share/velmira exists but is a file, so testing for existence alone would choose it.
    EXPECT_EQ(contentFolderFor(build.path() + "bin/velmira", "/build/resources/"), "/build/resources/");
}

}  // namespace
