/*
 * Keeps the main mechanism, the abrasion-fission region and the reaction mask in step with the
 * clicks. A click changes the global options directly; the mask is then rebuilt from the box
 * states held here, so those states decide what is selected. The object has to be created before
 * the dialog changes anything, because the values for Cancel are taken at construction.
 */
#include "dialogs/models/settings/MechanismReactions.h"

#include "dialogs/models/settings/SettingsNotifications.h"
#include "physics/ChargeStateCache.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "transport/ReactionSelection.h"

namespace {

bool IsAbrasionFission(int mechanism) { return mechanism >= 4 && mechanism <= 6; }

int MainMechanism() { return MechanismOptions.reaction; }

}  // namespace

// The mechanism and mask are saved in the initialiser list, before ShowAdditionalReactions at the
// end can alter the mask.
MechanismReactions::MechanismReactions()
    : savedMechanism_(MechanismOptions.reaction), savedMask_(MechanismOptions.reactionSelection) {
  const int m = MainMechanism();
  if (IsAbrasionFission(m)) {
    AbrasionFissionRegion = m - 4;
  } else {
    // Counting down lets the lowest set bit win: regions 6 (binary 110) give region 1. With no bit
    // set the region stays as it was.
    for (int j = 2; j >= 0; --j)
      if ((MechanismOptions.abrasionFissionRegions >> j) & 1) AbrasionFissionRegion = j;
  }
  checkedChoice_ = IsAbrasionFission(m) ? 4 : m;
  ShowAdditionalReactions();
}

void MechanismReactions::ChooseMechanism(int choice) {
  if (choice < 0 || choice >= kMechanismChoices) return;
  checkedChoice_ = IsAbrasionFission(choice) ? 4 : choice;
  // With region 2 in force, choice 4 stores mechanism 6.
  MechanismOptions.reaction = checkedChoice_ == 4 ? 4 + AbrasionFissionRegion : checkedChoice_;
  ShowAdditionalReactions();
}

bool MechanismReactions::IsAdditionalEnabled(int box) const {
  const int m = MainMechanism();
  if (m == kIsolChoice) return false;
  const int mechanism = kAdditionalReactionMechanism[static_cast<std::size_t>(box)];
  // The main mechanism's own box is locked, since that reaction is selected anyway; any of the
  // mechanisms 4 to 6 locks the common abrasion-fission box.
  return mechanism == 4 ? !IsAbrasionFission(m) : m != mechanism;
}

void MechanismReactions::SetAdditional(int box, bool checked) {
  if (box < 0 || box >= kAdditionalReactionBoxes) return;
  checked_[static_cast<std::size_t>(box)] = checked;
  ApplyAdditionalReactions();
}

void MechanismReactions::ShowAdditionalReactions() {
  // Has to precede the reading of the mask. Otherwise the main mechanism's box could be read as
  // unchecked, and the rebuild below would deselect it.
  EnsureMainReactionSelected();
  for (int box = 0; box < kAdditionalReactionBoxes; ++box) {
    const int mechanism = kAdditionalReactionMechanism[static_cast<std::size_t>(box)];
    checked_[static_cast<std::size_t>(box)] =
        mechanism == 4 ? IsAbrasionFissionSelected() : IsReactionSelected(mechanism);
  }
  ApplyAdditionalReactions();
}

void MechanismReactions::ApplyAdditionalReactions() {
  // A disabled box keeps its state and takes part like the others; ISOL's bit is never touched.
  for (int box = 0; box < kAdditionalReactionBoxes; ++box) {
    const int mechanism = kAdditionalReactionMechanism[static_cast<std::size_t>(box)];
    const bool checked = checked_[static_cast<std::size_t>(box)];
    if (mechanism != 4) {
      checked ? SelectReaction(mechanism) : DeselectReaction(mechanism);
      continue;
    }
    // The one box stands for three mask bits, limited to the regions switched on: with regions 5
    // (binary 101) a checked box selects 4 and 6 and deselects 5.
    for (int j = 0; j < 3; ++j) {
      const bool region = checked && ((MechanismOptions.abrasionFissionRegions >> j) & 1);
      region ? SelectReaction(4 + j) : DeselectReaction(4 + j);
    }
  }
}

int MechanismReactions::ShownPicture() const {
  if (checkedChoice_ == kIsolChoice) return -1;
  // Choices 5 and 6 do not occur, so choice 7 closes the gap and shows picture 5.
  return checkedChoice_ < 7 ? checkedChoice_ : checkedChoice_ - 2;
}

void MechanismReactions::AbrasionFissionSettingsClosed() {
  if (IsAbrasionFission(MainMechanism())) AbrasionFissionRegion = MainMechanism() - 4;
  // Reads the region bits again, so regions switched in the settings dialog reach the mask.
  ApplyAdditionalReactions();
}

bool MechanismReactions::MainMechanismUnchanged() const {
  return MainMechanism() == savedMechanism_ ||
         (IsAbrasionFission(MainMechanism()) && IsAbrasionFission(savedMechanism_));
}

void MechanismReactions::RestoreOnCancel() const {
  MechanismOptions.reaction = savedMechanism_;
  MechanismOptions.reactionSelection = savedMask_;
}

void ConfirmMechanismChoice(const MechanismReactions& reactions, bool makeDefault,
                            const SettingsNotifier& notifier) {
  if (makeDefault) SetMakeDefaultBit(kMakeDefaultMechanism);
  notifier.Notify({kCmMechanismChanged, kCmSetupChanged});
  ChargeStateCache().Invalidate();
  if (MainMechanism() == kIsolChoice) {
    // The ISOL method stops the beam in the source: no target, no stripper.
    if (BlockLine.target) BlockLine.target->GetMaterial().SetThickness(0);
    if (BlockLine.stripper) BlockLine.stripper->GetMaterial().SetThickness(0);
  }
  // Sent last, when the cached charge states are dropped and the ISOL thicknesses are zero, so
  // receivers see the final state. Going from mechanism 4 to 6 asks only for a refresh.
  notifier.Notify({reactions.MainMechanismUnchanged() ? kCmMechanismRefresh : kCmResetFragment});
}
