#pragma once
// TQuadCalibr (resource 18523): converts between a quadrupole's pole-tip field B [kG] and its
// magnet current I [A] through the block's calibration file, lets the user choose another
// file, and gives the field back to the caller on "Accept value && Exit". It never writes the
// block itself.

#include <array>

#include "platform/owl/Dialog.h"
#include "separator/MagnetCalibrationFile.h"

class BLOCK_Drift;

inline constexpr int kQuadCalibrResource = 18523;

enum QuadCalibrIds {
  IDC_QCAL_RADIO0 = 34061,  // + row: B, I
  IDC_QCAL_CELL0 = 34063,
  IDC_QCAL_UNIT0 = 34065,
  IDC_QCAL_FILE = 18521,
};

class TQuadCalibr : public TDialog {
 public:
  // field: the caller's pole-tip field [kG]; written on OK only.
  TQuadCalibr(TWindow* parent, BLOCK_Drift& block, double& field, int resourceId = kQuadCalibrResource);

  void SetupWindow() override;
  void CmOk() override;
  void ReadCalibration();
  void SelectRow();
  void RowChanged(int row);
  void CmCalibrationFile();

  int CalibrationState() const { return calibrationState_; }

 private:
  struct ValueRow {
    double value = 0.0;
    bool shown = true;
  };
  void CheckSelectedRadio();
  void WriteRow(int row);

  BLOCK_Drift& block_;
  double& field_;
  bool ready_ = false;
  int selectedRow_ = 0;
  int calibrationState_ = 0;  // 0 none, 1 bad file, 2 two columns, 3 more
  MagnetCalibrationTable calibration_;
  std::array<ValueRow, 2> rows_;
};
