#pragma once
// TCalculDlg: the Goodies window (modeless, beside the main window, several at once). It traces
// a nucleus with the charge states of the line and shows, at the chosen block, its energy,
// rigidity, stragglings, velocity and the share left after reactions; its range and energy
// loss in two user materials; the losses inside the block when it is a layer; and the time of
// flight between two chosen layers. While it sets up, every production cross section other
// than that of projectile fragmentation is 1. When the set-up changes, its block lists and
// every figure follow.

#include <optional>

#include "dialogs/nuclides/CN2Dlg.h"
#include "separator/SetupChange.h"
#include "tools/calculators/GoodiesCalculator.h"

inline constexpr int kGoodiesResource = 1018;
inline constexpr int kGoodiesAfterCombo = 693;
inline constexpr int kGoodiesStartCombo = 706;
inline constexpr int kGoodiesStopCombo = 24873;
inline constexpr int kGoodiesRangeButton = 715;
inline constexpr int kGoodiesLossButton = 703;
// Closes the window without keeping the materials (no control carries it).
inline constexpr int kGoodiesCloseCommand = 687;

class TCalculDlg : public TCN2Dlg {
 public:
  TCalculDlg(TWindow* parent, int resource = kGoodiesResource);

  void SetupWindow() override;
  void NucleusAccepted() override;
  void NucleusRejected() override;
  void CmOk() override { CheckNucleus(0); }
  // Quit and the close box: the two materials are kept for the next window.
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void AfterBlockChanged();
  // The set-up changed: the block lists are filled again (their choices kept) and every
  // figure computed anew.
  void FollowSetup();
  const GoodiesCalculator& Model() const { return model_; }
  GoodiesCalculator& Model() { return model_; }

 private:
  void ChooseRangeMaterial();
  void ChooseLossMaterial();
  void FillBlockLists();

  GoodiesCalculator model_;
  TComboBox* afterCombo_ = nullptr;
  TComboBox* startCombo_ = nullptr;
  TComboBox* stopCombo_ = nullptr;
  int afterIndex_ = 0;
  bool setUp_ = false;
  SetupWatch setupWatch_;
};
