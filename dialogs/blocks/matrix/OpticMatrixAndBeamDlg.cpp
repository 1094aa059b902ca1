/*
 * Multiplies a starting beam by the matrix of the last grid and lists the resulting sizes beside
 * the grids; a second dialog shows a Wien filter's matrix with its coefficient. ComputeBeamBehind
 * works in the matrix's unit, CmUnitsChanged converts the result to the unit on show, and ShowBeam
 * only prints it.
 */
#include "dialogs/blocks/matrix/OpticMatrixAndBeamDlg.h"

#include <cmath>

#include "dialogs/blocks/CellText.h"
#include "numerics/NoValue.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"

namespace {

using K = TControlKind;
const char* const kSigmaLabels[BEAM::kSize] = {"X", "T", "Y", "P", "L", "D"};

}  // namespace

TOpticMatrixAndBeamDlg::TOpticMatrixAndBeamDlg(TWindow* parent, const MATRIX* matrix, BEAM* beam,
                                               const std::string& caption, bool readOnly, int gridCount)
    : TOpticMatrixSimpleDlg(parent, matrix, caption, readOnly, gridCount), givenBeam_(beam) {
  CreateControl(this, {IDC_BEAM_GROUP, K::kGroupBox, "Beam behind", {0, 0, gridCount}});
  for (int i = 0; i < BEAM::kSize; ++i) {
    CreateControl(this, {-1, K::kStatic, kSigmaLabels[i], {IDC_BEAM_GROUP, i, 0}});
    CreateControl(this, {IDC_BEAM_SIGMA + i, K::kStatic, "", {IDC_BEAM_GROUP, i, 1}});
  }
}

TOpticMatrixAndBeamDlg::~TOpticMatrixAndBeamDlg() {
  // The caller's beam may have been converted while the dialog was open, so it is returned in
  // millimetres.
  if (givenBeam_ != nullptr) givenBeam_->SetUnits(UnitsMillimetre, FirstOrder, 0);
}

TStatic* TOpticMatrixAndBeamDlg::SigmaStatic(int coordinate) const {
  return ControlById<TStatic>(IDC_BEAM_SIGMA + coordinate);
}

void TOpticMatrixAndBeamDlg::ComputeBeamBehind() {
  // With two grids this is grid 1, the global matrix; with one it is grid 0.
  const MATRIX& R = Matrix(gridCount_ - 1);
  // Without a beam the sizes read zero.
  if (givenBeam_ == nullptr) {
    beamBehind_.Zero();
    beamBehind_.SetUnitCode(R.GetUnits());
    return;
  }
  BEAM start;
  start.Assign(*givenBeam_);
  // Matrix and beam must share a unit before the product; the copy spares the caller's beam.
  start.SetUnits(R.GetUnits(), FirstOrder, 0);
  beamBehind_.SetUnitCode(R.GetUnits());
  MATRIX::MultiplyBeam(beamBehind_, R, start);
}

void TOpticMatrixAndBeamDlg::SetupWindow() {
  TOpticMatrixSimpleDlg::SetupWindow();
  ready_ = false;
  ComputeBeamBehind();
  ready_ = true;
  // Needs ready_ on, or it returns without showing the beam.
  CmUnitsChanged();
}

void TOpticMatrixAndBeamDlg::CmUnitsChanged() {
  if (!ready_) return;
  TOpticMatrixSimpleDlg::CmUnitsChanged();
  beamBehind_.SetUnits(unit_, FirstOrder, 0);
  ShowBeam();
}

void TOpticMatrixAndBeamDlg::ShowBeam() {
  for (int i = 0; i < BEAM::kSize; ++i) {
    const double v = beamBehind_[i][0];
    // The absolute value gives large negative numbers the exponent form too: -20000 prints as
    // -2.00e+04.
    SigmaStatic(i)->SetText(CellNumber(std::fabs(v) < 10000.0 ? "%.3f" : "%.2e", v));
  }
}

// Keeps the coefficient's address, so the number must outlive the dialog.
TWienMatrixDlg::TWienMatrixDlg(TWindow* parent, const MATRIX* matrix, double* coefficient)
    : TOpticMatrixSimpleDlg(parent, matrix, "Wien Filter Matrix", true), coefficient_(coefficient) {
  const TControlRow rows[] = {
      {-1, K::kStatic, "Dispersion coefficient", {0, 2, 0}},
      {IDC_WIEN_COEFFICIENT, K::kStatic, "", {0, 2, 1}},
      {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
      {IDC_ACCEPT_COEFFICIENT, K::kButton, "Accept the Coefficient", {}},
  };
  CreateControls(this, rows);
  ControlById<TButton>(win::IDOK)->SetText("Accept the Matrix and the Coefficient");
  coefficientStatic = ControlById<TStatic>(IDC_WIEN_COEFFICIENT);
  acceptCoefficientButton = ControlById<TButton>(IDC_ACCEPT_COEFFICIENT);
  SetCommandHandler(IDC_ACCEPT_COEFFICIENT, [this] { CmAcceptCoefficient(); });
}

void TWienMatrixDlg::SetupWindow() {
  TOpticMatrixSimpleDlg::SetupWindow();
  coefficientStatic->SetText(CellNumber("%.4e", *coefficient_));
}

void TWienMatrixDlg::CmAcceptCoefficient() {
  acceptCoefficientButton->EnableWindow(false);
  *coefficient_ = kNoValue;
}
