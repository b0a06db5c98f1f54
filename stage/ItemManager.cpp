// Loads the item models, keeps the hold list and applies the fixed effect of
// each item id when one is used.
#include "stage/ItemManager.h"

#include <algorithm>

#include "common/GameLanguage.h"
#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Random.h"
#include "engine/io/SaveStore.h"
#include "stage/StageManager.h"
#include "units/EnemyManager.h"
#include "units/OpenList.h"
#include "units/PlayerManager.h"

namespace {
// The language listener tests this pointer before it reloads, so destroyInstance sets it back to
// null after the delete.
ItemManager* instance = nullptr;
// Models hold the texts of one language: a change reads them again.
LanguageListenerId languageListener = 0;
// The member that lists an item in the item dialog's second tab.
constexpr const char* kSecondTabKey = "second_tab";
constexpr int kAttributeGain = 50;
// A summon walks the mob list and stops at the first entry whose roll of
// 0..9999 is at most this (10 %); the last entry is taken otherwise.
constexpr long kSummonRollLimit = 999;

int velmiraGain(int id) {
    switch (id) {
        case 1:
            return 500;
        case 2:
            return 1500;
        case 3:
            return 3000;
        default:
            return 0;
    }
}

// The label gets the sum computed here, not a value read back from the player manager, so an
// adjustment made inside the setter would not show.
void addVelmira(int gain) {
    PlayerManager* player = PlayerManager::getInstance();
    const int value = player->getPlayerVelmira() + gain;
    player->setPlayerVelmira(value);
    StageManager::getInstance()->updateVelmiraLabel(value, true);
}

// Each summon walks the list afresh, so the order of "mob_list" sets the odds: with three entries
// the first comes up in about 10 % of summons, the second in 9 % (0.9 x 0.1) and the last in the
// remaining 81 %. A count of zero or less summons nothing.
void summon(const engine::Json& model) {
    const engine::Json& mobs = model["mob_list"];
    // The emptiness test keeps back() below from reading an empty array, which would be undefined.
    if (!mobs.is_array() || !model["summon_cnt"].is_number() || mobs.array_items().empty()) return;
    const int count = model["summon_cnt"].int_value();
    for (int i = 0; i < count; ++i) {
        int candidate = mobs.array_items().back().int_value();
        for (const engine::Json& mob : mobs.array_items()) {
            if (engine::Random::lrand48() % 10000 <= kSummonRollLimit) {
                candidate = mob.int_value();
                break;
            }
        }
        EnemyManager::getInstance()->addNewEnemy(candidate);
    }
}

}  // namespace

// A new manager starts empty: the models and the hold list come from init(), which is not called
// here.
ItemManager* ItemManager::getInstance() {
    if (!instance) {
        instance = new ItemManager();
        engine::SingletonRegistry::add(&ItemManager::destroyInstance);
        // Only the models are read again, because the hold list stores bare ids and no text.
        languageListener = addLanguageListener([](GameLanguage) {
            if (instance) {
                instance->loadAllModelData();
            }
        });
    }
    return instance;
}

void ItemManager::destroyInstance() {
    // The listener goes before the instance does. Left in place, it would be joined by another
    // each time getInstance made a new manager.
    removeLanguageListener(languageListener);
    delete instance;
    instance = nullptr;
}

bool ItemManager::init() {
    loadAllModelData();
    loadHoldList();
    return true;
}

// All three containers are cleared first because a language change runs this again: the two id
// lists would otherwise double, and emplace would keep the models in the old language.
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
        // The move takes the model's contents, so the fields above are read before it. When an id
        // repeats, the model loaded first stays.
        models_.emplace(id, std::move(model));
    }
    return true;
}

void ItemManager::loadHoldList() {
    holdList_.clear();
    const std::string text =
        engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(SaveKeys::ITEM_HOLDS), "");
    for (const std::string& piece : stringParse(text, " ")) {
        // Clamped, so a huge number in a damaged save is a big id, never undefined.
        const int id = OpenList::leadingInt(piece);
        // copiesHeld counts the part of the list read so far, so the 100th copy of an id is
        // dropped while other ids still load.
        if (id >= 1 && copiesHeld(id) < kMaxCopiesHeld) holdList_.push_back(id);
    }
    // addHoldList relies on ascending order to find its place, and the saved text may be in
    // another order: ids 3 1 3 become 1 3 3.
    holdList_.sort();
}

bool ItemManager::isExistInHodlList(int id) const {
    return std::find(holdList_.begin(), holdList_.end(), id) != holdList_.end();
}

size_t ItemManager::copiesHeld(int id) const {
    return size_t(std::count(holdList_.begin(), holdList_.end(), id));
}

void ItemManager::addHoldList(int id, bool save) {
    // Held copies survive every reset, so a long-replayed game would grow
    // the list (and the dialog's rows) without end.
    if (copiesHeld(id) >= kMaxCopiesHeld) return;
    // Inserts before the first id that is not smaller, which keeps the order without sorting
    // again: 5 added to 1 3 7 goes before 7, and 9 goes to the end.
    holdList_.insert(std::find_if(holdList_.begin(), holdList_.end(), [id](int held) { return held >= id; }),
                     id);
    // Without `save` the new copy exists in memory only, until a later save writes the whole list.
    if (save) updateHoldListAtUserDefault();
}

void ItemManager::removeHoldList(int id) {
    const auto found = std::find(holdList_.begin(), holdList_.end(), id);
    // Only the first copy found goes. The test is needed because erasing end() is undefined.
    if (found != holdList_.end()) holdList_.erase(found);
    updateHoldListAtUserDefault();
}

void ItemManager::updateHoldListAtUserDefault() {
    std::string text;
    for (int id : holdList_) text += std::to_string(id) + " ";
    engine::SaveStore::getInstance().setStringForKey(SaveKeys::key(SaveKeys::ITEM_HOLDS), text);
}

// The copy is removed and saved before the effect runs, so an id without an effect, or a summon
// whose model has no usable mob list, still costs the copy.
bool ItemManager::useItem(int id) {
    if (!isExistInHodlList(id)) return true;
    removeHoldList(id);
    PlayerManager* player = PlayerManager::getInstance();
    switch (id) {
        case 1:
        case 2:
        case 3:
            addVelmira(velmiraGain(id));
            break;
        case 4:
        case 5:
        case 6:
            summon(getItemModel(id));
            break;
        case 7:
            player->setPlayerAttrPure(player->getPlayerAttrPure() + kAttributeGain);
            break;
        case 8:
            player->setPlayerAttrGyaru(player->getPlayerAttrGyaru() + kAttributeGain);
            break;
        case 9:
            player->setPlayerAttrSubcul(player->getPlayerAttrSubcul() + kAttributeGain);
            break;
        default:
            break;
    }
    return true;
}

std::string ItemManager::presentRandomItem() {
    if (presentCandidates_.empty()) return "";
    // The remainder picks the index: with 4 candidates, a draw of 10 gives index 2. The emptiness
    // test above also prevents a division by zero.
    const int id = presentCandidates_[size_t(engine::Random::lrand48()) % presentCandidates_.size()];
    const auto found = models_.find(id);
    if (found == models_.end() || !found->second["name"].is_string()) return "";
    // At the cap nothing is added, yet the name is returned all the same.
    addHoldList(id, true);
    return found->second["name"].string_value();
}

// Returns a copy, so a caller may keep it across a language change that rebuilds models_.
engine::Json ItemManager::getItemModel(int id) const {
    const auto found = models_.find(id);
    return found == models_.end() ? engine::Json() : found->second;
}
