#pragma once
// SaveSalvage: reads every entry that can still be read from a damaged save
// store, straight from the bytes of its database file and write-ahead log,
// without SQLite. The SaveStore copies them into the fresh store it starts
// after moving a broken one aside.
//
// SQLite stops at the first damaged page on the way down the tree and cannot
// get past it; this reads every page on its own instead. The log's committed
// frames (those whose checksums hold, up to the last commit) stand in for the
// database pages they replace, as SQLite itself would read them. Every cell of
// every index b-tree page that is not on the free list and decodes as a
// complete (text key, integer or text value) record is an entry; the store's
// table is the database's only index b-tree. A damaged page loses its own
// entries and no others. A key found twice keeps the value of the lower page.
//
// Reads the files only; never writes. Unreadable or missing files give no
// entries. Never throws for any bytes.
#include <string>
#include <vector>

#include "engine/io/SaveStore.h"

namespace engine {

// The entries of the database at `databasePath` and its log
// (`databasePath` + "-wal", when there is one), in key order.
[[nodiscard]] std::vector<SaveEntry> salvageSaveEntries(const std::string& databasePath);

}  // namespace engine
