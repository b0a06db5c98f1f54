#include "app/SaveDump.h"

#include "engine/io/Json.h"
#include "engine/io/SaveStore.h"

std::string dumpSaveStore(engine::SaveStore& store) {
    std::string text;
    store.forEachEntry([&text](const engine::SaveEntry& entry) {
        const std::string key = engine::Json(entry.key).dump();
        if (entry.type == engine::SaveEntry::Type::Integer) {
            // JSON numbers pass through a double here, which rounds integers
            // from 2^53 on; the stored value is printed digit for digit.
            text +=
                "{\"key\":" + key + ",\"type\":\"int\",\"value\":" + std::to_string(entry.integer) + "}\n";
        } else {
            text += "{\"key\":" + key + ",\"type\":\"string\",\"value\":" + engine::Json(entry.text).dump() +
                    "}\n";
        }
    });
    return text;
}
