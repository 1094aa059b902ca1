#pragma once
// TAbsorbedDoseDlg (" Calculation of Absorbed Dose", resource 10604): the dose the production
// target absorbs: the beam power deposited in it over the mass of target matter under the
// beam spot, times the exposure time. The spot is a circular Gaussian (the area that holds a
// chosen share of the beam), a uniform ellipse or a uniform rectangle, sized from the primary
// beam's half-widths. Shape, share and exposure time are remembered between openings
// (dialogs/blocks/material/MaterialDialogRecords.h); nothing else changes.

#include <array>

#include "distributions/distribution2.h"
#include "platform/owl/Dialog.h"
#include "separator/Beam.h"

class Compound;

inline constexpr int kAbsorbedDoseResource = 10604;

enum AbsorbedDoseDlgIds {
  IDC_DOSE_INTERACTION_AREA = 9506,
  IDC_DOSE_BEAM_PERCENT = 9507,
  IDC_DOSE_SHAPE_GROUP = 9515,
  IDC_DOSE_SHAPE = 9516,  // .. 9518: Gaussian, ellipse, rectangle
  IDC_DOSE_VALUE = 9560,  // .. 9562
  IDC_DOSE_LABEL = 9563,  // .. 9565
  IDC_DOSE_UNIT = 9570,   // .. 9572
  IDC_DOSE_SIGMA = 9574,
  IDC_DOSE_EXPOSURE = 7360,
  IDC_DOSE_RESULT = 7361,
  IDC_DOSE_GAUSSIAN_GROUP = 7375,
};

class TAbsorbedDoseDlg : public TDialog {
 public:
  TAbsorbedDoseDlg(TWindow* parent, const Compound& target, double powerKW, int resourceId = kAbsorbedDoseResource);

  void SetupWindow() override;
  void CmOk() override { Destroy(win::IDOK); }

  double GetPowerKW() const { return powerKW_; }

  std::array<TRadioButton*, 3> shapeRadio{};
  std::array<TStatic*, 3> valueLabel{};
  std::array<TStatic*, 3> valueText{};
  std::array<TStatic*, 3> valueUnit{};
  TEdit* sigmaEdit;
  TEdit* percentEdit;
  TEdit* exposureEdit;
  TStatic* interactionArea;
  TStatic* doseText;

 private:
  void ShapeClicked();
  void InputEdited();
  void ShowGaussianControls();
  void Compute();

  double powerKW_;
  bool ready_ = false;
  const Compound& target_;
  double reducedSigma_ = 0;
  BEAM beam_;
  distribution2 shareRadius_;
};
