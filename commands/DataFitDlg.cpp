/*
 * Sets up the cross-section analysis without running it. The constructor lays out the controls
 * from one table, SetupWindow fills them from DataFitSettings, CSPlotMemory and AbrasionRange, and
 * CmMakeAnalysis reads the cells back into DataFitSettings and AbrasionRange before closing with
 * OK. The local line and the two file names do not wait for that: they are chosen in dialogs of
 * their own, and UpdateView shows them again from shared state, so nothing here takes them back on
 * Cancel. FailedDataFitCondition guards both the offer of the OK button and the final reading.
 */
#include "commands/DataFitDlg.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/OptimisationLogFile.h"
#include "documents/startup/FileNameTable.h"
#include "models/AbrasionAblation.h"
#include "models/CSfile.h"
#include "models/EPAX.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "plot/chains/PlotChoice.h"
#include "plot/dialogs/PlotCSDlg.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"

namespace {

using K = TControlKind;
// Serves both as the length limit of the edits and as the length handed to CellDouble and
// CellLong, which keeps typing and reading in step.
constexpr std::size_t kCellCharacters = 20;
// Without a minus sign or an exponent, ranges and weights can be typed only as plain decimals.
constexpr const char* kNumberFilter = "0-9. ";
constexpr int kLocalLineResource = 18821;
constexpr const char* kHelpPage = "7_5/orso++_7_5.pdf#page=85";

// A place is {frame, row, column, row span, column span}, with frame 0 for the dialog itself. The
// minimum, maximum and points edits of a range must keep consecutive ids, because they are reached
// as minId, minId + 1 and minId + 2; the four weights likewise follow IDC_DATAFIT_WEIGHT1.
const TControlRow kRows[] = {
    {IDC_DATAFIT_LINE_GROUP, K::kGroupBox, "Local line of the chart", {0, 0, 0}},
    {IDC_DATAFIT_LINE, K::kStatic, "", {IDC_DATAFIT_LINE_GROUP, 0, 0}},
    {IDC_DATAFIT_CHANGE, K::kButton, "Change", {IDC_DATAFIT_LINE_GROUP, 0, 1}},
    {IDC_DATAFIT_GRID_GROUP, K::kGroupBox, "Excitation energy of the prefragment", {0, 1, 0}},
    {-1, K::kStatic, "Min Value", {IDC_DATAFIT_GRID_GROUP, 0, 1}},
    {-1, K::kStatic, "Max Value", {IDC_DATAFIT_GRID_GROUP, 0, 2}},
    {-1, K::kStatic, "Number of Points", {IDC_DATAFIT_GRID_GROUP, 0, 3}},
    {-1, K::kStatic, "<E*> per abraded nucleon (MeV)", {IDC_DATAFIT_GRID_GROUP, 1, 0}},
    {IDC_DATAFIT_E_MIN, K::kEdit, "", {IDC_DATAFIT_GRID_GROUP, 1, 1}, kNumberFilter, kCellCharacters},
    {IDC_DATAFIT_E_MAX, K::kEdit, "", {IDC_DATAFIT_GRID_GROUP, 1, 2}, kNumberFilter, kCellCharacters},
    {IDC_DATAFIT_E_POINTS, K::kEdit, "", {IDC_DATAFIT_GRID_GROUP, 1, 3}, nullptr, kCellCharacters},
    {-1, K::kStatic, "sigma (MeV)", {IDC_DATAFIT_GRID_GROUP, 2, 0}},
    {IDC_DATAFIT_S_MIN, K::kEdit, "", {IDC_DATAFIT_GRID_GROUP, 2, 1}, kNumberFilter, kCellCharacters},
    {IDC_DATAFIT_S_MAX, K::kEdit, "", {IDC_DATAFIT_GRID_GROUP, 2, 2}, kNumberFilter, kCellCharacters},
    {IDC_DATAFIT_S_POINTS, K::kEdit, "", {IDC_DATAFIT_GRID_GROUP, 2, 3}, nullptr, kCellCharacters},
    {-1, K::kStatic, "Calculate down to Z = ", {IDC_DATAFIT_GRID_GROUP, 3, 0}},
    {IDC_DATAFIT_LOWEST_Z, K::kEdit, "", {IDC_DATAFIT_GRID_GROUP, 3, 1}, nullptr, kCellCharacters},
    {IDC_DATAFIT_WEIGHTS_GROUP, K::kGroupBox, "Weights", {0, 2, 0}},
    {-1, K::kStatic, "Local Chi2", {IDC_DATAFIT_WEIGHTS_GROUP, 0, 0}},
    {-1, K::kStatic, "Local LoD", {IDC_DATAFIT_WEIGHTS_GROUP, 0, 1}},
    {-1, K::kStatic, "Global Chi2", {IDC_DATAFIT_WEIGHTS_GROUP, 0, 2}},
    {-1, K::kStatic, "Global LoD", {IDC_DATAFIT_WEIGHTS_GROUP, 0, 3}},
    {IDC_DATAFIT_WEIGHT1, K::kEdit, "", {IDC_DATAFIT_WEIGHTS_GROUP, 1, 0}, kNumberFilter, kCellCharacters},
    {IDC_DATAFIT_WEIGHT1 + 1, K::kEdit, "", {IDC_DATAFIT_WEIGHTS_GROUP, 1, 1}, kNumberFilter, kCellCharacters},
    {IDC_DATAFIT_WEIGHT1 + 2, K::kEdit, "", {IDC_DATAFIT_WEIGHTS_GROUP, 1, 2}, kNumberFilter, kCellCharacters},
    {IDC_DATAFIT_WEIGHT1 + 3, K::kEdit, "", {IDC_DATAFIT_WEIGHTS_GROUP, 1, 3}, kNumberFilter, kCellCharacters},
    {IDC_DATAFIT_DIVIDE, K::kCheckBox, "Correct for the number of data points used",
     {IDC_DATAFIT_WEIGHTS_GROUP, 2, 0, 1, 4}},
    {IDC_DATAFIT_FILES_GROUP, K::kGroupBox, "Output files", {0, 3, 0}},
    {-1, K::kStatic, "Analysis log-file", {IDC_DATAFIT_FILES_GROUP, 0, 0}},
    {IDC_DATAFIT_LOG_FILE, K::kStatic, "", {IDC_DATAFIT_FILES_GROUP, 0, 1}},
    {IDC_DATAFIT_LOG_BROWSE, K::kButton, "Browse", {IDC_DATAFIT_FILES_GROUP, 0, 2}},
    {-1, K::kStatic, "Statistics", {IDC_DATAFIT_FILES_GROUP, 1, 0}},
    {IDC_DATAFIT_STATISTICS_FILE, K::kStatic, "", {IDC_DATAFIT_FILES_GROUP, 1, 1}},
    {IDC_DATAFIT_STATISTICS_BROWSE, K::kButton, "Browse", {IDC_DATAFIT_FILES_GROUP, 1, 2}},
    {IDC_DATAFIT_CONDITIONS_GROUP, K::kGroupBox, "Conditions of the analysis", {0, 4, 0}},
    {-1, K::kStatic,
     "1. Reaction mechanism: projectile fragmentation\n"
     "2. Fragmentation cross sections: Abrasion-Ablation model\n"
     "3. The user cross-section list holds more than one nuclide\n"
     "4. Cross sections of the user list are used in the calculations",
     {IDC_DATAFIT_CONDITIONS_GROUP, 0, 0}},
    {IDC_DATAFIT_ERROR, K::kStatic, "", {0, 5, 0}},
    {IDC_DATAFIT_MAKE_DEFAULT, K::kCheckBox, "Make default", {0, 6, 0}},
    {-1, K::kStatic, "Press Escape to interrupt the analysis", {0, 7, 0}},
    {win::IDOK, K::kGlyphButton, "Make Analysis", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_DATAFIT_HELP, K::kButton, "Help", {}},
};

constexpr int kProjectileFragmentation = 0;

// A range typed in two edits: equal values are widened by 1, reversed ones swapped; a count
// below 1 becomes 1, and one point puts the maximum on the minimum.
void NormaliseFitRange(ScanGrid& grid) {
  // Equal ends are separated before the count is looked at: 10 to 10 with 5 points becomes 10 to
  // 11, so the points do not all fall on one value.
  if (grid.maximum == grid.minimum) grid.maximum = grid.minimum + 1;
  if (grid.maximum < grid.minimum) std::swap(grid.minimum, grid.maximum);
  grid.points = std::max(grid.points, 1);
  // Has to come last. Earlier, the widening above would pull the ends apart again; after the swap,
  // a reversed pair 30 and 10 with one point keeps the smaller value, 10.
  if (grid.points == 1) grid.maximum = grid.minimum;
}

// The lowest Z of the model runs: 1 in place of a value of 0 or less or above the projectile.
int UsableLowestZ(int Z) { return Z <= 0 || Z > GlobalProjectile.GetZ() ? 1 : Z; }

}  // namespace

// The numbers match the list in the "Conditions of the analysis" frame and are quoted in the error
// text, so the order here and the list there must change together. Only the first failure is
// reported, even when several conditions fail.
int FailedDataFitCondition() {
  if (MechanismOptions.reaction != kProjectileFragmentation) return 1;
  if (MechanismOptions.crossSectionModel != kModelAbrasionAblation) return 2;
  if (UserCrossSectionList.GetRowCount() <= 1) return 3;
  // Only the value 1 passes; another nonzero value counts as a failure too.
  if (MechanismOptions.crossSectionFromFile != 1) return 4;
  return 0;
}

TDataFitDlg::TDataFitDlg(TWindow* parent, int /*resourceId*/)
    : TDialog(parent, "User Cross-Section analysis using Abrasion-Ablation model") {
  CreateControls(this, kRows);
  logData_.filter = "Analysis log-file (*.fit)|*.fit|";
  logData_.defaultExtension = "fit";
  statisticsData_.filter = "Statistics  (*.fit)|*.fit|";
  statisticsData_.defaultExtension = "fit";
  SetCommandHandler(IDC_DATAFIT_CHANGE, [this] { CmChangeLocalLine(); });
  SetCommandHandler(IDC_DATAFIT_LOG_BROWSE, [this] { CmBrowseLog(); });
  SetCommandHandler(IDC_DATAFIT_STATISTICS_BROWSE, [this] { CmBrowseStatistics(); });
  SetCommandHandler(IDC_DATAFIT_HELP, [this] { CmHelp(); });
}

// Opening the dialog already adjusts shared state: the line and the lowest Z are corrected in
// CSPlotMemory and AbrasionRange themselves, and these corrections stay after Cancel.
void TDataFitDlg::SetupWindow() {
  TDialog::SetupWindow();
  CSPlotMemoryRecord& line = CSPlotMemory;
  // The marker for "the setting fragment" is replaced by that fragment's Z first, because the
  // caption and the lowest Z below need a real number.
  if (line.lower == CSPlotMemoryRecord::kSettingFragmentLower) line.lower = SettingFragment.GetZ();
  // The analysis has a single local line, so a remembered range such as 10 to 14 shrinks to its
  // lower end, 10.
  line.upper = line.lower;
  // Must precede UpdateView, which looks up the label of this plot type.
  if (line.plotType >= kChainTypeCount) line.plotType = kPlotIsotopes;

  const DataFitSettingsRecord& r = DataFitSettings;
  // Three decimals are shown and later read back, so a stored minimum of 0.0004 appears as 0.000
  // and is stored as 0 after OK.
  auto show = [this](int minId, const ScanGrid& grid) {
    ControlById<TEdit>(minId)->SetText(FormatText("%.3f", grid.minimum));
    ControlById<TEdit>(minId + 1)->SetText(FormatText("%.3f", grid.maximum));
    ControlById<TEdit>(minId + 2)->SetText(std::to_string(grid.points));
  };
  show(IDC_DATAFIT_E_MIN, r.first);
  show(IDC_DATAFIT_S_MIN, r.second);
  for (int i = 0; i < 4; ++i)
    ControlById<TEdit>(IDC_DATAFIT_WEIGHT1 + i)->SetText(FormatText("%.3f", r.coefficients[static_cast<std::size_t>(i)]));
  ControlById<TCheckBox>(IDC_DATAFIT_MAKE_DEFAULT)->SetCheck(BF_UNCHECKED);
  ControlById<TCheckBox>(IDC_DATAFIT_DIVIDE)->SetChecked(r.divide > 0);

  const int failed = FailedDataFitCondition();
  ControlById<TControl>(win::IDOK)->EnableWindow(failed == 0);
  auto* error = ControlById<TStatic>(IDC_DATAFIT_ERROR);
  error->Show(failed != 0);
  if (failed != 0) error->SetText(FormatText("Error! It is impossible to make analysis! See condition #%d", failed));

  // A reference, so the steps below change the stored limit. For isotopes the line is a Z that the
  // model runs have to reach: a stored 20 with the line at Z = 12 becomes 12. The usable range is
  // enforced afterwards, since the line's value may itself lie outside it.
  int& lowestZ = AbrasionRange.AbrasionLastZ;
  if (line.plotType == kPlotIsotopes) lowestZ = std::min(lowestZ, line.lower);
  lowestZ = UsableLowestZ(lowestZ);
  ControlById<TEdit>(IDC_DATAFIT_LOWEST_Z)->SetText(std::to_string(lowestZ));
  UpdateView();
}

// Refreshes only the texts that are chosen elsewhere rather than typed; the edits are left alone,
// so numbers typed but not yet accepted survive a change of line or file.
void TDataFitDlg::UpdateView() {
  ControlById<TStatic>(IDC_DATAFIT_LINE)
      ->SetText(FormatText("%s = %d", PlotTypeRule(CSPlotMemory.plotType).label, CSPlotMemory.lower));
  ControlById<TStatic>(IDC_DATAFIT_LOG_FILE)->SetText(FileTitle(FileNameText(kSlotDataFitLog), true));
  ControlById<TStatic>(IDC_DATAFIT_STATISTICS_FILE)->SetText(FileTitle(FileNameText(kSlotDataFitMinimumLog), true));
}

void TDataFitDlg::CmChangeLocalLine() {
  CSPlotChoice choice{};
  CSPlotRequest request{};
  TPlotCS1Dlg dialog(this, choice, request, false, kLocalLineResource);
  choice[kChoiceMarker] = kHideAxisChoice;  // the line runs along its default axis
  if (dialog.Execute() != win::IDOK) return;
  // Both ends take the chosen lower value, which keeps the single line established by SetupWindow.
  // The plot type is not taken from the request but checked in CSPlotMemory again.
  CSPlotMemory.lower = CSPlotMemory.upper = request[kRequestLower];
  if (CSPlotMemory.plotType >= kChainTypeCount) CSPlotMemory.plotType = kPlotIsotopes;
  UpdateView();
}

// Both files share the folder slot kSlotFitLogFolder; only the name slot differs. A cancelled
// choice leaves the view as it is.
void TDataFitDlg::Browse(win::FileDialogData& data, int slot) {
  if (ChooseLogFileInFolder(this, data, slot, kSlotFitLogFolder)) UpdateView();
}

void TDataFitDlg::CmBrowseLog() { Browse(logData_, kSlotDataFitLog); }

void TDataFitDlg::CmBrowseStatistics() { Browse(statisticsData_, kSlotDataFitMinimumLog); }

// No cell is refused here: ranges and the lowest Z are brought into their limits, and the weights
// are stored as read.
void TDataFitDlg::CmMakeAnalysis() {
  if (FailedDataFitCondition() != 0) return;  // also when the disabled button is reached by a key
  DataFitSettingsRecord& r = DataFitSettings;
  auto number = [this](int id) { return CellDouble(ControlById<TEdit>(id)->GetText(), kCellCharacters); };
  auto count = [this](int id) { return static_cast<int>(CellLong(ControlById<TEdit>(id)->GetText(), kCellCharacters)); };
  auto read = [&](int minId, ScanGrid& grid) {
    grid.minimum = number(minId);
    grid.maximum = number(minId + 1);
    grid.points = count(minId + 2);
    // Runs once all three cells are in, as the ends and the count are judged together: cells 30,
    // 10 and 5 are stored as 10 to 30 with 5 points.
    NormaliseFitRange(grid);
  };
  read(IDC_DATAFIT_E_MIN, r.first);
  read(IDC_DATAFIT_S_MIN, r.second);
  for (int i = 0; i < 4; ++i) r.coefficients[static_cast<std::size_t>(i)] = number(IDC_DATAFIT_WEIGHT1 + i);
  r.divide = ControlById<TCheckBox>(IDC_DATAFIT_DIVIDE)->IsChecked() ? 1 : 0;
  // The bit is only ever set here; leaving the box unticked does not clear one set before.
  if (ControlById<TCheckBox>(IDC_DATAFIT_MAKE_DEFAULT)->IsChecked()) SetMakeDefaultBit(kMakeDefaultDataFit);
  AbrasionRange.AbrasionLastZ = UsableLowestZ(count(IDC_DATAFIT_LOWEST_Z));
  // The base class is named explicitly because this class's CmOk calls CmMakeAnalysis, and a plain
  // CmOk() would recurse without end.
  TDialog::CmOk();
}

void TDataFitDlg::CmHelp() { OpenHelpPage(kHelpPage); }
