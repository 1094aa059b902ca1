#include "dialogs/blocks/material/CalibrThickDlg.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "physics/Compound.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockMaterial.h"

namespace {

using K = TControlKind;
constexpr std::size_t kCharacters = 12;
constexpr int kLimit = static_cast<int>(kCharacters);

const TControlRow kRows[] = {
    {IDC_CALIBRATION_GROUP, K::kGroupBox, "Calibration", {0, 0, 0, 1, 4}},
    {-1, K::kStatic, "Energy Loss", {IDC_CALIBRATION_GROUP, 0, 0}},
    {IDC_CALIBRATE_ENERGY_LOSS, K::kGlyphButton, "dE", {IDC_CALIBRATION_GROUP, 0, 1}, nullptr, 0, kPictureCalibration},
    {-1, K::kStatic, "Time of flight", {IDC_CALIBRATION_GROUP, 1, 0}},
    {IDC_CALIBRATE_ENERGY_LOSS + 1, K::kGlyphButton, "TOF", {IDC_CALIBRATION_GROUP, 1, 1}, nullptr, 0,
     kPictureCalibration},
    {-1, K::kStatic, "Horizontal space", {IDC_CALIBRATION_GROUP, 2, 0}},
    {IDC_CALIBRATE_ENERGY_LOSS + 2, K::kGlyphButton, "X", {IDC_CALIBRATION_GROUP, 2, 1}, nullptr, 0,
     kPictureCalibration},
    {-1, K::kStatic, "Vertical space", {IDC_CALIBRATION_GROUP, 3, 0}},
    {IDC_CALIBRATE_ENERGY_LOSS + 3, K::kGlyphButton, "Y", {IDC_CALIBRATION_GROUP, 3, 1}, nullptr, 0,
     kPictureCalibration},
    {IDC_RESOLUTION_GROUP, K::kGroupBox, "Resolution (sigma)", {0, 1, 0, 1, 4}},
    {-1, K::kStatic, "Energy loss", {IDC_RESOLUTION_GROUP, 0, 0}},
    {IDC_RESOLUTION_PERCENT_RADIO, K::kRadioButton, "%", {IDC_RESOLUTION_GROUP, 0, 1}},
    {IDC_RESOLUTION_MEV_RADIO, K::kRadioButton, "MeV", {IDC_RESOLUTION_GROUP, 0, 2}},
    {IDC_RESOLUTION_PERCENT, K::kEdit, "", {IDC_RESOLUTION_GROUP, 0, 3}, "0-9.", kLimit},
    {IDC_RESOLUTION_MEV, K::kEdit, "", {IDC_RESOLUTION_GROUP, 0, 3}, "0-9.", kLimit},  // shares the cell
    {-1, K::kStatic, "Time of flight (ns)", {IDC_RESOLUTION_GROUP, 1, 0}},
    {IDC_RESOLUTION_TIME, K::kEdit, "", {IDC_RESOLUTION_GROUP, 1, 3}, "0-9.eE+- ", kLimit},
    {-1, K::kStatic, "X (mm)", {IDC_RESOLUTION_GROUP, 2, 0}},
    {IDC_RESOLUTION_X, K::kEdit, "", {IDC_RESOLUTION_GROUP, 2, 3}, "0-9.eE+- ", kLimit},
    {-1, K::kStatic, "Y (mm)", {IDC_RESOLUTION_GROUP, 3, 0}},
    {IDC_RESOLUTION_Y, K::kEdit, "", {IDC_RESOLUTION_GROUP, 3, 3}, "0-9.eE+- ", kLimit},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

struct Signal {
  Calibration& (BLOCK_M::*calibration)();
  const char* title;
};
constexpr Signal kSignals[] = {{&BLOCK_M::EnergyLossCalibration, "Energy loss"},
                               {&BLOCK_M::TimeOfFlightCalibration, "Time of flight"},
                               {&BLOCK_M::XCalibration, "X (horizontal space)"},
                               {&BLOCK_M::YCalibration, "Y (vertical space)"}};

}  // namespace

TCalibrThickDlg::TCalibrThickDlg(TWindow* parent, BLOCK_M& block, Compound& material, int resourceId)
    : TDialog(parent, "Calibration"), defect(*this, material, 2, "%.3f"), block_(block), material_(material) {
  CreateControls(this, kRows);
  percentRadio = ControlById<TRadioButton>(IDC_RESOLUTION_PERCENT_RADIO);
  mevRadio = ControlById<TRadioButton>(IDC_RESOLUTION_MEV_RADIO);
  percentEdit = ControlById<TEdit>(IDC_RESOLUTION_PERCENT);
  mevEdit = ControlById<TEdit>(IDC_RESOLUTION_MEV);
  resolutionEdit = {ControlById<TEdit>(IDC_RESOLUTION_TIME), ControlById<TEdit>(IDC_RESOLUTION_X),
                    ControlById<TEdit>(IDC_RESOLUTION_Y)};
  for (int k = 0; k < 4; ++k)
    SetCommandHandler(IDC_CALIBRATE_ENERGY_LOSS + k, [this, k] { Calibrate(IDC_CALIBRATE_ENERGY_LOSS + k); });
  SetCommandHandler(IDC_RESOLUTION_PERCENT_RADIO, [this] { ShowResolutionEdit(); });
  SetCommandHandler(IDC_RESOLUTION_MEV_RADIO, [this] { ShowResolutionEdit(); });
}

void TCalibrThickDlg::SetupWindow() {
  TDialog::SetupWindow();
  defect.Setup();
  const bool mev = material_.GetEnergyResolutionMode() == 1;
  percentRadio->SetChecked(!mev);
  mevRadio->SetChecked(mev);
  percentEdit->SetText(CellNumber("%.3f", material_.GetValueAt(kEnergyResolutionPercent)));
  mevEdit->SetText(CellNumber("%.3f", material_.GetValueAt(kEnergyResolutionMeV)));
  resolutionEdit[0]->SetText(CellNumber("%.3f", material_.GetTimeResolution()));
  resolutionEdit[1]->SetText(CellNumber("%.3f", material_.GetXResolution()));
  resolutionEdit[2]->SetText(CellNumber("%.3f", material_.GetYResolution()));
  ready_ = true;
  ShowResolutionEdit();
}

void TCalibrThickDlg::ShowResolutionEdit() {
  if (!ready_) return;
  const bool percent = percentRadio->IsChecked();
  percentEdit->Show(percent);
  mevEdit->Show(!percent);
}

void TCalibrThickDlg::Calibrate(int buttonId) {
  const Signal& signal = kSignals[buttonId - IDC_CALIBRATE_ENERGY_LOSS];
  OpenSharedBlockDialog(SharedBlockDialog::kChannelCalibration,
                        {this, &block_, &(block_.*signal.calibration)(), signal.title});
}

void TCalibrThickDlg::CmOk() {
  // Negative resolution values become 0 (energy loss) or are ignored (the others) by the layer.
  material_.SetValueAt(kEnergyResolutionPercent, CellDouble(percentEdit->GetText(), kCharacters));
  material_.SetValueAt(kEnergyResolutionMeV, CellDouble(mevEdit->GetText(), kCharacters));
  material_.SetEnergyResolutionMode(percentRadio->IsChecked() ? 0 : 1);
  material_.SetTimeResolution(CellDouble(resolutionEdit[0]->GetText(), kCharacters));
  material_.SetXResolution(CellDouble(resolutionEdit[1]->GetText(), kCharacters));
  material_.SetYResolution(CellDouble(resolutionEdit[2]->GetText(), kCharacters));
  Destroy(win::IDOK);
}

void TCalibrThickDlg::CmCancel() {
  defect.Restore();
  Destroy(win::IDCANCEL);
}
