#pragma once
// The reaction characteristics of the global projectile on the first element of the target
// material, with the formula behind each number:
// - T_REACTION_CHARACTERISTICS_Dlg (24300, "Reaction Characteristics"): the entrance channel
//   and the compound nucleus, and a beam energy for the energy-dependent view. It owns the
//   reaction; the energy typed stays in it while the dialog is open.
// - T_RCE_Dlg (24301, "Reaction Characteristics from Energy"): the quantities at that energy.
// - TParticipant_Dlg (24302): mass excess and radii of one nucleus; "Database" makes it the
//   current nucleus (fully stripped) and shows it in the nuclear database.
// All three are modal. Nothing of the set-up changes but the current nucleus.

#include <memory>
#include <string>

#include "platform/owl/Dialog.h"

class Participant;
class ReactionNew;

inline constexpr int kReactionCharacteristicsResource = 24300;
inline constexpr int kReactionEnergyResource = 24301;
inline constexpr int kParticipantResource = 24302;

enum ReactionCharacteristicsIds {
  IDC_RC_COMPOUND = 24310,
  IDC_RC_TARGET = 24311,
  IDC_RC_PROJECTILE = 24312,
  IDC_RC_SHOW = 24313,
  IDC_RC_ENERGY = 24314,
  IDC_RCE_COMPOUND = 24340,
  IDC_RCE_TARGET = 24341,
  IDC_RCE_PROJECTILE = 24342,
  IDC_PARTICIPANT_DATABASE = 24350,
};

class TParticipant_Dlg : public TDialog {
 public:
  TParticipant_Dlg(TWindow* parent, const Participant& nucleus, int resource = kParticipantResource);
  // "Quit" (id 1) closes.
  void CmOk() override { CmCancel(); }
  // The nucleus becomes the current nucleus, fully stripped, and the database dialog shows it.
  void CmDatabase();

 private:
  const Participant& nucleus_;
};

class T_RCE_Dlg : public TDialog {
 public:
  T_RCE_Dlg(TWindow* parent, const ReactionNew& reaction, int resource = kReactionEnergyResource);
  void CmOk() override { CmCancel(); }
};

class T_REACTION_CHARACTERISTICS_Dlg : public TDialog {
 public:
  // Throws std::logic_error when the line has no target block.
  explicit T_REACTION_CHARACTERISTICS_Dlg(TWindow* parent, int resource = kReactionCharacteristicsResource);
  ~T_REACTION_CHARACTERISTICS_Dlg() override;

  void SetupWindow() override;
  // Enter shows the characteristics at the typed energy.
  void CmOk() override { CmShowCharacteristics(); }
  // The typed beam energy (the lowest one for nothing sensible, written back) into the
  // reaction, then T_RCE_Dlg on it.
  void CmShowCharacteristics();
  const ReactionNew& Reaction() const { return *reaction_; }

 private:
  std::unique_ptr<ReactionNew> reaction_;
};

// Runs the reaction characteristics on the current set-up; says so when the line has no target.
void RunReactionCharacteristics(TWindow* parent);
