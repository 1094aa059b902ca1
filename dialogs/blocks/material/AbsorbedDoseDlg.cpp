#include "dialogs/blocks/material/AbsorbedDoseDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/material/MaterialDialogRecords.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/materials/AbsorbedDose.h"
#include "physics/matter/GaussianBeamSpot.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/LineBeam.h"

namespace {

using K = TControlKind;
constexpr std::size_t kCharacters = 30;
constexpr int kLimit = static_cast<int>(kCharacters);
constexpr const char* kNumber = "0-9.eE+- ";
constexpr const char* kNoValueText = "---";

const TControlRow kRows[] = {
    {IDC_DOSE_SHAPE_GROUP, K::kGroupBox, "Shape", {0, 0, 0, 3, 1}},
    {IDC_DOSE_SHAPE, K::kRadioButton, "2-D Gaussian", {IDC_DOSE_SHAPE_GROUP, 0, 0}},
    {IDC_DOSE_SHAPE + 1, K::kRadioButton, "Uniform: ellipse", {IDC_DOSE_SHAPE_GROUP, 1, 0}},
    {IDC_DOSE_SHAPE + 2, K::kRadioButton, "Uniform: rectangle", {IDC_DOSE_SHAPE_GROUP, 2, 0}},
    {IDC_DOSE_LABEL, K::kStatic, "", {0, 0, 1}},
    {IDC_DOSE_VALUE, K::kStatic, "", {0, 0, 2}},
    {IDC_DOSE_UNIT, K::kStatic, "mm", {0, 0, 3}},
    {IDC_DOSE_LABEL + 1, K::kStatic, "", {0, 1, 1}},
    {IDC_DOSE_VALUE + 1, K::kStatic, "", {0, 1, 2}},
    {IDC_DOSE_UNIT + 1, K::kStatic, "mm", {0, 1, 3}},
    {IDC_DOSE_LABEL + 2, K::kStatic, "", {0, 2, 1}},
    {IDC_DOSE_VALUE + 2, K::kStatic, "", {0, 2, 2}},
    {IDC_DOSE_UNIT + 2, K::kStatic, "mm^2", {0, 2, 3}},
    {IDC_DOSE_GAUSSIAN_GROUP, K::kGroupBox, "2D-Gaussian shape area calculation", {0, 3, 0, 1, 4}},
    {-1, K::kStatic, "Reduced sigma (mm) =", {IDC_DOSE_GAUSSIAN_GROUP, 0, 0}},
    {IDC_DOSE_SIGMA, K::kEdit, "", {IDC_DOSE_GAUSSIAN_GROUP, 0, 1}, kNumber, kLimit},
    {-1, K::kStatic, "Beam part (%) =", {IDC_DOSE_GAUSSIAN_GROUP, 1, 0}},
    {IDC_DOSE_BEAM_PERCENT, K::kEdit, "", {IDC_DOSE_GAUSSIAN_GROUP, 1, 1}, kNumber, kLimit},
    {-1, K::kStatic, " (should be between 0.1 and 99.9 %)", {IDC_DOSE_GAUSSIAN_GROUP, 1, 2}},
    {-1, K::kStatic, "Interaction area (mm^2) =", {IDC_DOSE_GAUSSIAN_GROUP, 2, 0}},
    {IDC_DOSE_INTERACTION_AREA, K::kStatic, "", {IDC_DOSE_GAUSSIAN_GROUP, 2, 1}},
    {-1, K::kStatic, "Exposure time =", {0, 4, 0}},
    {IDC_DOSE_EXPOSURE, K::kEdit, "", {0, 4, 1}, kNumber, kLimit},
    {-1, K::kStatic, "hours", {0, 4, 2}},
    {-1, K::kStatic, "Absorbed Dose =", {0, 5, 0}},
    {IDC_DOSE_RESULT, K::kStatic, "", {0, 5, 1}},
    {-1, K::kStatic, "Gray", {0, 5, 2}},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
    {win::IDOK, K::kButton, "OK", {}},
};

}  // namespace

TAbsorbedDoseDlg::TAbsorbedDoseDlg(TWindow* parent, const Compound& target, double powerKW, int resourceId)
    : TDialog(parent, " Calculation of Absorbed Dose"),
      powerKW_(powerKW),
      target_(target),
      shareRadius_(GaussianShareRadiusTable()) {
  CreateControls(this, kRows);
  GetControl(win::IDOK)->Show(false);  // Enter closes; the dialog shows "Quit" only
  for (int k = 0; k < 3; ++k) {
    shapeRadio[k] = ControlById<TRadioButton>(IDC_DOSE_SHAPE + k);
    valueLabel[k] = ControlById<TStatic>(IDC_DOSE_LABEL + k);
    valueText[k] = ControlById<TStatic>(IDC_DOSE_VALUE + k);
    valueUnit[k] = ControlById<TStatic>(IDC_DOSE_UNIT + k);
    SetCommandHandler(IDC_DOSE_SHAPE + k, [this] { ShapeClicked(); });
  }
  sigmaEdit = ControlById<TEdit>(IDC_DOSE_SIGMA);
  percentEdit = ControlById<TEdit>(IDC_DOSE_BEAM_PERCENT);
  exposureEdit = ControlById<TEdit>(IDC_DOSE_EXPOSURE);
  interactionArea = ControlById<TStatic>(IDC_DOSE_INTERACTION_AREA);
  doseText = ControlById<TStatic>(IDC_DOSE_RESULT);
  for (int id : {IDC_DOSE_SIGMA, IDC_DOSE_BEAM_PERCENT, IDC_DOSE_EXPOSURE}) SetChangeHandler(id, [this] { InputEdited(); });
}

void TAbsorbedDoseDlg::SetupWindow() {
  TDialog::SetupWindow();
  for (int k = 0; k < 3; ++k) shapeRadio[k]->SetChecked(k == AbsorbedDoseShape);
  beam_.Assign(LineInitialBeam);
  const double x = beam_[0][0];
  const double y = beam_[2][0];
  if (x * y != 0) reducedSigma_ = ReducedBeamSigma(x, y);
  percentEdit->SetText(CellNumber("%.3g", AbsorbedDoseBeamPercent));
  exposureEdit->SetText(CellNumber("%.3g", AbsorbedDoseExposureHours));
  sigmaEdit->SetText(CellNumber("%.3g", reducedSigma_));
  ShowGaussianControls();
  ready_ = true;
  Compute();
}

void TAbsorbedDoseDlg::ShowGaussianControls() {
  const bool gaussian = AbsorbedDoseShape == kSpotGaussian;
  for (TWindow* child : Children())
    if (auto* control = dynamic_cast<TControl*>(child); control && control->GetLayoutCell().group == IDC_DOSE_GAUSSIAN_GROUP)
      control->Show(gaussian);
  GetControl(IDC_DOSE_GAUSSIAN_GROUP)->Show(gaussian);
  valueLabel[0]->Show(!gaussian);
  valueText[0]->Show(!gaussian);
  valueUnit[0]->Show(!gaussian);
}

void TAbsorbedDoseDlg::ShapeClicked() {
  if (!ready_) return;
  for (int k = 0; k < 3; ++k)
    if (shapeRadio[k]->IsChecked()) AbsorbedDoseShape = k;
  ShowGaussianControls();
  Compute();
}

void TAbsorbedDoseDlg::InputEdited() {
  if (!ready_) return;
  AbsorbedDoseBeamPercent = CellDouble(percentEdit->GetText(), kCharacters);
  AbsorbedDoseExposureHours = CellDouble(exposureEdit->GetText(), kCharacters);
  reducedSigma_ = CellDouble(sigmaEdit->GetText(), kCharacters);
  Compute();
}

void TAbsorbedDoseDlg::Compute() {
  if (!ready_) return;
  AbsorbedDoseInput input;
  input.shape = AbsorbedDoseShape;
  input.beamPercent = AbsorbedDoseBeamPercent;
  input.reducedSigma = reducedSigma_;
  input.halfWidthX = beam_[0][0];
  input.halfWidthY = beam_[2][0];
  input.thicknessMgCm2 = target_.GetBeamThicknessMgCm2();
  input.powerKW = powerKW_;
  input.exposureHours = AbsorbedDoseExposureHours;
  const AbsorbedDoseResult result = ComputeAbsorbedDose(input, shareRadius_);

  switch (AbsorbedDoseShape) {
    case kSpotEllipse:
      valueLabel[0]->SetText("\nseminor axis \"x\" =");
      valueLabel[1]->SetText("\nseminor axis \"y\" =");
      valueLabel[2]->SetText("Area =");
      valueText[0]->SetText(CellNumber("%.2f", input.halfWidthX));
      valueText[1]->SetText(CellNumber("%.2f", input.halfWidthY));
      break;
    case kSpotRectangle:
      valueLabel[0]->SetText("\nWidth \"W\" =");
      valueLabel[1]->SetText("\nHeight \"H\" =");
      valueLabel[2]->SetText("Area =");
      valueText[0]->SetText(CellNumber("%.2f", 2 * input.halfWidthX));
      valueText[1]->SetText(CellNumber("%.2f", 2 * input.halfWidthY));
      break;
    default:
      AbsorbedDoseBeamPercent = result.beamPercent;
      valueLabel[1]->SetText("\nSigma =");
      valueLabel[2]->SetText(FormatText("Area (%.1f%%) =", result.beamPercent));
      valueText[1]->SetText(CellNumber("%.2f", reducedSigma_));
      break;
  }
  if (!result.shown) {
    doseText->SetText(kNoValueText);
    valueText[2]->SetText(kNoValueText);
    interactionArea->SetText(kNoValueText);
    return;
  }
  doseText->SetText(FormatText("%.3e", result.dose));
  valueText[2]->SetText(CellNumber("%.2f", result.area));
  if (AbsorbedDoseShape == kSpotGaussian) interactionArea->SetText(CellNumber("%.2f", result.area));
}
