/*
 * Reads and extends lists of ids kept as text in the save store. Each call parses the stored text
 * afresh, so nothing is cached and a change made elsewhere is seen at once.
 */
#include "units/OpenList.h"

#include <algorithm>
#include <cstdlib>

#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/io/SaveStore.h"

int OpenList::leadingInt(const std::string& piece) {
    // atoi's reading: optional sign, then digits; clamped rather than undefined.
    const long long value = std::strtoll(piece.c_str(), nullptr, 10);
    // A plain cast could turn a large number into an unrelated id; 3000000000 becomes 2147483647
    // instead.
    return int(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::list<int> OpenList::read(const std::string& entryName) {
    const std::string text = engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(entryName), "");
    std::list<int> ids;
    for (const std::string& piece : stringParse(text, " ")) {
        if (!piece.empty()) ids.push_back(leadingInt(piece));
    }
    return ids;
}

bool OpenList::contains(const std::string& entryName, int modelId) {
    const std::list<int> ids = read(entryName);
    return std::find(ids.begin(), ids.end(), modelId) != ids.end();
}

void OpenList::add(const std::string& entryName, int modelId) {
    if (contains(entryName, modelId)) return;
    auto& store = engine::SaveStore::getInstance();
    const std::string key = SaveKeys::key(entryName);
    // The leading space doubles as separator: an empty entry becomes " 7", then " 7 12". read
    // skips the empty piece before the first space.
    store.setStringForKey(key, store.getStringForKey(key, "") + " " + std::to_string(modelId));
    store.flush();
}
