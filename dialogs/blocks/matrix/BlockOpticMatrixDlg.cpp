/*
 * Edits one of two grids, the block's own first-order matrix L or the line's global matrix G, and
 * derives the other from it. RecomputeOtherMatrix is the centre: it reads the edited grid's cells,
 * computes the other matrix and refreshes the beam, and the timer, the grid choice, an import and
 * OK go through it. busy_ holds it off while an import is under way, and ready_ mutes the radio
 * handlers during set-up. Second-order and link changes go straight to the block; L is stored at
 * OK or, when second order exists, at a recompute from the local grid.
 */
#include "dialogs/blocks/matrix/BlockOpticMatrixDlg.h"

#include <optional>
#include <sstream>

#include "physics/FileNameEntries.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Pictures.h"
#include "platform/win/UserFileReading.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/BlockDrift.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/CosyMap.h"
#include "separator/LineOptics.h"
#include "separator/MatrixListing.h"
#include "separator/OpticMatrixMask.h"
#include "platform/owl/HelpPages.h"

namespace {

using K = TControlKind;
constexpr int kSize = OPTICAL_MATRIX::kSize;
constexpr int kSecondOrderRow = 10;  // in each grid's group, under its file buttons

// One toggle serves every instance of the dialog. It paces the recalculation in EvTimer as well as
// the indicator, so changing how it flips changes how often the grids follow.
bool blinkToggle = false;

win::FileDialogData NewCosyFileData(const std::string& folder) {
  win::FileDialogData data;
  data.filter = "COSY log file (*.*)|*.*|";
  data.flags = win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST | win::OFN_FILEMUSTEXIST;
  data.initialFolder = folder;
  return data;
}

// Ids start at 1530 for the local grid and at 1540 for the global one: grid 1 with index 3 gives
// 1543. CmSecondOrderView undoes this sum, so the two must change together.
int SecondOrderButton(int grid, int index) {
  return (grid == 0 ? IDC_SECOND_ORDER_LOCAL : IDC_SECOND_ORDER_GLOBAL) + index;
}

// The nearest optical block before the block (available blocks only), or null.
const BLOCK_Optic* PreviousOpticalBlock(const BLOCK& block) {
  // The search starts at the active block before this one, so the block itself is not a candidate.
  // A search that finds nothing passes through the cast as null.
  const BLOCK* previous = PrevActiveBlock(&block);
  return previous ? dynamic_cast<const BLOCK_Optic*>(FindOpticalBlockBack(previous)) : nullptr;
}

// The last available optical block from the block on, before the end of the beam line.
const BLOCK_Optic* LastOpticalBlockAfter(const BLOCK& block) {
  // The walk starts after the given block, so null means that no optical block follows it, and
  // CmSpectrometerMatrix then falls back on G from the grid.
  const BLOCK_Optic* last = nullptr;
  for (const BLOCK* b = NextActiveBlock(&block); b; b = NextActiveBlock(b)) {
    b = FindNextOpticalBlock(b, true);
    if (!b) break;
    last = dynamic_cast<const BLOCK_Optic*>(b);
  }
  return last;
}

bool IsStandardDrift(const BLOCK& block) {
  const auto* drift = dynamic_cast<const BLOCK_Drift*>(&block);
  return drift && drift->GetMode() == kDriftStandard;
}

// The index goes to SetUnits because the scaling of a second-order coefficient depends on the
// final coordinate its matrix belongs to.
void ToUnits(SecondOrderMap& map, int unit) {
  for (int i = 0; i < kSize; ++i) map[i].SetUnits(unit, SecondOrder, i);
}

}  // namespace

win::FileDialogData& TBlockOpticMatrixDlg::CosyFileDialogData() {
  // Built at the first call and then kept, so the file name chosen in one import is still in the
  // record at the next.
  static win::FileDialogData data = NewCosyFileData(UserWorkFolder());
  return data;
}

void TBlockOpticMatrixDlg::ResetCosyFileDialogData(const std::string& initialFolder) {
  // The whole record is replaced, so a remembered file name is dropped along with the folder.
  CosyFileDialogData() = NewCosyFileData(initialFolder.empty() ? UserWorkFolder() : initialFolder);
}

void TBlockOpticMatrixDlg::ResetBlinkToggle() { blinkToggle = false; }

// secondOrder_ and highOrderLines_ are the dialog's own copies of the block's flags; CmOk writes
// them to the block. lineAtOpening_ is default-constructed before the other members and before the
// constructor body runs.
TBlockOpticMatrixDlg::TBlockOpticMatrixDlg(TWindow* parent, BLOCK_Optic& block, BEAM* emittance)
    : TOpticMatrixAndBeamDlg(parent, &block.OwnMatrix(), emittance, block.GetName(),
                             block.GetType() == kBlockRotate, 2),
      block_(block),
      secondOrder_(block.HasSecondOrder()),
      highOrderLines_(block.HasHighOrderLines()) {
  SetCaption("Optical matrix - " + block.GetName());
  // previousGlobal_ is a copy, so converting it leaves the earlier block's matrix alone. It is
  // taken once, since edits here concern this block and those behind it. With no optical block
  // ahead it keeps its default value.
  if (const BLOCK_Optic* previous = PreviousOpticalBlock(block)) {
    previousGlobal_.Assign(previous->CumulativeMatrix());
    previousGlobal_.SetUnits(UnitsMillimetre, FirstOrder, 0);
  }

  for (int grid = 0; grid < 2; ++grid) {
    const int group = IDC_MATRIX_GROUP + grid;
    CreateControl(this, {-1, K::kStatic, "2nd order:", {group, kSecondOrderRow, 0}});
    for (int k = 0; k < kSize; ++k) {
      static const char* const kLetters[kSize] = {"X", "T", "Y", "P", "L", "D"};
      CreateControl(this, {SecondOrderButton(grid, k), K::kButton, kLetters[k], {group, kSecondOrderRow, k + 1}});
    }
    CreateControl(this, {SecondOrderButton(grid, kSecondOrderListing), K::kButton, "View",
                         {group, kSecondOrderRow + 1, 1, 1, 2}});
  }
  ControlById<TGroupBox>(IDC_MATRIX_GROUP)->SetText("Block (local) matrix");
  const TControlRow rows[] = {
      {IDC_BLOCK_MATRIX_CHOICE_GROUP, K::kGroupBox, "Matrices", {0, 1, 1}},
      {IDC_BLOCK_MATRIX_LOCAL, K::kRadioButton, "Block (local)", {IDC_BLOCK_MATRIX_CHOICE_GROUP, 0, 0}},
      {IDC_BLOCK_MATRIX_GLOBAL, K::kRadioButton, "Global", {IDC_BLOCK_MATRIX_CHOICE_GROUP, 0, 1}},
      {IDC_BLOCK_MATRIX_TYPE, K::kStatic, "", {IDC_BLOCK_MATRIX_CHOICE_GROUP, 1, 0, 1, 2}},
      {IDC_SECOND_ORDER_GROUP, K::kGroupBox, "Second Order LOCAL matrix", {0, 1, 2}},
      {IDC_SECOND_ORDER_NONE, K::kRadioButton, "Non", {IDC_SECOND_ORDER_GROUP, 0, 0}},
      {IDC_SECOND_ORDER_EXIST, K::kRadioButton, "Exist", {IDC_SECOND_ORDER_GROUP, 0, 1}},
      {-1, K::kStatic, "only for Monte Carlo transmission", {IDC_SECOND_ORDER_GROUP, 1, 0, 1, 2}},
      {IDC_COSY_GROUP, K::kGroupBox, "COSY map", {0, 2, 0, 1, 2}},
      {IDC_IMPORT_COSY, K::kButton, "Import/link COSY map", {IDC_COSY_GROUP, 0, 0}},
      {IDC_IMPORT_COSY_GRID1, K::kButton, "Import COSY map", {IDC_COSY_GROUP, 0, 1}},
      {IDC_COSY_LINK_LABEL, K::kStatic, "Link to COSY map", {IDC_COSY_GROUP, 0, 2}},
      {IDC_COSY_LINK, K::kCheckBox, "", {IDC_COSY_GROUP, 0, 3}},
      {IDC_BLINK_INDICATOR, K::kStatic, "\xE2\x97\x8F", {0, 2, 2}},
      {IDC_SPECTROMETER_MATRIX, K::kButton, "Spectrometer matrix", {}},
      {IDC_SECOND_ORDER_COMPOSE, K::kButton, "Second Order", {}},
      {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
      {IDC_BLOCK_MATRIX_HELP, K::kButton, "Help", {}},
  };
  CreateControls(this, rows);

  SetCommandHandler(IDC_BLOCK_MATRIX_LOCAL, [this] { MatrixChoiceChanged(); });
  SetCommandHandler(IDC_BLOCK_MATRIX_GLOBAL, [this] { MatrixChoiceChanged(); });
  SetCommandHandler(IDC_SPECTROMETER_MATRIX, [this] { CmSpectrometerMatrix(); });
  SetCommandHandler(IDC_SECOND_ORDER_NONE, [this] { SecondOrderChanged(); });
  SetCommandHandler(IDC_SECOND_ORDER_EXIST, [this] { SecondOrderChanged(); });
  SetCommandHandler(IDC_COSY_LINK, [this] { LinkChanged(); });
  SetCommandHandler(IDC_BLOCK_MATRIX_HELP, [] { OpenHelpPage("blocks.md#optical-matrices"); });
  SetCommandHandler(IDC_IMPORT_COSY, [this] { CmImportCosyMap(IDC_IMPORT_COSY); });
  SetCommandHandler(IDC_IMPORT_COSY_GRID1, [this] { CmImportCosyMap(IDC_IMPORT_COSY_GRID1); });
  SetCommandRangeHandler(IDC_SECOND_ORDER_LOCAL, IDC_SECOND_ORDER_LOCAL + kSecondOrderListing,
                         [this](int id) { CmSecondOrderView(id); });
  SetCommandRangeHandler(IDC_SECOND_ORDER_GLOBAL, IDC_SECOND_ORDER_GLOBAL + kSecondOrderListing,
                         [this](int id) { CmSecondOrderView(id); });
  // The edited grid sets the direction: with G edited, the block's own second order is derived
  // from the cumulative one, otherwise the cumulative one is composed from the block's own.
  SetCommandHandler(IDC_SECOND_ORDER_COMPOSE, [this] {
    if (editedGrid_ == 1)
      block_.OwnSecondOrderFromCumulative();
    else
      block_.UpdateCumulativeSecondOrder();
  });
}

// The timer is stopped here so that no tick reaches a destroyed dialog, whichever way it was
// closed.
TBlockOpticMatrixDlg::~TBlockOpticMatrixDlg() { KillTimer(kBlockMatrixTimer); }

TCheckBox* TBlockOpticMatrixDlg::LinkBox() const { return ControlById<TCheckBox>(IDC_COSY_LINK); }

TStatic* TBlockOpticMatrixDlg::Indicator() const { return ControlById<TStatic>(IDC_BLINK_INDICATOR); }

// Both buttons of the pair are set explicitly. Callers that want the effect of the choice call the
// matching handler, such as SecondOrderChanged or CmUnitsChanged, themselves.
void TBlockOpticMatrixDlg::CheckRadio(int checkedId, int uncheckedId) {
  ControlById<TRadioButton>(checkedId)->SetCheck(BF_CHECKED);
  ControlById<TRadioButton>(uncheckedId)->SetCheck(BF_UNCHECKED);
}

void TBlockOpticMatrixDlg::SetupWindow() {
  TOpticMatrixAndBeamDlg::SetupWindow();
  // While ready_ is false, MatrixChoiceChanged and SecondOrderChanged return at once, so setting
  // the radios below cannot recompute or erase anything.
  ready_ = false;
  Matrix(1).SetUnits(unit_, FirstOrder, 0);
  ShowMatrix(0);
  ShowMatrix(1);
  CheckRadio(IDC_BLOCK_MATRIX_LOCAL, IDC_BLOCK_MATRIX_GLOBAL);
  if (secondOrder_)
    CheckRadio(IDC_SECOND_ORDER_EXIST, IDC_SECOND_ORDER_NONE);
  else
    CheckRadio(IDC_SECOND_ORDER_NONE, IDC_SECOND_ORDER_EXIST);
  ControlById<TStatic>(IDC_BLOCK_MATRIX_TYPE)->SetText(block_.GetLongTypeName());
  ControlById<TButton>(IDC_SECOND_ORDER_COMPOSE)->Show(false);
  // ready_ must be true before SecondOrderChanged, which would otherwise do nothing. The radio
  // already matches secondOrder_, so this call sets the button visibility and erases nothing.
  ready_ = true;
  SecondOrderChanged();
  const int type = block_.GetType();
  if (IsStandardDrift(block_) || type == kBlockRotate || type == kBlockShift || type == kBlockBuncher)
    readOnly_ = true;
  RecomputeOtherMatrix();
  ShowCells(0);
  ShowCells(1);
  ControlById<TButton>(IDC_IMPORT_COSY_GRID1)->Show(false);
  // A read-only block takes no map either.
  ControlById<TButton>(IDC_IMPORT_COSY)->Show(editedGrid_ == 0 && !readOnly_);
  // The box must take the block's state before LinkChanged runs: an unchecked box there removes
  // the link from the block.
  LinkBox()->SetChecked(block_.GetCosyFile().has_value());
  LinkChanged();
  // Started last, so that the first tick finds both grids filled.
  SetTimer(kBlockMatrixTimer, kBlockMatrixTimerPeriod);
}

void TBlockOpticMatrixDlg::ShowCells(int grid) {
  TOpticMatrixSimpleDlg::ShowCells(grid);
  // These two cells are locked for a drift in any mode, after the base call so that the base class
  // cannot unlock them again. The global grid is not affected.
  if (grid == 0 && block_.GetType() == kBlockDrift) {
    Cell(0, 0, 5)->SetReadOnly(true);  // (X|D)
    Cell(0, 2, 5)->SetReadOnly(true);  // (Y|D)
  }
}

void TBlockOpticMatrixDlg::RecomputeOtherMatrix() {
  // An import in progress has new values in the matrix but old text in the cells; reading the
  // cells now would lose the import.
  if (busy_) return;
  ReadGrid(editedGrid_);
  // A working copy is converted to the displayed unit, so that both factors of the product share
  // one unit and previousGlobal_ stays in millimetres.
  OPTICAL_MATRIX previous(previousGlobal_);
  previous.SetUnits(unit_, FirstOrder, 0);
  if (editedGrid_ == 1) {
    // L = G x G(prev)^-1; a singular G(prev) leaves L as it is.
    if (const auto inverse = MATRIX::Inverse(previous)) {
      previous.Assign(*inverse);
      Matrix(0).Assign(MATRIX::Multiply(Matrix(1), previous));
    }
    ShowMatrix(0);
  } else {
    // With the 2 x 2 corners L = (1 2; 0 1) and G(prev) = (1 3; 0 1), G becomes (1 5; 0 1), since
    // 1 x 3 + 2 x 1 = 5.
    Matrix(1).Assign(MATRIX::Multiply(Matrix(0), previous));
    if (secondOrder_) {
      // UpdateCumulativeSecondOrder takes no matrix, so the block must hold the L of the grid
      // before the call. This writes to the live block before OK; Cancel undoes it through
      // lineAtOpening_.
      block_.OwnMatrix().Assign(Matrix(0));
      block_.OwnMatrix().SetUnits(UnitsMillimetre, FirstOrder, 0);
      block_.UpdateCumulativeSecondOrder();
    }
    ShowMatrix(1);
  }
  ComputeBeamBehind();
  ShowBeam();
}

void TBlockOpticMatrixDlg::EvTimer(unsigned timerId) {
  if (timerId != kBlockMatrixTimer) return;
  blinkToggle = !blinkToggle;
  Indicator()->Show(blinkToggle);
  // The recompute runs on every second tick: at a period of 500 ms the indicator changes twice a
  // second and the other grid follows about once a second.
  if (blinkToggle) RecomputeOtherMatrix();
}

void TBlockOpticMatrixDlg::MatrixChoiceChanged() {
  if (!ready_) return;
  // editedGrid_ changes before the recompute, so the newly chosen grid is the one read and the
  // former one becomes the derived one. The cells are redrawn at the end to follow the new choice.
  editedGrid_ = ControlById<TRadioButton>(IDC_BLOCK_MATRIX_LOCAL)->IsChecked() ? 0 : 1;
  RecomputeOtherMatrix();
  SecondOrderChanged();
  ControlById<TButton>(IDC_IMPORT_COSY)->Show(editedGrid_ == 0 && !readOnly_);
  ShowCells(0);
  ShowCells(1);
}

void TBlockOpticMatrixDlg::ShowSecondOrderButtons() {
  for (int grid = 0; grid < 2; ++grid) {
    for (int k = 0; k < kSize; ++k)
      ControlById<TButton>(SecondOrderButton(grid, k))->Show(secondOrder_ && grid == editedGrid_);
  }
}

void TBlockOpticMatrixDlg::SecondOrderChanged() {
  if (!ready_) return;
  // The old value is kept to detect the step from "Exist" to "Non". The erasure and its message
  // belong to that step, so repeated calls with the same choice just refresh the buttons.
  const bool before = secondOrder_;
  secondOrder_ = ControlById<TRadioButton>(IDC_SECOND_ORDER_EXIST)->IsChecked();
  // High-order lines cannot outlive the second order.
  if (!secondOrder_) highOrderLines_ = false;
  ShowSecondOrderButtons();
  if (before && !secondOrder_) {
    block_.ClearHighOrder();
    MessageBox("This block: Second and High order values have been erased.", "Attention: Now this block is 1-st order!",
               win::MB_ICONINFORMATION);
  }
}

void TBlockOpticMatrixDlg::CmLoadMatrix(int commandId) {
  if (secondOrder_) {
    if (MessageBox("Warning!\nSecond and High order values will be erased.\nContinue?", "Only 1-st order!",
                   win::MB_YESNO) != win::IDYES)
      return;
    // Setting the radio and calling SecondOrderChanged takes the same path as a click by the user,
    // so the flags, the buttons and the block agree before the file is read. Answering No above
    // leaves everything as it was.
    CheckRadio(IDC_SECOND_ORDER_NONE, IDC_SECOND_ORDER_EXIST);
    SecondOrderChanged();
  }
  block_.ClearHighOrder();
  TOpticMatrixSimpleDlg::CmLoadMatrix(commandId);
  ComputeBeamBehind();
  ShowBeam();
}

void TBlockOpticMatrixDlg::LinkChanged() {
  const bool linked = LinkBox()->IsChecked();
  if (linked) {
    LinkBox()->SetText(FileTitle(block_.GetCosyFile().value_or(""), true));
  } else {
    // Clearing the box drops the link at once and hides the box, so a new link comes from another
    // import.
    block_.SetCosyFile(nullptr);
  }
  LinkBox()->Show(linked);
  ControlById<TStatic>(IDC_COSY_LINK_LABEL)->Show(linked);
}

void TBlockOpticMatrixDlg::CmImportCosyMap(int commandId) {
  const int grid = commandId == IDC_IMPORT_COSY ? 0 : 1;
  // The file dialog and the message boxes below run their own message loops, in which timer ticks
  // still arrive. busy_ keeps those ticks from recomputing, and the early returns have to clear
  // it.
  busy_ = true;
  win::FileDialogData& data = CosyFileDialogData();
  if (block_.GetCosyFile()) data.fileName = LinkedMapPath(*block_.GetCosyFile());
  if (TFileOpenDialog(this, data).Execute() != win::IDOK) {
    busy_ = false;
    return;
  }
  const std::optional<std::string> text = win::ReadUserFile(data.fileName);
  if (!text) {
    MessageBox("Can't open the matrix file to read!", data.fileName, win::MB_ICONSTOP);
    busy_ = false;
    return;
  }
  // Maps are read in centimetre units.
  CheckRadio(IDC_UNITS_CM, IDC_UNITS_MM);
  CmUnitsChanged();
  // Set again after the unit change, so that the timer is held off during the read whatever
  // CmUnitsChanged did with the flag.
  busy_ = true;
  CosyMapCounters counters;
  std::istringstream in(*text);
  ReadCosyMap(in, block_, Matrix(grid), grid, counters);
  // A link is offered when the reader counted lines and reported a positive status, so a file that
  // gave nothing is not linked.
  if (counters.lines > 0 && counters.status > 0 &&
      MessageBox("Do you want to keep this link for following updates?", "Link ?", win::MB_YESNO) == win::IDYES) {
    // The name goes to the block before LinkChanged, which reads it back for the text of the box,
    // and the box is checked first so that LinkChanged keeps the link.
    block_.SetCosyFile(LinkedMapName(data.fileName).c_str());
    LinkBox()->SetCheck(BF_CHECKED);
    LinkChanged();
  }
  busy_ = false;
  // A map with second-order terms turns the option on. This step goes from "Non" to "Exist", so
  // SecondOrderChanged does not erase what was just read.
  if (!secondOrder_ && counters.secondOrder > 0) {
    CheckRadio(IDC_SECOND_ORDER_EXIST, IDC_SECOND_ORDER_NONE);
    SecondOrderChanged();
  }
  if (counters.secondOrder > 0 && counters.highOrder > 0) {
    highOrderLines_ = true;
    block_.SetHighOrderLines(true);
  }
  // The imported values must be in the cells before the recompute, which begins by reading the
  // edited grid's cells back into the matrix.
  ShowMatrix(grid);
  RecomputeOtherMatrix();
}

void TBlockOpticMatrixDlg::CmSecondOrderView(int commandId) {
  const int grid = commandId >= IDC_SECOND_ORDER_GLOBAL ? 1 : 0;
  // For example, 1534 gives grid 0 and index 4, a single matrix, while 1546 gives grid 1 and index
  // 6, the listing.
  const int index = commandId - (grid == 0 ? IDC_SECOND_ORDER_LOCAL : IDC_SECOND_ORDER_GLOBAL);
  SecondOrderMap& map = grid == 0 ? block_.OwnSecondOrder() : block_.CumulativeSecondOrder();
  // This converts the block's live map, not a copy, and the map stays in the displayed unit until
  // a later conversion; CmOk asks the block for millimetres.
  ToUnits(map, unit_);
  const char* const scope = grid == 0 ? "local" : "global";
  if (index < kSecondOrderListing) {
    // The editor works on a copy, so its Cancel leaves the map alone. Its OK changes the live
    // block at once. The global matrices open read-only because they are derived.
    OPTICAL_MATRIX copy(map[index]);
    const std::string caption = std::string("Second order matrix: ") + scope + "  " + std::to_string(index + 1) +
                                " (d[" + kCoordinateLetters[index] + "]/dd)";
    TOpticMatrixSimpleCancelDlg edit(this, &copy, caption, grid == 0 ? kMaskLowerTriangle : kMaskReadOnly, 0);
    if (edit.Execute() == win::IDOK) map[index].Assign(copy);
    return;
  }
  ReadGrid(grid);
  std::string title = "Block: \"" + block_.GetName() + "\"    Matrices: \"" + (grid == 0 ? "LOCAL" : "GLOBAL") + "\"";
  HighOrderList terms;
  const bool withTerms = grid == 0 && highOrderLines_;
  if (withTerms) {
    // The terms are converted in a local list, so the block's own list keeps its units.
    terms = block_.GetHighOrderList();
    for (HighOrderElement& term : terms) term.SetUnits(unit_);
  }
  OpenTextLinesWindow(this, title, BlockMatrixListing(title, unit_, Matrix(grid), map, withTerms ? &terms : nullptr));
}

void TBlockOpticMatrixDlg::CmSpectrometerMatrix() {
  CheckRadio(IDC_UNITS_MM, IDC_UNITS_CM);
  CmUnitsChanged();
  RecomputeOtherMatrix();
  const OPTICAL_MATRIX own(block_.OwnMatrix());
  // The block takes the L shown for a moment so that the cumulative matrices behind it include the
  // current edits.
  block_.OwnMatrix().Assign(Matrix(0));
  RecomputeLineOptics();
  const BLOCK_Optic* last = LastOpticalBlockAfter(block_);
  OPTICAL_MATRIX total;
  // The total is copied before the block is restored. Without an optical block behind this one, G
  // at this block is already the matrix of the whole line.
  total.Assign(last ? static_cast<const MATRIX&>(last->CumulativeMatrix()) : Matrix(1));
  TOpticMatrixAndBeamDlg(this, &total, givenBeam_, "Spectrometer matrix", true).Execute();
  // The saved matrix goes back and the line is recomputed again, so that viewing the total does
  // not count as accepting L.
  block_.OwnMatrix().Assign(own);
  RecomputeLineOptics();
}

void TBlockOpticMatrixDlg::CmOk() {
  // The grid must be in millimetres before its L is assigned to the block below; the recompute
  // then brings L up to date if G was the edited grid.
  CheckRadio(IDC_UNITS_MM, IDC_UNITS_CM);
  CmUnitsChanged();
  RecomputeOtherMatrix();
  block_.SetSecondOrder(secondOrder_);
  block_.SetHighOrderLines(secondOrder_ && highOrderLines_);
  for (HighOrderElement& term : block_.GetHighOrderList()) term.SetUnits(UnitsMillimetre);
  block_.SetMatrixUnits(UnitsMillimetre);
  block_.OwnMatrix().Assign(Matrix(0));
  // The blocks behind depend on this L, so the line is recomputed before Changed() compares it
  // with its state at opening.
  RecomputeLineOptics();
  TDialog::CmOk();
  if (!lineAtOpening_.Nested() && lineAtOpening_.Changed()) PostMainWindowCommand(kCmSetupChanged);
}

void TBlockOpticMatrixDlg::CmCancel() {
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}
