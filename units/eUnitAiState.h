#pragma once
// eUnitAiState: the states of a mob's or the player's AI (AiStateBase). The
// values index the transition tables, so their order is fixed.
enum eUnitAiState {
    AI_STOP = 0,      // standing; plays "stop"
    AI_WALK = 1,      // walking to the target point; plays "walk"
    AI_APPROACH = 2,  // player: running to a firing position near a tapped mob
    AI_ATTACK = 3,    // player: attacking the target with the form's attack
    AI_FREEZE = 4,    // mob: frozen by an attack, waiting to be hit
    AI_FEEL = 5,      // mob: charmed by an attack, waiting to be hit
    AI_DAMAGED = 6,   // mob: hit; plays "damaged", then dies
    AI_DIE = 7,       // mob: dying; hunted and removed 1.1 s later
    AI_LEAVE = 8,     // mob: walking off the screen; removed on arrival
};

inline constexpr int kUnitAiStateCount = 9;
