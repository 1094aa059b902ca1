#pragma once
// TD6Dlg (resource 18513): the compensating dipole, two half magnets on a platform inclined by
// an angle. Radius and bending angle follow from the inclination, the two half lengths and the
// shape of the exit face. Besides the dipole's rows the user chooses a downstream block whose
// global matrix is to be matched and scans the inclination over a range to find where a chosen
// element of that matrix is smallest in magnitude, with a plot of eight elements.

#include <optional>
#include <vector>

#include "dialogs/blocks/optical/BrhoDlg.h"
#include "separator/InclinationScan.h"

class BLOCK_D6;

inline constexpr int kCompDipoleDialogResource = 18513;

enum D6DlgIds {
  IDC_D6_L1 = 34002,
  IDC_D6_L2 = 34003,
  IDC_D6_RECTANGULAR = 34011,
  IDC_D6_CIRCULAR = 34012,
  IDC_D6_INCLINATION = 34020,
  IDC_D6_MINIMUM = 34021,
  IDC_D6_MAXIMUM = 34022,
  IDC_D6_MATCHING_BLOCK = 34026,
  IDC_D6_RESULT = 34027,
  IDC_D6_FIND_MINIMUM = 34028,
  IDC_D6_VALUE0 = 34035,  // + element
  IDC_D6_REMINDER = 34043,
  IDC_D6_PARAMETER0 = 34050,  // + element
  // Frames of the layout.
  IDC_D6_PROPERTIES_GROUP = 34110,
  IDC_D6_FACE_GROUP,
  IDC_D6_RANGE_GROUP,
  IDC_D6_COMPENSATION_GROUP,
};

class TD6Dlg : public TBrhoDlg {
 public:
  TD6Dlg(TWindow* parent, BLOCK_D6& block, int resourceId = kCompDipoleDialogResource);

  void SetupWindow() override;
  void CmOpticalMatrix() override;
  void CmOk() override;
  void CmHelp() override;
  void Refresh() override;
  void CmMatrixCalculations();

  void CmExitFace();
  void LengthsChanged();
  void InclinationChanged();
  void MatchingBlockChanged();
  void CmSearchParameter();
  // Scans the inclination, plots the eight elements and shows the minimum of the chosen one.
  void CmFindMinimum();

  bool IsResultValid() const { return scan_.has_value(); }
  bool IsRecalculationNeeded() const { return recalculationNeeded_; }
  BLOCK* MatchingBlock() const { return matching_; }

 private:
  // The block whose cumulative matrix is matched: the optical block at or before the chosen one.
  BLOCK_Optic* ReferenceBlock() const;
  // The dipole's geometry and first-order matrix of the order, and the line's matrices.
  void RecomputeOptics(int order);
  void GeometryEdited();
  bool IsChecked(int id);

  BLOCK_D6& d6_;
  std::vector<BLOCK*> candidates_;  // the list's blocks: the dipole itself and the blocks after it
  BLOCK* matching_ = nullptr;
  std::optional<InclinationScan> scan_;  // the last search while it is valid
  bool recalculationNeeded_ = false;
  bool reminderPending_ = true;  // the reminder waits for the first change
  bool setUp_ = false;
};
