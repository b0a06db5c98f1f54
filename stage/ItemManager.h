#pragma once
// ItemManager: every item model and the player's hold list (the items owned
// and not used yet, in ascending id order, one entry per copy), saved in the
// save store as each id followed by one space.
//
// A single instance, created on first use by getInstance() and deleted by
// destroyInstance(). Missing or broken item files give missing models, whose
// ids are skipped wherever a model is needed; a hold-list text with junk
// loses the junk pieces on load. Main thread only.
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
    // The most copies of one item held: a pickup or present at the cap adds
    // nothing, and a save holding more loads this many.
    static constexpr size_t kMaxCopiesHeld = 99;
    [[nodiscard]] size_t copiesHeld(int id) const;
    // Adds one copy, unless kMaxCopiesHeld are held; saves when `save`.
    void addHoldList(int id, bool save);
    // Removes one copy, if held, and saves in every case.
    void removeHoldList(int id);
    void updateHoldListAtUserDefault();
    // Consumes one copy (saved) and applies the id's fixed effect: ids 1 to 3
    // add 500, 1500 or 3000 Velmira, 4 to 6 summon mobs from the model's
    // "mob_list" ("summon_cnt" times), 7 to 9 add 50 pure, gyaru or subcul;
    // other ids have none. An item not held changes nothing. Always true.
    bool useItem(int id);
    // Gives one copy (saved) of a random present candidate (an item with a
    // "drop_img") and returns its name; "" and nothing given when there is no
    // candidate or the one drawn has no model or no "name".
    std::string presentRandomItem();
    // The ids listed for the item dialog's second tab, in file-list order.
    [[nodiscard]] const std::vector<int>& getSecondTabItems() const { return secondTabItems_; }
    [[nodiscard]] const std::vector<int>& getPresentCandidates() const { return presentCandidates_; }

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
