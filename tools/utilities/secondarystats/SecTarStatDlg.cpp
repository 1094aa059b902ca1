/*
 * Runs the dialog that counts what a secondary target received and made. The constructor ties the
 * controls to methods; SetupWindow fills the target list, sets ready_ and counts for the first
 * time, and until then RunStatistics and RefreshPartialAnalysis return at once. RunStatistics
 * fills the upper figures for target_, then lets RefreshPartialAnalysis redo those of fragment_ in
 * the role that mode_ gives. The figures come from shared lists indexed by target_, so a changed
 * set-up or a finished calculation leads back to RunStatistics. The tables and the map are built
 * from the same lists when their buttons are pressed.
 */
#include "tools/utilities/secondarystats/SecTarStatDlg.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/nuclides/CNSDlg.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/Progress.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "tools/utilities/secondarystats/SecondaryTargetTables.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TransportSettings.h"

namespace {

using K = TControlKind;
// Also the first placement number of the rows inside the group box, which ties them to it.
constexpr int kPartial = IDC_STS_PARTIAL_GROUP;
// Stands for a figure that a stopped count did not reach; the figures counted before the stop keep
// their values.
constexpr const char* kBreak = "break!";
// What a figure shows while no calculation has reached the target: no rate was calculated.
constexpr const char* kNotCalculated = "not calculated";
// The rates get a dash, because the "pps" label beside them stays on show.
constexpr const char* kNoRate = "-";
const TRect kTableFrame(80, 80, 980, 480);  // where a written table is shown (screen pixels)
// The distributions handed on as component sets: the "Dispersion" method of the options.
constexpr int kDispersionMethod = 2;

// The placement numbers are the enclosing group (0 for the dialog itself), row and column, then
// the rows and columns spanned where given: {0, 7, 0, 1, 3} puts the group box in row 7 across
// three columns. Captions that no code looks up have the id -1. A doubled ampersand shows as a
// single one, since one alone would mark a shortcut key.
const TControlRow kRows[] = {
    {-1, K::kStatic, "Secondary target", {0, 0, 0}},
    {IDC_STS_TARGETS, K::kComboBox, "", {0, 0, 1, 1, 2}},
    {-1, K::kStatic, "Number of parents", {0, 1, 0}},
    {IDC_STS_PARENTS, K::kStatic, "", {0, 1, 1}},
    {-1, K::kStatic, "Number of daughters", {0, 2, 0}},
    {IDC_STS_DAUGHTERS, K::kStatic, "", {0, 2, 1}},
    {-1, K::kStatic, "Number of links", {0, 3, 0}},
    {IDC_STS_LINKS, K::kStatic, "", {0, 3, 1}},
    {-1, K::kStatic, "Total intensity of parent nuclei before the secondary target", {0, 4, 0}},
    {IDC_STS_PARENT_RATE, K::kStatic, "", {0, 4, 1}},
    {-1, K::kStatic, "pps", {0, 4, 2}},
    {-1, K::kStatic, "Total intensity of parent nuclei (with links) before the ST ", {0, 5, 0}},
    {IDC_STS_LINKED_PARENT_RATE, K::kStatic, "", {0, 5, 1}},
    {-1, K::kStatic, "pps", {0, 5, 2}},
    {-1, K::kStatic, "Total intensity of daughter nuclei after the secondary target", {0, 6, 0}},
    {IDC_STS_DAUGHTER_RATE, K::kStatic, "", {0, 6, 1}},
    {-1, K::kStatic, "pps", {0, 6, 2}},
    {kPartial, K::kGroupBox, "Partial analysis", {0, 7, 0, 1, 3}},
    {IDC_STS_PARENT_MODE, K::kRadioButton, "Parent (outcoming)", {kPartial, 0, 0}},
    {IDC_STS_DAUGHTER_MODE, K::kRadioButton, "Daughter (incoming)", {kPartial, 1, 0}},
    {IDC_STS_CHOOSE, K::kButton, "Choose fragment", {kPartial, 0, 1}},
    {IDC_STS_FRAGMENT, K::kStatic, "", {kPartial, 0, 2}},
    {IDC_STS_PARTIAL_LABEL, K::kStatic, "Number of daughters:", {kPartial, 1, 1}},
    {IDC_STS_PARTIAL, K::kStatic, "", {kPartial, 1, 2}},
    {IDC_STS_SHOW_LINKS, K::kButton, "Show links", {kPartial, 2, 1}},
    {IDC_STS_MATRIX, K::kButton, "E&&X matrix", {kPartial, 2, 2}},
    {IDC_STS_ALL_LINKS, K::kButton, "Generate the all-link table", {}},
    {win::IDOK, K::kButton, "Quit", {}},
};

// The format must fit Value, as the number goes to it unconverted: "%d" for int, "%.2e" for
// double. An int of 12 gives "12", an empty optional gives kBreak.
template <class Value>
std::string ValueOrBreak(const std::optional<Value>& value, const char* format) {
  return value ? FormatText(format, *value) : kBreak;
}

}  // namespace

// The resource number goes unused, as the controls come from kRows. fragment_ starts from
// SettingFragment and is then the dialog's own. setupWatch_ is the last member declared and so the
// first destroyed, which means its callback is gone before the members that FollowSetup uses.
TSecTarStatDlg::TSecTarStatDlg(TWindow* parent, int)
    : TDialog(parent, "Statistics of Fragment Production in Material (Wedge)"),
      fragment_(SettingFragment),
      setupWatch_([this] { FollowSetup(); }) {
  CreateControls(this, kRows);
  // A target chosen from the list (the list sends its command when the user picks an item).
  SetCommandHandler(IDC_STS_TARGETS, [this] {
    // The clamp turns a selection of -1 (nothing selected) into target 0 and keeps the index
    // inside the per-target lists.
    target_ = std::clamp(ControlById<TComboBox>(IDC_STS_TARGETS)->GetSelIndex(), 0, kSecondaryTargetCount - 1);
    RunStatistics();
  });
  // One handler serves both radio buttons, which works because their ids are consecutive. The
  // state of the parent button alone decides the mode.
  SetCommandRangeHandler(IDC_STS_PARENT_MODE, IDC_STS_DAUGHTER_MODE, [this](int) {
    mode_ = ControlById<TRadioButton>(IDC_STS_PARENT_MODE)->IsChecked() ? 0 : 1;
    RefreshPartialAnalysis();
  });
  SetCommandHandler(IDC_STS_CHOOSE, [this] { ChooseFragment(); });
  SetCommandHandler(IDC_STS_SHOW_LINKS, [this] { WriteLinkTable(); });
  SetCommandHandler(IDC_STS_ALL_LINKS, [this] { WriteAllLinksTable(); });
  SetCommandHandler(IDC_STS_MATRIX, [this] { PlotDaughterMatrix(); });
  SetCommandHandler(kCmIsoTableChanged, [this] { FollowResults(); });
}

void TSecTarStatDlg::SetupWindow() {
  TDialog::SetupWindow();
  target_ = 0;
  FillTargets();
  ControlById<TRadioButton>(IDC_STS_PARENT_MODE)->SetChecked(mode_ == 0);
  ControlById<TRadioButton>(IDC_STS_DAUGHTER_MODE)->SetChecked(mode_ == 1);
  GetControl(IDC_STS_MATRIX)->EnableWindow(false);
  // Must come before RunStatistics, which does nothing while ready_ is false, and after
  // FillTargets, which settles target_.
  ready_ = true;
  RunStatistics();
}

// Rebuilds the list by walking the active blocks up to the first one behind a Faraday cup. An
// entry's position is the index into the per-target lists, so the walk order matters; the label
// counts from 1, so entry 0 reads "#1: " and the block's name.
void TSecTarStatDlg::FillTargets() {
  auto* targets = ControlById<TComboBox>(IDC_STS_TARGETS);
  targets->ClearList();
  int k = 0;
  for (BLOCK* b = LineStripper() ? NextActiveBlock(LineStripper()) : nullptr; b && !IsBehindFaradayCup(b);
       b = NextActiveBlock(b))
    if (IsProductionTargetBlock(b)) targets->AddString("#" + std::to_string(++k) + ": " + b->GetName());
  // Keeps the user's choice where it still exists: with target_ 2 and two targets left it becomes
  // 1. The inner max keeps the upper bound at 0 for an empty list, because std::clamp needs a
  // lower bound no greater than the upper one.
  target_ = std::clamp(target_, 0, std::max(0, targets->GetCount() - 1));
  targets->SetSelIndex(target_);
  targets->EnableWindow(targets->GetCount() > 1);
}

void TSecTarStatDlg::FollowSetup() {
  // The watch is live from construction on, so a change may come before SetupWindow has run.
  if (!ready_) return;
  FillTargets();
  RunStatistics();
}

void TSecTarStatDlg::FollowResults() {
  // Three reasons to do nothing: the window is not set up, a recount is already queued, or the
  // lists are unchanged since the last count. The second makes one recount out of the many notices
  // of a single calculation.
  if (!ready_ || recountWaiting_ || countedAt_ == SecondaryTargetListsChangeCount()) return;
  recountWaiting_ = true;
  // Not in the middle of the calculation that changes them (its refreshes of the chart come
  // every few nuclei), and not after the window has gone.
  AfterCalculation([this, window = QPointer<QWidget>(GetWidget())] {
    // The QPointer becomes null when the widget is deleted. This test has to stay ahead of any use
    // of a member, since the captured this may no longer exist.
    if (!window) return;
    recountWaiting_ = false;
    RunStatistics();
  });
}

void TSecTarStatDlg::Show(int id, const std::string& text) { ControlById<TStatic>(id)->SetText(text); }

void TSecTarStatDlg::RunStatistics() {
  if (!ready_) return;
  // The run object lives until the method returns, so it spans the whole count. A refused run
  // leaves the figures and countedAt_ as they were, and the next notice of changed results can
  // therefore try again.
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  // Taken before the counting, so that a change of the lists after this point still differs from
  // countedAt_ and leads to a recount.
  countedAt_ = SecondaryTargetListsChangeCount();
  win::Progress progress("Statistics");
  progress.SetStatusText("Initialization");
  const SecondaryTargetStatistics s = CountSecondaryTargetStatistics(
      target_, [] { return CheckEscapeKey(); }, [&progress](int percent) { progress.SetPercent(percent); });
  calculated_ = s.calculated;
  // Tells two kinds of missing figure apart: without a calculation each count reads "not
  // calculated", while an empty optional on a calculated target means that the user stopped the
  // count.
  const auto count = [&s](const std::optional<int>& value) {
    return s.calculated ? ValueOrBreak(value, "%d") : kNotCalculated;
  };
  const auto rate = [&s](const std::optional<double>& value) {
    return s.calculated ? ValueOrBreak(value, "%.2e") : kNoRate;
  };
  Show(IDC_STS_PARENTS, count(s.parents));
  // The parent count is made before the first chance to stop, so this button is set correctly even
  // after a break. Without a calculation the value is empty and the button goes off.
  GetControl(IDC_STS_ALL_LINKS)->EnableWindow(s.parents.value_or(0) > 0);
  Show(IDC_STS_PARENT_RATE, rate(s.parentRate));
  Show(IDC_STS_LINKED_PARENT_RATE, rate(s.linkedParentRate));
  Show(IDC_STS_DAUGHTERS, count(s.daughters));
  Show(IDC_STS_DAUGHTER_RATE, rate(s.daughterRate));
  Show(IDC_STS_LINKS, count(s.links));
  linkCount_ = s.links.value_or(0);
  // The links are counted last, so having them means the count ran to its end. After a break the
  // partial analysis keeps its earlier figures; without a calculation it is refreshed to say so.
  if (s.links || !s.calculated) RefreshPartialAnalysis();
}

// Needs calculated_ from the last RunStatistics. Besides the figure it sets which buttons can be
// used, so it must run after each change of fragment_, mode_ or target_.
void TSecTarStatDlg::RefreshPartialAnalysis() {
  if (!ready_) return;
  Show(IDC_STS_FRAGMENT, fragment_.GetName(0));
  Show(IDC_STS_PARTIAL_LABEL, mode_ == 0 ? "Number of daughters:" : "Number of parents:");
  if (!calculated_) {
    partialCount_ = 0;
    Show(IDC_STS_PARTIAL, kNotCalculated);
    GetControl(IDC_STS_SHOW_LINKS)->EnableWindow(false);
    GetControl(IDC_STS_MATRIX)->EnableWindow(false);
    return;
  }
  D2calcArray& daughters = SecondaryProducts[static_cast<std::size_t>(target_)];
  // As a parent, the fragment is counted over the links of all daughters, with false for any
  // charge state and reaction. As a daughter it is looked up once and its own links are counted; a
  // fragment that the target did not make gives 0.
  if (mode_ == 0) {
    partialCount_ = CountD2calcMatches(daughters, fragment_, false);
  } else {
    const D2calc* daughter = FindD2calc(daughters, fragment_);
    partialCount_ = daughter ? daughter->GetParentCount() : 0;
  }
  Show(IDC_STS_PARTIAL, FormatText("%d", partialCount_));
  GetControl(IDC_STS_SHOW_LINKS)->EnableWindow(partialCount_ > 0);
  // The map of position against energy exists only for the dispersion method.
  GetControl(IDC_STS_MATRIX)->EnableWindow(partialCount_ > 0 && mode_ == 1 && SecTarget.method == kDispersionMethod);
}

// Looks the daughter up again instead of keeping a pointer from the last refresh, as the lists may
// have been refilled since. No window is made until there are cells to draw.
TGraph* TSecTarStatDlg::PlotDaughterMatrix() {
  D2calc* daughter = FindD2calc(SecondaryProducts[static_cast<std::size_t>(target_)], fragment_);
  if (daughter == nullptr) return nullptr;
  const DaughterMatrixCells cells = BuildDaughterMatrixCells(*daughter);
  if (cells.value.empty()) return nullptr;
  auto window = std::make_unique<TGraph>(nullptr, kPlotCellMap, 1, false);
  window->SetTitle("E & X matrix after Fragment Production Material");
  window->CreatePanes(1, false);
  TMyPlot& pane = *window->panes[0];
  pane.SetValueUnit("pps");
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, cells.xLow, cells.xHigh, cells.yLow, cells.yHigh, false, true, false);
  const int count = static_cast<int>(cells.value.size());
  // The cell map takes a half width for each cell, so the one bin size is repeated to the length
  // of the value list.
  const std::vector<double> halfX(cells.value.size(), cells.halfWidthX), halfY(cells.value.size(), cells.halfWidthY);
  pane.SetCellMap(count, cells.x.data(), halfX.data(), cells.y.data(), halfY.data(), cells.value.data(), true,
                  kPaneCellMap);
  pane.SetAxisTitles("Spatial [mm]", "Energy [MeV/u]");
  pane.SetXWindowMarks(0.001, 0);
  pane.SetYWindowMarks(0.001, 0);
  pane.ToggleSizedCells();
  // The list's own text is used, so the header names the target by the same number and block name
  // as the dialog.
  const std::string target = ControlById<TComboBox>(IDC_STS_TARGETS)->GetText();
  window->SetHeaderText(FormatText("Fragment: %s    Intensity: %.3g    Number of parents: %d    Secondary target %s",
                                   fragment_.GetName(10).c_str(), cells.totalRate, daughter->GetParentCount(),
                                   target.c_str()),
                        0);
  window->SetHeaderText(FormatSettingsSummary(0, true), 1);
  window->SetHeaderText(FormatSettingsSummary(1, true), 2);
  // Ownership of the window passes on here; the pointer returned does not own it.
  return &KeepPlotWindow(std::move(window));
}

void TSecTarStatDlg::ChooseFragment() {
  TCNSDlg dialog(this, &fragment_, "Choose nucleus", 10, nullptr, false, 1020);
  // Leaving the dialog by anything but OK keeps the figures as they are.
  if (dialog.Execute() == win::IDOK) RefreshPartialAnalysis();
}

// The text has to be built before the path: ParentLinkTableText may change fragment_ to the state
// of the parent it found, and the file name is taken from fragment_ afterwards.
bool TSecTarStatDlg::WriteLinkTable() {
  D2calcArray& daughters = SecondaryProducts[static_cast<std::size_t>(target_)];
  const std::string text =
      mode_ == 0 ? ParentLinkTableText(daughters, fragment_, MechanismOptions.reaction)
                 : DaughterLinkTableText(daughters, fragment_, MechanismOptions.chargeStateOption != 0,
                                         fragment_.GetChargeStateCount());
  const std::string path = LinkTablePath(target_, mode_ == 1, fragment_.GetName(0));
  if (!WriteLinkTableFile(path, text)) return false;
  OpenTextFileWindow(this, path, kTableFrame);
  RefreshPartialAnalysis();  // the fragment may have taken the parent's state
  return true;
}

bool TSecTarStatDlg::WriteAllLinksTable() {
  std::string text;
  {
    // The inner block ends the progress display before the file is written, so it is gone when an
    // error message or the table window appears.
    win::Progress progress("Statistics");
    progress.SetStatusText("Generation link table");
    text = AllLinksTableText(SecondaryProducts[static_cast<std::size_t>(target_)],
                             MechanismOptions.chargeStateOption != 0, fragment_.GetChargeStateCount(),
                             [&progress](int percent) { progress.SetPercent(percent); });
  }
  const std::string path = AllLinksTablePath(target_);
  if (!WriteLinkTableFile(path, text)) return false;
  OpenTextFileWindow(this, path, kTableFrame);
  return true;
}
