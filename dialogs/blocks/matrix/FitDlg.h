#pragma once
// TFitDlg ("Fitting Constraints", resource 18525): the constraint of a fit-constraint block
// (type 17) for the optics fit: which quantity (an element of the global first-order matrix at
// the block, a beam size there, or a second-order element), the kind of condition, the desired
// value and accuracy, the name and whether it takes part. It shows the global matrix at the
// block read-only, the beam there for the optimisation vector, the constraint in TRANSPORT
// notation and the chosen second-order element with its aberration, and lists the global
// matrices and their aberrations. The block is edited live; Cancel puts the line back as it was
// at the opening.

#include "dialogs/blocks/LineAtOpening.h"
#include "dialogs/blocks/matrix/OpticMatrixAndBeamDlg.h"
#include "separator/BlockFit.h"

enum FitDlgIds {
  IDC_FIT_VALUE = 11300,
  IDC_FIT_ACCURACY = 11301,
  IDC_FIT_LINE = 11302,
  IDC_FIT_TYPICAL = 11304,
  IDC_FIT_NAME = 11305,
  IDC_FIT_KIND = 11307,
  IDC_FIT_SETTINGS_GROUP = 11310,
  IDC_FIT_ELEMENT_GROUP = 11400,
  IDC_FIT_ELEMENT = 11401,  // + element 0..43: 36 first-order, 7 beam sizes, the second order
  IDC_FIT_ACTIVE = 11450,
  IDC_FIT_T_VALUE = 11461,
  IDC_FIT_T_ABERRATION = 11462,
  IDC_FIT_T_INDEX = 11463,  // + 0..2: i, j, k
  IDC_FIT_ABERRATIONS = 11467,
  IDC_FIT_SECOND_ORDER_MAPS = 11468,
  IDC_FIT_OPTIMISATION_BEAM = 11469,
  IDC_FIT_LISTS_GROUP = 11470,
  IDC_FIT_HELP = 9,
  IDC_FIT_BEAM_R = 1299,
  IDC_FIT_BEAM_R_UNIT = 1255,
};

inline constexpr int kFitElementCount = BLOCK_Fit::kSecondOrderCode + 1;

class TFitDlg : public TOpticMatrixAndBeamDlg {
 public:
  TFitDlg(TWindow* parent, BLOCK_Fit& block);

  void SetupWindow() override;
  void CmUnitsChanged() override;
  void CmOk() override;
  void CmCancel() override;

  void ConstraintChanged();
  void ShowConstraint();
  void ListMatrices(bool aberrations);
  void CmOptimisationBeam();
  void CmHelp();

  TRadioButton* ElementButton(int element) const;
  TComboBox* IndexList(int which) const;

 private:
  void KindChanged();
  void IndicesChanged();
  void ShowTypicalConstraints();
  // The optimisation vector in the shown unit.
  BEAM ShownOptimisationBeam() const;

  LineAtOpening lineAtOpening_;
  BLOCK_Fit& block_;
};
