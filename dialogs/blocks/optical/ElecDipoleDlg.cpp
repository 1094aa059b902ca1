/*
 * Edits an electrostatic deflector block in place: what the user types or clicks mostly goes
 * straight into deflector_, and the cells that depend on it are written again. One of four linked
 * quantities, the selected row, is the input; RowValueChanged turns it into field and voltage with
 * the gap and the radius, then fills the other shown rows from the block. Changes of gap and
 * radius end there too, so the selected row keeps its value and the rest follow. While ready_ is
 * false the handlers return at once, which lets the code write cells without starting them.
 */
#include "dialogs/blocks/optical/ElecDipoleDlg.h"

#include <algorithm>

#include "dialogs/blocks/CellText.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/PictureWindows.h"
#include "platform/owl/Pictures.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/BlockElecDipole.h"
#include "separator/DeflectorListing.h"
#include "separator/IdealElement.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;
constexpr double kSmallestGap = 0.0001;        // [m] used in U = E x gap
constexpr double kSmallestUsableGap = 1e-6;   // [m] below: no derivation
// A typed radius below this counts as a cell error and does not reach the block.
constexpr double kMinRadius = 0.001;          // [m]
constexpr double kDegree = 0.017453292519943;  // rad
constexpr const char* kHelpPage = "6_2/orso++_6_2.pdf#page=8";

// The values index kRowRadios, kRowUnits and rows_ alike, so a new or moved row must change in the
// enum and both tables together.
enum Row { kRowField, kRowVoltage, kRowElectricRigidity, kRowBrho };
const char* const kRowRadios[kDobRowCount] = {"E (electric field)", "U (voltage)", "Electric rigidity", "Magnetic rigidity"};
const char* const kRowUnits[kDobRowCount] = {"KV/m", "KV", "MJ/C", "Tm"};

// Controls with id -1 are texts that no code looks up later. The character filters differ on
// purpose: the bend angle and the torus radius accept a minus sign, while r0 and the gap do not.
// The bend-type radios take consecutive ids from IDC_ED_CYLINDRICAL, in the order of the BendType
// values.
const TControlRow kRows[] = {
    {-1, K::kStatic, "(corresponds to the setting fragment)", {IDC_DOB_ROWS_GROUP, kDobRowCount, 0, 1, 3}},
    {IDC_ED_SECTOR_GROUP, K::kGroupBox, "Bend Sector", kDobOwnGroupCell},
    {-1, K::kStatic, "Radius (r0) =", {IDC_ED_SECTOR_GROUP, 0, 0}},
    {IDC_ED_RADIUS, K::kEdit, "", {IDC_ED_SECTOR_GROUP, 0, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_ED_SECTOR_GROUP, 0, 2}},
    {-1, K::kStatic, "Angle =", {IDC_ED_SECTOR_GROUP, 1, 0}},
    {IDC_ED_ANGLE, K::kEdit, "", {IDC_ED_SECTOR_GROUP, 1, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "deg", {IDC_ED_SECTOR_GROUP, 1, 2}},
    {-1, K::kStatic, "Length =", {IDC_ED_SECTOR_GROUP, 2, 0}},
    {IDC_ED_LENGTH, K::kStatic, "", {IDC_ED_SECTOR_GROUP, 2, 1}},
    {-1, K::kStatic, "m", {IDC_ED_SECTOR_GROUP, 2, 2}},
    {-1, K::kStatic, "Distance between  \n plates (gap) =", {IDC_ED_SECTOR_GROUP, 3, 0}},
    {IDC_ED_GAP, K::kEdit, "", {IDC_ED_SECTOR_GROUP, 3, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_ED_SECTOR_GROUP, 3, 2}},
    {IDC_ED_PLANE_GROUP, K::kGroupBox, "Separation plane", {0, 5, 0}},
    {IDC_ED_HORIZONTAL, K::kRadioButton, "Horizontal", {IDC_ED_PLANE_GROUP, 0, 0}},
    {IDC_ED_VERTICAL, K::kRadioButton, "Vertical", {IDC_ED_PLANE_GROUP, 0, 1}},
    {IDC_ED_ADVANCED_GROUP, K::kGroupBox, "Advanced Elec.Dipole settings for extended configurations", {0, 5, 1, 2, 1}},
    {-1, K::kStatic, "Bend type:", {IDC_ED_ADVANCED_GROUP, 0, 0}},
    {-1, K::kStatic, "Rt (m)", {IDC_ED_ADVANCED_GROUP, 0, 1}},
    {IDC_ED_CYLINDRICAL, K::kRadioButton, "Cylindrical", {IDC_ED_ADVANCED_GROUP, 1, 0}},
    {-1, K::kStatic, "INF", {IDC_ED_ADVANCED_GROUP, 1, 1}},
    {IDC_ED_CYLINDRICAL + 1, K::kRadioButton, "Spherical", {IDC_ED_ADVANCED_GROUP, 2, 0}},
    {IDC_ED_SPHERE_RADIUS, K::kStatic, "", {IDC_ED_ADVANCED_GROUP, 2, 1}},
    {IDC_ED_CYLINDRICAL + 2, K::kRadioButton, "Toroidal", {IDC_ED_ADVANCED_GROUP, 3, 0}},
    {IDC_ED_TORUS_RADIUS, K::kEdit, "", {IDC_ED_ADVANCED_GROUP, 3, 1}, "0-9. -", kCellCharacters},
    {IDC_ED_MATRIX, K::kGlyphButton, "Matrix calculations", {IDC_DOB_TOOLS_GROUP, 0, kDobFirstFreeToolColumn}, nullptr, 0,
     kPictureOpticalMatrix, kPictureOpticalMatrixDisabled},
    {IDC_ED_SECOND_ORDER, K::kCheckBox, "Calculate 2nd order\nmatrix elements", {IDC_ED_ADVANCED_GROUP, 4, 0, 1, 2}},
    {IDC_ED_AUTO, K::kCheckBox,
     "Automatically recalculate the matrix, when ORSO++ has changed the block rigidity",
     {IDC_ED_ADVANCED_GROUP, 5, 0, 1, 2}},
    {IDC_ED_SCHEME, K::kButton, "Show ED Scheme", {IDC_ED_ADVANCED_GROUP, 6, 0}},
    {-1, K::kStatic, "Important:  Selection  [X/D] in this block by Electric rigidity, where D =  d(Erho)/(Erho)",
     {0, 7, 0, 1, 2}},
};

}  // namespace

// Builds the rows and controls and ties them to their handlers; the cells get their values in
// SetupWindow. IDC_ED_AUTO has no handler here, because CmOk reads it.
TElecDipoleDlg::TElecDipoleDlg(TWindow* parent, BLOCK_ED& block, int resourceId)
    : TDOB(parent, block, kDobElectricDipole, resourceId), deflector_(block) {
  SetRowsCaption("Electrostatic Dipole Settings");
  for (int row = 0; row < kDobRowCount; ++row) {
    AddRowRadio(row, kRowRadios[row]);
    SetRowUnit(row, kRowUnits[row]);
  }
  CreateControls(this, kRows);
  SetChangeHandler(IDC_ED_RADIUS, [this] { GeometryChanged(); });
  SetChangeHandler(IDC_ED_TORUS_RADIUS, [this] { GeometryChanged(); });
  SetChangeHandler(IDC_ED_ANGLE, [this] { AngleChanged(); });
  SetChangeHandler(IDC_ED_GAP, [this] { GapChanged(); });
  SetCommandHandler(IDC_ED_HORIZONTAL, [this] { CmPlane(); });
  SetCommandHandler(IDC_ED_VERTICAL, [this] { CmPlane(); });
  // One handler serves the three radios: CmBendType finds the checked one itself, so the id passed
  // in is dropped.
  SetCommandRangeHandler(IDC_ED_CYLINDRICAL, IDC_ED_CYLINDRICAL + 2, [this](int) { CmBendType(); });
  SetCommandHandler(IDC_ED_SECOND_ORDER, [this] { CmSecondOrder(); });
  SetCommandHandler(IDC_ED_MATRIX, [this] { CmMatrixListing(); });
  SetCommandHandler(IDC_ED_SCHEME, [this] { CmShowScheme(); });
  // The magnetic rigidity follows the setting fragment: the dialog opens on the voltage.
  if (selectedRow_ == kRowBrho) selectedRow_ = kRowVoltage;
}

// Fills the cells from the block with ready_ off. Otherwise writing the radius would run
// GeometryChanged, which also reads the torus cell, still unfilled at that point, and would store
// that as TorRad.
void TElecDipoleDlg::SetupWindow() {
  TDOB::SetupWindow();
  ready_ = false;
  ControlById<TButton>(IDC_DOB_CALIBRATION)->Show(false);
  ControlById<TRadioButton>(deflector_.Direction == 0 ? IDC_ED_HORIZONTAL : IDC_ED_VERTICAL)->SetCheck(BF_CHECKED);
  ControlById<TEdit>(IDC_ED_GAP)->SetText(CellNumber("%.3f", deflector_.gap));
  ShowBlockValues();
  ControlById<TEdit>(IDC_ED_RADIUS)->SetText(CellNumber("%.4f", deflector_.GetRadius()));
  ControlById<TEdit>(IDC_ED_ANGLE)->SetText(CellNumber("%.2f", deflector_.GetAngle()));
  ControlById<TEdit>(IDC_ED_TORUS_RADIUS)->SetText(CellNumber("%.3f", deflector_.TorRad));
  if (auto* radio = ControlById<TRadioButton>(IDC_ED_CYLINDRICAL + deflector_.BendType)) radio->SetCheck(BF_CHECKED);
  ControlById<TCheckBox>(IDC_ED_SECOND_ORDER)->SetChecked(deflector_.GetCalculate2Order() == 1);
  TCheckBox* automatic = ControlById<TCheckBox>(IDC_ED_AUTO);
  automatic->SetChecked(deflector_.GetCalculateAuto() == 1);
  // The box can be used at the opening only if automatic recalculation is already on; accepting a
  // matrix in CmMatrixListing enables it later.
  automatic->EnableWindow(deflector_.GetCalculateAuto() == 1);
  ControlById<TEdit>(IDC_ED_TORUS_RADIUS)->EnableWindow(deflector_.BendType == kElectrodesToroidal);
  ready_ = true;
  // These calls need ready_ on again. ShowBlockValues has written just the selected row;
  // RowValueChanged now derives the other rows from it.
  SelectRow();
  ShowLength();
  RowValueChanged(selectedRow_);
}

// Gives a row's quantity in the unit shown beside it. The block's electric rigidity is scaled by
// 1e-6 to MJ/C, so 5000000 is shown as 5.
double TElecDipoleDlg::RowOfBlock(int row) {
  switch (row) {
    case kRowField: return deflector_.E_F;
    case kRowVoltage: return deflector_.Voltage;
    case kRowElectricRigidity: return deflector_.GetElectricRigidity() * 1e-6;
    default: return deflector_.GetBrho();
  }
}

void TElecDipoleDlg::ShowBlockValues() {
  // A negative index means that no row is selected, and rows_ must not be indexed with it.
  if (selectedRow_ < 0) return;
  rows_[selectedRow_].value = RowOfBlock(selectedRow_);
  WriteRowCell(selectedRow_, "%.5g", rows_[selectedRow_].value);
}

// Carries the selected row's value into the block and refreshes the other rows. The error picture
// is updated before the guard, so it also follows input that is then refused.
void TElecDipoleDlg::RowValueChanged(int row) {
  ShowErrorPicture();
  // With a bad cell or gap the block keeps its last derived field and voltage. A change in a row
  // that isn't selected is ignored, since those rows are results.
  if (!ready_ || cellError_ || geometryError_ || row != selectedRow_) return;
  TDOB::RowValueChanged(row);
  // Writing the other cells below would call this method again; ready_ stays off until they are
  // done.
  ready_ = false;
  const double value = rows_[row].value;
  // The floor keeps the division U / gap finite. A field of 2000 KV/m with a gap of 0.1 m gives
  // 200 KV, and 200 KV typed as voltage gives 2000 KV/m back.
  const double gap = std::max(deflector_.gap, kSmallestGap);
  switch (row) {
    case kRowField:
      deflector_.E_F = value;
      deflector_.Voltage = value * gap;
      break;
    case kRowVoltage:
      deflector_.Voltage = value;
      deflector_.E_F = value / gap;
      break;
    case kRowElectricRigidity:
      // The field is rigidity over radius, and 1000 turns MV/m into KV/m: 5 MJ/C at 2 m gives 2500
      // KV/m, which makes 250 KV over a gap of 0.1 m.
      deflector_.E_F = 1000.0 * value / std::max(deflector_.GetRadius(), kSmallestGap);
      deflector_.Voltage = deflector_.E_F * gap;
      break;
    default:
      deflector_.SetBrho(value);
      break;
  }
  deflector_.GetBrho();
  for (int other = 0; other < kDobRowCount; ++other) {
    // The typed cell is left alone so that the user's text isn't reformatted while typing; hidden
    // rows are skipped.
    if (other == row || !rows_[other].shown) continue;
    rows_[other].value = RowOfBlock(other);
    WriteRowCell(other, "%.5g", rows_[other].value);
  }
  ready_ = true;
  Refresh();
}

// Serves both the r0 and the torus radius cells and reads both whichever changed. The torus radius
// is stored without a check.
void TElecDipoleDlg::GeometryChanged() {
  if (!ready_) return;
  deflector_.TorRad = CellDouble(ControlById<TEdit>(IDC_ED_TORUS_RADIUS)->GetText(), kCellCharacters);
  const double radius = CellDouble(ControlById<TEdit>(IDC_ED_RADIUS)->GetText(), kCellCharacters);
  // With a radius below 1 mm the dependent texts are blanked and the block keeps its former
  // radius. The closing RowValueChanged then shows the error and stops; with a good radius it
  // derives the rows anew.
  cellError_ = radius < kMinRadius;
  if (cellError_) {
    ControlById<TStatic>(IDC_ED_LENGTH)->SetText(" ");
    ControlById<TStatic>(IDC_ED_SPHERE_RADIUS)->SetText(" ");
  } else {
    deflector_.SetRadius(radius);
    ShowLength();
  }
  RowValueChanged(selectedRow_);
}

// Changes the arc length but not the rows: the conversions in RowValueChanged use gap and radius,
// not the angle.
void TElecDipoleDlg::AngleChanged() {
  if (!ready_) return;
  deflector_.SetAngle(CellDouble(ControlById<TEdit>(IDC_ED_ANGLE)->GetText(), kCellCharacters));
  ShowLength();
}

// The spherical electrode's Rt is r0 itself, so its text is refreshed together with the length.
void TElecDipoleDlg::ShowLength() {
  ControlById<TStatic>(IDC_ED_LENGTH)->SetText(CellNumber("%.4f", deflector_.ArcLength()));
  ControlById<TStatic>(IDC_ED_SPHERE_RADIUS)->SetText(CellNumber("%.3f", deflector_.GetRadius()));
}

void TElecDipoleDlg::GapChanged() {
  if (!ready_) return;
  deflector_.gap = CellDouble(ControlById<TEdit>(IDC_ED_GAP)->GetText(), kCellCharacters);
  // Written as a negated comparison so that a value that is not a number counts as an error as
  // well. The flag stops RowValueChanged from deriving anything until the gap is usable again.
  geometryError_ = !(deflector_.gap > kSmallestUsableGap);
  RowValueChanged(selectedRow_);
}

void TElecDipoleDlg::CmPlane() {
  if (!ready_) return;
  deflector_.Direction = ControlById<TRadioButton>(IDC_ED_HORIZONTAL)->IsChecked() ? 0 : 1;
  Refresh();
}

void TElecDipoleDlg::CmBendType() {
  if (!ready_) return;
  // The radio ids run parallel to the BendType values. If no radio is checked, the block keeps its
  // type.
  for (int type = kElectrodesToroidal; type >= kElectrodesCylindrical; --type)
    if (ControlById<TRadioButton>(IDC_ED_CYLINDRICAL + type)->IsChecked()) deflector_.BendType = type;
  EnableElementControls();
}

// Stores the choice without computing; the matrices change when CmMatrixListing is run.
void TElecDipoleDlg::CmSecondOrder() {
  if (!ready_) return;
  deflector_.SetCalculate2Order(ControlById<TCheckBox>(IDC_ED_SECOND_ORDER)->IsChecked() ? 1 : 0);
}

// The torus radius is open to typing under two conditions at once: SE method 1 and toroidal
// electrodes. Both handlers that can change one of them call this.
void TElecDipoleDlg::EnableElementControls() {
  const bool element = deflector_.GetSEMethod() == 1;
  ControlById<TEdit>(IDC_ED_TORUS_RADIUS)->EnableWindow(element && deflector_.BendType == kElectrodesToroidal);
}

// The base class handles the mode change first, then the controls that belong to SE method 1 are
// enabled or disabled. The torus cell comes last because it also depends on the bend type.
void TElecDipoleDlg::SEModeChanged() {
  if (!ready_) return;
  TDOB::SEModeChanged();
  const bool element = deflector_.GetSEMethod() == 1;
  ControlById<TControl>(IDC_ED_MATRIX)->EnableWindow(element);
  ControlById<TControl>(IDC_ED_SCHEME)->EnableWindow(element);
  ControlById<TControl>(IDC_ED_AUTO)->EnableWindow(element);
  for (int type = 0; type < 3; ++type) ControlById<TControl>(IDC_ED_CYLINDRICAL + type)->EnableWindow(element);
  EnableElementControls();
}

void TElecDipoleDlg::CmMatrixListing() {
  // The block computes its matrices; they stay its own only when the user accepts them.
  const BLOCK_Optic::OwnOptics before = deflector_.GetOwnOptics();
  deflector_.ComputeDeflectorMatrix();
  // Copies of the results, needed again below after the block's high orders have been cleared.
  OPTICAL_MATRIX R = deflector_.OwnMatrix();
  SecondOrderMap T = deflector_.OwnSecondOrder();
  const bool secondOrder = deflector_.GetCalculate2Order() > 0;
  OpenTextLinesWindow(this, " Utility: Electrostatic deflector",
                 DeflectorListing(deflector_.DeflectorElement(), R, deflector_.RigidityMatrix(), T, secondOrder));
  if (MessageBox("Do you want to assign these calculations with the optical matrix of the current block?", "Accept?",
                 win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) {
    deflector_.RestoreOwnOptics(before);
    return;
  }
  // The clearing and the order flag come before R and T are stored, so the accepted elements are
  // not wiped again. T goes back only if second order was asked for. The rigidity matrix is
  // updated last, from the matrix then in place.
  deflector_.ClearHighOrder();
  deflector_.SetSecondOrder(secondOrder);
  deflector_.OwnMatrix() = R;
  if (secondOrder) deflector_.OwnSecondOrder() = T;
  deflector_.UpdateRigidityMatrix();
  ControlById<TCheckBox>(IDC_ED_AUTO)->EnableWindow(true);
  // Records the electric rigidity at which the matrix was accepted.
  deflector_.SetCorrespondErho(deflector_.GetElectricRigidity());
}

void TElecDipoleDlg::CmShowScheme() {
  OpenPictureWindow(this, "Electrostatic dipole (deflector) scheme", kPictureKindDeflectorScheme);
}

// Informs without refusing: CmOk goes on after the message. For example, 30 deg at 3 m is an arc
// of 30 x 0.01745 x 3 = 1.571 m, so a block of 1.5 m brings the message.
void TElecDipoleDlg::CheckLength() {
  // A negative angle never exceeds the block: the check goes by the signed arc.
  if (deflector_.GetLength(false) < deflector_.GetAngle() * kDegree * deflector_.GetRadius())
    MessageBox("Length of the dipole exceeds\n\r the block length!", "\"ORSO++\" -  Attention!", win::MB_ICONINFORMATION);
}

// A gap under 0.1 mm keeps the dialog open. GapChanged lets smaller gaps through down to 1e-6 m,
// so this stricter limit has to be tested here.
void TElecDipoleDlg::CmOk() {
  if (deflector_.gap < kSmallestGap) {
    MessageBox("Distance between plates\n\ris too small!", "\"ORSO++\" -  Attention!", win::MB_ICONINFORMATION);
    return;
  }
  CheckLength();
  deflector_.SetCalculateAuto(ControlById<TCheckBox>(IDC_ED_AUTO)->IsChecked() ? 1 : 0);
  TDOB::CmOk();
}

void TElecDipoleDlg::CmHelp() { OpenHelpPage(kHelpPage); }
