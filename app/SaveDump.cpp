#include "app/SaveDump.h"

#include "engine/io/Json.h"
#include "engine/io/SaveStore.h"

std::string dumpSaveStore(engine::SaveStore& store) {
    std::string text;
    store.forEachEntry([&text](const engine::SaveEntry& entry) {
        const bool isInteger = entry.type == engine::SaveEntry::Type::Integer;
        engine::Json line(engine::Json::object{
            {"key", entry.key},
            {"type", isInteger ? "int" : "string"},
            {"value", isInteger ? engine::Json(static_cast<long long>(entry.integer)) : engine::Json(entry.text)},
        });
        text += line.dump() + "\n";
    });
    return text;
}
