#pragma once
// Reading a folder of UnitModels: json/<folder>/FileList.json lists the
// files; each is inserted under its "model_id" unless that id is already
// held (the first file of an id wins). A listed file that is missing or
// does not parse still gives an entry, under id 0 with the null value.
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"

void loadUnitModels(const std::string& folder, std::map<int, engine::Json>& models);
// The keys of models in ascending order.
[[nodiscard]] std::vector<int> modelIdsOf(const std::map<int, engine::Json>& models);
