#pragma once
// TFusionCalcDlg (resource 18200, "Fusion-Residue calculator"): the fusion of the current
// projectile with the target for a target of negligible thickness. The user types one of six
// energies (the checked radio button's edit); the dialog derives the beam energy from it and
// shows the other five with the fusion cross section and the residue's charge state. Every
// recompute sets the projectile and the target for the thin target and puts them back before
// it returns. Modal.

#include "platform/owl/Dialog.h"

inline constexpr int kFusionCalculatorResource = 18200;

enum FusionCalcDlgIds {
  IDC_FC_RADIO = 18210,  // 18210-18215
  IDC_FC_EDIT = 18220,   // 18220-18225
  IDC_FC_FUSION_CS = 18226,
  IDC_FC_CHARGE = 9496,
};

class TFusionCalcDlg : public TDialog {
 public:
  explicit TFusionCalcDlg(TWindow* parent, int resource = kFusionCalculatorResource);
  void SetupWindow() override;
  // Enter does nothing.
  void CmOk() override {}
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  // The checked radio button's quantity is the one typed; its edit alone is writable.
  void SelectionChanged();
  // The typed text of edit `index` into the beam energy, then Recompute.
  void EditChanged(int index);
  // Every shown value from the beam energy per nucleon (blanks when it is 0 or less).
  void Recompute();

  int GetSelected() const { return Selected; }
  double GetEnteredEnergy() const { return EnteredEnergy; }

 private:
  TEdit* Edit(int index) const;

  bool Ready = false;
  int Selected = 0;
  double EnteredEnergy = 0;  // [MeV/u]
};

// The calculator on the current set-up; says so when the line has no target.
void RunFusionCalculator(TWindow* parent);
