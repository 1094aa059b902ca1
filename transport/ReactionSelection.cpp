#include "transport/ReactionSelection.h"

#include <bit>

#include "settings/MechanismOptions.h"

int AbrasionFissionRegion = 0;
bool MechanismDialogOpen = false;

namespace {

constexpr std::uint32_t kAbrasionFissionBits = (1u << 4) | (1u << 5) | (1u << 6);
std::uint32_t SavedSelection = 1;

std::uint32_t Mask() { return static_cast<std::uint32_t>(MechanismOptions.reactionSelection); }
void SetMask(std::uint32_t mask) { MechanismOptions.reactionSelection = static_cast<int>(mask); }

std::uint32_t BitOf(int mechanism) {
  return mechanism >= 0 && mechanism < 32 ? 1u << mechanism : 0u;
}

}  // namespace

bool IsReactionSelected(int mechanism) { return (Mask() & BitOf(mechanism)) != 0; }

void SelectReaction(int mechanism) { SetMask(Mask() | BitOf(mechanism)); }

void DeselectReaction(int mechanism) { SetMask(Mask() & ~BitOf(mechanism)); }

void SelectMainReactionOnly() { SetMask(BitOf(MechanismOptions.reaction)); }

void EnsureMainReactionSelected() {
  if (!IsReactionSelected(MechanismOptions.reaction)) SelectMainReactionOnly();
}

bool IsAbrasionFissionSelected() { return (Mask() & kAbrasionFissionBits) != 0; }

int CountSelectedReactions() {
  constexpr std::uint32_t kSingleBits = 0x1FFu & ~kAbrasionFissionBits;
  return std::popcount(Mask() & kSingleBits) + (IsAbrasionFissionSelected() ? 1 : 0);
}

void SaveReactionSelection() { SavedSelection = Mask(); }

void RestoreReactionSelection() { SetMask(SavedSelection); }

int UserDatabaseChanged(int value) { return value; }

void ResetReactionSelectionState() {
  SavedSelection = 1;
  AbrasionFissionRegion = 0;
  MechanismDialogOpen = false;
}
