#pragma once
// TSolDlg (resource 18515): the solenoid block on the optical block frame (two value rows: the
// maximum field B0 and the coil current, either driving). Beside them the coil geometry and
// the two parts of the block around the coil centre (equal halves in the non-drift mode), the
// field per ampere, the field direction and soft edges, the setting fragment as it arrives at
// the solenoid, and the tuning: the quantity minimised, the block behind which it is
// evaluated, a button that tunes the field on the setting fragment and a plot of the tuning
// quantities against the field. The block is edited in place; Cancel restores it.

#include "dialogs/blocks/optical/OpticalBlockDlg.h"
#include "separator/OpticalMatrix.h"
#include "separator/Solenoid.h"

class BLOCK_Sol;

inline constexpr int kSolenoidResource = 18515;

enum SolDlgIds {
  IDC_SOL_GEOMETRY_GROUP = 35200,
  IDC_SOL_FIRST_PART = 35201,
  IDC_SOL_SECOND_PART = 35202,
  IDC_SOL_COIL = 35203,
  IDC_SOL_RADIUS = 35204,
  IDC_SOL_MACONST = 35205,
  IDC_SOL_BLOCK_LENGTH = 35206,
  IDC_SOL_MA = 35207,
  IDC_SOL_NON_DRIFT = 35208,
  IDC_SOL_FIELD_GROUP = 35210,
  IDC_SOL_PLUS = 35211,
  IDC_SOL_MINUS = 35212,
  IDC_SOL_SOFT_EDGE = 35213,
  IDC_SOL_V = 35214,
  IDC_SOL_V_OVER_BRHO = 35215,
  IDC_SOL_TUNING_GROUP = 35220,
  IDC_SOL_TUNING_QUANTITY = 35221,
  IDC_SOL_TUNING_BLOCK = 35222,
  IDC_SOL_GLOBAL_MATRIX = 35223,
  IDC_SOL_PLOT = 35224,
  IDC_SOL_TWINSOL = 35225,
  IDC_SOL_FRAGMENT_GROUP = 35230,
  IDC_SOL_METHOD = 35231,
  IDC_SOL_MEAN0 = 35232,   // + coordinate X, T, Y, F, E
  IDC_SOL_STDEV0 = 35240,  // + coordinate
};

class TSolDlg : public TDOB {
 public:
  TSolDlg(TWindow* parent, BLOCK_Sol& block, int resourceId = kSolenoidResource);

  void SetupWindow() override;
  void SelectRow() override;
  void CmOpticalMatrix() override;
  void ShowBlockValues() override;
  void CmOk() override;
  void CmHelp() override;
  void Refresh() override;
  void RowValueChanged(int row) override;
  // The "Previous" button of the frame is the tune button here.
  void CmFromPrevious() override;

  void EvGeometryChanged();
  void CmDriftMode();
  void EvTuningBlockChanged();
  void PlotSolenoidTuning();
  // The twin-solenoid utility on this block's solenoid.
  void CmTwinsolUtility();

 private:
  // The driving row's value into the model; the other row follows.
  void ApplyDrivingValue(int row);
  void FillTuningBlocks();
  void ShowIncomingBeam();
  void WriteCell(int id, const char* format, double value);
  double ReadCell(int id) const;

  BLOCK_Sol& sol_;
  // The setting fragment at the entrance: energy and spread [MeV/u], momentum [MeV/c], its
  // spread [%].
  double energy_ = 0.0, energySpread_ = 0.0, momentum_ = 0.0, momentumSpread_ = 0.0;
};
