/*
 * Edits the detector's channel calibration and converts one position between metres and channels.
 * Typed calibration values go straight into the shared settings record, because the conversion
 * functions read it from there; the four values saved at construction let Cancel undo this. The
 * mode decides which position cell is the input, and Convert derives the other and updates the
 * warning after each change. The ready_ flag keeps the dialog's own cell writes from being taken
 * as typing.
 */
#include "tools/utilities/msp144/MspDetectorDlg.h"

#include "dialogs/blocks/CellText.h"
#include "documents/options/Msp144Settings.h"
#include "platform/owl/ControlTable.h"
#include "tools/utilities/msp144/Msp144Dlg.h"
#include "tools/utilities/msp144/Msp144Model.h"

namespace {

using K = TControlKind;
constexpr const char* kPositiveNumber = " 0-9.";
constexpr int kMspCellCharacters = 14;
constexpr int kPosition = IDC_MSPDET_POSITION_GROUP;  // its radios form one set

const TControlRow kRows[] = {
    {-1, K::kStatic, "X[m] = A * ( X[chan] - X1 )  / ( X2 - X1 )  + B", {0, 0, 0, 1, 4}},
    {-1, K::kStatic, "X1 < X[chan]  <  X2  or   B < X[m]  <  A+B", {0, 1, 0, 1, 4}},
    {-1, K::kStatic, "A =", {0, 2, 0}},
    {IDC_MSPDET_A, K::kEdit, "", {0, 2, 1}, kPositiveNumber, kMspCellCharacters},
    {-1, K::kStatic, "m", {0, 2, 2}},
    {-1, K::kStatic, "B =", {0, 3, 0}},
    {IDC_MSPDET_B, K::kEdit, "", {0, 3, 1}, kPositiveNumber, kMspCellCharacters},
    {-1, K::kStatic, "m", {0, 3, 2}},
    {-1, K::kStatic, "X1 =", {0, 4, 0}},
    {IDC_MSPDET_X1, K::kEdit, "", {0, 4, 1}, kPositiveNumber, kMspCellCharacters},
    {-1, K::kStatic, "chan", {0, 4, 2}},
    {-1, K::kStatic, "X2 =", {0, 5, 0}},
    {IDC_MSPDET_X2, K::kEdit, "", {0, 5, 1}, kPositiveNumber, kMspCellCharacters},
    {-1, K::kStatic, "chan", {0, 5, 2}},
    {kPosition, K::kGroupBox, "Position", {0, 6, 0, 1, 3}},
    {IDC_MSPDET_METRES_MODE, K::kRadioButton, "X metres", {kPosition, 0, 0}},
    {IDC_MSPDET_METRES, K::kEdit, "", {kPosition, 0, 1}, kPositiveNumber, kMspCellCharacters},
    {IDC_MSPDET_CHANNELS_MODE, K::kRadioButton, "X channels", {kPosition, 1, 0}},
    {IDC_MSPDET_CHANNELS, K::kEdit, "", {kPosition, 1, 1}, kPositiveNumber, kMspCellCharacters},
    {IDC_MSPDET_WARNING, K::kStatic, "WARNING !! Out of range!", {0, 7, 0, 1, 3}},
    {win::IDOK, K::kButton, "Ok", {0, 8, 1}},
    {win::IDCANCEL, K::kButton, "Cancel", {0, 8, 2}},
};

// The calibration values in the order of saved_.
double* CalibrationValue(int i) {
  // Returns the address inside the settings record, so writing through it changes the live
  // calibration. The index must be 0 to 3.
  Msp144SettingsRecord& c = Msp144Settings();
  double* values[] = {&c.calibrationA, &c.calibrationB, &c.positionX1, &c.positionX2};
  return values[i];
}
// Ids, formats, CalibrationValue and saved_ are used with one common index; a changed order in one
// must be made in all four.
constexpr int kCalibrationIds[] = {IDC_MSPDET_A, IDC_MSPDET_B, IDC_MSPDET_X1, IDC_MSPDET_X2};
constexpr const char* kCalibrationFormats[] = {"%.3f", "%.3f", "%.1f", "%.1f"};

}  // namespace

// X is kept by reference and written on OK, so the caller's variable must outlive the dialog. The
// first channel value comes from the calibration as stored at this moment.
TMSP_det_Dlg::TMSP_det_Dlg(TWindow* parent, double& X, int)
    : TDialog(parent, " MSP144 focal detector"), callerX_(X), metres_(X), channels_(MspChannelFromMetres(X)) {
  // Saved before any handler can write to the record, so Cancel returns to the values at opening.
  for (int i = 0; i < 4; ++i) saved_[i] = *CalibrationValue(i);
  CreateControls(this, kRows);
  for (int id : {IDC_MSPDET_METRES_MODE, IDC_MSPDET_CHANNELS_MODE}) SetCommandHandler(id, [this] { CmInputMode(); });
  for (int id : kCalibrationIds) SetChangeHandler(id, [this] { EnCalibrationChange(); });
  for (int id : {IDC_MSPDET_METRES, IDC_MSPDET_CHANNELS}) SetChangeHandler(id, [this] { EnPositionChange(); });
}

std::optional<TCtlColors> TMSP_det_Dlg::EvCtlColor(TControl*, TCtlColorKind kind) { return MspDialogColors(kind); }

void TMSP_det_Dlg::SetupWindow() {
  TDialog::SetupWindow();
  // Filled while ready_ is still false: each calibration change reads all four cells, so reacting
  // to the first one filled would store the others before they have their values.
  for (int i = 0; i < 4; ++i)
    ControlById<TEdit>(kCalibrationIds[i])->SetText(CellNumber(kCalibrationFormats[i], *CalibrationValue(i)));
  ControlById<TEdit>(IDC_MSPDET_METRES)->SetText(CellNumber("%.3f", metres_));
  ControlById<TEdit>(IDC_MSPDET_CHANNELS)->SetText(CellNumber("%.1f", channels_));
  ControlById<TRadioButton>(IDC_MSPDET_METRES_MODE)->Check();
  ready_ = true;
  CmInputMode();
}

// One position cell is always the input and the other read-only. The held position stays the same
// on a switch; only the direction of the next conversion turns.
void TMSP_det_Dlg::CmInputMode() {
  mode_ = ControlById<TRadioButton>(IDC_MSPDET_METRES_MODE)->IsChecked() ? 0 : 1;
  ControlById<TEdit>(IDC_MSPDET_METRES)->SetReadOnly(mode_ == 1);
  ControlById<TEdit>(IDC_MSPDET_CHANNELS)->SetReadOnly(mode_ == 0);
  Convert();
}

void TMSP_det_Dlg::EnCalibrationChange() {
  if (!ready_) return;
  // One handler serves the four cells and is not told which changed, so all are read again.
  for (int i = 0; i < 4; ++i)
    *CalibrationValue(i) = CellDouble(ControlById<TEdit>(kCalibrationIds[i])->GetText(), kMspCellCharacters);
  // The typed position stays and the derived one moves: in metres mode a new X1 or X2 changes the
  // channel, in channels mode it changes the metres.
  Convert();
}

void TMSP_det_Dlg::EnPositionChange() {
  if (!ready_) return;
  // Only the input cell is read; the other position is derived and would carry the rounding of its
  // display.
  if (mode_ == 0) metres_ = CellDouble(ControlById<TEdit>(IDC_MSPDET_METRES)->GetText(), kMspCellCharacters);
  else channels_ = CellDouble(ControlById<TEdit>(IDC_MSPDET_CHANNELS)->GetText(), kMspCellCharacters);
  Convert();
}

void TMSP_det_Dlg::Convert() {
  if (!ready_) return;
  ready_ = false;  // the written cell is not a typed one
  if (mode_ == 0) {
    channels_ = MspChannelFromMetres(metres_);
    ControlById<TEdit>(IDC_MSPDET_CHANNELS)->SetText(CellNumber("%.1f", channels_));
  } else {
    metres_ = MspMetresFromChannel(channels_);
    ControlById<TEdit>(IDC_MSPDET_METRES)->SetText(CellNumber("%.3f", metres_));
  }
  ready_ = true;
  // Judged in metres in both modes, hence after the conversion. With A = 0.5, B = 0.8, X1 = 0 and
  // X2 = 1000, a typed channel 1200 becomes 1.4 m, beyond the end at 1.3 m, and the warning
  // appears.
  GetControl(IDC_MSPDET_WARNING)->Show(!MspInsideDetector(metres_));
}

void TMSP_det_Dlg::CmOk() {
  // Convert keeps metres_ current in channels mode too, so the caller gets metres whichever cell
  // was typed. The calibration needs no step here, as it is already in the record.
  callerX_ = metres_;
  TDialog::CmOk();
}

void TMSP_det_Dlg::CmCancel() {
  // Put back before the dialog closes, so the caller continues with the former calibration;
  // callerX_ is not touched.
  for (int i = 0; i < 4; ++i) *CalibrationValue(i) = saved_[i];
  TDialog::CmCancel();
}
