#pragma once
// TBeamOptimumDlg ("Beam vector used for Optical Optimization", resource 1092): the six beam
// half-widths that the optics optimisation and the fit constraints use, shown in mm or cm.
// The dialog edits a copy; OK stores it in the caller's vector in millimetres, Cancel leaves
// the caller's vector as it was.

#include <memory>

#include "platform/owl/Dialog.h"
#include "separator/Beam.h"

inline constexpr int kBeamOptimumResource = 1092;

enum BeamOptimumDlgIds {
  IDC_OPT_BEAM_GROUP = 10920,
  IDC_OPT_BEAM_CELL = 10921,   // + coordinate 0..5 (X T Y P L D)
  IDC_OPT_BEAM_UNIT = 10931,   // + coordinate: the unit label
  IDC_OPT_BEAM_UNITS_GROUP = 10940,
  IDC_OPT_BEAM_MM = 10941,
  IDC_OPT_BEAM_CM = 10942,
};

class TBeamOptimumDlg : public TDialog {
 public:
  TBeamOptimumDlg(TWindow* parent, BEAM* beam, int resourceId = kBeamOptimumResource);

  void SetupWindow() override;
  void CmOk() override;

  TEdit* Cell(int coordinate) const;
  TStatic* UnitLabel(int coordinate) const;
  TRadioButton* mmButton;
  TRadioButton* cmButton;

 private:
  void CmUnitSystem();
  void ReadCells();
  void ShowCells();

  bool cellsReady_ = false;
  int unitSystem_ = -1;
  BEAM* callerBeam_;
  BEAM local_;
};
