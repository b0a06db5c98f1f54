/*
 * Words the start-up message from the store's state. The overload for a store only reads four
 * values from it and passes them on, so the text depends on nothing else.
 */
#include "app/SaveStoreNotice.h"

namespace {

// Continues a sentence already begun and brings its line feed, so it must come last.
constexpr const char* kNothingSaved = "; playing in memory, nothing will be saved this session\n";

}  // namespace

std::string saveStoreNotice(engine::SaveStoreState state, const std::string& savePath,
                            const std::string& movedAsidePath, int salvagedEntries) {
    using engine::SaveStoreState;
    switch (state) {
        case SaveStoreState::Persistent:
            // A writable save is worth a line only if a damaged one was moved aside. One salvaged
            // entry reads "1 entry was"; 0 or 3 read "0 entries were" and "3 entries were".
            if (movedAsidePath.empty()) return "";
            return "velmira: the save was damaged; it was kept as " + movedAsidePath + " and " +
                   std::to_string(salvagedEntries) + (salvagedEntries == 1 ? " entry was" : " entries were") +
                   " recovered into a fresh save\n";
        case SaveStoreState::ReadOnlyFile:
            return "velmira: the save " + savePath + " cannot be written" + kNothingSaved;
        case SaveStoreState::NotAFile:
            return "velmira: the save " + savePath + " is a folder, not a file" + kNothingSaved;
        case SaveStoreState::Unavailable:
            return "velmira: the save " + savePath + " cannot be opened" + kNothingSaved;
        case SaveStoreState::NoFolder:
            return "";
    }
    // Reached only by a value outside the cases above.
    return "";
}

std::string saveStoreNotice(const engine::SaveStore& store) {
    return saveStoreNotice(store.state(), store.savePath(), store.movedAsidePath(), store.salvagedEntryCount());
}
