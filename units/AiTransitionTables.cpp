#include "units/AiTransitionTables.h"

// clang-format off
const std::uint8_t canTransStateEnemyBase[kUnitAiStateCount * kUnitAiStateCount] = {
    // to: STOP WALK APPR ATT FRZ FEEL DMG DIE LEAVE
    /* STOP     */ 1, 1, 0, 0, 1, 1, 1, 0, 1,
    /* WALK     */ 1, 1, 0, 0, 1, 1, 1, 0, 1,
    /* APPROACH */ 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* ATTACK   */ 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* FREEZE   */ 0, 0, 0, 0, 0, 0, 1, 0, 0,
    /* FEEL     */ 0, 0, 0, 0, 0, 0, 1, 0, 0,
    /* DAMAGED  */ 0, 0, 0, 0, 0, 0, 0, 1, 0,
    /* DIE      */ 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* LEAVE    */ 0, 0, 0, 0, 1, 1, 1, 1, 0,
};

const std::uint8_t canTransStatePlayer[kUnitAiStateCount * kUnitAiStateCount] = {
    // to: STOP WALK APPR ATT FRZ FEEL DMG DIE LEAVE
    /* STOP     */ 1, 1, 1, 0, 0, 0, 0, 0, 0,
    /* WALK     */ 1, 1, 1, 0, 0, 0, 0, 0, 0,
    /* APPROACH */ 1, 1, 1, 1, 0, 0, 0, 0, 0,
    /* ATTACK   */ 1, 0, 0, 0, 0, 0, 0, 0, 0,
    /* FREEZE   */ 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* FEEL     */ 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* DAMAGED  */ 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* DIE      */ 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* LEAVE    */ 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

bool canTransState(const std::uint8_t* table, eUnitAiState from, eUnitAiState to) {
    const int f = int(from);
    const int t = int(to);
    if (f < 0 || f >= kUnitAiStateCount || t < 0 || t >= kUnitAiStateCount) return false;
    return table[f * kUnitAiStateCount + t] == 1;
}
