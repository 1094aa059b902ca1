/*
 * Lets the user pick a degrader, a stopper and, for a 2D scan, a wedge, and starts the scan of the
 * stopped fraction. The lists depend on each other in one direction: the degrader decides the
 * stoppers on offer, and the two together decide the rate and backward thickness (RefreshRate) and
 * then the optics count (CountOptics), so a change is always followed downwards in that order.
 * Radio buttons write their setting at once, while the edit fields and the tuning box reach
 * RangeOptimizerSettings only through Store, which runs on a scan and on closing. The handlers
 * guarded by ready_ do nothing until SetupWindow has filled the controls. A watch on the line
 * clears the block pointers before a block goes away, and a watch on the set-up refills the lists.
 */
#include "tools/calculators/dialogs/RangeOptimDlg.h"

#include <algorithm>

#include "dialogs/models/ModelDialogPictures.h"
#include "physics/CalculationRun.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MessageBox.h"
#include "plot/dialogs/PlotBlockWords.h"
#include "separator/BlockCompound.h"
#include "separator/BlockWedge.h"
#include "settings/IdentPlotSettings.h"
#include "tools/calculators/RangeOptimizer.h"
#include "tools/calculators/RangeScans.h"
#include "tools/calculators/dialogs/RangeScanWindows.h"
#include "transport/RangeDistribution.h"

namespace {

using K = TControlKind;
constexpr const char* kNumbers = "0-9. ";
// Unlike the degrader limits, the wedge angle limits may be negative, so their fields accept a
// minus sign as well.
constexpr const char* kSignedNumbers = "0-9.- ";
// Written into the plot settings in place of a block reference when a box has no valid choice, so
// that an earlier reference does not linger there.
constexpr const char* kNoChoice = "??";
// The scan button names what the scan varies.
constexpr const char* kScanAngleText =
    "Calculate and plot the fraction\nof stopped particles versus\nthe  tilting material angle";
constexpr const char* kScanThicknessText =
    "Calculate and plot the fraction\nof stopped particles versus\nthe  adjustable degrader thickness";
// A negative backward thickness: the fragment has too little range for the stopper's middle.
constexpr const char* kNoDegraderReachesTheMiddle =
    "No degrader brings the fragment to the middle of the stopper:\n"
    "even without one it stops before the middle.";

// Each group box stands before the controls placed in it, and a cell names its group first (0 for
// the dialog itself). Rows with id -1 are fixed labels that the code never looks up. The texts of
// the range group, its two units and the scan button are only starting values:
// VaryingParameterChanged and UpdateVisibility replace them as soon as the window is set up.
const TControlRow kRows[] = {
    {IDC_RO_BLOCKS_GROUP, K::kGroupBox, "Blocks", {0, 0, 0}},
    {-1, K::kStatic, "Adjustable degrader", {IDC_RO_BLOCKS_GROUP, 0, 0}},
    {IDC_RO_DEGRADER, K::kComboBox, "", {IDC_RO_BLOCKS_GROUP, 0, 1}},
    {-1, K::kStatic, "Stopper\n(Gas cell)", {IDC_RO_BLOCKS_GROUP, 1, 0}},
    {IDC_RO_STOPPER, K::kComboBox, "", {IDC_RO_BLOCKS_GROUP, 1, 1}},
    {IDC_RO_VARY_GROUP, K::kGroupBox, "Varying parameter of adjustable degrader", {0, 1, 0}},
    {IDC_RO_VARY_THICKNESS, K::kRadioButton, "Thickness - varying,  Inclination angle - const", {IDC_RO_VARY_GROUP, 0, 0}},
    {IDC_RO_VARY_ANGLE, K::kRadioButton, "Inclination angle - varying,  Thickness - const", {IDC_RO_VARY_GROUP, 1, 0}},
    {IDC_RO_AUTO_TUNE, K::kCheckBox,
     "Automatically tune optical disperse blocks\nbetween  the adjustable degrader and  the stopper",
     {IDC_RO_VARY_GROUP, 2, 0}},
    {IDC_RO_RANGE_GROUP, K::kGroupBox, "Inclination Angle of Degrader", {0, 2, 0}},
    {-1, K::kStatic, "minimal =", {IDC_RO_RANGE_GROUP, 0, 0}},
    {IDC_RO_MINIMUM, K::kEdit, "", {IDC_RO_RANGE_GROUP, 0, 1}, kNumbers, 15},
    {IDC_RO_MIN_UNIT, K::kStatic, "degrees", {IDC_RO_RANGE_GROUP, 0, 2}},
    {-1, K::kStatic, "maximal =", {IDC_RO_RANGE_GROUP, 1, 0}},
    {IDC_RO_MAXIMUM, K::kEdit, "", {IDC_RO_RANGE_GROUP, 1, 1}, kNumbers, 15},
    {IDC_RO_MAX_UNIT, K::kStatic, "degrees", {IDC_RO_RANGE_GROUP, 1, 2}},
    {-1, K::kStatic, "steps =", {IDC_RO_RANGE_GROUP, 2, 0}},
    {IDC_RO_STEPS, K::kEdit, "", {IDC_RO_RANGE_GROUP, 2, 1}, "0-9", 6},
    {IDC_RO_SCAN, K::kGlyphButton, kScanAngleText, {0, 3, 0}, nullptr, 0, kPictureModelPlot, kPictureModelPlotDisabled,
     "Scan the adjustable degrader and plot the fraction of the setting fragment stopped in the stopper"},
    {IDC_RO_RATE_GROUP, K::kGroupBox, "Setting fragment intensity", {0, 0, 1}},
    {-1, K::kStatic, "before the adjustable block", {IDC_RO_RATE_GROUP, 0, 0}},
    {IDC_RO_RATE, K::kStatic, "0", {IDC_RO_RATE_GROUP, 0, 1}},
    {-1, K::kStatic, "pps", {IDC_RO_RATE_GROUP, 0, 2}},
    {IDC_RO_MODE_GROUP, K::kGroupBox, "Optimization mode", {0, 1, 1}},
    {IDC_RO_MODE_1D, K::kRadioButton, "1D: only variation of Adjustable Degrader", {IDC_RO_MODE_GROUP, 0, 0}},
    {IDC_RO_MODE_2D, K::kRadioButton, "2D: Adjustable Degrader && Wedge angle variations", {IDC_RO_MODE_GROUP, 1, 0}},
    {IDC_RO_WEDGE_GROUP, K::kGroupBox, "Monochromatic wedge", {0, 2, 1}},
    {IDC_RO_WEDGE_LABEL, K::kStatic, "Wedge block", {IDC_RO_WEDGE_GROUP, 0, 0}},
    {IDC_RO_WEDGE, K::kComboBox, "", {IDC_RO_WEDGE_GROUP, 0, 1, 1, 2}},
    {IDC_RO_WEDGE_MIN_LABEL, K::kStatic, "minimal wedge angle =", {IDC_RO_WEDGE_GROUP, 1, 0}},
    {IDC_RO_WEDGE_MIN, K::kEdit, "", {IDC_RO_WEDGE_GROUP, 1, 1}, kSignedNumbers, 15},
    {IDC_RO_WEDGE_MIN_UNIT, K::kStatic, "mrad", {IDC_RO_WEDGE_GROUP, 1, 2}},
    {IDC_RO_WEDGE_MAX_LABEL, K::kStatic, "maximal wedge angle =", {IDC_RO_WEDGE_GROUP, 2, 0}},
    {IDC_RO_WEDGE_MAX, K::kEdit, "", {IDC_RO_WEDGE_GROUP, 2, 1}, kSignedNumbers, 15},
    {IDC_RO_WEDGE_MAX_UNIT, K::kStatic, "mrad", {IDC_RO_WEDGE_GROUP, 2, 2}},
    {IDC_RO_WEDGE_STEPS_LABEL, K::kStatic, "steps  =", {IDC_RO_WEDGE_GROUP, 3, 0}},
    {IDC_RO_WEDGE_STEPS, K::kEdit, "", {IDC_RO_WEDGE_GROUP, 3, 1}, "0-9", 6},
    {IDC_RO_STRAGGLING_GROUP, K::kGroupBox, "Straggling implementation", {0, 3, 1}},
    {IDC_RO_CONVOLUTION, K::kRadioButton, "Convolution with a gaussian", {IDC_RO_STRAGGLING_GROUP, 0, 0}},
    {IDC_RO_SUM_OF_GAUSSIANS, K::kRadioButton, "Sum of N gaussians", {IDC_RO_STRAGGLING_GROUP, 1, 0}},
    {IDC_RO_BACKWARD_GROUP, K::kGroupBox, "Backward calculations", {0, 4, 0, 1, 2}},
    {-1, K::kStatic, "assuming the fragment starts from the middle of Gas Cell", {IDC_RO_BACKWARD_GROUP, 0, 0, 1, 3}},
    {-1, K::kStatic, "Degrader\nthickness", {IDC_RO_BACKWARD_GROUP, 1, 0}},
    {IDC_RO_BACKWARD, K::kStatic, "N/A", {IDC_RO_BACKWARD_GROUP, 1, 1}},
    {IDC_RO_BACKWARD_UNIT, K::kStatic, " ", {IDC_RO_BACKWARD_GROUP, 1, 2}},
    {IDC_RO_BACKWARD_NOTE, K::kStatic, kNoDegraderReachesTheMiddle, {IDC_RO_BACKWARD_GROUP, 2, 0, 1, 3}},
    // In the button row, which stays in view when the controls scroll on a small screen.
    {IDC_RO_HELP, K::kGlyphButton, "Help", {}, nullptr, 0, kPictureHelp, 0, "The manual page of the range optimizer"},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel, 0,
     "Close the range optimizer; its inputs are kept for the next opening"},
    {win::IDOK, K::kButton, "OK", {}},  // hidden: Enter scans
};

// Block names into a list box, the block at `selected` chosen (-1: none).
void FillList(TComboBox& box, const std::vector<BLOCK*>& blocks, const BLOCK* selected) {
  // The box gets the names in the order of the vector, because ChosenBlock later uses the selected
  // index directly as an index into the same vector. Sorting the box or skipping a block here
  // would make it pick the wrong one.
  box.ClearList();
  int index = -1;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    box.AddString(blocks[i]->GetName());
    if (blocks[i] == selected) index = static_cast<int>(i);
  }
  box.SetSelIndex(index);
}

// The block of the list the reference names; null when none does.
BLOCK* FindReferenced(const std::vector<BLOCK*>& blocks, const std::string& reference) {
  // If several blocks match the reference, the first in list order wins.
  const auto at = std::find_if(blocks.begin(), blocks.end(),
                               [&reference](const BLOCK* b) { return MatchesPlotBlockWord(*b, reference); });
  return at == blocks.end() ? nullptr : *at;
}

// The block chosen in the box, its reference remembered ("??" for none).
BLOCK* ChosenBlock(const TComboBox& box, const std::vector<BLOCK*>& blocks, std::string& reference) {
  // An index of -1 (nothing selected) or one beyond the list gives null, and the reference is then
  // overwritten too. With three blocks, index 2 gives the last one and index 3 gives null.
  const int index = box.GetSelIndex();
  BLOCK* block = index >= 0 && index < static_cast<int>(blocks.size()) ? blocks[static_cast<std::size_t>(index)] : nullptr;
  reference = block != nullptr ? PlotBlockWord(*block) : kNoChoice;
  return block;
}

// The cast also yields null for a null degrader, so no choice and a block that is not a compound
// both give a single blank as the unit.
std::string DegraderUnitName(const BLOCK* degrader) {
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(degrader);
  return matter != nullptr ? matter->GetMaterial().GetUnitName(0) : std::string(" ");
}

}  // namespace

// The resource number is accepted but not used, since the controls come from kRows. Both watches
// call back into this object; they are the last members declared and therefore the first
// destroyed, before the lists and pointers their callbacks use.
TRangeOptimDlg::TRangeOptimDlg(TWindow* parent, int)
    : TDialog(parent, "Range optimizer"),
      lineWatch_([this](const BLOCK* leaving) { LetGoOfLine(leaving); }),
      setupWatch_([this] { FollowSetup(); }) {
  // Must come before CreateControls, because the row of the scan button refers to one of these
  // pictures.
  RegisterModelDialogPictures();  // the plot of the scan button
  CreateControls(this, kRows);
  SetCommandHandler(IDC_RO_SCAN, [this] { CmScan(); });
  SetCommandHandler(IDC_RO_HELP, [] { OpenHelpPage("6_1/orso++_6.pdf#page=38"); });
  SetCommandHandler(IDC_RO_DEGRADER, [this] { DegraderChosen(); });
  SetCommandHandler(IDC_RO_STOPPER, [this] { StopperChosen(); });
  SetCommandHandler(IDC_RO_WEDGE, [this] { WedgeChosen(); });
  // Both buttons of a pair share one handler, which reads the state of the pair instead of asking
  // which button was pressed. It can therefore also be called directly, as SetupWindow does.
  for (int id : {IDC_RO_VARY_THICKNESS, IDC_RO_VARY_ANGLE}) SetCommandHandler(id, [this] { VaryingParameterChanged(); });
  for (int id : {IDC_RO_MODE_1D, IDC_RO_MODE_2D}) SetCommandHandler(id, [this] { ModeChanged(); });
  for (int id : {IDC_RO_CONVOLUTION, IDC_RO_SUM_OF_GAUSSIANS}) SetCommandHandler(id, [this] { StragglingChanged(); });
}

// Serves edit fields and static texts alike. An id that is neither ends in a null pointer being
// used, so pass only ids of these two kinds.
void TRangeOptimDlg::SetText(int id, const std::string& text) {
  if (auto* edit = ControlById<TEdit>(id))
    edit->SetText(text);
  else
    ControlById<TStatic>(id)->SetText(text);
}

void TRangeOptimDlg::SetupWindow() {
  TDialog::SetupWindow();
  GetControl(win::IDOK)->Show(false);
  const RangeOptimizerSettingsRecord& s = RangeOptimizerSettings;
  // Comes first because it sets the degrader, stopper and rate and puts the stopping thickness
  // into thicknessMax, which VaryingParameterChanged prints below.
  FillBlockLists();
  ControlById<TCheckBox>(IDC_RO_AUTO_TUNE)->SetCheck(s.autoTune);
  ControlById<TRadioButton>(s.varyAngle ? IDC_RO_VARY_ANGLE : IDC_RO_VARY_THICKNESS)->SetCheck(1);
  ControlById<TRadioButton>(rangeStragglingMode == 0 ? IDC_RO_CONVOLUTION : IDC_RO_SUM_OF_GAUSSIANS)->SetCheck(1);
  // The button still shows the stored mode when that is 0, but the user cannot pick it.
  GetControl(IDC_RO_CONVOLUTION)->EnableWindow(false);
  SetText(IDC_RO_WEDGE_MIN, FormattedNumber("%.2f", s.wedgeAngleMin));
  SetText(IDC_RO_WEDGE_MAX, FormattedNumber("%.2f", s.wedgeAngleMax));
  SetText(IDC_RO_WEDGE_STEPS, FormattedNumber("%d", s.wedgeSteps));
  SetText(IDC_RO_STEPS, FormattedNumber("%d", s.steps));
  ControlById<TRadioButton>(s.mode2D ? IDC_RO_MODE_2D : IDC_RO_MODE_1D)->SetCheck(1);
  // From here on the radio buttons mirror the settings. If the handlers read them earlier, they
  // would write unset buttons back over the stored choices, so the two calls below must follow
  // this line.
  ready_ = true;
  VaryingParameterChanged();
  ModeChanged();
  CountOptics();
}

void TRangeOptimDlg::FillBlockLists() {
  // The order matters: the stopper list filled at the end is computed from the degrader list and
  // the chosen degrader. Pointers are looked up anew from the stored references, so a choice
  // survives a refill as long as its block is still a candidate.
  degraders_ = RangeDegraderCandidates();
  wedges_ = RangeWedgeCandidates();
  degrader_ = FindReferenced(degraders_, IdentPlotSettings.rangeTilting);
  wedge_ = FindReferenced(wedges_, IdentPlotSettings.rangeWedge);
  FillList(*ControlById<TComboBox>(IDC_RO_DEGRADER), degraders_, degrader_);
  FillList(*ControlById<TComboBox>(IDC_RO_WEDGE), wedges_, wedge_);
  FillStopperList();
}

void TRangeOptimDlg::FollowSetup() {
  // Set-up changes can arrive before SetupWindow has run or after LetGoOfLine has emptied the
  // lists; both are ignored.
  if (!ready_) return;
  FillBlockLists();
  // The degrader may have changed with the lists, and with it the unit shown beside the limits.
  UpdateVisibility();
  CountOptics();
}

void TRangeOptimDlg::FillStopperList() {
  // A stopper that is no longer offered behind the new degrader is dropped and its stored
  // reference erased. The references of degrader and wedge are left alone in the same situation,
  // so those two can be found again after a later change of the set-up.
  stoppers_ = RangeStopperCandidates(degraders_, degrader_);
  stopper_ = FindReferenced(stoppers_, IdentPlotSettings.rangeStopper);
  if (stopper_ == nullptr) IdentPlotSettings.rangeStopper = kNoChoice;
  FillList(*ControlById<TComboBox>(IDC_RO_STOPPER), stoppers_, stopper_);
  RefreshRate();
}

void TRangeOptimDlg::RefreshRate() {
  // Needs degrader_ and stopper_ to be current. The backward thickness has three outcomes: 12.5 is
  // shown as "12.5" with the degrader's unit, -3 as "none" together with the note, and a missing
  // value as "N/A" without the note. Zero counts as reachable.
  const RangeDegraderFigures figures = ComputeRangeDegraderFigures(degrader_, stopper_);
  rate_ = figures.rate;
  SetText(IDC_RO_RATE, FormattedNumber("%.3g", rate_));
  const bool reachable = figures.backwardThickness && *figures.backwardThickness >= 0;
  if (reachable) {
    SetText(IDC_RO_BACKWARD, FormatText("%.3g", *figures.backwardThickness));
    SetText(IDC_RO_BACKWARD_UNIT, DegraderUnitName(degrader_));
  } else {
    SetText(IDC_RO_BACKWARD, figures.backwardThickness ? "none" : "N/A");
    SetText(IDC_RO_BACKWARD_UNIT, " ");
  }
  GetControl(IDC_RO_BACKWARD_NOTE)->Show(figures.backwardThickness && !reachable);
  // The computed stopping thickness replaces the stored maximum even while the angle is varied, so
  // it appears when the user switches to thickness. The edit field is touched only in thickness
  // mode, because otherwise it holds an angle.
  RangeOptimizerSettings.thicknessMax = figures.stoppingThickness;
  if (RangeOptimizerSettings.varyAngle == 0) SetText(IDC_RO_MAXIMUM, FormattedNumber("%.1f", figures.stoppingThickness));
  UpdateCalculateButton();
}

void TRangeOptimDlg::UpdateCalculateButton() {
  // A missing wedge does not disable the button; CmScan checks for it in 2D mode.
  GetControl(IDC_RO_SCAN)->EnableWindow(degrader_ != nullptr && stopper_ != nullptr && rate_ > 0);
}

void TRangeOptimDlg::CountOptics() {
  // Must run after RefreshRate, since it tests rate_. The result has three states: -1 hides the
  // tuning box, 0 shows it disabled because there is nothing to tune, and a positive count enables
  // it.
  opticsCount_ = degrader_ != nullptr && stopper_ != nullptr && rate_ > 0
                     ? static_cast<int>(OpticsBetween(degrader_, stopper_).size())
                     : -1;
  GetControl(IDC_RO_AUTO_TUNE)->Show(opticsCount_ >= 0);
  GetControl(IDC_RO_AUTO_TUNE)->EnableWindow(opticsCount_ > 0);
}

void TRangeOptimDlg::UpdateVisibility() {
  const std::string unit = RangeOptimizerSettings.varyAngle ? std::string("degrees") : DegraderUnitName(degrader_);
  SetText(IDC_RO_MIN_UNIT, unit);
  SetText(IDC_RO_MAX_UNIT, unit);
  const bool twoD = RangeOptimizerSettings.mode2D == 1;
  // Both loops rely on consecutive ids. The first covers the wedge box and its three edit fields,
  // 11482 to 11485; the second covers the fields, labels and units, 11483 to 11490. In 1D mode the
  // wedge box thus stays visible but disabled, while the rest disappears. Renumbering these ids or
  // inserting others between them changes what is switched.
  for (int id = IDC_RO_WEDGE; id <= IDC_RO_WEDGE_STEPS; ++id) GetControl(id)->EnableWindow(twoD);
  for (int id = IDC_RO_WEDGE_MIN; id <= IDC_RO_WEDGE_MAX_UNIT; ++id) GetControl(id)->Show(twoD);
}

void TRangeOptimDlg::DegraderChosen() {
  degrader_ = ChosenBlock(*ControlById<TComboBox>(IDC_RO_DEGRADER), degraders_, IdentPlotSettings.rangeTilting);
  // Also refreshes the rate and the backward thickness, which CountOptics needs below.
  FillStopperList();
  UpdateVisibility();
  CountOptics();
}

void TRangeOptimDlg::StopperChosen() {
  stopper_ = ChosenBlock(*ControlById<TComboBox>(IDC_RO_STOPPER), stoppers_, IdentPlotSettings.rangeStopper);
  RefreshRate();
  CountOptics();
}

void TRangeOptimDlg::WedgeChosen() {
  wedge_ = ChosenBlock(*ControlById<TComboBox>(IDC_RO_WEDGE), wedges_, IdentPlotSettings.rangeWedge);
  UpdateVisibility();
}

void TRangeOptimDlg::VaryingParameterChanged() {
  if (!ready_) return;
  RangeOptimizerSettingsRecord& s = RangeOptimizerSettings;
  // Store and RefreshRate use this flag to decide whether the limit fields hold angles or
  // thicknesses, so the flag and the two field texts must change together, as they do here.
  s.varyAngle = ControlById<TRadioButton>(IDC_RO_VARY_THICKNESS)->GetCheck() ? 0 : 1;
  ControlById<TGroupBox>(IDC_RO_RANGE_GROUP)
      ->SetText(s.varyAngle ? "Inclination Angle of Degrader" : "Adjustable Degrader Thickness");
  ControlById<TButton>(IDC_RO_SCAN)->SetText(s.varyAngle ? kScanAngleText : kScanThicknessText);
  SetText(IDC_RO_MINIMUM, FormattedNumber("%.2f", s.varyAngle ? s.angleMin : s.thicknessMin));
  SetText(IDC_RO_MAXIMUM, FormattedNumber("%.2f", s.varyAngle ? s.angleMax : s.thicknessMax));
  UpdateVisibility();
}

void TRangeOptimDlg::ModeChanged() {
  if (!ready_) return;
  RangeOptimizerSettings.mode2D = ControlById<TRadioButton>(IDC_RO_MODE_1D)->GetCheck() ? 0 : 1;
  UpdateVisibility();
}

void TRangeOptimDlg::StragglingChanged() {
  if (!ready_) return;
  // Written to the shared mode directly and not by Store, so it takes effect without a scan or
  // closing.
  rangeStragglingMode = ControlById<TRadioButton>(IDC_RO_CONVOLUTION)->GetCheck() ? 0 : 1;
}

void TRangeOptimDlg::Store() {
  RangeOptimizerSettingsRecord& s = RangeOptimizerSettings;
  // The two limits go to the pair that varyAngle selects, and the other pair keeps its values: 10
  // and 40 entered in angle mode become angleMin and angleMax and leave both thicknesses alone.
  // They are stored as typed, even if reversed; CmScan sorts them.
  const double minimum = ReadLeadingNumber(ControlById<TEdit>(IDC_RO_MINIMUM)->GetText());
  const double maximum = ReadLeadingNumber(ControlById<TEdit>(IDC_RO_MAXIMUM)->GetText());
  (s.varyAngle ? s.angleMin : s.thicknessMin) = minimum;
  (s.varyAngle ? s.angleMax : s.thicknessMax) = maximum;
  s.steps = RangeScanSteps(ReadLeadingInteger(ControlById<TEdit>(IDC_RO_STEPS)->GetText()));
  s.autoTune = ControlById<TCheckBox>(IDC_RO_AUTO_TUNE)->GetCheck() ? 1 : 0;
  s.wedgeAngleMin = ReadLeadingNumber(ControlById<TEdit>(IDC_RO_WEDGE_MIN)->GetText());
  s.wedgeAngleMax = ReadLeadingNumber(ControlById<TEdit>(IDC_RO_WEDGE_MAX)->GetText());
  s.wedgeSteps = RangeScanSteps(ReadLeadingInteger(ControlById<TEdit>(IDC_RO_WEDGE_STEPS)->GetText()));
}

void TRangeOptimDlg::LetGoOfLine(const BLOCK* leaving) {
  const auto holds = [leaving](const std::vector<BLOCK*>& blocks) {
    return std::find(blocks.begin(), blocks.end(), leaving) != blocks.end();
  };
  // A block that is in none of the lists does not concern this dialog. A null block skips this
  // test and closes the dialog in any case.
  if (leaving && !holds(degraders_) && !holds(stoppers_) && !holds(wedges_)) return;
  // The pointers are dropped before closing, so nothing that runs during the close can reach the
  // leaving block. CmCancel still stores the inputs, which works because Store reads only controls
  // and settings, not blocks.
  ready_ = false;
  degraders_.clear();
  stoppers_.clear();
  wedges_.clear();
  degrader_ = stopper_ = wedge_ = nullptr;
  if (IsCreated()) CmCancel();
}

void TRangeOptimDlg::CmCancel() {
  Store();
  TDialog::CmCancel();
}

void TRangeOptimDlg::CmScan() {
  Store();
  const RangeOptimizerSettingsRecord& s = RangeOptimizerSettings;
  auto* degrader = dynamic_cast<BLOCK_Compound*>(degrader_);
  auto* wedge = dynamic_cast<BLOCK_Wedge*>(wedge_);
  // Repeats the conditions of the scan button because Enter comes here through CmOk without
  // passing the button. Writing !(rate_ > 0) also turns away a rate that is not a number. The
  // wedge is required only in 2D mode and may be null in the 1D set-up.
  if (degrader == nullptr || stopper_ == nullptr || !(rate_ > 0) || (s.mode2D == 1 && wedge == nullptr)) return;
  RangeScanSetup setup;
  setup.degrader = degrader;
  setup.stopper = stopper_;
  setup.wedge = wedge;
  setup.varyAngle = s.varyAngle == 1;
  const double a = s.varyAngle ? s.angleMin : s.thicknessMin, b = s.varyAngle ? s.angleMax : s.thicknessMax;
  // Limits entered in reverse are accepted: 40 and 10 scan from 10 to 40. Equal limits leave
  // nothing to scan and end the call without a message; for the wedge this matters only in 2D.
  setup.xmin = std::min(a, b);
  setup.xmax = std::max(a, b);
  setup.steps = s.steps;
  setup.wmin = std::min(s.wedgeAngleMin, s.wedgeAngleMax);
  setup.wmax = std::max(s.wedgeAngleMin, s.wedgeAngleMax);
  setup.wedgeSteps = s.wedgeSteps;
  setup.stragglingMode = rangeStragglingMode;
  if (setup.xmin == setup.xmax || (s.mode2D == 1 && setup.wmin == setup.wmax)) return;
  if (setup.varyAngle && setup.xmax > kLargestScanAngle) {
    win::MessageBox(GetHandle(), "The angle should be\n\rless than 80 degrees!", "\"ORSO++\" -  Attention!",
                    win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  // Without tuning, or with no optics in between, the list of blocks to retune stays empty.
  if (opticsCount_ > 0 && s.autoTune == 1) setup.retuned = OpticsBetween(degrader_, stopper_);
  // A named local, so that it lives until the scan function below has returned. If the run is
  // refused, no plot window is opened.
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  if (s.mode2D == 1)
    RunRangeScan2DWindow(setup);
  else
    RunRangeScan1DWindow(setup);
}
