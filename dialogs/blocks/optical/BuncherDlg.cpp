#include "dialogs/blocks/optical/BuncherDlg.h"

#include <cstdio>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/RFPlotWindows.h"
#include "documents/summary/SettingsSummary.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockBuncher.h"
#include "separator/RFSeparatorTable.h"
#include "transport/SettingFragmentTuning.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;
constexpr const char* kHelpPage = "9_4/buncher/9_4_87_buncher.pdf";

enum TableRow { kEnergyRow, kTimeRow, kPhaseRow, kFinalRow };

// The layout before the RF group and after it.
constexpr const char* kTableCaption = "Values corresponding to Energy in middle of the gap";

const TControlRow kGeometryRows[] = {
    {IDC_BUN_GEOMETRY_GROUP, K::kGroupBox, "Geometry", kDobOwnGroupCell},
    {-1, K::kStatic, "La =", {IDC_BUN_GEOMETRY_GROUP, 0, 0}},
    {IDC_BUN_LA, K::kEdit, "", {IDC_BUN_GEOMETRY_GROUP, 0, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_BUN_GEOMETRY_GROUP, 0, 2}},
    {-1, K::kStatic, "L (gap)  =", {IDC_BUN_GEOMETRY_GROUP, 1, 0}},
    {IDC_BUN_LA + 1, K::kEdit, "", {IDC_BUN_GEOMETRY_GROUP, 1, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_BUN_GEOMETRY_GROUP, 1, 2}},
    {-1, K::kStatic, "Lb =", {IDC_BUN_GEOMETRY_GROUP, 2, 0}},
    {IDC_BUN_LA + 2, K::kEdit, "", {IDC_BUN_GEOMETRY_GROUP, 2, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_BUN_GEOMETRY_GROUP, 2, 2}},
    {-1, K::kStatic, "V(t) = Vo * ttf * sin(wt + phase_shift)", {IDC_BUN_GEOMETRY_GROUP, 3, 0, 1, 3}},
};
constexpr TLayoutCell kRFGroupCell{0, 5, 0};
const TControlRow kTtfRows[] = {
    {IDC_BUN_TTF_GROUP, K::kGroupBox, "ttf (transit time factor)", {0, 5, 1}},
    {IDC_BUN_TTF_PARAMETER, K::kRadioButton, "parameterization", {IDC_BUN_TTF_GROUP, 0, 0}},
    {IDC_BUN_TTF_VALUE, K::kStatic, "", {IDC_BUN_TTF_GROUP, 0, 1}},
    {IDC_BUN_TTF_PARAMETER + 1, K::kRadioButton, "manually", {IDC_BUN_TTF_GROUP, 1, 0}},
    {IDC_BUN_TTF, K::kEdit, "", {IDC_BUN_TTF_GROUP, 1, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "choose d-mode", {IDC_BUN_TTF_GROUP, 2, 0}},
    {IDC_BUN_CRITERION, K::kComboBox, "", {IDC_BUN_TTF_GROUP, 2, 1}},
    {IDC_BUN_TABLE_GROUP, K::kGroupBox, kTableCaption, {0, 6, 0, 1, 2}},
    {-1, K::kStatic, "<E>-dE", {IDC_BUN_TABLE_GROUP, 0, 1}},
    {-1, K::kStatic, "<E>", {IDC_BUN_TABLE_GROUP, 0, 2}},
    {-1, K::kStatic, "<E>+dE", {IDC_BUN_TABLE_GROUP, 0, 3}},
    {-1, K::kStatic, "Energy [MeV/u]", {IDC_BUN_TABLE_GROUP, 1, 0}},
    {-1, K::kStatic, "Time of flight [ns]", {IDC_BUN_TABLE_GROUP, 2, 0}},
    {-1, K::kStatic, "RF phase [deg]", {IDC_BUN_TABLE_GROUP, 3, 0}},
    {-1, K::kStatic, "After the RF buncher [MeV/u]", {IDC_BUN_TABLE_GROUP, 4, 0}},
    {IDC_BUN_PLOT, K::kGlyphButton, "RF buncher plots:\n E = f(phase,x), V = f(x), dE = f(phase)",
     {IDC_DOB_TOOLS_GROUP, 0, kDobFirstFreeToolColumn}, nullptr, 0, 18591, 28591},
    {IDC_BUN_OPTIMISE, K::kGlyphButton, " Optimization utility\n  Local : Phase && V",
     {IDC_DOB_TOOLS_GROUP, 0, kDobFirstFreeToolColumn + 1}, nullptr, 0, 18868},
    {IDC_BUN_UNUSED_OPTIMISE, K::kGlyphButton, "Optimization utility", {IDC_DOB_TOOLS_GROUP, 0, kDobFirstFreeToolColumn + 2},
     nullptr, 0, 18868},
};

}  // namespace

TBuncherDlg::TBuncherDlg(TWindow* parent, BLOCK_Buncher& block, int resourceId)
    : TRFGapDlg(parent, block, kDobBuncher, resourceId, "RF buncher (cavity)", "RF buncher settings", IDC_BUN_LA + 1),
      buncher_(block) {
  CreateControls(this, kGeometryRows);
  CreateRFGroup(kRFGroupCell);
  CreateControls(this, kTtfRows);
  CreateTableCells();
  SetChangeHandler(IDC_BUN_LA, [this] { DriftsChanged(); });
  SetChangeHandler(IDC_BUN_LA + 2, [this] { DriftsChanged(); });
  SetCommandHandler(IDC_BUN_PLOT, [this] { PlotPhaseScan(true); });
  SetChangeHandler(IDC_BUN_TTF, [this] { Refresh(); });
  SetCommandHandler(IDC_BUN_TTF_PARAMETER, [this] { TtfModeChanged(); });
  SetCommandHandler(IDC_BUN_TTF_PARAMETER + 1, [this] { TtfModeChanged(); });
  SetCommandHandler(IDC_BUN_CRITERION, [this] { CriterionChanged(); });
  SetCommandHandler(IDC_BUN_OPTIMISE, [this] { PlotPhaseVoltageScan(); });
}

void TBuncherDlg::SetupWindow() {
  TRFGapDlg::SetupWindow();
  WriteCell(IDC_BUN_LA, "%.5f", buncher_.La);
  WriteCell(IDC_BUN_LA + 1, "%.5f", buncher_.GetGap());
  WriteCell(IDC_BUN_LA + 2, "%.5f", buncher_.Lb);
  auto* criterion = ControlById<TComboBox>(IDC_BUN_CRITERION);
  for (int c = 0; c < kBuncherCriterionCount; ++c) criterion->AddString(BuncherCriterionName(c));
  criterion->SetSelIndex(buncher_.tuning_mode);

  ions_ = TraceToBuncher(SettingFragment, buncher_);

  ControlById<TRadioButton>(IDC_BUN_TTF_PARAMETER + (buncher_.ttf_mode != 0 ? 1 : 0))->Check();
  const int ttfMode = buncher_.ttf_mode;
  buncher_.ttf_mode = 0;
  WriteCell(IDC_BUN_TTF_VALUE, "%.3f", buncher_.TransitTimeFactor(ions_.energy[1]));
  buncher_.ttf_mode = ttfMode;
  WriteCell(IDC_BUN_TTF, "%.3f", buncher_.GetManualTransitTimeFactor());
  ControlById<TEdit>(IDC_BUN_TTF)->EnableWindow(buncher_.ttf_mode == 1);
  ControlById<TControl>(IDC_BUN_UNUSED_OPTIMISE)->Show(false);

  StartEditing();
  Refresh();
}

void TBuncherDlg::DriftsChanged() {
  if (!ready_) return;
  buncher_.La = CellDouble(ControlById<TEdit>(IDC_BUN_LA)->GetText(), kCellCharacters);
  buncher_.Lb = CellDouble(ControlById<TEdit>(IDC_BUN_LA + 2)->GetText(), kCellCharacters);
  buncher_.SetLength(0.0, false);
  Refresh();
}

void TBuncherDlg::TtfModeChanged() {
  if (!ready_) return;
  buncher_.ttf_mode = IsChecked(IDC_BUN_TTF_PARAMETER) ? 0 : 1;
  ControlById<TEdit>(IDC_BUN_TTF)->EnableWindow(buncher_.ttf_mode == 1);
  Refresh();
}

void TBuncherDlg::CriterionChanged() {
  if (!ready_) return;
  const int index = ControlById<TComboBox>(IDC_BUN_CRITERION)->GetSelIndex();
  if (index >= 0) buncher_.tuning_mode = index;
}

void TBuncherDlg::Refresh() {
  if (!ready_ || !IsSetUp()) return;
  TRFGapDlg::Refresh();
  buncher_.SetManualTransitTimeFactor(CellDouble(ControlById<TEdit>(IDC_BUN_TTF)->GetText(), kCellCharacters));
  const BuncherTable table = ComputeBuncherTable(buncher_, SettingFragment, ions_);
  // A fragment that does not reach the buncher has no energy, time or phase to show.
  const bool traced = IsKnownTime(ions_.time[1]);
  auto show = [&](int row, int column, const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    ControlById<TStatic>(IDC_BUN_TABLE0 + 3 * row + column)->SetText(traced ? text : kNotReachedCell);
  };
  ControlById<TGroupBox>(IDC_BUN_TABLE_GROUP)->SetText(std::string(kTableCaption) + (traced ? "" : kNotReachedNote));
  for (int column = 0; column < 3; ++column) {
    show(kEnergyRow, column, "%.2f", ions_.energy[column]);
    show(kTimeRow, column, "%.1f", table.timeToMiddle[column]);
    show(kPhaseRow, column, "%.1f", table.phase[column]);
    show(kFinalRow, column, "%.2f", table.finalEnergy[column]);
  }
}

void TBuncherDlg::CmFromPrevious() {
  ready_ = false;
  TuneBlockFromPreviousDispersive(&buncher_);
  PlotPhaseScan(false);
  buncher_.PhaseShift = optimumPhase_;
  ShowPhaseShift();
  ready_ = true;
  Refresh();
}

void TBuncherDlg::PlotPhaseScan(bool plot) {
  const BuncherPhaseScan scan = ScanBuncherPhase(buncher_, SettingFragment, ions_);
  optimumPhase_ = scan.optimumPhase;
  if (!plot) return;
  BuncherPlotTexts texts;
  texts.header[0] = FormatSettingsSummary(0, true);
  char line[160];
  std::snprintf(line, sizeof line, "Tuning mode : \"%s\"     minimum  at  Phase = %.2f deg",
                BuncherCriterionName(buncher_.tuning_mode), optimumPhase_);
  texts.header[1] = line;
  std::snprintf(line, sizeof line, "RF buncher :   U = %.2f MV      Gap = %.2f m     RF = %.1f MHz",
                buncher_.GetVoltage() * 0.001, buncher_.GetGap(), buncher_.GetFrequency());
  texts.header[2] = line;
  texts.phaseShift = buncher_.PhaseShift;
  texts.meanEnergy = ions_.energy[1];
  texts.gap = buncher_.GetGap();
  texts.voltageAmplitude = buncher_.GetVoltage() * buncher_.TransitTimeFactor(ions_.energy[1]);
  OpenBuncherPhaseScanWindow(scan, texts);
}

void TBuncherDlg::PlotPhaseVoltageScan() {
  TGraph& graph = NewBuncherMapWindow();
  const BuncherPhaseVoltageMap map = ScanBuncherPhaseAndVoltage(
      buncher_, SettingFragment, ions_, [&graph](int percent) { graph.SetProgress(percent); });
  BuncherPlotTexts texts;
  texts.header[0] = FormatSettingsSummary(0, true);
  char line[200];
  std::snprintf(line, sizeof line, "Tuning mode : \"%s\"     minimum = %.3e  at  Phase = %.1f deg  &  Voltage = %.2f kV",
                BuncherCriterionName(buncher_.tuning_mode), map.minimum.value, map.minimum.phase, map.minimum.voltage);
  texts.header[1] = line;
  std::snprintf(line, sizeof line, "RF buncher :   U = %.2f kV      Gap = %.2f cm     RF = %.1f MHz", map.U0,
                buncher_.GetGap() * 100, buncher_.GetFrequency());
  texts.header[2] = line;
  FillBuncherMapWindow(graph, map, texts);
}

void TBuncherDlg::CmHelp() { OpenHelpPage(kHelpPage); }
