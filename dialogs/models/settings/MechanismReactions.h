#pragma once
// What the "Reactions" tab of the production-mechanism dialog shows and does: the main
// mechanism (nine choices, the three abrasion-fission regions behind one), the six boxes of the
// additional reactions over the reaction-selection mask, the picture and the "Settings"
// buttons. Clicks write the main mechanism and the mask at once; Cancel puts back both as they
// were at opening.

#include <array>
#include <cstdint>
#include <vector>

// The six additional-reaction boxes, in their order: mechanisms 0, 1, 2, 3, abrasion-fission
// (4 to 6) and 7.
inline constexpr int kAdditionalReactionBoxes = 6;
inline constexpr std::array<int, kAdditionalReactionBoxes> kAdditionalReactionMechanism{0, 1, 2, 3, 4, 7};
inline constexpr int kMechanismChoices = 9;  // radio buttons 0 to 8 (5 and 6 never shown)
inline constexpr int kIsolChoice = 8;  // the ISOL method, last of the choices

class MechanismReactions {
 public:
  // Takes the main mechanism and the mask as they are, sets the abrasion-fission region and
  // shows the mask (which may change it: the main mechanism's bit is made selected).
  MechanismReactions();

  // The checked mechanism choice (0 to 8, an abrasion-fission region shown as 4).
  int CheckedChoice() const { return checkedChoice_; }
  // A click on choice i: the main mechanism becomes i (4: the current abrasion-fission region).
  void ChooseMechanism(int choice);
  // A click on an additional-reaction box.
  void SetAdditional(int box, bool checked);
  bool IsAdditionalChecked(int box) const { return checked_[static_cast<std::size_t>(box)]; }
  bool IsAdditionalEnabled(int box) const;
  // The "Settings" button beside choice i.
  bool IsSettingsEnabled(int choice) const { return choice < kIsolChoice && choice == checkedChoice_; }
  // The picture shown (0 to 5), -1 for none (ISOL).
  int ShownPicture() const;
  // After the abrasion-fission settings dialog, whatever its result: the region follows the
  // main mechanism and the mask is rebuilt from the boxes.
  void AbrasionFissionSettingsClosed();

  // Whether the main mechanism counts as unchanged since opening (the abrasion-fission regions
  // count as one).
  bool MainMechanismUnchanged() const;
  // The main mechanism and the mask as at opening.
  void RestoreOnCancel() const;

 private:
  void ShowAdditionalReactions();
  void ApplyAdditionalReactions();

  int savedMechanism_;
  int savedMask_;
  int checkedChoice_;
  std::array<bool, kAdditionalReactionBoxes> checked_{};
};

class SettingsNotifier;

// What OK of the production-mechanism dialog does once its fields are stored: marks the
// "Mechanism" section for the default options file when asked, tells the opener that the
// mechanism and the set-up changed, drops the cached charge states, empties target and
// stripper for the ISOL method and asks for a view refresh (same main mechanism) or a reset of
// the setting fragment (another one).
void ConfirmMechanismChoice(const MechanismReactions& reactions, bool makeDefault,
                            const SettingsNotifier& notifier);
