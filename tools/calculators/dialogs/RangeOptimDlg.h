#pragma once
// TRangeOptimDlg (resource 11420, "Range optimizer"): the range optimiser's choices. The user
// picks an adjustable degrader among the material blocks after the stripper, a stopper behind
// it and, for the 2D scan, a wedge; the dialog shows the rate of the setting fragment arriving
// at the degrader and the backward degrader thickness, and runs the scans (Enter too). The
// choices are remembered as block references ("RO_Tilting", "RO_Stopper", "RO_Wedge" of the
// plot settings), the scan settings in RangeOptimizerSettings. Modeless; when the set-up changes
// its lists, the rate and the thicknesses follow; it closes before one of its blocks leaves the
// line.

#include <vector>

#include "platform/owl/Dialog.h"
#include "separator/LineChange.h"
#include "separator/SetupChange.h"

class BLOCK;

inline constexpr int kRangeOptimizerResource = 11420;

enum RangeOptimDlgIds {
  IDC_RO_DEGRADER = 11421,
  IDC_RO_STOPPER = 11422,
  IDC_RO_SCAN = 11423,
  IDC_RO_VARY_THICKNESS = 11424,
  IDC_RO_VARY_ANGLE = 11425,
  IDC_RO_MAX_UNIT = 11426,
  IDC_RO_MIN_UNIT = 11427,
  IDC_RO_MAXIMUM = 11428,
  IDC_RO_MINIMUM = 11429,
  IDC_RO_RANGE_GROUP = 11430,
  IDC_RO_RATE = 11431,
  IDC_RO_VARY_GROUP = 11432,
  IDC_RO_STRAGGLING_GROUP = 11433,
  IDC_RO_SUM_OF_GAUSSIANS = 11434,
  IDC_RO_CONVOLUTION = 11435,
  IDC_RO_AUTO_TUNE = 11436,
  IDC_RO_BACKWARD_UNIT = 11438,
  IDC_RO_BACKWARD = 11439,
  IDC_RO_STEPS = 11476,
  IDC_RO_MODE_GROUP = 11477,
  IDC_RO_MODE_1D = 11478,
  IDC_RO_MODE_2D = 11479,
  IDC_RO_WEDGE_GROUP = 11480,
  IDC_RO_WEDGE_LABEL = 11481,
  IDC_RO_WEDGE = 11482,
  IDC_RO_WEDGE_MIN = 11483,
  IDC_RO_WEDGE_MAX = 11484,
  IDC_RO_WEDGE_STEPS = 11485,
  IDC_RO_WEDGE_MIN_LABEL = 11486,
  IDC_RO_WEDGE_MAX_LABEL = 11487,
  IDC_RO_WEDGE_STEPS_LABEL = 11488,
  IDC_RO_WEDGE_MIN_UNIT = 11489,
  IDC_RO_WEDGE_MAX_UNIT = 11490,
  IDC_RO_BLOCKS_GROUP = 11491,
  IDC_RO_RATE_GROUP = 11492,
  IDC_RO_BACKWARD_GROUP = 11493,
  IDC_RO_BACKWARD_NOTE = 11494,
  IDC_RO_HELP = 9,
};

class TRangeOptimDlg : public TDialog {
 public:
  explicit TRangeOptimDlg(TWindow* parent, int resource = kRangeOptimizerResource);

  void SetupWindow() override;
  // Enter scans.
  void CmOk() override { CmScan(); }
  // Quit stores the inputs.
  void CmCancel() override;

  void DegraderChosen();
  void StopperChosen();
  void WedgeChosen();
  void VaryingParameterChanged();
  void ModeChanged();
  void StragglingChanged();
  // The inputs into RangeOptimizerSettings (steps below 2 become 2).
  void Store();
  // Store, check the choices and the ranges, run the 1D or 2D scan.
  void CmScan();

  BLOCK* Degrader() const { return degrader_; }
  BLOCK* Stopper() const { return stopper_; }
  BLOCK* Wedge() const { return wedge_; }
  double Rate() const { return rate_; }
  int OpticsCount() const { return opticsCount_; }

 private:
  void FillBlockLists();
  void FillStopperList();
  // The set-up changed: the block lists, the rate and the thicknesses follow.
  void FollowSetup();
  void RefreshRate();
  void UpdateCalculateButton();
  void CountOptics();
  void UpdateVisibility();
  void SetText(int id, const std::string& text);
  void LetGoOfLine(const BLOCK* leaving);

  std::vector<BLOCK*> degraders_, stoppers_, wedges_;
  BLOCK* degrader_ = nullptr;
  BLOCK* stopper_ = nullptr;
  BLOCK* wedge_ = nullptr;
  double rate_ = 0;       // of the setting fragment arriving at the degrader [pps]
  int opticsCount_ = -1;  // optical blocks between degrader and stopper; -1 undefined
  bool ready_ = false;
  LineWatch lineWatch_;
  SetupWatch setupWatch_;
};
