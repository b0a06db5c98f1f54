/*
 * Feeds a follower successive versions of a space-separated list and checks which entries it
 * reports as new. An entry counts as known by its text, not its place, so reordering, clearing or
 * repeating brings nothing back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/SpaceListFollower.h"

namespace {

// Brackets show where entries end: "[2][3]" cannot be taken for "[23]".
std::string joined(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) text += "[" + entry + "]";
    return text;
}

TEST(SpaceListFollower, TellsEachEntryOnceWhateverWayTheListChanged) {
    struct Step {
        const char* text;
        const char* fresh;
    };
    struct Case {
        const char* name;
        const char* start;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"appended one by one", "", {{" 3", "[3]"}, {" 3 7", "[7]"}, {" 3 7 12", "[12]"}}},
        {"the same text again", " 3", {{" 3", ""}, {" 3", ""}}},
        {"several appended at once", " 1", {{" 1 2 3", "[2][3]"}}},
        {"the last entry grown, not appended", " 1 2", {{" 1 23", "[23]"}}},
        {"reset and filled again", " 1 2", {{"", ""}, {" 1", ""}, {" 1 5", "[5]"}}},
        {"rewritten whole, not by appending", " 1 2", {{"2 1 9 ", "[9]"}}},
        {"double spaces skipped", "", {{"  4  4 5", "[4][5]"}}},
        {"started from a long list", " 1 2 3", {{" 1 2 3 2", ""}, {" 1 2 3 2 4", "[4]"}}},
    };
    for (const Case& c : cases) {
        // One follower serves all steps of a case, so what it has seen carries over: after " 1 2"
        // and a cleared list, " 1 5" yields only 5.
        SpaceListFollower list(c.start);
        for (const Step& step : c.steps) {
            EXPECT_EQ(joined(list.newEntries(step.text)), step.fresh)
                << c.name << ", at \"" << step.text << "\"";
        }
    }
}

}  // namespace
