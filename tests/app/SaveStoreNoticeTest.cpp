/*
 * Checks the text that saveStoreNotice makes from the store's state, the save's path, the path a
 * damaged file was kept under and the number of entries recovered. Each row is compared as a whole
 * string, so wording, spacing and the final newline are pinned.
 */
#include <gtest/gtest.h>

#include "app/SaveStoreNotice.h"

namespace {

using engine::SaveStoreState;

TEST(SaveStoreNotice, SaysWhyNothingIsSavedOrWhatWasRecovered) {
    const struct {
        SaveStoreState state;
        // Empty when no damaged file was kept, which keeps a Persistent store silent.
        const char* movedAside;
        // The counts 401 and 1 cover "entries were" and "entry was".
        int salvaged;
        const char* line;
    } cases[] = {
        {SaveStoreState::Persistent, "", 0, ""},
        {SaveStoreState::Persistent, "/d/save.db.broken-17", 401,
         "velmira: the save was damaged; it was kept as /d/save.db.broken-17 and 401 entries were recovered "
         "into a "
         "fresh save\n"},
        {SaveStoreState::Persistent, "/d/save.db.broken-17", 1,
         "velmira: the save was damaged; it was kept as /d/save.db.broken-17 and 1 entry was recovered into "
         "a fresh "
         "save\n"},
        {SaveStoreState::ReadOnlyFile, "", 0,
         "velmira: the save /d/save.db cannot be written; playing in memory, nothing will be saved this "
         "session\n"},
        {SaveStoreState::Unavailable, "", 0,
         "velmira: the save /d/save.db cannot be opened; playing in memory, nothing will be saved this "
         "session\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saveStoreNotice(c.state, "/d/save.db", c.movedAside, c.salvaged), c.line);
    }
}

}  // namespace
