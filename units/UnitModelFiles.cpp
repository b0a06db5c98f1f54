/*
 * Reads the JSON models named in a folder's list into a map keyed by model id, and copies a map's
 * keys into a vector that can be indexed.
 */
#include "units/UnitModelFiles.h"

#include "common/GameUtil.h"

void loadUnitModels(const std::string& folder, std::map<int, engine::Json>& models) {
    const std::string base = "json/" + folder + "/";
    const engine::Json list = readJsonFromFile(base + "FileList.json");
    for (const engine::Json& name : list.array_items()) {
        if (!name.is_string()) continue;
        engine::Json model = readJsonFromFile(base + name.string_value());
        // The id is taken before the move below hands model's contents to the map.
        const int id = model["model_id"].int_value();
        models.emplace(id, std::move(model));
    }
}

std::vector<int> modelIdsOf(const std::map<int, engine::Json>& models) {
    std::vector<int> ids;
    ids.reserve(models.size());
    for (const auto& entry : models) ids.push_back(entry.first);
    return ids;
}
