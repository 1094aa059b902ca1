/*
 * Two dialogs edit the linear relation between channels and a physical value. Each works on a
 * private copy of the calibration and assigns it to the caller's object on OK, so Cancel discards
 * the changes. The main dialog shows the relation in both directions, with one direction editable
 * at a time and the other recomputed after each edit. A ready flag keeps texts written by the
 * program from being taken for input. The second dialog derives the relation from two measured
 * points and writes into the first one's copy, not into the final calibration.
 */
#include "plot/dialogs/ChannelCalibrationDlg.h"

#include <cmath>

#include "platform/owl/ControlTable.h"
#include "platform/win/MessageBox.h"
#include "physics/LocaleFreeNumbers.h"

namespace {

using K = TControlKind;

constexpr const char* kCoefficientCharacters = "0-9.+-Ee ";
// Applied twice, as the limit of the edit control and as the cut when the name is stored.
constexpr std::size_t kNameCharacters = 16;
// Smaller differences count as equal points; the test protects the division and rules out a slope
// of practically zero.
constexpr double kSmallestDifference = 1e-20;
constexpr int kRelationsGroup = 7810;

// The group box precedes the rows that name it as their parent. Its first line reads value = A x
// channels + B, the second channels = A x value + B. Labels with the identifier -1 are not looked
// up by the code.
const TControlRow kCalibrationRows[] = {
    {kRelationsGroup, K::kGroupBox, "", {0, 0, 0}},
    {IDC_CALIB_DIRECT, K::kRadioButton, "", {kRelationsGroup, 0, 0}},
    {IDC_CALIB_NAME_TEXT, K::kStatic, "Physical Values", {kRelationsGroup, 0, 1}},
    {-1, K::kStatic, "=", {kRelationsGroup, 0, 2}},
    {IDC_CALIB_A, K::kEdit, "Ach", {kRelationsGroup, 0, 3}, kCoefficientCharacters},
    {-1, K::kStatic, "x", {kRelationsGroup, 0, 4}},
    {-1, K::kStatic, "channels", {kRelationsGroup, 0, 5}},
    {-1, K::kStatic, "+", {kRelationsGroup, 0, 6}},
    {IDC_CALIB_B, K::kEdit, "Bch", {kRelationsGroup, 0, 7}, kCoefficientCharacters},
    {IDC_CALIB_INVERSE, K::kRadioButton, "", {kRelationsGroup, 1, 0}},
    {-1, K::kStatic, "Channels =", {kRelationsGroup, 1, 1, 1, 2}},
    {IDC_CALIB_INVERSE_A, K::kEdit, "Av", {kRelationsGroup, 1, 3}, kCoefficientCharacters},
    {-1, K::kStatic, "x", {kRelationsGroup, 1, 4}},
    {IDC_CALIB_NAME, K::kEdit, "PhysValue", {kRelationsGroup, 1, 5}, nullptr, kNameCharacters},
    {-1, K::kStatic, "+", {kRelationsGroup, 1, 6}},
    {IDC_CALIB_INVERSE_B, K::kEdit, "Bv", {kRelationsGroup, 1, 7}, kCoefficientCharacters},
    {IDC_CALIB_INPUT_POINTS, K::kButton, "Input experimental points", {0, 1, 0}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

// One line per point, with the physical value in the first column and the channel in the second.
const TControlRow kPointsRows[] = {
    {IDC_POINTS_NAME_TEXT, K::kStatic, "PhysValue", {0, 0, 1}},
    {-1, K::kStatic, "channels", {0, 0, 2}},
    {-1, K::kStatic, "1st point", {0, 1, 0}},
    {IDC_POINTS_VALUE1, K::kEdit, "", {0, 1, 1}, kCoefficientCharacters},
    {IDC_POINTS_CHANNEL1, K::kEdit, "", {0, 1, 2}, kCoefficientCharacters},
    {-1, K::kStatic, "2nd point", {0, 2, 0}},
    {IDC_POINTS_VALUE2, K::kEdit, "", {0, 2, 1}, kCoefficientCharacters},
    {IDC_POINTS_CHANNEL2, K::kEdit, "", {0, 2, 2}, kCoefficientCharacters},
    {win::IDOK, K::kButton, "Calibrate", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

std::string CalibrationCaption(const std::string& axisName) {
  return axisName + " calibration: Channels <-> Physical values)";
}

}  // namespace

// Four significant digits: 0.123456 is shown as 0.1235 and 12345.6 as 1.235e+04. The shown text
// can thus be coarser than the stored number, one more reason not to read back what the program
// itself has written.
std::string CalibrationNumberText(double value) { return FormattedNumber("%.4g", value); }

TChannelCalibrationDlg::TChannelCalibrationDlg(TWindow* parent, Calibration& calibration,
                                               const std::string& axisName, int)
    : TDialog(parent, CalibrationCaption(axisName)), caller_(calibration), copy_(calibration) {
  // The controls must exist before they are looked up by identifier and given handlers.
  CreateControls(this, kCalibrationRows);
  direct = ControlById<TRadioButton>(IDC_CALIB_DIRECT);
  inverse = ControlById<TRadioButton>(IDC_CALIB_INVERSE);
  nameText = ControlById<TStatic>(IDC_CALIB_NAME_TEXT);
  slope = ControlById<TEdit>(IDC_CALIB_A);
  offset = ControlById<TEdit>(IDC_CALIB_B);
  inverseSlope = ControlById<TEdit>(IDC_CALIB_INVERSE_A);
  inverseOffset = ControlById<TEdit>(IDC_CALIB_INVERSE_B);
  name = ControlById<TEdit>(IDC_CALIB_NAME);
  SetChangeHandler(IDC_CALIB_NAME, [this] { EnNameChanged(); });
  SetChangeHandler(IDC_CALIB_A, [this] { EnDirectChanged(); });
  SetChangeHandler(IDC_CALIB_B, [this] { EnDirectChanged(); });
  SetChangeHandler(IDC_CALIB_INVERSE_A, [this] { EnInverseChanged(); });
  SetChangeHandler(IDC_CALIB_INVERSE_B, [this] { EnInverseChanged(); });
  SetCommandHandler(IDC_CALIB_DIRECT, [this] { CmModeChanged(); });
  SetCommandHandler(IDC_CALIB_INVERSE, [this] { CmModeChanged(); });
  SetCommandHandler(IDC_CALIB_INPUT_POINTS, [this] { CmInputPoints(); });
}

// Rewrites all the edits from the copy. Both callers clear ready_ first; otherwise a change
// handler could run after the slope is written and read an offset that is still the old text.
void TChannelCalibrationDlg::ShowCoefficients() {
  slope->SetText(CalibrationNumberText(copy_.GetSlope()));
  offset->SetText(CalibrationNumberText(copy_.GetOffset()));
  inverseSlope->SetText(CalibrationNumberText(copy_.GetInverseSlope()));
  inverseOffset->SetText(CalibrationNumberText(copy_.GetInverseOffset()));
  name->SetText(copy_.GetUnit());
  nameText->SetText(copy_.GetUnit());
}

void TChannelCalibrationDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Held off until the texts, the mode and the read-only states agree, since the handlers depend
  // on all of them.
  ready_ = false;
  ShowCoefficients();
  directMode_ = copy_.IsDirect();
  direct->SetChecked(directMode_);
  inverse->SetChecked(!directMode_);
  EnableByMode();
  ready_ = true;
}

// The pair of the chosen direction is open and the other is read-only, so the two cannot be edited
// into contradiction. The name belongs to the inverse line and is editable in that mode only.
void TChannelCalibrationDlg::EnableByMode() {
  slope->SetReadOnly(!directMode_);
  offset->SetReadOnly(!directMode_);
  inverseSlope->SetReadOnly(directMode_);
  inverseOffset->SetReadOnly(directMode_);
  name->SetReadOnly(directMode_);
}

// Switching the direction leaves the copy and the shown numbers alone; it decides which pair the
// next edit is read from.
void TChannelCalibrationDlg::CmModeChanged() {
  if (!ready_) return;
  directMode_ = direct->IsChecked();
  EnableByMode();
}

// Reads both edits at each change, then refreshes the other pair. For example, value = 2 x
// channels + 10 is the same relation as channels = 0.5 x value - 5.
void TChannelCalibrationDlg::EnDirectChanged() {
  if (!ready_ || !directMode_) return;
  copy_.SetCoefficients(ReadLeadingNumber(slope->GetText()), ReadLeadingNumber(offset->GetText()));
  ready_ = false;  // the derived edits must not write back
  inverseSlope->SetText(CalibrationNumberText(copy_.GetInverseSlope()));
  inverseOffset->SetText(CalibrationNumberText(copy_.GetInverseOffset()));
  ready_ = true;
}

// The mirror of EnDirectChanged: the inverse pair is the input and the direct pair is derived. The
// mode test lets just one of the two handlers act at a time.
void TChannelCalibrationDlg::EnInverseChanged() {
  if (!ready_ || directMode_) return;
  copy_.SetInverseCoefficients(ReadLeadingNumber(inverseSlope->GetText()), ReadLeadingNumber(inverseOffset->GetText()));
  ready_ = false;
  slope->SetText(CalibrationNumberText(copy_.GetSlope()));
  offset->SetText(CalibrationNumberText(copy_.GetOffset()));
  ready_ = true;
}

void TChannelCalibrationDlg::EnNameChanged() {
  if (!ready_) return;
  // Taking the substring from position 0 is valid for an empty or short name too, which is then
  // kept whole.
  copy_.SetUnit(name->GetText().substr(0, kNameCharacters));
  nameText->SetText(copy_.GetUnit());
}

// The points dialog works on this dialog's copy, so a calibration accepted there can still be
// dropped by Cancel here. The edits are then refilled with the handlers held off.
void TChannelCalibrationDlg::CmInputPoints() {
  TInputDataDlg points(this, copy_);
  if (points.Execute() != win::IDOK) return;
  ready_ = false;
  ShowCoefficients();
  ready_ = true;
}

void TChannelCalibrationDlg::CmOk() {
  // The one place where this dialog changes the caller's calibration; it is done before the base
  // class finishes the dialog.
  caller_.Assign(copy_);
  TDialog::CmOk();
}

std::optional<TCtlColors> TChannelCalibrationDlg::EvCtlColor(TControl*, TCtlColorKind kind) {
  // The dialog gets a background but no text colour; labels use the same background, so they show
  // no boxes of their own. Other kinds get no colours from here.
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, TColor(200, 200, 255)};
  if (kind == CTLCOLOR_STATIC) return TCtlColors{TColor(100, 0, 0), TColor(200, 200, 255)};
  return std::nullopt;
}

TInputDataDlg::TInputDataDlg(TWindow* parent, Calibration& calibration, int)
    : TDialog(parent, "Experimental points for calibration"), caller_(calibration), copy_(calibration) {
  CreateControls(this, kPointsRows);
  nameText = ControlById<TStatic>(IDC_POINTS_NAME_TEXT);
  value1 = ControlById<TEdit>(IDC_POINTS_VALUE1);
  value2 = ControlById<TEdit>(IDC_POINTS_VALUE2);
  channel1 = ControlById<TEdit>(IDC_POINTS_CHANNEL1);
  channel2 = ControlById<TEdit>(IDC_POINTS_CHANNEL2);
}

void TInputDataDlg::SetupWindow() {
  TDialog::SetupWindow();
  nameText->SetText(copy_.GetUnit());
}

void TInputDataDlg::CmOk() {
  const double p1 = ReadLeadingNumber(value1->GetText());
  const double p2 = ReadLeadingNumber(value2->GetText());
  const double c1 = ReadLeadingNumber(channel1->GetText());
  const double c2 = ReadLeadingNumber(channel2->GetText());
  // Equal channels would divide by zero, and equal values would give a slope of zero, which has no
  // inverse. The absolute difference makes the order of the points irrelevant. After the message
  // the dialog stays open with its entries, and nothing has been assigned.
  if (std::fabs(p2 - p1) < kSmallestDifference || std::fabs(c2 - c1) < kSmallestDifference) {
    win::MessageBox(GetHandle(), "Error!", "Check cells!", win::MB_OK | win::MB_ICONERROR);
    return;
  }
  // The line through both points: value 5 at channel 100 and 9 at channel 300 give a slope of 4 /
  // 200 = 0.02 and an offset of 9 - 0.02 x 300 = 3. The first point confirms it: 0.02 x 100 + 3 =
  // 5.
  const double a = (p2 - p1) / (c2 - c1);
  copy_.SetCoefficients(a, p2 - a * c2);
  caller_.Assign(copy_);
  TDialog::CmOk();
}
