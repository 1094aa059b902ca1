#pragma once
// TMultipoleDlg (resource 18522) and TEQuadDlg (resource 18521): the physical parameters of a
// drift block in multipole mode (quadrupole and sextupole pole-tip fields and half-apertures)
// or electric-quadrupole mode (voltage and half-aperture), its lengths, the rigidity at which
// the fields were fixed, the optics-fit bounds, the second order, what the block does when
// the rigidity at it changes, and the matrix computed from them. A multipole's quadrupole field
// converts to the magnet current through the block's calibration file.
//
// Both edit the block in place (its matrix computation may run on a length change); Cancel
// puts the line back as it was at the opening, a matrix computed meanwhile included.

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"
#include "separator/BlockOptic.h"
#include "separator/MagnetCalibrationFile.h"

class BLOCK_Drift;

inline constexpr int kMultipoleResource = 18522;
inline constexpr int kEQuadResource = 18521;

enum MultipoleDlgIds {
  IDC_MP_FIT_B_USE = 3340,
  IDC_MP_FIT_B_BOUNDS = 3341,
  IDC_MP_FIT_B_LOWER = 3342,
  IDC_MP_FIT_B_UPPER = 3343,
  IDC_MP_FIT_S_USE = 3345,
  IDC_MP_FIT_S_BOUNDS = 3346,
  IDC_MP_FIT_S_LOWER = 3347,
  IDC_MP_FIT_S_UPPER = 3348,
  IDC_MP_EFFECTIVE_LENGTH = 3400,
  IDC_MP_FIELD = 3401,
  IDC_MP_RADIUS = 3402,
  IDC_MP_EDIT_MATRIX = 3403,
  IDC_MP_CALCULATE = 3404,
  IDC_MP_RESCALE = 3405,
  IDC_MP_CALIBRATION = 3407,
  IDC_MP_REMOTE = 3408,
  IDC_MP_LENGTH = 3410,
  IDC_MP_FIXED_RIGIDITY = 3411,
  IDC_MP_FRAGMENT = 3412,
  IDC_MP_CURRENT_RIGIDITY = 3413,
  IDC_MP_FIX = 3414,
  IDC_MP_CURRENT = 3415,
  IDC_MP_SECOND_ORDER = 3417,
  IDC_MP_RECALCULATE_NOTE = 3418,
  IDC_MP_LINKED_NOTE = 3419,
  IDC_MP_AUTO0 = 3421,  // + "CalculateAuto"
  IDC_MP_LEFF_MODE = 3425,
  IDC_MP_SEXT_FIELD = 3442,
  IDC_MP_SEXT_RADIUS = 3443,
  // Frames and labels that differ between the two dialogs.
  IDC_MP_BLOCK_GROUP = 3430,
  IDC_MP_FIELDS_GROUP = 3431,
  IDC_MP_AUTO_GROUP = 3432,
  IDC_MP_OPTIONS_GROUP = 3433,
  IDC_MP_SEXT_TITLE = 3434,
  IDC_MP_FIELD_LABEL = 3435,
  IDC_MP_FIELD_UNIT = 3436,
  IDC_MP_CURRENT_RIGIDITY_LABEL = 3437,
  IDC_MP_FIXED_RIGIDITY_LABEL = 3438,
  IDC_MP_RIGIDITY_UNIT = 3439,
  IDC_MP_FIXED_UNIT = 3440,
  IDC_MP_FIT_GROUP_LABEL = 3441,
  IDC_MP_BOUNDS_UNIT = 3444,
  IDC_MP_SEXT_FIELD_UNIT = 3445,
  IDC_MP_SEXT_RADIUS_UNIT = 3446,
};

class TMultipoleDlg : public TDialog {
 public:
  TMultipoleDlg(TWindow* parent, BLOCK_Drift& block, int resourceId = kMultipoleResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void CellsToBlock();
  void UpdateView();
  void CellChanged();
  void CalculateMatrix();
  void EditMatrix();
  void RescaleFields();
  void FixRigidity();
  void FitChanged();
  void CmEffectiveLength();
  void CmCalibration();
  void RefreshEffectiveLength();
  // Reads the block's calibration file without a message: state 0 none or absent, 1 bad, 2 or 3.
  void ReadCalibration();

  bool IsEdited() const { return edited_; }
  int CalibrationState() const { return calibrationState_; }

 protected:
  TMultipoleDlg(TWindow* parent, BLOCK_Drift& block, bool electric);

 private:
  void CreateAllControls();
  void WriteCell(int id, double value);
  double ReadCell(int id);
  bool Checked(int id) const;
  // The rigidity the cells show: Tm, or MJ/C for the electric quadrupole.
  double ShownRigidity(double blockValue) const;
  double FixedRigidity() const;
  void WriteFixedRigidity();

  LineAtOpening lineAtOpening_;
  BLOCK_Drift& block_;
  const bool electric_;
  bool ready_ = false;
  bool linked_ = false;
  bool edited_ = false;
  bool fresh_ = true;
  double currentRigidity_ = 0.0;  // Tm, or J/C for the electric quadrupole
  MagnetCalibrationTable calibration_;
  int calibrationState_ = 0;
  WrittenCells writtenCells_;
};

class TEQuadDlg : public TMultipoleDlg {
 public:
  TEQuadDlg(TWindow* parent, BLOCK_Drift& block, int resourceId = kEQuadResource);
};
