/*
 * Builds two independent halves, each an edit cell for a charge state and the static cells for its
 * result. A keystroke reaches only its own half, while a change of the set-up reaches both through
 * setupWatch_. The figures come from BeamEnergyCalibrationText and ThicknessCalibrationTexts; the
 * window only passes the charge on and shows the texts it gets back. Nothing is computed until
 * SetupWindow has filled both edits and raised ready_.
 */
#include "tools/calculators/dialogs/CalibratDlg.h"

#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"
#include "tools/calculators/BeamCalibration.h"

namespace {

constexpr int kEnergyGroup = 9601;  // group boxes: ids apart from the buttons' 1 and 2
constexpr int kThicknessGroup = 9602;
constexpr std::size_t kCellLimit = 30;
constexpr int kHelpCommand = 9;
constexpr int kShowCommand = 7016;
constexpr const char* kHelpPage = "calculators/calibration.html";

}  // namespace

TCalibratDlg::TCalibratDlg(TWindow* parent, int resource)
    : TDialog(parent, "Calibration"), setupWatch_([this] {
        // The watch may fire before the edits hold a charge; ready_, still false then, makes both
        // calls return at once.
        BeamEnergyChanged();
        ThicknessChanged();
      }) {
  // The charge is set after the assignment, which would otherwise replace it. CurrentNucleus is a
  // global, and SetupWindow reads this charge back from it.
  CurrentNucleus.AssignFullyStripped(GlobalProjectile);
  CurrentNucleus.SetQFromDouble(GlobalProjectile.GetQ());
  const long Z = GlobalProjectile.GetZ();

  (new TGroupBox(this, kEnergyGroup, "Beam Energy     from Brho1 && Beam charge state"))->SetLayoutCell({0, 0, 0});
  (new TGroupBox(this, kThicknessGroup, "Target Thickness     from Brho1 && Beam charge state"))
      ->SetLayoutCell({0, 1, 0});
  // The group's id is the first number of a layout cell, so one lambda serves both halves; 0 there
  // places a box in the dialog itself.
  const auto chargeCell = [&](int group, int id) {
    (new TStatic(this, -1, "Charge state of the beam\nafter target"))->SetLayoutCell({group, 0, 0});
    auto* edit = new TEdit(this, id, kCellLimit);
    edit->SetValidator(new TRangeValidator(1, Z));
    edit->SetLayoutCell({group, 0, 1});
  };
  chargeCell(kEnergyGroup, kCalibrationEnergyCharge);
  (new TStatic(this, -1, "Beam Energy\nbefore target"))->SetLayoutCell({kEnergyGroup, 1, 0});
  (new TStatic(this, kCalibrationEnergy, ""))->SetLayoutCell({kEnergyGroup, 1, 1});
  (new TStatic(this, -1, "MeV/u"))->SetLayoutCell({kEnergyGroup, 1, 2});

  chargeCell(kThicknessGroup, kCalibrationThicknessCharge);
  (new TStatic(this, -1, "Target Thickness"))->SetLayoutCell({kThicknessGroup, 1, 0});
  (new TStatic(this, kCalibrationThicknessMg, ""))->SetLayoutCell({kThicknessGroup, 1, 1});
  (new TStatic(this, -1, "mg/cm2"))->SetLayoutCell({kThicknessGroup, 1, 2});
  (new TStatic(this, kCalibrationThicknessMicron, ""))->SetLayoutCell({kThicknessGroup, 2, 1});
  (new TStatic(this, -1, "micron"))->SetLayoutCell({kThicknessGroup, 2, 2});

  new TButton(this, kHelpCommand, "Help");
  new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel);
  SetChangeHandler(kCalibrationEnergyCharge, [this] { BeamEnergyChanged(); });
  SetChangeHandler(kCalibrationThicknessCharge, [this] { ThicknessChanged(); });
  SetCommandHandler(kHelpCommand, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(kShowCommand, [this] {
    Show(true);
    SetFocus();
  });
}

void TCalibratDlg::SetupWindow() {
  TDialog::SetupWindow();
  if (TControl* ok = GetControl(win::IDOK)) ok->Show(false);  // Enter does nothing here
  // At least two digits are shown: charge 6 reads 06, charge 36 reads 36.
  const std::string charge = FormatText("%02i", CurrentNucleus.GetQ());
  ControlById<TEdit>(kCalibrationEnergyCharge)->SetText(charge);
  ControlById<TEdit>(kCalibrationThicknessCharge)->SetText(charge);
  // Setting the texts can fire the change handlers, so ready_ goes up only now and the two calls
  // below fill the results once.
  ready_ = true;
  BeamEnergyChanged();
  ThicknessChanged();
}

void TCalibratDlg::BeamEnergyChanged() {
  if (!ready_) return;
  const int q = CalibrationCharge(ControlById<TEdit>(kCalibrationEnergyCharge)->GetText());
  ControlById<TStatic>(kCalibrationEnergy)->SetText(BeamEnergyCalibrationText(q));
}

void TCalibratDlg::ThicknessChanged() {
  if (!ready_) return;
  const int q = CalibrationCharge(ControlById<TEdit>(kCalibrationThicknessCharge)->GetText());
  const ThicknessCalibrationCells cells = ThicknessCalibrationTexts(q);
  ControlById<TStatic>(kCalibrationThicknessMg)->SetText(cells.mgCm2);
  ControlById<TStatic>(kCalibrationThicknessMicron)->SetText(cells.micron);
}
