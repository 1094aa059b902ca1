#pragma once
// TUtilDifCSDlg ("Two-body reactions : Differential Cross Section, Converter LAB <-> CM",
// resource 3901): the participants A + B -> C + D of the converter of differential cross
// sections between the laboratory and the centre of mass. OK loads them into the caller's
// reaction object; Quit leaves it untouched.

#include "platform/owl/Dialog.h"
#include "tools/kinematics/ConverterParticipants.h"

class ReactionCinematiqueDistribution;

inline constexpr int kUtilDifCSDialogResource = 3901;

class TUtilDifCSDlg : public TDialog {
 public:
  TUtilDifCSDlg(TWindow* parent, ReactionCinematiqueDistribution& reaction,
                int resource = kUtilDifCSDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void UpdateResidual();
  void ShowValues();
  void CmBeam();
  void CmTarget();
  void CmFragment();
  void EvExcitationChanged(int participant);

  const ConverterParticipants& GetParticipants() const { return participants_; }

 private:
  void Apply(const KinematicsView& view);

  ReactionCinematiqueDistribution& reaction_;
  ConverterParticipants participants_;
  bool ready_ = false;
};

// Main-window command 19001: the participants dialog on a reaction object of the projectile,
// the target block's nucleus and the setting fragment; on OK the differential cross-section
// file dialog (stand-alone mode) on the same reaction.
void RunCrossSectionConverter(TWindow* parent);
