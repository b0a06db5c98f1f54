// Loads the item models and keeps the hold list; using and presenting come later.
#include "stage/ItemManager.h"

#include <algorithm>
#include <cstdlib>

#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/io/SaveStore.h"
#include "engine/base/SingletonRegistry.h"

namespace {
ItemManager* instance = nullptr;
// The member that lists an item in the item dialog's second tab.
constexpr const char* kSecondTabKey = "second_tab";
}  // namespace

ItemManager* ItemManager::getInstance() {
    if (!instance) {
        instance = new ItemManager();
        engine::SingletonRegistry::add(&ItemManager::destroyInstance);
    }
    return instance;
}

void ItemManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool ItemManager::init() {
    loadAllModelData();
    loadHoldList();
    return true;
}

bool ItemManager::loadAllModelData() {
    models_.clear();
    presentCandidates_.clear();
    secondTabItems_.clear();
    const engine::Json fileList = readJsonFromFile(std::string(kFolder) + "FileList.json");
    for (const engine::Json& name : fileList.array_items()) {
        if (!name.is_string()) continue;
        engine::Json model = readJsonFromFile(kFolder + name.string_value());
        const int id = model["model_id"].int_value();
        if (model["drop_img"].is_string()) presentCandidates_.push_back(id);
        if (model[kSecondTabKey].is_number()) secondTabItems_.push_back(id);
        models_.emplace(id, std::move(model));
    }
    return true;
}

void ItemManager::loadHoldList() {
    holdList_.clear();
    const std::string text =
        engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(SaveKeys::ITEM_HOLDS), "");
    for (const std::string& piece : stringParse(text, " ")) {
        const int id = std::atoi(piece.c_str());
        if (id >= 1) holdList_.push_back(id);
    }
    holdList_.sort();
}

bool ItemManager::isExistInHodlList(int id) const {
    return std::find(holdList_.begin(), holdList_.end(), id) != holdList_.end();
}

void ItemManager::addHoldList(int id, bool save) {
    holdList_.insert(std::find_if(holdList_.begin(), holdList_.end(), [id](int held) { return held >= id; }), id);
    if (save) updateHoldListAtUserDefault();
}

void ItemManager::removeHoldList(int id) {
    const auto found = std::find(holdList_.begin(), holdList_.end(), id);
    if (found != holdList_.end()) holdList_.erase(found);
    updateHoldListAtUserDefault();
}

void ItemManager::updateHoldListAtUserDefault() {
    std::string text;
    for (int id : holdList_) text += std::to_string(id) + " ";
    engine::SaveStore::getInstance().setStringForKey(SaveKeys::key(SaveKeys::ITEM_HOLDS), text);
}

bool ItemManager::useItem(int) { return true; }

std::string ItemManager::presentRandomItem() { return ""; }

engine::Json ItemManager::getItemModel(int id) const {
    const auto found = models_.find(id);
    return found == models_.end() ? engine::Json() : found->second;
}
