#pragma once
// TOpticMatrixAndBeamDlg ("Global spectrometer matrix", 1498): an optical matrix with the six
// beam sigmas behind it, sigma_i = sqrt(sum_k (R_ik s_k)^2) for the given beam s. The given
// beam vector is back in millimetre units when the dialog ends.
// TWienMatrixDlg ("Wien Filter Matrix", 14951): the matrix and the dispersion coefficient a
// Wien filter computed; "Accept the Coefficient" marks the caller's coefficient with -777.

#include "dialogs/blocks/matrix/OpticMatrixDlg.h"
#include "separator/Beam.h"

enum OpticMatrixAndBeamDlgIds {
  IDC_BEAM_GROUP = 1492,
  IDC_BEAM_SIGMA = 1293,  // + coordinate
  IDC_WIEN_COEFFICIENT = 1256,
  IDC_ACCEPT_COEFFICIENT = 1292,
};

class TOpticMatrixAndBeamDlg : public TOpticMatrixSimpleDlg {
 public:
  TOpticMatrixAndBeamDlg(TWindow* parent, const MATRIX* matrix, BEAM* beam, const std::string& caption,
                         bool readOnly, int gridCount = 1);
  ~TOpticMatrixAndBeamDlg() override;

  void SetupWindow() override;
  void CmUnitsChanged() override;
  void ShowBeam();

  TStatic* SigmaStatic(int coordinate) const;
  const BEAM& BeamBehind() const { return beamBehind_; }

 protected:
  // The beam behind the last grid in use for the given beam (converted to the grid's unit).
  void ComputeBeamBehind();

  BEAM* givenBeam_;
  BEAM beamBehind_;
};

class TWienMatrixDlg : public TOpticMatrixSimpleDlg {
 public:
  TWienMatrixDlg(TWindow* parent, const MATRIX* matrix, double* coefficient);

  void SetupWindow() override;
  void CmAcceptCoefficient();

  TStatic* coefficientStatic;
  TButton* acceptCoefficientButton;

 private:
  double* coefficient_;
};
