/*
 * Edits an RF separator block in place: the handlers write what the user sets straight into
 * kicker_, and the ones that change the numbers end in Refresh. The constructor lays out two
 * control tables around the base class's RF group and ties the controls to their handlers.
 * SetupWindow fills the cells from the block and traces the setting fragment to it once, keeping
 * the energies and times in columns_. Refresh, the beam profile and the optimisation all start
 * from these stored columns. The plane, length, mode and position handlers do nothing while ready_
 * is false, so cells can be filled without changing the block.
 */
#include "dialogs/blocks/optical/KickerDlg.h"

#include <cmath>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/RFOptimisationDlg.h"
#include "dialogs/blocks/optical/RFPlotWindows.h"
#include "documents/summary/SettingsSummary.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/LineTrace.h"
#include "separator/RFOptimisation.h"
#include "transport/SettingFragmentTuning.h"

namespace {

using K = TControlKind;
// Limits both the typing in the edit cells and the reading in LengthsChanged, so a text that fits
// its cell is read whole.
constexpr int kCellCharacters = 30;
constexpr const char* kHelpPage = "7_9/orso++_7_6.pdf";

// Row numbers inside the block of table cells, whose ids are IDC_RFS_TABLE0 + 3 * row + column:
// the phase for <E> is 3 * 2 + 1 = 7 above the first. The order has to match the row labels in
// kTuningRows, from "Energy" down to "Position".
enum TableRow { kEnergyRow, kTimeRow, kPhaseRow, kPositionRow };

// The layout before the RF group and after it.
const TControlRow kGeometryRows[] = {
    {IDC_RFS_GEOMETRY_GROUP, K::kGroupBox, "Geometry", kDobOwnGroupCell},
    {-1, K::kStatic, "Gap =", {IDC_RFS_GEOMETRY_GROUP, 0, 0}},
    {IDC_RFS_GAP, K::kEdit, "", {IDC_RFS_GEOMETRY_GROUP, 0, 1}, " 0-9.+-eE", kCellCharacters},
    {-1, K::kStatic, "mm", {IDC_RFS_GEOMETRY_GROUP, 0, 2}},
    {-1, K::kStatic, "La =", {IDC_RFS_GEOMETRY_GROUP, 1, 0}},
    {IDC_RFS_LA, K::kEdit, "", {IDC_RFS_GEOMETRY_GROUP, 1, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_RFS_GEOMETRY_GROUP, 1, 2}},
    {-1, K::kStatic, "L   =", {IDC_RFS_GEOMETRY_GROUP, 2, 0}},
    {IDC_RFS_LA + 1, K::kEdit, "", {IDC_RFS_GEOMETRY_GROUP, 2, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_RFS_GEOMETRY_GROUP, 2, 2}},
    {-1, K::kStatic, "Lb =", {IDC_RFS_GEOMETRY_GROUP, 3, 0}},
    {IDC_RFS_LA + 2, K::kEdit, "", {IDC_RFS_GEOMETRY_GROUP, 3, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_RFS_GEOMETRY_GROUP, 3, 2}},
    {IDC_RFS_PLANE_GROUP, K::kGroupBox, "Separation plane", {0, 5, 0}},
    {IDC_RFS_HORIZONTAL, K::kRadioButton, "Horizontal", {IDC_RFS_PLANE_GROUP, 0, 0}},
    {IDC_RFS_VERTICAL, K::kRadioButton, "Vertical", {IDC_RFS_PLANE_GROUP, 0, 1}},
};
// Row 5, column 1 of the dialog, beside the separation plane group that kGeometryRows puts in
// column 0.
constexpr TLayoutCell kRFGroupCell{0, 5, 1};
// The mode and position radios have consecutive ids in the order of the values of TuningMode and
// TuneOnPosition, and the handlers convert by plain offset. Of the positions, the even ones among
// 0, 1, 4 and 5 are (+/-) and the odd ones (-/+), which CmOptimisation relies on.
const TControlRow kTuningRows[] = {
    {IDC_RFS_MODE_GROUP, K::kGroupBox, "Mode", {0, 6, 0}},
    {IDC_RFS_MODE0, K::kRadioButton, "find the POSITION value using the phase shift", {IDC_RFS_MODE_GROUP, 0, 0}},
    {IDC_RFS_MODE0 + 1, K::kRadioButton, "find the PHASE SHIFT using the position value", {IDC_RFS_MODE_GROUP, 1, 0}},
    {IDC_RFS_POSITION_GROUP, K::kGroupBox, "Tuning on Position", {0, 7, 0}},
    {IDC_RFS_POSITION0, K::kRadioButton, "0 (+/-)", {IDC_RFS_POSITION_GROUP, 0, 0}},
    {IDC_RFS_POSITION0 + 1, K::kRadioButton, "0 (-/+)", {IDC_RFS_POSITION_GROUP, 0, 1}},
    {IDC_RFS_POSITION0 + 2, K::kRadioButton, "Minimum", {IDC_RFS_POSITION_GROUP, 1, 0}},
    {IDC_RFS_POSITION0 + 3, K::kRadioButton, "Maximum", {IDC_RFS_POSITION_GROUP, 1, 1}},
    {IDC_RFS_POSITION0 + 4, K::kRadioButton, "manually (+/-)", {IDC_RFS_POSITION_GROUP, 2, 0}},
    {IDC_RFS_POSITION0 + 5, K::kRadioButton, "manually (-/+)", {IDC_RFS_POSITION_GROUP, 2, 1}},
    {IDC_RFS_AUTO_SLITS, K::kCheckBox, "Set slits\nauto-\nmatically\nafter tuning", {IDC_RFS_POSITION_GROUP, 0, 2, 3, 1}},
    {IDC_RFS_TABLE_GROUP, K::kGroupBox, "Setting fragment at the RF separator", {0, 6, 1, 2, 1}},
    {-1, K::kStatic, "<E>-dE", {IDC_RFS_TABLE_GROUP, 0, 1}},
    {-1, K::kStatic, "<E>", {IDC_RFS_TABLE_GROUP, 0, 2}},
    {-1, K::kStatic, "<E>+dE", {IDC_RFS_TABLE_GROUP, 0, 3}},
    {-1, K::kStatic, "Energy [MeV/u]", {IDC_RFS_TABLE_GROUP, 1, 0}},
    {-1, K::kStatic, "Time of flight [ns]", {IDC_RFS_TABLE_GROUP, 2, 0}},
    {-1, K::kStatic, "RF phase [deg]", {IDC_RFS_TABLE_GROUP, 3, 0}},
    {-1, K::kStatic, "Position [mm]", {IDC_RFS_TABLE_GROUP, 4, 0}},
    {-1, K::kStatic, "Dispersion (X/P)", {IDC_RFS_TABLE_GROUP, 5, 0}},
    {IDC_RFS_DISPERSION, K::kStatic, "", {IDC_RFS_TABLE_GROUP, 5, 1}},
    {-1, K::kStatic, "mm/%", {IDC_RFS_TABLE_GROUP, 5, 2}},
    {-1, K::kStatic, "Slits after the RF separator corresponding to the separation plane (Centre +/- Size)",
     {IDC_RFS_TABLE_GROUP, 6, 0, 1, 4}},
    {IDC_RFS_SLIT_CENTRE, K::kStatic, "", {IDC_RFS_TABLE_GROUP, 7, 1}},
    {-1, K::kStatic, "+/-", {IDC_RFS_TABLE_GROUP, 7, 2}},
    {IDC_RFS_SLIT_SIZE, K::kStatic, "", {IDC_RFS_TABLE_GROUP, 7, 3}},
    {IDC_RFS_PROFILE, K::kGlyphButton, "Beam profile for\ndifferent phase shifts",
     {IDC_DOB_TOOLS_GROUP, 0, kDobFirstFreeToolColumn}, nullptr, 0, 18591, 28591},
    {IDC_RFS_OPTIMISE, K::kGlyphButton, "Intensity && Purity optimization utility",
     {IDC_DOB_TOOLS_GROUP, 0, kDobFirstFreeToolColumn + 1}, nullptr, 0, 18868},
};

}  // namespace

// Controls are made in three steps because the RF group comes from the base class.
// CreateTableCells follows kTuningRows, which makes the frame of the table.
TKickerDlg::TKickerDlg(TWindow* parent, BLOCK_Kicker& block, int resourceId)
    : TRFGapDlg(parent, block, kDobRfSeparator, resourceId, "RF separator", "RF separator settings", IDC_RFS_GAP),
      kicker_(block) {
  followingFieldFormat_ = "%.3f";
  CreateControls(this, kGeometryRows);
  CreateRFGroup(kRFGroupCell);
  CreateControls(this, kTuningRows);
  CreateTableCells();
  SetCommandHandler(IDC_RFS_HORIZONTAL, [this] { PlaneChanged(); });
  SetCommandHandler(IDC_RFS_VERTICAL, [this] { PlaneChanged(); });
  // The ids run La, L, Lb, and one handler serves all three because it reads the three cells
  // together.
  for (int i = 0; i < 3; ++i) SetChangeHandler(IDC_RFS_LA + i, [this] { LengthsChanged(); });
  SetCommandHandler(IDC_RFS_PROFILE, [this] { PlotBeamProfile(); });
  SetCommandHandler(IDC_RFS_AUTO_SLITS, [this] {
    kicker_.AutoSetSlits = ControlById<TCheckBox>(IDC_RFS_AUTO_SLITS)->IsChecked() ? 1 : 0;
  });
  SetCommandHandler(IDC_RFS_OPTIMISE, [this] { CmOptimisation(); });
  SetCommandRangeHandler(IDC_RFS_MODE0, IDC_RFS_MODE0 + 1, [this](int) { ModeChanged(); });
  SetCommandRangeHandler(IDC_RFS_POSITION0, IDC_RFS_POSITION0 + 5, [this](int) { TuningPositionChanged(); });
}

// Fills every cell from the block before StartEditing, so that writing the lengths does not come
// back through LengthsChanged as if the user had typed them.
void TKickerDlg::SetupWindow() {
  TRFGapDlg::SetupWindow();
  WriteCell(IDC_RFS_LA, "%.2f", kicker_.La);
  WriteCell(IDC_RFS_LA + 1, "%.2f", kicker_.Lelectrode);
  WriteCell(IDC_RFS_LA + 2, "%.2f", kicker_.Lb);
  // La is shown but cannot be typed into here; LengthsChanged still reads it along with the other
  // two.
  ControlById<TEdit>(IDC_RFS_LA)->EnableWindow(false);
  WriteCell(IDC_RFS_GAP, "%.2f", kicker_.GetGap());

  ControlById<TRadioButton>(kicker_.XYdirection == 0 ? IDC_RFS_HORIZONTAL : IDC_RFS_VERTICAL)->Check();
  ControlById<TRadioButton>(IDC_RFS_MODE0 + (kicker_.TuningMode != 0 ? 1 : 0))->Check();
  ControlById<TCheckBox>(IDC_RFS_AUTO_SLITS)->SetChecked(kicker_.AutoSetSlits == 1);
  // A stored position that names no radio button leaves all six unchecked instead of failing on a
  // null pointer.
  if (auto* position = ControlById<TRadioButton>(IDC_RFS_POSITION0 + kicker_.TuneOnPosition)) position->Check();

  // One trace gives the mean and spread of energy and time, and from them come the three columns
  // <E>-dE, <E> and <E>+dE. They are not traced again while the dialog is open.
  const RFTraceAtBlock trace = TraceToRFBlock(SettingFragment, kicker_);
  columns_ = RFSeparatorColumnsOf(trace.E, trace.dE, trace.T, trace.dT);
  const bool known = IsKnownTime(trace.T);
  for (int column = 0; column < 3; ++column) {
    ControlById<TStatic>(IDC_RFS_TABLE0 + 3 * kEnergyRow + column)
        ->SetText(known ? RFTableNumber(columns_.energy[column]) : kNotReachedCell);
    ControlById<TStatic>(IDC_RFS_TABLE0 + 3 * kTimeRow + column)
        ->SetText(known ? RFTableNumber(columns_.time[column]) : kNotReachedCell);
  }
  // For a fragment that does not reach the block the times are replaced by kNotTraced, so that the
  // later table, plot and optimisation get the mark and not a number, and the frame's title says
  // why the cells are empty of values.
  if (!known) {
    columns_.time.fill(kNotTraced);
    auto* table = ControlById<TGroupBox>(IDC_RFS_TABLE_GROUP);
    table->SetText(table->GetText() + kNotReachedNote);
  }

  auto* tune = ControlById<TGlyphButton>(IDC_DOB_PREVIOUS);
  tune->SetText("Tune the RF\n   separator");
  tune->SetPicture(13293);

  // These three stand last and in this order: ModeChanged returns at once while ready_ is false,
  // and it is needed here to grey the position radios to match the stored mode.
  StartEditing();
  RFSourceChanged();
  ModeChanged();
}

// In mode 1 the phase shift is what the tuning finds, so its cell is written anew; in mode 0 it is
// the user's input and stays as typed.
void TKickerDlg::CmFromPrevious() {
  TuneBlockFromPreviousDispersive(&kicker_);
  if (kicker_.TuningMode == 1) ShowPhaseShift();
  Refresh();
}

void TKickerDlg::PlaneChanged() {
  if (!ready_) return;
  kicker_.XYdirection = IsChecked(IDC_RFS_HORIZONTAL) ? 0 : 1;
  Refresh();
}

void TKickerDlg::LengthsChanged() {
  if (!ready_) return;
  kicker_.La = CellDouble(ControlById<TEdit>(IDC_RFS_LA)->GetText(), kCellCharacters);
  kicker_.Lelectrode = CellDouble(ControlById<TEdit>(IDC_RFS_LA + 1)->GetText(), kCellCharacters);
  kicker_.Lb = CellDouble(ControlById<TEdit>(IDC_RFS_LA + 2)->GetText(), kCellCharacters);
  kicker_.SetLength(0.0, false);
  Refresh();
}

// The tuning positions matter only when the phase shift is searched for, so the six radios are
// greyed in mode 0. The chosen position stays stored.
void TKickerDlg::ModeChanged() {
  if (!ready_) return;
  kicker_.TuningMode = IsChecked(IDC_RFS_MODE0) ? 0 : 1;
  for (int i = 0; i < 6; ++i) ControlById<TControl>(IDC_RFS_POSITION0 + i)->EnableWindow(kicker_.TuningMode == 1);
  UpdateSlitCheck();
}

void TKickerDlg::TuningPositionChanged() {
  if (!ready_) return;
  for (int i = 0; i < 6; ++i) {
    if (IsChecked(IDC_RFS_POSITION0 + i)) {
      kicker_.TuneOnPosition = i;
      break;
    }
  }
  UpdateSlitCheck();
}

// Automatic slits are offered only while a phase shift is searched for at one of positions 0 to 3:
// in mode 1, position 3 enables the box and position 4, a manual one, greys it. Greying does not
// change AutoSetSlits.
void TKickerDlg::UpdateSlitCheck() {
  ControlById<TControl>(IDC_RFS_AUTO_SLITS)->EnableWindow(kicker_.TuningMode == 1 && kicker_.TuneOnPosition < 4);
}

// Rewrites just the phase and position rows, since energy and time were set at opening and do not
// depend on the cells. The base class refreshes first, then the table is computed from the block
// as it now stands.
void TKickerDlg::Refresh() {
  if (!ready_ || !IsSetUp()) return;
  TRFGapDlg::Refresh();
  const RFSeparatorTable table = ComputeRFSeparatorTable(kicker_, SettingFragment, columns_);
  for (int column = 0; column < 3; ++column) {
    ControlById<TStatic>(IDC_RFS_TABLE0 + 3 * kPhaseRow + column)->SetText(RFTableNumber(table.phase[column]));
    ControlById<TStatic>(IDC_RFS_TABLE0 + 3 * kPositionRow + column)->SetText(RFTableNumber(table.position[column]));
  }
  ControlById<TStatic>(IDC_RFS_DISPERSION)
      ->SetText(std::isfinite(table.reducedDispersion) ? CellNumber("%.3f", table.reducedDispersion) : kNotReachedCell);
  const auto slit = RFSlitTexts(kicker_);
  ControlById<TStatic>(IDC_RFS_SLIT_CENTRE)->SetText(slit[0]);
  ControlById<TStatic>(IDC_RFS_SLIT_SIZE)->SetText(slit[1]);
}

// The window is opened before the computation because the gauge reports its progress there; the
// header lines are added to the finished plot before it is drawn.
void TKickerDlg::PlotBeamProfile() {
  TGraph& window = OpenRFBeamProfileWindow();
  RFBeamProfilePlot plot = ComputeWithGauge(window, [this](const PlotProgress& progress) {
    return BuildRFBeamProfilePlot(kicker_, SettingFragment, columns_, GetIsoTableCodeZN, progress);
  });
  plot.header[0] = FormatSettingsSummary(0, true);
  plot.header[1] = FormatSettingsSummary(1, true);
  ShowRFBeamProfile(window, plot);
}

void TKickerDlg::CmOptimisation() {
  SendMainWindowCommand(kCmMakeRfFitName);
  const double X = LargestRFDeflection(kicker_, SettingFragment, columns_.energy[1], columns_.time[1]);
  // The optimisation moves the slit itself: a tuning position becomes "manually" of its sign.
  const int savedPosition = kicker_.TuneOnPosition;
  // Even positions become 4 and odd ones 5: 0 and 2 give 4, 1 and 3 give 5, while 4 and 5 stay as
  // they are.
  if (kicker_.TuningMode == 1) kicker_.TuneOnPosition = kicker_.TuneOnPosition % 2 == 0 ? 4 : 5;
  bool blockGone = false;
  if (T_RFopt_Dlg(this, kicker_, X).Execute() == win::IDOK) {
    RunHidden([&] {
      s_slit_one& slit = kicker_.DeflectionSlit();
      // The slit is opened to -10000..10000 for the scan, so its own limits are copied first and
      // copied back afterwards.
      const s_slit_one kept(slit);
      slit.SetSymmetric(false, 0);
      slit.SetLowerLimit(-10000.0, 0);
      slit.SetUpperLimit(10000.0, 0);
      BlockRef& running = RFOptimisationBlock();
      running.SetStart(LineTarget());
      running.Set(&kicker_);
      SendMainWindowCommand(kCmRFseparatorOptimization);
      // The scan can remove the block from the line, so it is looked up again and compared by
      // address. Until that check is passed, kicker_ may refer to a block that no longer exists.
      blockGone = running.Find() != &kicker_;
      running = BlockRef();
      if (!blockGone) kicker_.DeflectionSlit().CopyFrom(kept);
    });
  }
  if (blockGone) {
    // The line lost this block while the scan ran: nothing of it may be touched any more.
    Destroy(win::IDCANCEL);
    return;
  }
  // Reached after OK and after Cancel alike, so the borrowed manual position does not stay in the
  // block.
  kicker_.TuneOnPosition = savedPosition;
  Refresh();
}

void TKickerDlg::CmHelp() { OpenHelpPage(kHelpPage); }
