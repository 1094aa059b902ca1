#include "tools/calculators/dialogs/GammaDetectorDlg.h"

#include <QPainter>

#include "dialogs/models/ModelDialogPictures.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"
#include "settings/MakeDefaultMask.h"
#include "settings/SettingsReads.h"
#include "tools/calculators/GammaDetectorModel.h"
#include "tools/calculators/dialogs/GammaEfficiencyWindow.h"
#include "transport/IsomerList.h"

namespace {

constexpr int kGeometryGroup = 18835;
constexpr int kEnergyGroup = 18836;
constexpr int kAcquisitionGroup = 18837;
constexpr int kResultGroup = 18838;
constexpr int kSketchPicture = 18830;
constexpr int kHelpCommand = 9;
constexpr std::size_t kCellLimit = 20;
constexpr const char* kHelpPage = "calculators/gamma-detection.html";
constexpr const char* kNumberCharacters = "0-9.eE+ -";
constexpr const char* kPositiveCharacters = "0-9. ";

// The detector sketch: the stopping point, the cone it sees and the detector face.
void DrawDetectorSketch(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(QPointF(3, 10), QPointF(16, 3));
  painter.drawLine(QPointF(3, 10), QPointF(16, 17));
  painter.setBrush(Qt::red);
  painter.drawEllipse(QPointF(3, 10), 1.5, 1.5);
  painter.fillRect(QRectF(16, 2, 3, 16), Qt::darkCyan);
}

std::string Tidy(const char* format, double value) {
  std::string text = FormatText(format, value);
  TrimNumberText(text);
  return text;
}

}  // namespace

TGammaDetector::TGammaDetector(TWindow* parent, int) : TDialog(parent, " Gamma detection") {
  RegisterPicture(kSketchPicture, DrawDetectorSketch);
  RegisterModelDialogPictures();
  const auto cell = [this](int id, const std::string& label, const std::string& unit, const char* characters,
                           int group, int row) {
    (new TStatic(this, -1, label))->SetLayoutCell({group, row, 0});
    auto* edit = new TEdit(this, id, kCellLimit);
    edit->SetValidator(new TFilterValidator(characters));
    edit->SetLayoutCell({group, row, 1});
    (new TStatic(this, -1, unit))->SetLayoutCell({group, row, 2});
  };
  (new TGroupBox(this, kGeometryGroup, "[ A ]  - Geometrical efficiency"))->SetLayoutCell({0, 0, 0});
  (new TCheckBox(this, kGammaUseGeometry, "Use [A] to calculate the  total efficiency"))
      ->SetLayoutCell({kGeometryGroup, 0, 0});
  (new TStatic(this, kGammaSketch, ""))->SetLayoutCell({kGeometryGroup, 0, 2});
  const char* rowNames[] = {"Detector surface area", "Distance to detector", "Geometrical efficiency"};
  const char* rowUnits[] = {"cm^2", "cm", "%"};
  for (int row = 0; row < 3; ++row) {
    (new TRadioButton(this, kGammaRadio + row, rowNames[row]))->SetLayoutCell({kGeometryGroup, row + 1, 0});
    auto* edit = new TEdit(this, kGammaRowEdit + row, kCellLimit);
    edit->SetValidator(new TFilterValidator(kNumberCharacters));
    edit->SetLayoutCell({kGeometryGroup, row + 1, 1});
    (new TStatic(this, -1, rowUnits[row]))->SetLayoutCell({kGeometryGroup, row + 1, 2});
  }

  (new TGroupBox(this, kEnergyGroup, "[ B ] - Energy efficiency"))->SetLayoutCell({0, 1, 0});
  (new TCheckBox(this, kGammaUseEnergy, "Use [B] to calculate the  total efficiency"))
      ->SetLayoutCell({kEnergyGroup, 0, 0});
  (new TStatic(this, -1, "eff(x) = a*exp(-b*log(x-c+d*exp(-e*x)))  [x]=keV"))->SetLayoutCell({kEnergyGroup, 1, 0});
  const char* letters[] = {"a =", "b =", "c =", "d =", "e ="};
  for (int k = 0; k < 5; ++k) cell(kGammaCoefficient + k, letters[k], "", kNumberCharacters, kEnergyGroup, k + 2);
  cell(kGammaThreshold, "Threshold =", "keV", kPositiveCharacters, kEnergyGroup, 7);

  (new TGroupBox(this, kAcquisitionGroup, "Acquisition for Gamma"))->SetLayoutCell({0, 2, 0});
  cell(kGammaDelay, "Delay =", "microsec", kPositiveCharacters, kAcquisitionGroup, 0);
  cell(kGammaGate, "Gate =", "microsec", kPositiveCharacters, kAcquisitionGroup, 1);
  cell(kGammaPerFragmentEdit, "Reference line is based on ", "gamma per implanted fragment", "0-9.eE +-",
       kAcquisitionGroup, 2);
  (new TStatic(this, -1,
               "Delay is assumed after arrival of fragment stopped in detectors at the end of spectrometer"))
      ->SetLayoutCell({0, 3, 0});

  (new TGroupBox(this, kResultGroup, ""))->SetLayoutCell({0, 4, 0});
  (new TStatic(this, -1, "Total Efficiency ="))->SetLayoutCell({kResultGroup, 0, 0});
  (new TStatic(this, kGammaTotal, ""))->SetLayoutCell({kResultGroup, 0, 1});
  (new TStatic(this, -1, "%"))->SetLayoutCell({kResultGroup, 0, 2});
  cell(kGammaEnergy, "at Energy =", "keV", kPositiveCharacters, kResultGroup, 1);
  (new TCheckBox(this, kGammaMakeDefault, "Make default"))->SetLayoutCell({0, 5, 0});

  new TGlyphButton(this, kGammaPlot, "Efficiency Plot", kPictureCalibration);
  new TGlyphButton(this, win::IDOK, "Ok", kPictureOk);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TGlyphButton(this, kHelpCommand, "Help", kPictureModelHelp);

  SetCommandHandler(kHelpCommand, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(kGammaPlot, [this] { EfficiencyPlot(); });
  for (int row = 0; row < 3; ++row) {
    SetCommandHandler(kGammaRadio + row, [this] { GeometryModeChanged(); });
    SetChangeHandler(kGammaRowEdit + row, [this] { GeometryChanged(); });
  }
  SetCommandHandler(kGammaUseGeometry, [this] { GeometryChanged(); });
  for (int id : {kGammaCoefficient, kGammaCoefficient + 1, kGammaCoefficient + 2, kGammaCoefficient + 3,
                 kGammaCoefficient + 4, kGammaEnergy, kGammaThreshold})
    SetChangeHandler(id, [this] { EnergyChanged(); });
  SetCommandHandler(kGammaUseEnergy, [this] { EnergyChanged(); });
  for (int id : {kGammaGate, kGammaDelay, kGammaPerFragmentEdit}) SetChangeHandler(id, [this] { AcquisitionChanged(); });
}

double TGammaDetector::CellValue(int id) const {
  return ReadLeadingNumber(ControlById<TEdit>(id)->GetText());
}

void TGammaDetector::SetCell(int id, const char* format, double value) {
  ControlById<TEdit>(id)->SetText(FormatText(format, value));
}

void TGammaDetector::SetupWindow() {
  TDialog::SetupWindow();
  ControlById<TStatic>(kGammaSketch)->SetPicture(kSketchPicture);
  GammaDetectorModel& model = GammaDetector;
  ControlById<TCheckBox>(kGammaMakeDefault)->Uncheck();
  ControlById<TCheckBox>(kGammaUseGeometry)->SetChecked(model.UseGeom != 0);
  ControlById<TCheckBox>(kGammaUseEnergy)->SetChecked(model.UseEnergy != 0);
  GammaDetectorModelCopy(saved_, model);
  settingsReadsAtOpening_ = SettingsReadCount();
  rows_[0] = model.area;
  rows_[1] = model.distance;
  rows_[2] = model.geom_eff;
  for (int row = 0; row < 3; ++row) {
    ControlById<TRadioButton>(kGammaRadio + row)->SetChecked(row == model.mode);
    SetCell(kGammaRowEdit + row, "%.2f", rows_[row]);
  }
  const double coefficients[] = {model.coef0, model.coef1, model.coef2, model.coef3, model.coef4};
  for (int k = 0; k < 5; ++k) SetCell(kGammaCoefficient + k, "%.6f", coefficients[k]);
  SetCell(kGammaThreshold, "%.2f", model.threshold);
  SetCell(kGammaDelay, "%.4f", model.start);
  SetCell(kGammaGate, "%.4f", model.gate);
  SetCell(kGammaEnergy, "%.2f", model.EnergyCell);
  SetCell(kGammaPerFragmentEdit, "%.4g", model.GammaPerFragment);
  ready_ = true;
  GeometryModeChanged();
  EnergyChanged();
}

void TGammaDetector::GeometryModeChanged() {
  if (!ready_) return;
  for (int row = 2; row >= 0; --row)  // the first checked radio
    if (ControlById<TRadioButton>(kGammaRadio + row)->IsChecked()) GammaDetector.mode = row;
  for (int row = 0; row < 3; ++row) ControlById<TEdit>(kGammaRowEdit + row)->SetReadOnly(row == GammaDetector.mode);
  GeometryChanged();
}

void TGammaDetector::GeometryChanged() {
  if (!ready_) return;
  ready_ = false;
  GammaDetectorModel& model = GammaDetector;
  model.UseGeom = ControlById<TCheckBox>(kGammaUseGeometry)->IsChecked() ? 1 : 0;
  for (int row = 0; row < 3; ++row) {
    rows_[row] = CellValue(kGammaRowEdit + row);
    GetControl(kGammaRadio + row)->EnableWindow(model.UseGeom != 0);
    GetControl(kGammaRowEdit + row)->EnableWindow(model.UseGeom != 0);
  }
  model.area = rows_[0];
  model.distance = rows_[1];
  model.geom_eff = rows_[2];
  const double computed = GammaDetectorGeometry(model);
  const int mode = model.mode;
  rows_[mode] = computed;
  ControlById<TEdit>(kGammaRowEdit + mode)->SetText(Tidy("%.3f", computed));
  ready_ = true;
  RefreshTotal();
  if (rows_[2] > 50) ControlById<TEdit>(kGammaRowEdit + 2)->SetText("50");  // runs this again
}

void TGammaDetector::EnergyChanged() {
  if (!ready_) return;
  GammaDetectorModel& model = GammaDetector;
  model.UseEnergy = ControlById<TCheckBox>(kGammaUseEnergy)->IsChecked() ? 1 : 0;
  double* coefficients[] = {&model.coef0, &model.coef1, &model.coef2, &model.coef3, &model.coef4};
  for (int k = 0; k < 5; ++k) {
    *coefficients[k] = CellValue(kGammaCoefficient + k);
    GetControl(kGammaCoefficient + k)->EnableWindow(model.UseEnergy != 0);
  }
  model.threshold = CellValue(kGammaThreshold);
  GetControl(kGammaThreshold)->EnableWindow(model.UseEnergy != 0);
  model.EnergyCell = CellValue(kGammaEnergy);
  RefreshTotal();
}

void TGammaDetector::AcquisitionChanged() {
  if (!ready_) return;
  GammaDetector.start = CellValue(kGammaDelay);
  GammaDetector.gate = CellValue(kGammaGate);
  GammaDetector.GammaPerFragment = CellValue(kGammaPerFragmentEdit);
}

void TGammaDetector::RefreshTotal() {
  const double total = GammaDetectionEfficiency(GammaDetector, GammaDetector.EnergyCell);
  ControlById<TStatic>(kGammaTotal)->SetText(Tidy("%.3f", total));
}

void TGammaDetector::CmOk() {
  const bool makeDefault = ControlById<TCheckBox>(kGammaMakeDefault)->IsChecked();
  TDialog::CmOk();
  if (makeDefault) SetMakeDefaultBit(kMakeDefaultGammaDetector);
  RebuildIsomerList();
}

void TGammaDetector::Destroy(int returnValue) {
  const bool loadedMeanwhile = SettingsReadCount() != settingsReadsAtOpening_;
  if (returnValue != win::IDOK && !loadedMeanwhile) GammaDetectorModelCopy(GammaDetector, saved_);
  TDialog::Destroy(returnValue);
}

void TGammaDetector::EfficiencyPlot() { OpenGammaEfficiencyWindow(GammaDetector); }
