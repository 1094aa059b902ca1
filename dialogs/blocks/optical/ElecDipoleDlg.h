#pragma once
// TElecDipoleDlg (resource 18510): the electrostatic dipole (deflector). Its field is set as
// the electric field between the plates, the voltage, the electric rigidity or the equivalent
// magnetic rigidity of the setting fragment; with it the plate gap, the bend sector, the
// deflection plane, the electrode shape and the second order of its matrix.

#include "dialogs/blocks/optical/OpticalBlockDlg.h"

class BLOCK_ED;

inline constexpr int kElecDipoleResource = 18510;

enum ElecDipoleDlgIds {
  IDC_ED_CYLINDRICAL = 17460,  // + bend type: the radios
  IDC_ED_SPHERE_RADIUS = 17463,
  IDC_ED_TORUS_RADIUS = 17464,
  IDC_ED_AUTO = 17478,
  IDC_ED_HORIZONTAL = 17488,
  IDC_ED_VERTICAL = 17489,
  IDC_ED_GAP = 17491,
  IDC_ED_SCHEME = 17494,
  IDC_ED_RADIUS = 18570,
  IDC_ED_ANGLE = 18571,
  IDC_ED_LENGTH = 18573,
  IDC_ED_MATRIX = 18583,
  IDC_ED_SECOND_ORDER = 18584,
  IDC_ED_PLANE_GROUP = 17480,
  IDC_ED_CONSTANTS_GROUP = 17481,
  IDC_ED_SECTOR_GROUP = 17482,
  IDC_ED_ADVANCED_GROUP = 17483,
};

class TElecDipoleDlg : public TDOB {
 public:
  TElecDipoleDlg(TWindow* parent, BLOCK_ED& block, int resourceId = kElecDipoleResource);

  void SetupWindow() override;
  void ShowBlockValues() override;
  void CmOk() override;
  void CmHelp() override;
  void SEModeChanged() override;
  void RowValueChanged(int row) override;

  void GeometryChanged();
  void AngleChanged();
  void GapChanged();
  void CmPlane();
  void CmBendType();
  void CmSecondOrder();
  // Computes and lists the deflector's matrices; the user decides whether the block takes them.
  void CmMatrixListing();
  // The picture of the deflector's scheme (file-name-table slot 28).
  void CmShowScheme();

 private:
  void ShowLength();
  void CheckLength();
  void CheckRestoredBlock() override { CheckLength(); }
  double RowOfBlock(int row);
  void EnableElementControls();

  BLOCK_ED& deflector_;
};
