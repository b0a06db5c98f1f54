#pragma once
// ItemManager: every item model and the player's hold list (the items owned
// and not used yet, in ascending id order, one entry per copy), saved in the
// save store as each id followed by one space.
//
// A single instance, created on first use by getInstance() and deleted by
// destroyInstance(). Missing or broken item files give missing models, whose
// ids are skipped wherever a model is needed. Main thread only.
//
// For now using an item and presenting one are not done: useItem changes
// nothing and presentRandomItem gives nothing.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"

class ItemManager {
public:
    static constexpr const char* kFolder = "json/Item/";

    static ItemManager* getInstance();
    static void destroyInstance();
    virtual ~ItemManager() = default;

    // Loads the models, then the hold list; always true.
    bool init();
    bool loadAllModelData();
    void loadHoldList();
    [[nodiscard]] bool isExistInHodlList(int id) const;
    // Adds one copy; saves when `save`.
    void addHoldList(int id, bool save);
    // Removes one copy, if held, and saves in every case.
    void removeHoldList(int id);
    void updateHoldListAtUserDefault();
    bool useItem(int id);
    // The name of the item given, or "".
    std::string presentRandomItem();

    // The model of an item id; null when none is loaded.
    [[nodiscard]] engine::Json getItemModel(int id) const;
    [[nodiscard]] const std::list<int>& getHoldList() const { return holdList_; }

private:
    ItemManager() = default;

    std::map<int, engine::Json> models_;
    std::vector<int> presentCandidates_;
    std::vector<int> secondTabItems_;
    std::list<int> holdList_;
};
