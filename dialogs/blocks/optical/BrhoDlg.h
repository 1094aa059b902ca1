#pragma once
// TBrhoDlg (resource 18507): the magnetic dipole. The user tunes the separator here: the
// dipole's rigidity Brho, or the same setting as field B on the reference trajectory, as set
// field or as current of the power supply (these two through the magnet's calibration file),
// and the bend sector (radius and angle, whence the arc length). Base of the gas-filled
// separator and compensating dipole dialogs.

#include "dialogs/blocks/optical/OpticalBlockDlg.h"

class BLOCK_D;

inline constexpr int kDipoleDialogResource = 18507;

enum BrhoDlgIds {
  IDC_BRHO_RADIUS = 18570,
  IDC_BRHO_ANGLE = 18571,
  IDC_BRHO_LENGTH = 18573,
  IDC_BRHO_MATRIX_CALCULATIONS = 18583,
  IDC_BRHO_SECTOR_GROUP = 18574,
};

// The help context of the dipole dialog in the program's help file.
inline constexpr unsigned long kDipoleHelpContext = 19705;

class TBrhoDlg : public TDOB {
 public:
  TBrhoDlg(TWindow* parent, BLOCK_D& block, int resourceId = kDipoleDialogResource);

  void SetupWindow() override;
  int ReadCalibration() override;
  void ShowBlockValues() override;
  void CmOk() override;
  void CmHelp() override;
  void SEModeChanged() override;
  void RowValueChanged(int row) override;
  virtual void RadiusChanged();
  virtual void AngleChanged();
  void CmMatrixCalculations();

 protected:
  void ShowLength();
  // Tells the user when the arc is longer than the block (does not stop OK or Cancel).
  void CheckLength();
  void CheckRestoredBlock() override { CheckLength(); }

  BLOCK_D& dipole_;

 private:
  bool hasMatrixButton_;
};
