#pragma once
// SpaceListFollower: follows one space list of the save (entries separated by
// single spaces, grown by appending " " + entry) and tells which entries are
// new since the last look, without splitting the whole list again each time.
//
// A list that only grew by appending is read from where the last look ended;
// any other change (a reset, a rewrite) is read whole again. Entries once
// seen stay known: one that comes back after a reset is not new. A plain
// value, owned by whoever follows the list.
#include <set>
#include <string>
#include <vector>

class SpaceListFollower {
public:
    // Starts from `text` as already seen: none of its entries will be new.
    explicit SpaceListFollower(const std::string& text = "");

    // The entries of `text` never seen before, in the order they stand.
    std::vector<std::string> newEntries(const std::string& text);

private:
    void addEntries(const std::string& text, std::size_t from, std::vector<std::string>* fresh);

    std::string last_;
    std::set<std::string> known_;
};
