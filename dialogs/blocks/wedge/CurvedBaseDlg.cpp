/*
 * Fills the fields shared by the wedge-shaping dialogs and turns user changes into new limits and
 * angle scans. A change of plane, setting block or point count takes effect at once, marks the
 * dialog dirty, may mark the last scan stale, and ends in RunAngleScan. That method decides from
 * scanState whether to scan, and leaves the angles in the shape record, where the plot and the
 * subclasses read them. The handlers of these changes do nothing until SetupWindow has set the
 * ready flag. CmCancel undoes what was written to the wedge.
 */
#include "dialogs/blocks/wedge/CurvedBaseDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/wedge/ProfileWindows.h"
#include "dialogs/blocks/wedge/WedgePictures.h"
#include "distributions/DistributionDefaults.h"
#include "documents/options/OptionsFile.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockWalk.h"
#include "separator/WedgeEditCompanion.h"
#include "transport/wedge/ProfileDesign.h"
#include "transport/wedge/SettingFragmentProbe.h"
#include "transport/wedge/WedgeAngles.h"

namespace {

using K = TControlKind;

constexpr const char* kAttention = "\"ORSO++\" -  Attention!";
constexpr const char* kNotCalculated = "Angle is not calculated!";
// A slit bound of exactly this size, with either sign, stands for an open side and is shown as
// infinity.
constexpr double kOpenBound = 1000.0;  // [mm]
// Must stay in ascending order, because SetupWindow selects the first entry that is not below the
// current point count. A count of 100 selects 128; a count of 2000 is beyond the list and falls
// back to index 2, which is 64.
constexpr int kPointCounts[] = {16, 32, 64, 128, 256, 512, 1024};
constexpr int kFallbackPointCountIndex = 2;  // 64
constexpr const char* kHelpPage = "6_1/orso++_6.pdf#page=19";
constexpr const char* kFormulaHelpPage = "6_5/orso++_6_5.pdf#page=6";

// The constructor fetches controls from this table by id, so a row and its lookup have to be
// changed together. Rows with id -1 are plain labels that are not looked up. The label of the user
// angle is empty here; TCurvedDlg gives it its text.
const TControlRow kBaseRows[] = {
    {IDC_INFO_GROUP, K::kGroupBox, "Wedge", {0, 0, 0}},
    {-1, K::kStatic, "Block", {IDC_INFO_GROUP, 0, 0}},
    {IDC_BLOCK_NAME, K::kStatic, "", {IDC_INFO_GROUP, 0, 1}},
    {-1, K::kStatic, "Degrader Profile", {IDC_INFO_GROUP, 1, 0}},
    {IDC_PROFILE_NAME, K::kStatic, "", {IDC_INFO_GROUP, 1, 1}},
    {-1, K::kStatic, "Setting fragment", {IDC_INFO_GROUP, 2, 0}},
    {IDC_FRAGMENT_NAME, K::kStatic, "", {IDC_INFO_GROUP, 2, 1}},
    {-1, K::kStatic, "Thickness", {IDC_INFO_GROUP, 3, 0}},
    {IDC_THICKNESS_TEXT, K::kStatic, "", {IDC_INFO_GROUP, 3, 1}},
    {-1, K::kStatic, "Energy before wedge (MeV/u)", {IDC_INFO_GROUP, 4, 0}},
    {IDC_ENERGY_BEFORE, K::kStatic, "", {IDC_INFO_GROUP, 4, 1}},
    {-1, K::kStatic, "Energy after wedge (MeV/u)", {IDC_INFO_GROUP, 5, 0}},
    {IDC_ENERGY_AFTER, K::kStatic, "", {IDC_INFO_GROUP, 5, 1}},
    {IDC_CALCULATION_GROUP, K::kGroupBox, "Calculation", {0, 0, 1}},
    {IDC_PLANE_GROUP, K::kGroupBox, "Dispersion Plane", {IDC_CALCULATION_GROUP, 0, 0, 1, 2}},
    {IDC_PLANE_X, K::kRadioButton, "X (horizontal)", {IDC_PLANE_GROUP, 0, 0}},
    {IDC_PLANE_Y, K::kRadioButton, "Y (vertical)", {IDC_PLANE_GROUP, 0, 1}},
    {-1, K::kStatic, "Setting block", {IDC_CALCULATION_GROUP, 1, 0}},
    {IDC_SETTING_BLOCK, K::kComboBox, "", {IDC_CALCULATION_GROUP, 1, 1}},
    {IDC_POINT_COUNT_LABEL, K::kStatic, "Dimension of distributions", {IDC_CALCULATION_GROUP, 2, 0}},
    {IDC_POINT_COUNT, K::kComboBox, "", {IDC_CALCULATION_GROUP, 2, 1}},
    {IDC_LIMITS_GROUP, K::kGroupBox, "Limits at the wedge", {0, 1, 0, 1, 2}},
    {-1, K::kStatic, "minimum", {IDC_LIMITS_GROUP, 0, 1}},
    {-1, K::kStatic, "maximum", {IDC_LIMITS_GROUP, 0, 2}},
    {-1, K::kStatic, "Slits (mm)", {IDC_LIMITS_GROUP, 1, 0}},
    {IDC_SLIT_LOW, K::kStatic, "", {IDC_LIMITS_GROUP, 1, 1}},
    {IDC_SLIT_HIGH, K::kStatic, "", {IDC_LIMITS_GROUP, 1, 2}},
    {-1, K::kStatic, "Wedge angle (mrad)", {IDC_LIMITS_GROUP, 2, 0}},
    {IDC_ANGLE_LIMIT_LOW, K::kStatic, "", {IDC_LIMITS_GROUP, 2, 1}},
    {IDC_ANGLE_LIMIT_HIGH, K::kStatic, "", {IDC_LIMITS_GROUP, 2, 2}},
    {IDC_ANGLES_GROUP, K::kGroupBox, "Wedge angle (mrad)", {0, 2, 0, 1, 2}},
    {-1, K::kStatic, "Achromatic", {IDC_ANGLES_GROUP, 0, 1}},
    {-1, K::kStatic, "Monochromatic", {IDC_ANGLES_GROUP, 0, 3}},
    {-1, K::kStatic, "Wedge angle calculations from scans (mrad)", {IDC_ANGLES_GROUP, 1, 0}},
    {IDC_SCAN_ACHROMATIC, K::kStatic, "", {IDC_ANGLES_GROUP, 1, 1}},
    {IDC_SCAN_MONOCHROMATIC, K::kStatic, "", {IDC_ANGLES_GROUP, 1, 3}},
    {-1, K::kStatic, "Wedge angle calculations from formulae (mrad)", {IDC_ANGLES_GROUP, 2, 0}},
    {IDC_FORMULA_ACHROMATIC, K::kStatic, "", {IDC_ANGLES_GROUP, 2, 1}},
    {IDC_FORMULA_MONOCHROMATIC, K::kStatic, "", {IDC_ANGLES_GROUP, 2, 3}},
    {IDC_FORMULA_HELP, K::kGlyphButton, "", {IDC_ANGLES_GROUP, 2, 5}, nullptr, 0, kPictureHelp, 0,
     "How the wedge angles are calculated from formulae (manual page)"},
    {IDC_USER_ANGLE_LABEL, K::kStatic, "", {IDC_ANGLES_GROUP, 3, 0}},
    {IDC_USER_ANGLE, K::kEdit, "", {IDC_ANGLES_GROUP, 3, 1}, "0-9. -", 20},
    {IDC_PLOT_SCAN, K::kGlyphButton, "To plot a dependence from angle", {IDC_ANGLES_GROUP, 4, 0},
     nullptr, 0, kPicturePlotCurve, kPicturePlotCurveDisabled},
    {win::IDOK, K::kGlyphButton, "Ok", {}, nullptr, 0, kPictureOk},
    {IDC_CURVED_HELP, K::kGlyphButton, "Help", {}, nullptr, 0, kPictureHelp, 0,
     "The manual page of the wedge-profile dialogs"},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

// An angle as the scan and formula fields show it ("???": not found).
std::string AngleText(double angle) { return angle == kAngleNotFound ? "???" : CellNumber("%.2f", angle); }

std::string BoundText(double bound) {
  return std::fabs(bound) == kOpenBound ? "infinity" : CellNumber("%+.2f", bound);
}

}  // namespace

TCurvedBaseDlg::TCurvedBaseDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId, const std::string& caption)
    : TDialog(parent, caption),
      shape(shape),
      wedge(shape.GetWedge()),
      resourceId_(resourceId) {
  RegisterWedgePictures();
  // The controls have to exist before the lookups and handlers below. A subclass adds its own rows
  // and handlers in its constructor, which runs after this one.
  CreateControls(this, kBaseRows);
  blockName = ControlById<TStatic>(IDC_BLOCK_NAME);
  profileName = ControlById<TStatic>(IDC_PROFILE_NAME);
  fragmentName = ControlById<TStatic>(IDC_FRAGMENT_NAME);
  thicknessText = ControlById<TStatic>(IDC_THICKNESS_TEXT);
  energyBefore = ControlById<TStatic>(IDC_ENERGY_BEFORE);
  energyAfter = ControlById<TStatic>(IDC_ENERGY_AFTER);
  planeX = ControlById<TRadioButton>(IDC_PLANE_X);
  planeY = ControlById<TRadioButton>(IDC_PLANE_Y);
  slitLow = ControlById<TStatic>(IDC_SLIT_LOW);
  slitHigh = ControlById<TStatic>(IDC_SLIT_HIGH);
  angleLimitLow = ControlById<TStatic>(IDC_ANGLE_LIMIT_LOW);
  angleLimitHigh = ControlById<TStatic>(IDC_ANGLE_LIMIT_HIGH);
  settingBlockList = ControlById<TComboBox>(IDC_SETTING_BLOCK);
  pointCountLabel = ControlById<TStatic>(IDC_POINT_COUNT_LABEL);
  pointCountList = ControlById<TComboBox>(IDC_POINT_COUNT);
  scanAchromatic = ControlById<TStatic>(IDC_SCAN_ACHROMATIC);
  scanMonochromatic = ControlById<TStatic>(IDC_SCAN_MONOCHROMATIC);
  formulaAchromatic = ControlById<TStatic>(IDC_FORMULA_ACHROMATIC);
  formulaMonochromatic = ControlById<TStatic>(IDC_FORMULA_MONOCHROMATIC);
  userAngleLabel = ControlById<TStatic>(IDC_USER_ANGLE_LABEL);
  userAngleEdit = ControlById<TEdit>(IDC_USER_ANGLE);
  plotButton = ControlById<TButton>(IDC_PLOT_SCAN);

  SetCommandHandler(IDC_CURVED_HELP, [this] { CmHelp(); });
  SetCommandHandler(IDC_FORMULA_HELP, [this] { CmFormulaHelp(); });
  // Both radio buttons share one handler, since RefreshLimits reads the plane from planeX alone:
  // checked means 0, otherwise 1.
  SetCommandHandler(IDC_PLANE_X, [this] { RefreshLimits(); });
  SetCommandHandler(IDC_PLANE_Y, [this] { RefreshLimits(); });
  SetCommandHandler(IDC_PLOT_SCAN, [this] { PlotAngleScan(); });
  SetCommandHandler(IDC_SETTING_BLOCK, [this] { SettingBlockChanged(); });
  SetCommandHandler(IDC_POINT_COUNT, [this] { DimensionChanged(); });
  SetChangeHandler(IDC_USER_ANGLE, [this] { UserAngleChanged(); });
}

TCurvedBaseDlg::~TCurvedBaseDlg() = default;

std::string TCurvedBaseDlg::ThicknessText() const { return WedgeThicknessText(*wedge); }

// Fills the fields while ready is still false, so a change handler set off by the filling returns
// at once instead of scanning half-filled settings. It computes no limits and starts no scan;
// TCurvedDlg calls RefreshLimits for that once its own fields are filled.
void TCurvedBaseDlg::SetupWindow() {
  TDialog::SetupWindow();
  blockName->SetText(wedge->BLOCK::GetName());
  profileName->SetText(wedge->GetProfileModeName());
  fragmentName->SetText(SettingFragment.GetName(1));
  const std::string thickness = ThicknessText();
  if (thickness.empty()) {
    MessageBox("The wedge thickness\r\n is equal to 0 !", kAttention, win::MB_OK | win::MB_ICONINFORMATION);
    thicknessText->SetText("0");
  } else {
    thicknessText->SetText(thickness);
  }
  energyBefore->SetText(FormatText("%.2f", shape.GetEnergyBefore()));
  energyAfter->SetText(FormatText("%.2f", shape.GetEnergyAfter()));
  planeX->SetChecked(wedge->GetDirection() == 0);
  planeY->SetChecked(wedge->GetDirection() == 1);

  settingBlockList->ClearList();
  int index = 0;
  // The list starts with the wedge itself, and an entry's index equals the number of
  // NextActiveBlock steps from it; SettingBlockChanged relies on this. If the wedge's reference
  // matches no entry, chosenIndex stays -1 and initialSettingBlock stays null.
  for (BLOCK* b = wedge; b != nullptr; b = NextActiveBlock(b), ++index) {
    settingBlockList->AddString(b->GetName());
    if (b == wedge->GetCalculateForBlock()) {
      chosenIndex = index;
      initialSettingBlock = b;
    }
  }
  settingBlockList->SetSelIndex(chosenIndex);

  pointCountList->ClearList();
  int selected = -1;
  for (int i = 0; i < static_cast<int>(std::size(kPointCounts)); ++i) {
    pointCountList->AddString(FormatText("%i", kPointCounts[i]));
    if (selected < 0 && kPointCounts[i] >= GetDistributionDefaults().pointCount) selected = i;
  }
  pointCountList->SetSelIndex(selected < 0 ? kFallbackPointCountIndex : selected);
  ready = true;
}

BLOCK* TCurvedBaseDlg::FindSettingBlock() const {
  // The reference is only compared with the blocks of the walk, never followed, so it may name a
  // block that has left the line; the result is then null.
  const BLOCK* named = wedge->GetCalculateForBlock();
  for (BLOCK* b = wedge; b != nullptr; b = NextActiveBlock(b))
    if (b == named) return b;
  return nullptr;
}

BLOCK* TCurvedBaseDlg::CheckSettingBlock() {
  // Two different failures: no entry is selected in the list, or an entry is selected but the
  // wedge's reference is not met on the walk from the wedge.
  if (chosenIndex < 0) {
    MessageBox("Choose the Last block for calculation!", kAttention, win::MB_OK | win::MB_ICONINFORMATION);
    return nullptr;
  }
  BLOCK* setting = FindSettingBlock();
  if (setting == nullptr) MessageBox("Fault settings!", "No setting block", win::MB_OK | win::MB_ICONSTOP);
  return setting;
}

void TCurvedBaseDlg::RefreshLimits() {
  if (!ready) return;
  // The plane has to be stored in the wedge before the limits are computed, because the limits
  // belong to the chosen plane. The curves then take the new angle range, so a scan covers just
  // the angles now possible.
  wedge->SetDirection(planeX->IsChecked() ? 0 : 1);
  shape.ComputeAngleLimits();
  slitLow->SetText(BoundText(shape.GetLowerBound()));
  slitHigh->SetText(BoundText(shape.GetUpperBound()));
  angleLimitLow->SetText(CellNumber("%+.2f", shape.GetNegativeAngleLimit()));
  angleLimitHigh->SetText(CellNumber("%+.2f", shape.GetPositiveAngleLimit()));
  curves.SetRange(shape.GetNegativeAngleLimit(), shape.GetPositiveAngleLimit());
  dirty = true;
  // Relies on the order of the ScanState values: kScanDone (3) and kScanRunning (4) both fall back
  // to kScanNotRequested, so the next call only clears the formula angles. kScanOnEveryChange (0)
  // is left alone, and there the call scans at once.
  if (scanState >= kScanDone) scanState = kScanNotRequested;
  RunAngleScan();
}

void TCurvedBaseDlg::SettingBlockChanged() {
  if (!ready) return;
  chosenIndex = settingBlockList->GetSelIndex();
  BLOCK* b = wedge;
  // Repeats the walk that filled the list: index 0 takes no step and gives the wedge, index 2
  // gives the second active block after it.
  for (int i = 0; b != nullptr && i < chosenIndex; ++i) b = NextActiveBlock(b);
  wedge->SetCalculateForBlock(b);
  dirty = true;
  if (scanState >= kScanDone) scanState = kScanNotRequested;
  RunAngleScan();
}

void TCurvedBaseDlg::DimensionChanged() {
  if (!ready) return;
  const int index = pointCountList->GetSelIndex();
  if (index < 0) return;
  // Changes the point count of the program, not a value of this dialog, and CmCancel below does
  // not put it back. The curves are rebuilt because their size follows the count.
  ChangeDistributionPoints(kPointCounts[index]);
  curves.Rebuild(kPointCounts[index], shape.GetNegativeAngleLimit(), shape.GetPositiveAngleLimit());
  dirty = true;
  if (scanState >= kScanDone) scanState = kScanNotRequested;
  RunAngleScan();
}

// Forces a scan whatever the state was. UpdateView is called here because RunAngleScan calls it
// only on the path where it does not scan.
void TCurvedBaseDlg::CmRun() {
  scanState = kScanRequested;
  RunAngleScan();
  UpdateView();
}

void TCurvedBaseDlg::RunAngleScan() {
  formulaAchromatic->SetText("");
  formulaMonochromatic->SetText("");
  shape.achromaticFormulaAngle = 0.0;
  shape.monochromaticFormulaAngle = 0.0;
  // Without a request the formula angles stay at 0 with blank fields, while this method leaves the
  // scan angles and the plot button as the last scan set them.
  if (scanState == kScanNotRequested) {
    UpdateView();
    return;
  }
  // Only a requested scan passes through kScanRunning: 2 becomes 4 here and 3 at the end, and each
  // early return below leaves it at 4. With kScanOnEveryChange the state stays 0, so later changes
  // go on scanning.
  if (scanState == kScanRequested) scanState = kScanRunning;
  scanAchromatic->SetText("");
  scanMonochromatic->SetText("");
  shape.achromaticScanAngle = 0.0;
  shape.monochromaticScanAngle = 0.0;
  // The button stays disabled until the new scan has its curves, so a scan that ends early cannot
  // be plotted as if it were complete.
  plotButton->EnableWindow(false);
  achromaticFound = false;
  monochromaticFound = false;

  BLOCK* setting = CheckSettingBlock();
  if (setting == nullptr) return;
  shape.settingBlock = setting;
  // The formula angles go into the record before the scan but are shown only by ShowScanAngles
  // after it. When the scan stops early, their fields therefore stay blank although the record
  // already holds values.
  ComputeWedgeAnglesFromOptics(&shape.achromaticFormulaAngle, &shape.monochromaticFormulaAngle, shape);

  const AngleScanResult result = RunWedgeAngleScan(*wedge, setting, curves, InstalledSettingFragmentProbe());
  // A stopped scan ends without a message; the cleared fields and the disabled plot button are its
  // only trace.
  if (result.outcome == AngleScanOutcome::kStopped) return;
  if (result.outcome == AngleScanOutcome::kNothingReached) {
    MessageBox("The Spectrometer is not set\n\rfor the isotope of interest!\n\rCheck dipoles settings.", kNotCalculated,
               win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  if (scanState == kScanRunning) scanState = kScanDone;
  // Enabled even when no angle was found, since the curves exist and the advice below sends the
  // user to the plots.
  plotButton->EnableWindow(true);
  // The advice only when no angle results at all: "???" beside an angle found says enough of the
  // one missing.
  const bool anyAngle = result.achromatic != kAngleNotFound || result.monochromatic != kAngleNotFound ||
                        shape.achromaticFormulaAngle != kAngleNotFound ||
                        shape.monochromaticFormulaAngle != kAngleNotFound;
  if (!anyAngle)
    MessageBox(
        "1.Try to increase a maximum\n\rpossible angle by closing slits\n\ror making thicker the wedge.\n\r2.Check "
        "slits size after wedge\n\r  (See plots for details)",
        kNotCalculated, win::MB_OK | win::MB_ICONINFORMATION);
  ShowScanAngles(result.achromatic, result.monochromatic);
}

void TCurvedBaseDlg::ShowFormulaAngles() {
  const bool undefined = shape.achromaticFormulaAngle == kAngleNotFound && shape.settingBlock != nullptr &&
                         !HasDispersionToSettingBlock(shape);
  formulaAchromatic->SetText(undefined ? "none: no dispersion to the setting block"
                                       : AngleText(shape.achromaticFormulaAngle));
  formulaMonochromatic->SetText(AngleText(shape.monochromaticFormulaAngle));
}

void TCurvedBaseDlg::ShowScanAngles(double achromatic, double monochromatic) {
  scanAchromatic->SetText(AngleText(achromatic));
  scanMonochromatic->SetText(AngleText(monochromatic));
  ShowFormulaAngles();
  achromaticFound = achromatic != kAngleNotFound;
  monochromaticFound = monochromatic != kAngleNotFound;
  shape.achromaticScanAngle = achromaticFound ? achromatic : 0.0;
  shape.monochromaticScanAngle = monochromaticFound ? monochromatic : 0.0;
}

void TCurvedBaseDlg::PlotAngleScan() {
  AngleScanPlotInputs in;
  in.wedgeName = wedge->BLOCK::GetName();
  const BLOCK* setting = FindSettingBlock();
  in.settingBlockName = setting != nullptr ? setting->GetName() : "NULL";
  in.plane = wedge->GetDirection();
  // The flags go along with the angles because a stored 0 can mean either a real angle of zero or
  // none found.
  in.achromaticFound = achromaticFound;
  in.achromatic = shape.achromaticScanAngle;
  in.monochromaticFound = monochromaticFound;
  in.monochromatic = shape.monochromaticScanAngle;
  in.summary = {FormatSettingsSummary(0, true), FormatSettingsSummary(1, true)};
  OpenProfilePlotWindow(DescribeAngleScanPlot(curves, in));
}

// The wedge editor that opened the dialog accepts or puts back what it changed: the main window
// hears of a changed line at that editor's OK.
void TCurvedBaseDlg::CmOk() { Destroy(win::IDOK); }

void TCurvedBaseDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  // The handlers change the plane in the wedge and not in the record's own copy, so the record can
  // supply the earlier value. Plane and mode are restored before the limits are computed again,
  // because RefreshLimits had left the limits of the last plane tried in the record.
  wedge->SetDirection(shape.direction);
  wedge->SetDesiredProfile(shape.desiredProfile);
  shape.ComputeAngleLimits();
  // The setting block of the list it opened with; a reference to no block of the list (a block
  // before the wedge, or one no longer in the line) is not kept.
  wedge->SetCalculateForBlock(initialSettingBlock);
}

void TCurvedBaseDlg::CmHelp() { OpenHelpPage(kHelpPage); }

void TCurvedBaseDlg::CmFormulaHelp() { OpenHelpPage(kFormulaHelpPage); }

std::optional<TCtlColors> TCurvedBaseDlg::EvCtlColor(TControl* control, TCtlColorKind kind) {
  // Labels get the same background as the dialog, so they do not stand out as boxes. An empty
  // result leaves a control with its default colours.
  const TColor background(213, 213, 255);
  switch (kind) {
    case CTLCOLOR_DLG:
      return TCtlColors{std::nullopt, background};
    case CTLCOLOR_STATIC:
      return TCtlColors{TColor(85, 0, 0), background};
    default:
      return std::nullopt;  // buttons on the dialog's background, edits as they are
  }
}
