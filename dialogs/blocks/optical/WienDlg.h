#pragma once
// TWienDlg (resource 18512): the Wien velocity filter. Crossed electric and magnetic fields pass
// the ions of one velocity; the user sets the electric field and the magnetic field (typed as
// measured field, set field or current through the calibration file), which quantity stays
// when the separator's rigidity is retuned, the separation plane, the bending direction, the
// dispersion coefficient, the ratio of the effective lengths and the filter's length. The
// dialog shows the rigidity of the setting fragment that the fields select, the dispersion and
// the "classical" dispersion coefficient, and computes the filter's transport matrix.
//
// Cancel puts back everything the dialog changed, the charge state (Z - Q) and the construction
// mode included, and leaves the results of the line as they were.

#include "dialogs/blocks/optical/OpticalBlockDlg.h"

class BLOCK_Wien;

inline constexpr int kWienDialogResource = 18512;

enum WienDlgIds {
  IDC_WIEN_ROW_LABEL0 = 589,  // + row
  IDC_WIEN_KEEP_DISPERSION = 578,
  IDC_WIEN_KEEP_E = 579,
  IDC_WIEN_KEEP_B = 580,
  IDC_WIEN_DISPERSION = 598,
  IDC_WIEN_COEFFICIENT_CELL = 600,
  IDC_WIEN_RATIO = 603,
  IDC_WIEN_DOCUMENTATION = 1593,
  IDC_WIEN_FILTER_LENGTH = 1594,
  IDC_WIEN_BLOCK_LENGTH = 1595,
  IDC_WIEN_CLASSICAL = 1596,
  IDC_WIEN_CLOCKWISE = 17371,
  IDC_WIEN_COUNTERCLOCKWISE = 17372,
  IDC_WIEN_COSY_LINK = 17373,
  IDC_WIEN_TRANSPORT = 17486,
  IDC_WIEN_HORIZONTAL = 17488,
  IDC_WIEN_VERTICAL = 17489,
  IDC_WIEN_BRHO = 17490,
  // Frames of the layout.
  IDC_WIEN_SETTINGS_GROUP = 34100,
  IDC_WIEN_KEEP_GROUP,
  IDC_WIEN_PLANE_GROUP,
  IDC_WIEN_DIRECTION_GROUP,
  IDC_WIEN_CONSTANTS_GROUP,
  IDC_WIEN_LENGTHS_GROUP,
  IDC_WIEN_UTILITIES_GROUP,
};

// The help context of the Wien filter dialog in the program's help file.
inline constexpr unsigned long kWienHelpContext = 18851;

class TWienDlg : public TDOB {
 public:
  TWienDlg(TWindow* parent, BLOCK_Wien& block, int resourceId = kWienDialogResource);

  void SetupWindow() override;
  int ReadCalibration() override;
  void ShowBlockValues() override;
  void CmOk() override;
  void CmHelp() override;
  void Refresh() override;
  void SEModeChanged() override;
  void RowValueChanged(int row) override;

  void ConstantsChanged();
  void FilterLengthChanged();
  void CmConstantParameter();
  void CmPlane();
  void CmDirection();
  // Computes the filter's matrix and coefficient and lets the user accept them.
  void CmTransportMatrix();
  void CmDocumentation();
  void CmCosyLink();

 private:
  // Warns when the ratio of the effective lengths is not in (0, 100).
  void CheckLengthRatio();
  void CheckRestoredBlock() override { CheckLengthRatio(); }
  void ShowCoefficient();
  bool IsChecked(int id);
  // The dispersion shown; written into the matrix once it or the plane differs from the opening
  // or the filter has written one before (so that looking at a filter changes nothing).
  double ShownDispersion();

  BLOCK_Wien& wien_;
  double openingDispersion_;
  int openingPlane_;
};
