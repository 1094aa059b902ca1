#pragma once
// TFluxSigmaDlg (" Calculation of flux distribution parameters", resource 10603): turns an
// interaction area and the share of a Gaussian beam inside it into the beam's sigma: the
// radius of a circle of that area divided by the radius (in sigmas) that holds that share.
// "Apply the value in the Lifetime dialog" hands sigma and the share back; "Quit" hands back
// nothing. The interaction area is kept for the whole run.

#include "distributions/distribution2.h"
#include "platform/owl/Dialog.h"

inline constexpr int kFluxSigmaResource = 10603;

enum FluxSigmaDlgIds {
  IDC_FLUX_AREA = 9506,
  IDC_FLUX_PERCENT = 9507,
  IDC_FLUX_SIGMA = 9574,
};

// [cm2], initially 1.
extern double FluxInteractionArea;

class TFluxSigmaDlg : public TDialog {
 public:
  TFluxSigmaDlg(TWindow* parent, double* sigma, double* beamPercent, int resourceId = kFluxSigmaResource);

  void SetupWindow() override;
  void CmOk() override;

  double Sigma() const { return sigma_; }  // [mm]

 private:
  void Recalculate();

  bool ready_ = false;
  double sigma_ = 1.0;
  double* sigmaOut_;
  double* percentOut_;
  double percent_;
  distribution2 shareRadius_;
  TEdit* areaEdit_;
  TEdit* percentEdit_;
  TStatic* sigmaLabel_;
};
