#pragma once
// The two transition tables of the unit AI: entry [from * 9 + to] is 1 when a
// unit in state `from` may be asked into state `to` (a state may re-enter
// itself only where its own entry is 1). Read-only data shared by every
// AiStateBase of its kind.
#include <cstdint>

#include "units/eUnitAiState.h"

extern const std::uint8_t canTransStateEnemyBase[kUnitAiStateCount * kUnitAiStateCount];
extern const std::uint8_t canTransStatePlayer[kUnitAiStateCount * kUnitAiStateCount];

// The table entry for a change; false for values outside the enumeration.
[[nodiscard]] bool canTransState(const std::uint8_t* table, eUnitAiState from, eUnitAiState to);
