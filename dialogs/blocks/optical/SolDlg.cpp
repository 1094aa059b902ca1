/*
 * Lets the user edit a solenoid block through its cells, with every accepted edit going straight
 * into the block's model. The constructor builds the controls and ties them to handlers, and
 * SetupWindow fills them from the model. After that a change in geometry or in the driving row
 * runs through ApplyDrivingValue, which has the model work out the other of field and current, and
 * ends in Refresh for the derived values. The handlers share the flag ready_: it is down while the
 * code itself writes cells, so that those writes are not taken for typing and read back into the
 * model.
 */
#include "dialogs/blocks/optical/SolDlg.h"

#include <cmath>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/SolenoidTuningWindow.h"
#include "physics/CalculationRun.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "separator/BlockSolenoid.h"
#include "separator/BlockWalk.h"
#include "separator/TransportServices.h"
#include "separator/editing/SolenoidEditing.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;
constexpr const char* kHelpPage = "8_3/SolenoidBlock_v8_3_58.pdf";
// The row numbers are the Sstate values themselves, which is why SelectRow and ApplyDrivingValue
// can store a row index in the model without translating it.
constexpr int kFieldRow = kSolenoidFieldDrives, kCurrentRow = kSolenoidCurrentDrives;

// The row of the value that drives the coil; a state the program does not know is the field's.
int SolDrivingRow(const o_solenoid& model) { return model.Sstate == kSolenoidCurrentDrives ? kCurrentRow : kFieldRow; }

// Cells the user may type in are edits; block length, MA, V and V / Brho are statics because
// Refresh computes them from the model. An id of -1 marks plain text that no code looks up. The
// five coordinate rows of the fragment group are missing here, since the constructor adds them in
// a loop.
const TControlRow kRows[] = {
    {IDC_SOL_GEOMETRY_GROUP, K::kGroupBox, "Solenoid", kDobOwnGroupCell},
    {-1, K::kStatic, "Coil length =", {IDC_SOL_GEOMETRY_GROUP, 0, 0}},
    {IDC_SOL_COIL, K::kEdit, "", {IDC_SOL_GEOMETRY_GROUP, 0, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_SOL_GEOMETRY_GROUP, 0, 2}},
    {-1, K::kStatic, "Effective radius =", {IDC_SOL_GEOMETRY_GROUP, 1, 0}},
    {IDC_SOL_RADIUS, K::kEdit, "", {IDC_SOL_GEOMETRY_GROUP, 1, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_SOL_GEOMETRY_GROUP, 1, 2}},
    {-1, K::kStatic, "1-st part =", {IDC_SOL_GEOMETRY_GROUP, 2, 0}},
    {IDC_SOL_FIRST_PART, K::kEdit, "", {IDC_SOL_GEOMETRY_GROUP, 2, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_SOL_GEOMETRY_GROUP, 2, 2}},
    {-1, K::kStatic, "2-nd part =", {IDC_SOL_GEOMETRY_GROUP, 3, 0}},
    {IDC_SOL_SECOND_PART, K::kEdit, "", {IDC_SOL_GEOMETRY_GROUP, 3, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "m", {IDC_SOL_GEOMETRY_GROUP, 3, 2}},
    {-1, K::kStatic, "Block Length =", {IDC_SOL_GEOMETRY_GROUP, 4, 0}},
    {IDC_SOL_BLOCK_LENGTH, K::kStatic, "", {IDC_SOL_GEOMETRY_GROUP, 4, 1}},
    {-1, K::kStatic, "m", {IDC_SOL_GEOMETRY_GROUP, 4, 2}},
    {IDC_SOL_NON_DRIFT, K::kCheckBox, "Modern \"non-drift\" mode", {IDC_SOL_GEOMETRY_GROUP, 5, 0, 1, 3}},
    {-1, K::kStatic, "MAconst =", {IDC_SOL_GEOMETRY_GROUP, 6, 0}},
    {IDC_SOL_MACONST, K::kEdit, "", {IDC_SOL_GEOMETRY_GROUP, 6, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "T/A", {IDC_SOL_GEOMETRY_GROUP, 6, 2}},
    {-1, K::kStatic, "MA =", {IDC_SOL_GEOMETRY_GROUP, 7, 0}},
    {IDC_SOL_MA, K::kStatic, "", {IDC_SOL_GEOMETRY_GROUP, 7, 1}},
    {-1, K::kStatic, "T", {IDC_SOL_GEOMETRY_GROUP, 7, 2}},
    {-1, K::kStatic, "B(0)  = MA * CoilLength / sqrt( EffRadius^2 + CoilLength^2 / 4 )",
     {IDC_SOL_GEOMETRY_GROUP, 8, 0, 1, 3}},

    {IDC_SOL_FIELD_GROUP, K::kGroupBox, "Field Direction", {0, 2, 1}},
    {IDC_SOL_PLUS, K::kRadioButton, "\"+\" positive", {IDC_SOL_FIELD_GROUP, 0, 0}},
    {IDC_SOL_MINUS, K::kRadioButton, "\"-\" negative", {IDC_SOL_FIELD_GROUP, 0, 1}},
    {IDC_SOL_SOFT_EDGE, K::kCheckBox, "Use the \"soft-edge\" corrections for solenoid matrix calculations",
     {IDC_SOL_FIELD_GROUP, 1, 0, 1, 2}},
    {-1, K::kStatic, "V ( L * B / PI ) =", {IDC_SOL_FIELD_GROUP, 2, 0}},
    {IDC_SOL_V, K::kStatic, "", {IDC_SOL_FIELD_GROUP, 2, 1}},
    {-1, K::kStatic, "Tm", {IDC_SOL_FIELD_GROUP, 2, 2}},
    {-1, K::kStatic, "V / Brho =", {IDC_SOL_FIELD_GROUP, 3, 0}},
    {IDC_SOL_V_OVER_BRHO, K::kStatic, "", {IDC_SOL_FIELD_GROUP, 3, 1}},

    {IDC_SOL_TUNING_GROUP, K::kGroupBox, "Tuning", {0, 5, 0, 1, 2}},
    {-1, K::kStatic, "Tuning is the minimisation of", {IDC_SOL_TUNING_GROUP, 0, 0}},
    {IDC_SOL_TUNING_QUANTITY, K::kComboBox, "", {IDC_SOL_TUNING_GROUP, 1, 0}},
    {-1, K::kStatic, "after the block", {IDC_SOL_TUNING_GROUP, 0, 1}},
    {IDC_SOL_TUNING_BLOCK, K::kComboBox, "", {IDC_SOL_TUNING_GROUP, 1, 1}},
    {IDC_SOL_GLOBAL_MATRIX, K::kCheckBox, "Take into account the GLOBAL matrix of the previous block",
     {IDC_SOL_TUNING_GROUP, 2, 0}},
    {IDC_SOL_PLOT, K::kGlyphButton, "Plot  v=f(B)", {IDC_SOL_TUNING_GROUP, 2, 1}, nullptr, 0, kPictureBlockTypes + 15},
    {IDC_SOL_TWINSOL, K::kButton, "Twinsol utility", {IDC_SOL_TUNING_GROUP, 3, 1}},

    // The caption's second half stands under it, where a narrow screen can wrap it.
    {IDC_SOL_FRAGMENT_GROUP, K::kGroupBox, "Setting fragment distribution parameters before Solenoid,", {0, 6, 0, 1, 2}},
    {-1, K::kStatic, "based on the initial beam vector and its transport through  blocks located in front of Solenoid",
     {IDC_SOL_FRAGMENT_GROUP, 0, 0, 1, 4}},
    {-1, K::kStatic, "Mean", {IDC_SOL_FRAGMENT_GROUP, 1, 1}},
    {-1, K::kStatic, "StDev", {IDC_SOL_FRAGMENT_GROUP, 1, 2}},
    {-1, K::kStatic, "Method", {IDC_SOL_FRAGMENT_GROUP, 1, 3}},
    {IDC_SOL_METHOD, K::kStatic, "", {IDC_SOL_FRAGMENT_GROUP, 2, 3}},
};

// The order is that of the beam coordinates: ShowIncomingBeam fills the first four from the beam
// vector by the same index, and the fifth from the energy members.
constexpr const char* kCoordinateNames[] = {"1. X (mm)", "2. T (mrad)", "3. Y (mm)", "4. F (mrad)", "5. E (MeV/u)"};

}  // namespace

TSolDlg::TSolDlg(TWindow* parent, BLOCK_Sol& block, int resourceId)
    : TDOB(parent, block, kDobSolenoid, resourceId), sol_(block) {
  SetRowsCaption("Solenoid field");
  AddRowRadio(kFieldRow, "B, max field");
  SetRowUnit(kFieldRow, "T");
  AddRowRadio(kCurrentRow, "I, current");
  SetRowUnit(kCurrentRow, "A");
  CreateControls(this, kRows);
  // Control ids and grid rows both follow from the coordinate number. Rows 0 and 1 of the group
  // hold the caption and the headings, hence c + 2: the energy, c = 4, gets the ids 35236 and
  // 35244 in row 6. The ranges for mean and deviation must not grow into each other.
  for (int c = 0; c < 5; ++c) {
    CreateControl(this, {-1, K::kStatic, kCoordinateNames[c], {IDC_SOL_FRAGMENT_GROUP, c + 2, 0}});
    CreateControl(this, {IDC_SOL_MEAN0 + c, K::kStatic, "", {IDC_SOL_FRAGMENT_GROUP, c + 2, 1}});
    CreateControl(this, {IDC_SOL_STDEV0 + c, K::kStatic, "", {IDC_SOL_FRAGMENT_GROUP, c + 2, 2}});
  }
  // The five cells share one handler, which rereads all of them whichever one changed.
  for (int id : {IDC_SOL_FIRST_PART, IDC_SOL_SECOND_PART, IDC_SOL_COIL, IDC_SOL_RADIUS, IDC_SOL_MACONST})
    SetChangeHandler(id, [this] { EvGeometryChanged(); });
  SetCommandHandler(IDC_SOL_SOFT_EDGE, [this] {
    if (!ready_) return;
    sol_.UseSoftCorrections = ControlById<TCheckBox>(IDC_SOL_SOFT_EDGE)->IsChecked() ? 1 : 0;
    Refresh();
  });
  SetCommandHandler(IDC_SOL_NON_DRIFT, [this] { CmDriftMode(); });
  SetCommandHandler(IDC_SOL_PLOT, [this] { PlotSolenoidTuning(); });
  SetCommandHandler(IDC_SOL_TWINSOL, [this] { CmTwinsolUtility(); });
  SetCommandHandler(IDC_SOL_GLOBAL_MATRIX, [this] {
    if (ready_) sol_.UseGlobalMatrix = ControlById<TCheckBox>(IDC_SOL_GLOBAL_MATRIX)->IsChecked() ? 1 : 0;
  });
  // A negative index means that nothing is selected; the block then keeps its quantity.
  SetCommandHandler(IDC_SOL_TUNING_QUANTITY, [this] {
    const int selected = ControlById<TComboBox>(IDC_SOL_TUNING_QUANTITY)->GetSelIndex();
    if (ready_ && selected >= 0) sol_.TuningParameter = selected;
  });
  SetCommandHandler(IDC_SOL_TUNING_BLOCK, [this] { EvTuningBlockChanged(); });
  // One look at the "+" radio settles the sign for both buttons, so Direction becomes 1 or -1 and
  // never 0 from here.
  for (int id : {IDC_SOL_PLUS, IDC_SOL_MINUS})
    SetCommandHandler(id, [this] {
      if (ready_) sol_.Direction = ControlById<TRadioButton>(IDC_SOL_PLUS)->IsChecked() ? 1 : -1;
    });
}

// Leaves ready_ alone, so a caller must lower it first; otherwise the write into a geometry cell
// would run EvGeometryChanged.
void TSolDlg::WriteCell(int id, const char* format, double value) { ControlById<TEdit>(id)->SetText(CellNumber(format, value)); }

double TSolDlg::ReadCell(int id) const { return CellDouble(ControlById<TEdit>(id)->GetText(), kCellCharacters); }

void TSolDlg::SetupWindow() {
  // Set before the base sets up the window, so that the frame already finds the row that drives
  // the coil.
  selectedRow_ = SolDrivingRow(sol_.Model());
  TDOB::SetupWindow();
  // Lowered again after the base call, whatever that left in it. The first geometry cell written
  // below would otherwise run EvGeometryChanged, which reads all five cells and would put the ones
  // not yet filled into the model.
  ready_ = false;
  FillTuningBlocks();
  ShowBlockValues();
  const o_solenoid& model = sol_.Model();
  WriteCell(IDC_SOL_FIRST_PART, "%.5f", model.FirstHalf);
  WriteCell(IDC_SOL_SECOND_PART, "%.5f", model.SecondHalf);
  WriteCell(IDC_SOL_COIL, "%.5f", model.CoilLength);
  WriteCell(IDC_SOL_RADIUS, "%.5f", model.EffRadius);
  WriteCell(IDC_SOL_MACONST, "%.5f", model.MAconstant);
  ControlById<TCheckBox>(IDC_SOL_SOFT_EDGE)->SetChecked(sol_.UseSoftCorrections == 1);
  // Opening the dialog switches the global matrix on, whatever the block held before; the box
  // shows this, and being disabled it cannot be changed here.
  sol_.UseGlobalMatrix = 1;
  ControlById<TCheckBox>(IDC_SOL_GLOBAL_MATRIX)->SetCheck(BF_CHECKED);
  ControlById<TCheckBox>(IDC_SOL_GLOBAL_MATRIX)->EnableWindow(false);
  // Only a negative direction ticks "-"; zero counts as positive.
  ControlById<TRadioButton>(sol_.Direction < 0 ? IDC_SOL_MINUS : IDC_SOL_PLUS)->SetCheck(BF_CHECKED);
  ControlById<TButton>(IDC_DOB_NEXT)->Show(false);
  ControlById<TButton>(IDC_DOB_OTHER_BLOCKS)->Show(false);
  auto* tune = ControlById<TGlyphButton>(IDC_DOB_PREVIOUS);
  tune->SetPicture(kPictureBlockTypes + 15, kPictureBlockTypesDisabled + 15);
  tune->SetText("  Tune Solenoid using\n  the Setting fragment");
  ControlById<TGroupBox>(IDC_DOB_TUNE_GROUP)->SetText("Field of the solenoid");
  ShowIncomingBeam();
  // The position in the list is stored as TuningParameter, so the texts must be added in the order
  // of those values.
  auto* quantities = ControlById<TComboBox>(IDC_SOL_TUNING_QUANTITY);
  for (int i = 0; i < kTuningParameterCount; ++i) quantities->AddString(TuningParameterText(i));
  quantities->SetSelIndex(sol_.TuningParameter);
  // The box has the opposite sense to the field: Drift_mode 0 is the non-drift mode and ticks it.
  ControlById<TCheckBox>(IDC_SOL_NON_DRIFT)->SetChecked(sol_.Drift_mode == 0);
  // The three calls below do their work only with ready_ up. CmDriftMode comes first, as it locks
  // or frees the two part cells and, in the non-drift mode, fills them before EvGeometryChanged
  // reads the form.
  ready_ = true;
  CmDriftMode();
  EvGeometryChanged();
  SelectRow();
}

// Lists the solenoid first and then the active blocks behind it, so a list position is the number
// of NextActiveBlock steps from the solenoid. EvTuningBlockChanged relies on this. If no block is
// set, or the one set is not met on the way, the solenoid itself is selected.
void TSolDlg::FillTuningBlocks() {
  auto* blocks = ControlById<TComboBox>(IDC_SOL_TUNING_BLOCK);
  int selected = 0, index = 0;
  for (BLOCK* b = &sol_; b; b = NextActiveBlock(b), ++index) {
    blocks->AddString(b->GetName());
    if (b == sol_.GetCalculateForBlock()) selected = index;
  }
  blocks->SetSelIndex(selected);
}

// Besides filling the cells, this sets the members that Refresh needs for the entrance Brho
// (energy_) and CmFromPrevious for the tuning (momentum_). It therefore has to run before either
// of them is used.
void TSolDlg::ShowIncomingBeam() {
  sol_.InitialBeams(energy_, energySpread_, momentum_, momentumSpread_);
  ControlById<TStatic>(IDC_SOL_METHOD)
      ->SetText(TransportServices.settingFragmentBeamAt ? "\"Distribution\"" : "\"Gaussian\" (5-points)");
  // Beam 0 holds the mean values and beam 1 the deviations, each in column 0 of the coordinate's
  // row.
  for (int c = 0; c < 4; ++c) {
    ControlById<TStatic>(IDC_SOL_MEAN0 + c)->SetText(FormatText("%.2f", sol_.InitialBeam(0)[c][0]));
    ControlById<TStatic>(IDC_SOL_STDEV0 + c)->SetText(FormatText("%.2f", sol_.InitialBeam(1)[c][0]));
  }
  ControlById<TStatic>(IDC_SOL_MEAN0 + 4)->SetText(FormatText("%.1f", energy_));
  ControlById<TStatic>(IDC_SOL_STDEV0 + 4)->SetText(FormatText("%.1f", energySpread_));
}

// Each value is kept twice: in full in rows_, and rounded in the cell. A field of 1.234567 T stays
// so in rows_ while the cell reads 1.23457. SetupWindow and CmFromPrevious lower ready_ around the
// call.
void TSolDlg::ShowBlockValues() {
  const o_solenoid& model = sol_.Model();
  rows_[kFieldRow].value = model.BfieldMax;
  rows_[kCurrentRow].value = model.Current;
  WriteRowCell(kFieldRow, "%.5f", model.BfieldMax);
  WriteRowCell(kCurrentRow, "%.4f", model.Current);
}

// Records which value drives without recalculating anything, as field and current already agree. A
// negative row, meaning none selected, leaves the state alone.
void TSolDlg::SelectRow() {
  TDOB::SelectRow();
  if (ready_ && selectedRow_ >= 0) sol_.Model().Sstate = selectedRow_;
}

// Only the driving row is heard; a change in the cell that follows is no input. The base call
// stands first because ApplyDrivingValue takes the number from rows_, not from the cell.
void TSolDlg::RowValueChanged(int row) {
  if (!ready_ || row != selectedRow_) return;
  TDOB::RowValueChanged(row);
  ApplyDrivingValue(row);
}

// Puts the driving value and its state into the model, lets UpdateGeometry work, and then reads
// the other value back. The state has to be set before UpdateGeometry, since it tells which of the
// two is given. Call it only with ready_ up, as both callers ensure: it raises the flag at its end
// without regard to what it was.
void TSolDlg::ApplyDrivingValue(int row) {
  o_solenoid& model = sol_.Model();
  if (row == kFieldRow)
    model.BfieldMax = rows_[row].value;
  else
    model.Current = rows_[row].value;
  model.Sstate = row;
  model.UpdateGeometry();
  ready_ = false;
  if (row == kFieldRow) {
    rows_[kCurrentRow].value = model.Current;
    WriteRowCell(kCurrentRow, "%.4f", model.Current);
  } else {
    rows_[kFieldRow].value = model.BfieldMax;
    WriteRowCell(kFieldRow, "%.5f", model.BfieldMax);
  }
  // Raised before Refresh, which stops short of the derived values while the flag is down.
  ready_ = true;
  Refresh();
}

// Takes the whole geometry from the cells. In the non-drift mode the two parts just read are then
// replaced by those computed from the coil, and their cells rewritten.
void TSolDlg::EvGeometryChanged() {
  if (!ready_) return;
  o_solenoid& model = sol_.Model();
  model.FirstHalf = ReadCell(IDC_SOL_FIRST_PART);
  model.SecondHalf = ReadCell(IDC_SOL_SECOND_PART);
  model.CoilLength = ReadCell(IDC_SOL_COIL);
  model.EffRadius = ReadCell(IDC_SOL_RADIUS);
  model.MAconstant = ReadCell(IDC_SOL_MACONST);
  if (sol_.Drift_mode == 0) {
    // The parts follow the coil.
    ApplyNonDriftGeometry(model);
    // These two cells have this very method as their change handler, so writing them with ready_
    // up would call it again from within itself.
    ready_ = false;
    WriteCell(IDC_SOL_FIRST_PART, "%.5f", model.FirstHalf);
    WriteCell(IDC_SOL_SECOND_PART, "%.5f", model.SecondHalf);
    ready_ = true;
  }
  // The driving value stays as it is (not as its cell rounds it); the other follows.
  ApplyDrivingValue(SolDrivingRow(model));
}

// In the non-drift mode the parts are computed, so their cells become read-only. Going back to the
// drift mode frees the cells and leaves the last computed parts in them as a starting point.
void TSolDlg::CmDriftMode() {
  if (!ready_) return;
  sol_.Drift_mode = ControlById<TCheckBox>(IDC_SOL_NON_DRIFT)->IsChecked() ? 0 : 1;
  const bool nonDrift = sol_.Drift_mode == 0;
  ControlById<TEdit>(IDC_SOL_FIRST_PART)->SetReadOnly(nonDrift);
  ControlById<TEdit>(IDC_SOL_SECOND_PART)->SetReadOnly(nonDrift);
  if (nonDrift) {
    ApplyNonDriftGeometry(sol_.Model());
    ready_ = false;
    WriteCell(IDC_SOL_FIRST_PART, "%.5f", sol_.Model().FirstHalf);
    WriteCell(IDC_SOL_SECOND_PART, "%.5f", sol_.Model().SecondHalf);
    ready_ = true;
  }
  Refresh();
}

// The base part runs in any case, but the derived values wait for ready_, because the model may be
// half updated while it is down. They are computed from the model, not from the rounded cells.
void TSolDlg::Refresh() {
  TDOB::Refresh();
  if (!ready_) return;
  const SolenoidDerivedValues v = DeriveSolenoidValues(sol_.Model(), SolenoidEntranceBrho(sol_, energy_));
  ControlById<TStatic>(IDC_SOL_MA)->SetText(FormatText("%.5f", v.MA));
  ControlById<TStatic>(IDC_SOL_BLOCK_LENGTH)->SetText(FormatText("%.4f", v.blockLength));
  ControlById<TStatic>(IDC_SOL_V)->SetText(FormatText("%.4f", v.V));
  ControlById<TStatic>(IDC_SOL_V_OVER_BRHO)->SetText(FormatText("%.4f", v.VOverBrho));
}

// Tuning changes the model directly, so both rows are read back from it. ready_ is down meanwhile,
// or the new field would be taken for a typed one.
void TSolDlg::CmFromPrevious() {
  sol_.SetReferenceMomentum(momentum_);
  ready_ = false;
  ShowBlockValues();
  ready_ = true;
  Refresh();
}

void TSolDlg::EvTuningBlockChanged() {
  if (!ready_) return;
  const int index = ControlById<TComboBox>(IDC_SOL_TUNING_BLOCK)->GetSelIndex();
  // Walks the line as FillTuningBlocks did: position 2 is two active blocks behind the solenoid.
  // Position 0 is the solenoid itself and is stored as a null pointer, which FillTuningBlocks
  // shows as position 0 again.
  BLOCK* chosen = &sol_;
  for (int i = 0; i < index && chosen; ++i) chosen = NextActiveBlock(chosen);
  // A block that left the line meanwhile leaves the reference as it is.
  if (index < 0 || !chosen) return;
  sol_.SetCalculateForBlock(chosen == &sol_ ? nullptr : chosen);
  Refresh();
}

void TSolDlg::CmOpticalMatrix() {
  // Computed before the base handles the command, so that the matrix belongs to the field and
  // geometry as edited so far.
  sol_.ComputeMatrix(false);
  TDOB::CmOpticalMatrix();
}

void TSolDlg::PlotSolenoidTuning() {
  // Held until the method returns, so it covers the whole calculation; if the run is refused,
  // nothing is calculated or opened.
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  win::Progress progress("Solenoid block tuning");
  // The callback reports progress and returns false once Escape is pressed. A plot stopped in this
  // way is incomplete and is dropped without opening a window.
  const SolenoidTuningPlot plot = BuildSolenoidTuningPlot(sol_, [&progress](int percent) {
    progress.SetPercent(percent);
    return !win::PollEscapeKey();
  });
  if (!plot.stopped) OpenSolenoidTuningWindow(plot);
}

void TSolDlg::CmTwinsolUtility() {
  OpenSharedBlockDialog(SharedBlockDialog::kTwinsolUtility, BlockRequest(this, &sol_));
}

// With inconsistent geometry the dialog stays open, and neither the length nor the parent is
// touched. The edits themselves are already in the model and can be corrected there.
void TSolDlg::CmOk() {
  if (!SolenoidGeometryConsistent(sol_.Model())) {
    MessageBox("Check geometry consistency!\n\nCells: 1st and 2nd halves,\n vs. Coil lengths", "Error is the Solenoid Geometry!",
               win::MB_ICONSTOP);
    return;
  }
  // The line takes the solenoid's new length.
  sol_.SetLength(0.0, true);
  CmOkTellingParent();
}

void TSolDlg::CmHelp() { OpenHelpPage(kHelpPage); }
