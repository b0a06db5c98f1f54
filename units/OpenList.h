#pragma once
// OpenList: the album lists kept as space lists in the save store ("player_opens",
// "enemy_opens"): each model id preceded by one space, in first-opened order,
// never removed. Pieces are read with the leading-digits conversion, so a
// piece without digits reads as 0. Class-level helpers over the SaveStore;
// main thread only.
#include <list>
#include <string>

class OpenList {
public:
    // The ids of every non-empty piece, in order.
    [[nodiscard]] static std::list<int> read(const std::string& entryName);
    [[nodiscard]] static bool contains(const std::string& entryName, int modelId);
    // Appends the id unless a piece already reads as it; flushes.
    static void add(const std::string& entryName, int modelId);
    // The leading-digits value of a piece ("12abc" is 12, "abc" is 0).
    [[nodiscard]] static int leadingInt(const std::string& piece);
};
