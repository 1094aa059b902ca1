#pragma once
// TBuncherDlg (resource 18520, "RF buncher (cavity)"): the RF buncher, an accelerating gap
// with V(t) = Vo * ttf * sin(wt + phase_shift). Field or voltage over the gap, the drifts
// before and after it, the RF frequency (the beam's or its own), the phase shift, the transit
// time factor (parameterised or typed) and the criterion on which the phase is tuned. A table
// shows the setting fragment's energy, time and phase in the middle of the gap and its energy
// behind the buncher for <E>-dE, <E> and <E>+dE; the phase scan and the phase-and-voltage map
// are drawn. Cancel gives back every value, a changed Z - Q too.

#include "dialogs/blocks/optical/RFGapDlg.h"
#include "separator/BlockBuncher.h"
#include "separator/BuncherScan.h"

inline constexpr int kBuncherResource = 18520;

enum BuncherDlgIds {
  IDC_BUN_OPTIMISE = 2830,      // " Optimization utility\n  Local : Phase && V"
  IDC_BUN_TTF_PARAMETER = 2834, // "parameterization"; + 1 "manually"
  IDC_BUN_TTF_VALUE = 2836,     // the parameterised factor
  IDC_BUN_TTF = 2837,
  IDC_BUN_CRITERION = 2842,
  IDC_BUN_UNUSED_OPTIMISE = 2843,
  IDC_BUN_OWN_SOURCE = IDC_RF_OWN_SOURCE,
  IDC_BUN_OWN_RF = IDC_RF_OWN_RF,
  IDC_BUN_PLOT = 14527,
  IDC_BUN_LA = 14528,           // + 1 the gap, + 2 Lb
  IDC_BUN_PHASE = IDC_RF_PHASE,
  IDC_BUN_TABLE0 = IDC_RF_TABLE0,  // rows energy, time, phase, final energy
  // Frames of the layout.
  IDC_BUN_GEOMETRY_GROUP = 14560,
  IDC_BUN_TTF_GROUP = 14563,
  IDC_BUN_TABLE_GROUP = IDC_RF_TABLE_GROUP,
};

extern template class TRFGapDlg<BLOCK_Buncher>;

class TBuncherDlg : public TRFGapDlg<BLOCK_Buncher> {
 public:
  TBuncherDlg(TWindow* parent, BLOCK_Buncher& block, int resourceId = kBuncherResource);

  void SetupWindow() override;
  void CmFromPrevious() override;
  void CmHelp() override;
  void Refresh() override;

  void DriftsChanged();
  void TtfModeChanged();
  void CriterionChanged();
  // The phase scan: optimum phase kept; with plotting its window.
  void PlotPhaseScan(bool plot);
  void PlotPhaseVoltageScan();

  double OptimumPhase() const { return optimumPhase_; }
  const BuncherIons& Ions() const { return ions_; }

 private:
  BLOCK_Buncher& buncher_;
  BuncherIons ions_;
  double optimumPhase_ = 0.0;
};
