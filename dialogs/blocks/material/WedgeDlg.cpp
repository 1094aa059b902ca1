#include "dialogs/blocks/material/WedgeDlg.h"

#include <QWidget>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/wedge/CurvedDlg.h"
#include "dialogs/blocks/wedge/CurvedWedgeDlg.h"
#include "dialogs/blocks/wedge/CustomShapeDlg.h"
#include "dialogs/blocks/wedge/WedgePictures.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProfileFileChoice.h"
#include "physics/Paths.h"
#include "platform/owl/MainWindowCommands.h"
#include "separator/BlockWedge.h"
#include "transport/RunState.h"
#include "transport/wedge/WedgeWindowFigures.h"

namespace {

using K = TControlKind;

constexpr double kOpenBound = 1000.0;  // [mm]
constexpr const char* kProfileModeNames[4] = {"Wedge profile", "Homogeneous", "Curved profile", "Custom shape"};

const TControlRow kWedgeRows[] = {
    {IDC_PROFILE_GROUP_BOX, K::kGroupBox, "Degrader profile", {0, 8, 0, 1, 3}},
    {-1, K::kStatic, "Angle (mrad)", {IDC_PROFILE_GROUP_BOX, 0, 1}},
    {IDC_SLOPE_ANGLE, K::kEdit, "", {IDC_PROFILE_GROUP_BOX, 0, 2}, "0-9.+ -", 15},
    {IDC_PROFILE_MISSING, K::kStatic,
     "The current curved profile is not defined!\n\rThe code will use Homogeneous profile!",
     {IDC_PROFILE_GROUP_BOX, 1, 1, 1, 3}},
    {IDC_CALCULATE_ANGLE, K::kGlyphButton, "Calculate angle", {IDC_PROFILE_GROUP_BOX, 0, 3}, nullptr, 0,
     kPictureWedgeAngle, kPictureWedgeAngleDisabled},
    {IDC_CURVED_FILE, K::kStatic, "", {IDC_PROFILE_GROUP_BOX, 2, 1, 1, 2}},
    {IDC_CURVED_DIALOG, K::kGlyphButton, "Curved profile dialog", {IDC_PROFILE_GROUP_BOX, 2, 3}, nullptr, 0,
     kPictureWedgeAngle, kPictureWedgeAngleDisabled},
    {IDC_CUSTOM_FILE, K::kStatic, "", {IDC_PROFILE_GROUP_BOX, 3, 1, 1, 2}},
    {IDC_CUSTOM_DIALOG, K::kGlyphButton, "Custom shape dialog", {IDC_PROFILE_GROUP_BOX, 3, 3}, nullptr, 0,
     kPictureWedgeAngle, kPictureWedgeAngleDisabled},
    {IDC_WEDGE_THICKNESS, K::kGlyphButton,
     "Calculate the Wedge thickness\nfrom Previous && Next optical\nblocks for the setting fragment", {0, 9, 0},
     nullptr, 0, kPictureWedgeThickness, kPictureWedgeThicknessDisabled},
    {IDC_EDGE_GROUP, K::kGroupBox, "Position - thickness ", {0, 9, 1, 1, 2}},
    {-1, K::kStatic, "Coordinate (mm)", {IDC_EDGE_GROUP, 0, 0}},
    {IDC_LOW_COORDINATE, K::kStatic, "", {IDC_EDGE_GROUP, 0, 1}},
    {IDC_HIGH_COORDINATE, K::kStatic, "", {IDC_EDGE_GROUP, 0, 2}},
    {-1, K::kStatic, "Thickness", {IDC_EDGE_GROUP, 1, 0}},
    {IDC_LOW_THICKNESS, K::kStatic, "", {IDC_EDGE_GROUP, 1, 1}},
    {IDC_HIGH_THICKNESS, K::kStatic, "", {IDC_EDGE_GROUP, 1, 2}},
    {IDC_EDGE_UNIT, K::kStatic, "", {IDC_EDGE_GROUP, 1, 3}},
    {-1, K::kStatic, "d / R =", {IDC_EDGE_GROUP, 2, 0}},
    {IDC_WEDGE_RANGE_RATIO, K::kStatic, "", {IDC_EDGE_GROUP, 2, 1}},
    {IDC_SIGN_WARNING, K::kStatic, "", {0, 10, 0}, nullptr, 0, kPictureThicknessSignWarning},
    {IDC_STOPPED_WARNING, K::kStatic, "", {0, 10, 1}, nullptr, 0, kPictureFragmentStopped},
    {IDC_SLIT_WIDER, K::kStatic, "The Slit is wider\n\rthan profile degrader", {0, 10, 2}},
};

// What the profile fields say of one of the wedge's profiles.
std::string ProfileFileText(bool hasProfile, bool readInside, const std::string& name) {
  if (!hasProfile) return "no current profile!";
  if (readInside) return "= internal profile =";
  return name.empty() ? kNoAttachedFile : FileTitle(name, true);
}

std::string CoordinateText(double x) {
  return std::fabs(x) == kOpenBound ? "infinity" : CellNumber("%+.2f", x);
}

}  // namespace

TWedgeDlg::TWedgeDlg(TWindow* parent, BLOCK_Wedge& block, int resourceId)
    : TThicknessBlockDlg(parent, block, kThicknessModeFull, resourceId),
      BLOCK_Wedge_Dlg(&block),
      defect(*this, block.GetMaterial(), 7, "%.4f", "Thickness defect (!!)"),
      wedgeBlock_(block) {
  RegisterWedgePictures();
  // The wedge's thickness is always the one at 0 degrees.
  material->SetUnit(material->GetUnit() & ~kUnitAlongBeamBit);
  for (int i = 0; i < 4; ++i) {
    profileRadio[static_cast<std::size_t>(i)] = static_cast<TRadioButton*>(CreateControl(
        this, {IDC_PROFILE_RADIO + i, K::kRadioButton, kProfileModeNames[i], {IDC_PROFILE_GROUP_BOX, i, 0}}));
    SetCommandHandler(IDC_PROFILE_RADIO + i, [this] { ProfileRadioClicked(); });
  }
  CreateControls(this, kWedgeRows);
  slopeAngleEdit = ControlById<TEdit>(IDC_SLOPE_ANGLE);
  calculateAngleButton = ControlById<TButton>(IDC_CALCULATE_ANGLE);
  curvedDialogButton = ControlById<TButton>(IDC_CURVED_DIALOG);
  customDialogButton = ControlById<TButton>(IDC_CUSTOM_DIALOG);
  curvedFile = ControlById<TStatic>(IDC_CURVED_FILE);
  customFile = ControlById<TStatic>(IDC_CUSTOM_FILE);
  wedgeThicknessButton = ControlById<TButton>(IDC_WEDGE_THICKNESS);
  lowCoordinate = ControlById<TStatic>(IDC_LOW_COORDINATE);
  highCoordinate = ControlById<TStatic>(IDC_HIGH_COORDINATE);
  lowThickness = ControlById<TStatic>(IDC_LOW_THICKNESS);
  highThickness = ControlById<TStatic>(IDC_HIGH_THICKNESS);
  edgeUnit = ControlById<TStatic>(IDC_EDGE_UNIT);
  rangeRatio = ControlById<TStatic>(IDC_WEDGE_RANGE_RATIO);
  signWarning = ControlById<TStatic>(IDC_SIGN_WARNING);
  stoppedWarning = ControlById<TStatic>(IDC_STOPPED_WARNING);
  slitWiderText = ControlById<TStatic>(IDC_SLIT_WIDER);
  profileMissingText = ControlById<TStatic>(IDC_PROFILE_MISSING);

  SetChangeHandler(IDC_SLOPE_ANGLE, [this] { SlopeAngleEdited(); });
  SetCommandHandler(IDC_CALCULATE_ANGLE, [this] {
    TCurvedWedgeDlg dialog(this, *this);
    RunProfileDialog(dialog);
  });
  SetCommandHandler(IDC_CURVED_DIALOG, [this] {
    TCurvedDlg dialog(this, *this);
    RunProfileDialog(dialog);
  });
  SetCommandHandler(IDC_CUSTOM_DIALOG, [this] {
    TCustomShapeDlg dialog(this, *this);
    RunProfileDialog(dialog);
  });
  SetCommandHandler(IDC_WEDGE_THICKNESS, [this] { CmWedgeThickness(); });
}

void TWedgeDlg::SetupWindow() {
  TThicknessBlockDlg::SetupWindow();
  ready = false;
  ShowProfileFileNames();
  thicknessSignValid = energyValid = profileCoversSlit = true;

  cutSlitsButton->Show(false);
  defect.Setup();
  profileModeChoice = wedgeBlock_.GetProfileMode();
  for (int i = 0; i < 4; ++i)
    profileRadio[static_cast<std::size_t>(i)]->SetChecked(i == profileModeChoice);
  slopeAngleEdit->SetText(CellNumber("%.4f", wedgeBlock_.GetShapeParameter()));
  for (int id : {IDC_GROUP_ANGLE, IDC_ANGLE_CALCULATE, IDC_ANGLE}) GetControl(id)->Show(false);
  wedgeThicknessButton->EnableWindow(GetSectionStartBefore() != nullptr && GetNextSectionStart() != nullptr);
  GetControl(IDC_GROUP_EFFECTIVE)->Show(false);
  for (int i = 2; i < kThicknessEdits; ++i) {
    unitRadio[static_cast<std::size_t>(i)]->Show(false);
    thicknessEdit[static_cast<std::size_t>(i)]->Show(false);
    unitLabel[static_cast<std::size_t>(i)]->Show(false);
  }
  const int index = material->GetUnit() & kUnitArealBit;
  for (int i = 0; i < kThicknessEdits; ++i)
    unitRadio[static_cast<std::size_t>(i)]->SetChecked(i == index);

  // The warning pictures say in words what they stand for.
  signWarning->GetWidget()->setToolTip("The wedge thickness at an edge of the slits has the wrong sign");
  stoppedWarning->GetWidget()->setToolTip("The setting fragment stops in the wedge");

  ready = true;
  figuresReady = true;
  ProfileRadioClicked();
  UnitChosen(IDC_UNIT_RADIO + index);
}

void TWedgeDlg::ProfileRadioClicked() {
  if (!ready) return;
  for (int i = 0; i < 4; ++i)
    if (profileRadio[static_cast<std::size_t>(i)]->IsChecked()) profileModeChoice = i;
  UpdateBeamFigures();
}

void TWedgeDlg::UnitChosen(int radioId) {
  if (!ready) return;
  TThicknessBlockDlg::UnitChosen(radioId);
  edgeUnit->SetText(material->GetUnitName(0));
  UpdateBeamFigures();
}

void TWedgeDlg::DimensionChanged() {
  if (!ready) return;
  TThicknessBlockDlg::DimensionChanged();
  edgeUnit->SetText(material->GetUnitName(0));
  UpdateBeamFigures();
}

void TWedgeDlg::ShowThicknesses(int skip) {
  TThicknessBlockDlg::ShowThicknesses(skip);
  material->UpdateThicknessErrors();
  defect.Refill();
  UpdateBeamFigures();
}

void TWedgeDlg::UpdateBeamFigures() {
  if (!figuresReady) return;
  BLOCK_Wedge& w = wedgeBlock_;
  const int mode = profileModeChoice;
  const bool positive = w.GetThickness() > 0;
  for (TRadioButton* radio : profileRadio) radio->EnableWindow(positive);
  slopeAngleEdit->SetReadOnly(!(mode == kWedgeSlope && positive));
  calculateAngleButton->EnableWindow(mode == kWedgeSlope && positive);
  curvedDialogButton->EnableWindow(mode == kWedgeCurved && positive);
  customDialogButton->EnableWindow(mode == kWedgeCustom && positive);

  w.SetShapeKind(mode);
  const bool missing = (mode == kWedgeCurved && !w.HasCurvedProfileData()) ||
                       (mode == kWedgeCustom && !w.HasCustomShapeData());
  profileMissingText->Show(missing);
  slopeAngleEdit->Show(!missing);
  const double micron = w.GetMaterial().GetThicknessInUnit(kMicronAlongBeam);
  if (mode == kWedgeCurved && w.HasCurvedProfileData()) w.GetCurvedProfile()->SetThickness(micron);
  if (mode == kWedgeCustom && w.HasCustomShapeData()) w.GetCustomShape()->SetThickness(micron);
  if (!angleTextHeld) {
    // The edit notifies at once; that notification is the dialog's own.
    angleTextHeld = true;
    slopeAngleEdit->SetText(CellNumber("%.4f", w.GetShapeParameter()));
    angleTextHeld = false;
  }

  const WedgeWindowFigures f = ComputeWedgeWindowFigures(*this);
  lowCoordinate->SetText(CoordinateText(f.low));
  highCoordinate->SetText(CoordinateText(f.high));
  lowThickness->SetText(f.edgeThickness[0] ? CellNumber("%.2f", *f.edgeThickness[0]) : "");
  highThickness->SetText(f.edgeThickness[1] ? CellNumber("%.2f", *f.edgeThickness[1]) : "");
  thicknessSignValid = f.thicknessSignValid;
  energyValid = f.energyValid;
  profileCoversSlit = f.profileCoversSlit;
  rangeRatio->SetText(CellNumber("%.3f", f.rangeRatio));

  curvedFile->SetText(ProfileFileText(w.HasCurvedProfileData(), w.GetProfileReadInternal(), w.GetProfileFileName()));
  customFile->SetText(ProfileFileText(w.HasCustomShapeData(), w.GetCustomReadInternal(), w.GetCustomFileName()));
  signWarning->Show(!thicknessSignValid);
  stoppedWarning->Show(!energyValid);
  slitWiderText->Show(!profileCoversSlit);
}

void TWedgeDlg::SlopeAngleEdited() {
  if (!ready || wedgeBlock_.GetProfileMode() != kWedgeSlope || angleTextHeld) return;
  wedgeBlock_.SetSlopeAngle(CellDouble(slopeAngleEdit->GetText(), 15));
  // The figures follow without writing over what the user types.
  angleTextHeld = true;
  UpdateBeamFigures();
  angleTextHeld = false;
}

void TWedgeDlg::RunProfileDialog(TDialog& dialog) {
  if (dialog.Execute() != win::IDOK) return;
  angleTextHeld = false;
  UpdateBeamFigures();
}

void TWedgeDlg::CmWedgeThickness() {
  const std::optional<double> thickness = WedgeThicknessForSettingFragment(*this);
  if (!thickness) return;
  const int unit = material->GetUnit();
  material->SetThicknessInUnit(*thickness, kMgCm2AlongBeam);
  material->SetUnit(unit);
  ready = false;
  thicknessEdit[static_cast<std::size_t>(unit & 3)]->SetText(CellNumber("%.3f", material->GetThickness()));
  ready = true;
  ShowThicknesses(unit);
}

void TWedgeDlg::CmOk() {
  // A thickness the wedge may not hold is refused before the wedge's own settings are asked about.
  if (!CanClose()) return;
  if (!thicknessSignValid || !energyValid || !profileCoversSlit) {
    // The question says which setting is wrong.
    const std::string faults = WedgeSettingFaults(ComputeWedgeWindowFigures(*this), wedgeBlock_.GetReverseMode() != 0,
                                                  material->GetUnitName(0));
    if (MessageBox(faults + "\nDo You still want to save \n the wedge characteristics?", " Wrong settings!",
                   win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
      return;
  }
  TThicknessBlockDlg::CmOk();
  if (MaterialDialogAccepted && LineChanged()) SendMainWindowCommand(kCmSetupChanged);
}

void TWedgeDlg::ShowProfileFileNames() {
  const auto nameOrNone = [](const std::string& name) { return name.empty() ? std::string(kNoAttachedFile) : name; };
  SetFileNameText(kSlotCurvedDegraderFile, nameOrNone(wedgeBlock_.GetProfileFileName()));
  SetFileNameText(kSlotCustomDegraderFile, nameOrNone(wedgeBlock_.GetCustomFileName()));
}

void TWedgeDlg::CmCancel() {
  // Putting the wedge back refreshes the view, which must not set the chosen profile mode again.
  figuresReady = false;
  TThicknessBlockDlg::CmCancel();
  ShowProfileFileNames();
}
