#pragma once
// SaveDump: the save store as text, one JSON object per entry and line, in
// key order: {"key":"System_Save_velmira","type":"int","value":120}. String
// values are JSON strings (the two JSON-valued entries stay text). This is
// how a player or a developer looks into a save (velmira --print-save).
#include <string>

namespace engine {
class SaveStore;
}

// Every entry of the store, each line ending in a line feed; "" when empty.
[[nodiscard]] std::string dumpSaveStore(engine::SaveStore& store);
