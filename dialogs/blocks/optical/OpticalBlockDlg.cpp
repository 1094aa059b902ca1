/*
 * Runs the common part of the dialogs that edit an optical block: the value rows, retuning from
 * neighbouring blocks, the charge state, the section or element mode and the calibration file. The
 * constructor builds the controls from tables; SetupWindow fills them from the block and only then
 * sets ready_, without which the cell and radio handlers do nothing. Typing and the step buttons
 * update rows_, while a retune, a charge state or a mode goes straight into the block. CmOk
 * therefore has little left to store, and CmCancel relies on lineAtOpening_ to undo what was
 * written.
 */
#include "dialogs/blocks/optical/OpticalBlockDlg.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/BlockCalibrationDlg.h"
#include "dialogs/blocks/optical/BlockOptionDlg.h"
#include "dialogs/blocks/optical/OpticalBlockSettings.h"
#include "physics/Creglage.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/LineOptics.h"
#include "separator/OpticalBlockTweak.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "transport/SettingFragmentTuning.h"

namespace {

using K = TControlKind;

// The main window resets the fragment's charge stages and the sections, then recalculates.
constexpr int kCmResetFragmentCommand = 18877;
constexpr const char* kSEHelpPage = "9_8/SE_blocks.pdf";
// Used both as the size of the edit controls and as the limit when their text is read, so a reader
// takes in as much as a cell can hold.
constexpr int kCellCharacters = 30;

// A row's layout names its group box first, and each group box stands before the rows placed in
// it. Rows with id -1 are fixed captions that no code looks up, so they may share that id.
const TControlRow kFrameRows[] = {
    {IDC_DOB_ROWS_GROUP, K::kGroupBox, "", {0, 0, 0, 1, 2}},
    {IDC_DOB_TWEAK_GROUP, K::kGroupBox, "Step of the + and - buttons", {0, 1, 0}},
    {-1, K::kStatic, "Tweak", {IDC_DOB_TWEAK_GROUP, 0, 0}},
    {IDC_DOB_TWEAK, K::kEdit, "", {IDC_DOB_TWEAK_GROUP, 0, 1}, "0-9. ", kCellCharacters},
    {-1, K::kStatic, "%", {IDC_DOB_TWEAK_GROUP, 0, 2}},
    {IDC_DOB_ERROR, K::kStatic, "", {IDC_DOB_TWEAK_GROUP, 0, 3}},
    {IDC_DOB_CHARGE_GROUP, K::kGroupBox, "Setting Charge state for the Block (Z-Q)", {0, 1, 1}},
    {IDC_DOB_ZMQ, K::kEdit, "", {IDC_DOB_CHARGE_GROUP, 0, 0}, nullptr, kCellCharacters},
    {IDC_DOB_TUNE_GROUP, K::kGroupBox, "Retune the block on the setting fragment from", {0, 3, 0, 1, 2}},
    {IDC_DOB_PREVIOUS, K::kGlyphButton, "Previous", {IDC_DOB_TUNE_GROUP, 0, 0}, nullptr, 0, kPictureNoNeighbour},
    {IDC_DOB_NEXT, K::kGlyphButton, "Next", {IDC_DOB_TUNE_GROUP, 0, 1}, nullptr, 0, kPictureNoNeighbour},
    {IDC_DOB_OTHER_BLOCKS, K::kGlyphButton, "Calculate other\noptic blocks", {IDC_DOB_TUNE_GROUP, 0, 2}, nullptr, 0,
     kPictureRetune, kPictureRetuneDisabled},
    {IDC_DOB_TOOLS_GROUP, K::kGroupBox, "Block", {0, 4, 0, 1, 2}},
    {IDC_DOB_ACCEPTANCES, K::kGlyphButton, "&Cut(Slits) && Acceptances", {IDC_DOB_TOOLS_GROUP, 0, 0}, nullptr, 0,
     kPictureSlits, kPictureSlitsDisabled},
    {IDC_DOB_GENERAL, K::kGlyphButton, "&General setting of block", {IDC_DOB_TOOLS_GROUP, 0, 1}, nullptr, 0,
     kPictureBlockSettings},
    {IDC_DOB_OPTICAL_MATRIX, K::kGlyphButton, "&Optical matrix", {IDC_DOB_TOOLS_GROUP, 0, 2}, nullptr, 0,
     kPictureOpticalMatrix},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_DOB_HELP, K::kButton, "Help", {}},
};

// Kept out of kFrameRows because kinds from kDobRfSeparator on do not get this button. It takes
// the fourth column of the tools group, after the three buttons that are common to all kinds.
const TControlRow kCalibrationButton = {IDC_DOB_CALIBRATION, K::kGlyphButton, "C&alibration file",
                                        {IDC_DOB_TOOLS_GROUP, 0, 3}, nullptr, 0, kPictureCalibration};

// Created only when seModeApplies_ is set, so code that looks these controls up must check that
// flag or test for null.
const TControlRow kSERows[] = {
    {IDC_DOB_SE_GROUP, K::kGroupBox, "Section-Element construction property", {0, 2, 1}},
    {IDC_DOB_S_BLOCK, K::kRadioButton, "S-block (Section)", {IDC_DOB_SE_GROUP, 0, 0}},
    {IDC_DOB_E_BLOCK, K::kRadioButton, "E-block (Element)", {IDC_DOB_SE_GROUP, 1, 0}},
    {IDC_DOB_SE_HELP, K::kButton, "?", {IDC_DOB_SE_GROUP, 0, 1}},
    {IDC_DOB_REMOTE, K::kCheckBox, "Allow remote matrices calculation", {IDC_DOB_SE_GROUP, 2, 0, 1, 2}},
    {IDC_DOB_OUTSIDE_MATRIX, K::kStatic, "", {IDC_DOB_SE_GROUP, 1, 1}},
};

// Row grid of the value rows: label, radio, cell, unit, "+", "-", extra control.
enum RowColumn { kLabelColumn, kRadioColumn, kCellColumn, kUnitColumn, kPlusColumn, kMinusColumn, kExtraColumn };

// The nearest available section start before / after a block, or null.
BLOCK* SectionStartBefore(const BLOCK* block) {
  // The search starts at the neighbour, not at the block, so a block that starts a section is not
  // found as its own predecessor. This is also what lets CmCalculateOtherBlocks step from one
  // start to the next.
  const BLOCK* previous = PrevActiveBlock(block);
  return previous ? FindSectionStart(previous) : nullptr;
}

BLOCK* SectionStartAfter(const BLOCK* block) {
  const BLOCK* next = NextActiveBlock(block);
  return next ? FindNextSectionStart(next, false) : nullptr;
}

// The section start before the block: the nearest available one, else the stripper behind the
// target when it has matter, else the target.
BLOCK* FindPreviousSectionStart(const BLOCK& block) {
  if (BLOCK* start = SectionStartBefore(&block)) return start;
  BLOCK* target = BlockLine.first;
  BLOCK* stripper = target ? target->GetNext() : nullptr;
  if (stripper && stripper->GetType() == kBlockStripper) {
    if (auto* matter = dynamic_cast<BLOCK_Compound*>(stripper); matter && matter->GetThickness() > 0) return stripper;
  }
  // Null only when the line has no first block. A stripper of zero thickness is passed over, and
  // the target is returned in its place.
  return target;
}

// Tells whether the block can be switched between section and element. Gas-filled separators and
// compensating dipoles share the magnetic dipole kind but are left out by their block type, so the
// kind alone does not decide.
bool ChecksSEMode(int kind, int type) {
  if (kind == kDobMagneticDipole) return type != kBlockGasFilled && type != kBlockCompDipole;
  return kind == kDobWienFilter || kind == kDobElectricDipole;
}

}  // namespace

// The initialisers settle rowCount_ and seModeApplies_ before CreateBaseControls runs, since both
// decide which controls exist. The resource id is accepted but not used: the layout comes from the
// tables above. The selected row is the one the block remembers from the last OK.
TDOB::TDOB(TWindow* parent, BLOCK_Optic& block, int kind, int /*resourceId*/)
    : TDialog(parent, block.GetName()),
      block_(block),
      kind_(kind),
      rowCount_(kind >= kDobRfSeparator ? 2 : kDobRowCount),
      seModeApplies_(ChecksSEMode(kind, block.GetType())) {
  RegisterOpticalBlockPictures();
  previous_ = FindPreviousSectionStart(block);
  next_ = SectionStartAfter(&block);
  CreateBaseControls();
  selectedRow_ = block.GetDialogRow();
}

// Builds cells, units and step buttons for rowCount_ rows, but no radio buttons or labels; those
// come from AddRowRadio and AddRowLabel. A row's radio and extra pointers can therefore be null,
// and code that walks the rows has to test them.
void TDOB::CreateBaseControls() {
  CreateControls(this, kFrameRows);
  if (kind_ < kDobRfSeparator) CreateControl(this, kCalibrationButton);
  if (seModeApplies_) CreateControls(this, kSERows);
  for (int i = 0; i < rowCount_; ++i) {
    ValueRow& row = rows_[i];
    row.cell = static_cast<TEdit*>(CreateControl(
        this, {IDC_DOB_CELL0 + i, K::kEdit, "", {IDC_DOB_ROWS_GROUP, i, kCellColumn}, "0-9.eE+ -", kCellCharacters}));
    row.unit = static_cast<TStatic*>(CreateControl(this, {IDC_DOB_UNIT0 + i, K::kStatic, "", {IDC_DOB_ROWS_GROUP, i, kUnitColumn}}));
    // The step buttons take ids in pairs, even offsets for "+" and odd ones for "-", so row 3 has
    // offsets 6 and 7. CmTweak decodes the row and the direction from this numbering.
    row.plus = static_cast<TButton*>(CreateControl(this, {IDC_DOB_PLUS0 + 2 * i, K::kButton, "+", {IDC_DOB_ROWS_GROUP, i, kPlusColumn}}));
    row.minus =
        static_cast<TButton*>(CreateControl(this, {IDC_DOB_PLUS0 + 2 * i + 1, K::kButton, "-", {IDC_DOB_ROWS_GROUP, i, kMinusColumn}}));
    SetChangeHandler(IDC_DOB_CELL0 + i, [this, i] { RowValueChanged(i); });
  }
  SetChangeHandler(IDC_DOB_TWEAK, [this] { TweakChanged(); });
  SetChangeHandler(IDC_DOB_ZMQ, [this] { ChargeStateChanged(); });
  // A retune (of every kind of block: a dipole's Brho, an RF separator's phase) shows in the
  // block's tile at once, as "Calculate other optic blocks" shows the others'; Cancel puts the
  // block back and the tile with it.
  SetCommandHandler(IDC_DOB_NEXT, [this] {
    CmFromNext();
    PostMainWindowCommand(kCmSetupViewChanged);
  });
  SetCommandHandler(IDC_DOB_PREVIOUS, [this] {
    CmFromPrevious();
    PostMainWindowCommand(kCmSetupViewChanged);
  });
  SetCommandHandler(IDC_DOB_OTHER_BLOCKS, [this] { CmCalculateOtherBlocks(); });
  SetCommandHandler(IDC_DOB_HELP, [this] { CmHelp(); });
  SetCommandHandler(IDC_DOB_ACCEPTANCES, [this] { CmAcceptances(); });
  SetCommandHandler(IDC_DOB_GENERAL, [this] { CmGeneralSettings(); });
  SetCommandHandler(IDC_DOB_OPTICAL_MATRIX, [this] { CmOpticalMatrix(); });
  SetCommandHandler(IDC_DOB_CALIBRATION, [this] { CmCalibrationFile(); });
  // Both ranges span kDobRowCount rows even when fewer were created; ids without a control simply
  // send no command.
  SetCommandRangeHandler(IDC_DOB_PLUS0, IDC_DOB_PLUS0 + 2 * kDobRowCount - 1, [this](int id) { CmTweak(id); });
  SetCommandRangeHandler(IDC_DOB_RADIO0, IDC_DOB_RADIO0 + kDobRowCount - 1, [this](int) { SelectRow(); });
  SetCommandHandler(IDC_DOB_SE_HELP, [this] { CmSEHelp(); });
  SetCommandHandler(IDC_DOB_S_BLOCK, [this] { SEModeChanged(); });
  SetCommandHandler(IDC_DOB_E_BLOCK, [this] { SEModeChanged(); });
}

// Must be called before SetupWindow, which checks the radio of the selected row and measures the
// row spacing from the radios of rows 2 and 3.
TRadioButton* TDOB::AddRowRadio(int row, const std::string& text) {
  rows_[row].radio = static_cast<TRadioButton*>(
      CreateControl(this, {IDC_DOB_RADIO0 + row, K::kRadioButton, "", {IDC_DOB_ROWS_GROUP, row, kRadioColumn}}));
  rows_[row].radio->SetText(text);
  return rows_[row].radio;
}

TStatic* TDOB::AddRowLabel(int row, int id, const std::string& text) {
  auto* label = static_cast<TStatic*>(CreateControl(this, {id, K::kStatic, "", {IDC_DOB_ROWS_GROUP, row, kLabelColumn}}));
  label->SetText(text);
  // Stored as the row's extra control, so that ShowRow and PlaceCurrentRow hide and move the label
  // together with its row.
  rows_[row].extra = label;
  return label;
}

void TDOB::SetRowsCaption(const std::string& caption) { ControlById<TGroupBox>(IDC_DOB_ROWS_GROUP)->SetText(caption); }

void TDOB::SetRowUnit(int row, const std::string& unit) { rows_[row].unit->SetText(unit); }

void TDOB::WriteRowCell(int row, const char* format, double value) {
  // The text is recorded with the unrounded value under the cell's id. RowCellValue looks it up
  // under the same id, so both methods must build the id in the same way.
  rows_[row].cell->SetText(writtenCells_.Write(IDC_DOB_CELL0 + row, CellNumber(format, value), value));
}

double TDOB::RowCellValue(int row) {
  return writtenCells_.Read(IDC_DOB_CELL0 + row, rows_[row].cell->GetText(), kCellCharacters);
}

void TDOB::SetupWindow() {
  TDialog::SetupWindow();
  ShowNeighbour(IDC_DOB_PREVIOUS, previous_);
  ShowNeighbour(IDC_DOB_NEXT, next_);
  ControlById<TGlyphButton>(IDC_DOB_NEXT)->EnableWindow(next_ != nullptr);
  // Measured before ReadCalibration, which may move row 3 onto the place of row 2; measured
  // afterwards, the spacing could come out as 0 and the row could not be moved back.
  if (rows_[2].radio && rows_[3].radio)
    rowSpacing_ = rows_[3].radio->GetLayoutCell().row - rows_[2].radio->GetLayoutCell().row;
  ControlById<TEdit>(IDC_DOB_TWEAK)->SetText(CellNumber("%.3f", TweakPercent()));
  TEdit* zmq = ControlById<TEdit>(IDC_DOB_ZMQ);
  // The charge state can be typed only when the mechanism options set chargeStateOption to
  // something other than 0.
  zmq->SetReadOnly(MechanismOptions.chargeStateOption == 0);
  zmq->SetText(std::to_string(block_.GetZmQ()));
  if (kind_ == kDobMagneticDipole || kind_ == kDobWienFilter) ReadCalibration();
  for (int i = 0; i < rowCount_; ++i)
    if (rows_[i].radio) rows_[i].radio->SetChecked(i == selectedRow_);
  if (seModeApplies_) {
    ControlById<TCheckBox>(IDC_DOB_REMOTE)->SetChecked(block_.GetRemotePermission() == 1);
    ControlById<TRadioButton>(IDC_DOB_S_BLOCK)->SetChecked(block_.GetSEMethod() == 0);
    ControlById<TRadioButton>(IDC_DOB_E_BLOCK)->SetChecked(block_.GetSEMethod() == 1);
  }
  // Up to here the handlers ignored the texts and checks written by this method. The calls below
  // need ready_ set, as SEModeChanged and TweakChanged return at once without it.
  ready_ = true;
  // The radios were just set from the block, so the mode reads back unchanged and neither message
  // box appears.
  SEModeChanged();
  Refresh();
  TweakChanged();
}

void TDOB::ShowNeighbour(int id, BLOCK* block) {
  auto* button = ControlById<TGlyphButton>(id);
  if (!block) {
    button->SetPicture(kPictureNoNeighbour);
    return;
  }
  button->SetText(block->GetName());
  // The picture number is a base plus the block type, so both picture series must keep the order
  // of the type constants.
  button->SetPicture(kPictureBlockTypes + block->GetType(), kPictureBlockTypesDisabled + block->GetType());
}

void TDOB::SelectRow() {
  if (!ready_) return;
  // With no radio checked the selection stays at -1, and every row that has a radio becomes
  // read-only. Rows without a radio are left as they are.
  selectedRow_ = -1;
  for (int i = 0; i < rowCount_; ++i)
    if (rows_[i].radio && rows_[i].radio->IsChecked()) selectedRow_ = i;
  for (int i = 0; i < rowCount_; ++i) {
    ValueRow& row = rows_[i];
    if (!row.radio) continue;
    const bool selected = i == selectedRow_;
    row.cell->SetReadOnly(!selected);
    row.plus->EnableWindow(selected);
    row.minus->EnableWindow(selected);
  }
  if (selectedRow_ >= 0 && IsCreated()) rows_[selectedRow_].cell->SetFocus();
}

void TDOB::TweakChanged() {
  if (!ready_) return;
  const double tweak = CellDouble(ControlById<TEdit>(IDC_DOB_TWEAK)->GetText(), kCellCharacters);
  tweakError_ = !IsValidTweak(tweak);
  // An invalid step is not stored, so the "+" and "-" buttons go on working with the last valid
  // one while the error picture shows.
  if (!tweakError_) SetTweakPercent(tweak);
  ShowErrorPicture();
}

// One picture stands for three separate errors, so it disappears only when the cells, the step and
// the geometry are all in order.
void TDOB::ShowErrorPicture() {
  TStatic* picture = ControlById<TStatic>(IDC_DOB_ERROR);
  if (picture->GetPicture() != kPictureError) picture->SetPicture(kPictureError);
  picture->Show(cellError_ || tweakError_ || geometryError_);
}

void TDOB::CmTweak(int controlId) {
  if (!ready_) return;
  // Undoes the id numbering of CreateBaseControls: offset 5 gives row 2 and, being odd, direction
  // -1.
  const int row = (controlId - IDC_DOB_PLUS0) / 2;
  const int direction = (controlId - IDC_DOB_PLUS0) % 2 == 0 ? +1 : -1;
  rows_[row].value = TweakedValue(rows_[row].value, TweakPercent(), direction);
  // Written untidied, so that the step shows in its last digits.
  rows_[row].cell->SetText(FormatText(TweakRowFormat(kind_, row), rows_[row].value));
}

void TDOB::ChargeStateChanged() {
  if (!ready_) return;
  const long typed = CellLong(ControlById<TEdit>(IDC_DOB_ZMQ)->GetText(), kCellCharacters);
  // The typed number is limited against the setting fragment's Z before it is stored. The sections
  // are numbered and the fragment's charges set afterwards, because both calls should see the new
  // charge state. The cell itself is not rewritten, so it can show a number other than the one
  // stored.
  block_.SetZmQ(LimitedZmQ(static_cast<int>(typed), SettingFragment.GetZ()));
  NumberSections();
  SettingFragment.SetChargesFromStrippers();
}

void TDOB::SEModeChanged() {
  if (!ready_ || !seModeApplies_) return;
  const int before = block_.GetSEMethod();
  block_.SetSEMethod(ControlById<TRadioButton>(IDC_DOB_S_BLOCK)->IsChecked() ? 0 : 1);
  const int after = block_.GetSEMethod();
  // The mode is read back from the block before and after the change, so a message appears only on
  // a real switch, not on a click on the radio already checked.
  if (before == 0 && after == 1)
    MessageBox("This block is set as Element!\nIts matrix CAN be calculated by means of the code\nCommon purpose block "
               "length is set by the code.",
               "\"E\"-block mode selected!", win::MB_ICONINFORMATION);
  else if (before == 1 && after == 0)
    MessageBox("This block is set as Section!\nIts matrix CANNOT be calculated here.\nCheck block length, quad numbers!",
               "\"S\"-block mode selected!", win::MB_ICONINFORMATION);
  Refresh();
}

void TDOB::Refresh() {
  const bool outsideMatrix = block_.GetCosyFile().has_value();
  // Remote calculation is offered only for an element whose matrix does not come from an outside
  // file. The null tests are needed because kinds without the section or element choice have
  // neither control.
  if (auto* remote = ControlById<TCheckBox>(IDC_DOB_REMOTE)) remote->Show(block_.GetSEMethod() == 1 && !outsideMatrix);
  if (auto* picture = ControlById<TStatic>(IDC_DOB_OUTSIDE_MATRIX)) {
    if (picture->GetPicture() != kPictureOutsideMatrix) picture->SetPicture(kPictureOutsideMatrix);
    picture->Show(outsideMatrix);
  }
}

void TDOB::RowValueChanged(int row) {
  // Only the selected row counts as input. Text that the program writes into the other rows is
  // thus not read back as if the user had typed it.
  if (!ready_ || cellError_ || row != selectedRow_) return;
  rows_[row].value = RowCellValue(row);
}

// Row 0 is made the selected row while the tuned values are shown, so during that time
// RowValueChanged accepts a change from row 0 alone. The user's own selection is put back
// afterwards.
void TDOB::RetuneAndShow(double (*tune)(BLOCK*)) {
  tune(&block_);
  const int selected = selectedRow_;
  selectedRow_ = 0;
  ShowBlockValues();
  selectedRow_ = selected;
}

void TDOB::CmFromPrevious() { RetuneAndShow(TuneBlockFromPreviousDispersive); }

void TDOB::CmFromNext() { RetuneAndShow(TuneBlockFromNextDispersive); }

// The line follows at once, its views too; the rates calculated on it go at OK, not before.
void TDOB::CmCalculateOtherBlocks() {
  // Works outwards from this block, which serves as the reference. Going back, a block is tuned
  // from the one after it, and going forward from the one before it, so the neighbour it depends
  // on has already been tuned. The optics are recomputed once, after both passes.
  for (BLOCK* b = SectionStartBefore(&block_); b; b = SectionStartBefore(b)) TuneBlockFromNextDispersive(b);
  for (BLOCK* b = SectionStartAfter(&block_); b; b = SectionStartAfter(b)) TuneBlockFromPreviousDispersive(b);
  RecomputeLineOptics();
  PostMainWindowCommand(kCmSetupViewChanged);
}

void TDOB::CmAcceptances() { OpenSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, BlockRequest(this, &block_)); }

void TDOB::CmOpticalMatrix() {
  OpenSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, BlockRequest(this, &block_));
  Refresh();
}

void TDOB::CmGeneralSettings() {
  // The general settings can rename the block, so the caption is taken from it again after OK.
  if (TBlockOptionDlg(this, block_).Execute() == win::IDOK) SetCaption(block_.GetName());
  Refresh();
}

void TDOB::CmHelp() { OpenHelpPage("blocks.md#optical-blocks"); }

void TDOB::CmSEHelp() { OpenHelpPage(kSEHelpPage); }

void TDOB::CmCalibrationFile() {
  if (TBlockCalibrationDlg(this, block_).Execute() != win::IDOK) return;
  ReadCalibration();
  // The new file may hide the row that was selected, so the selection returns to the first row
  // that has a radio, 0 or 1. With ready_ off, checking the radios does not start SelectRow
  // halfway; it is called once at the end, and the row's value is then read again.
  ready_ = false;
  selectedRow_ = rows_[0].radio ? 0 : 1;
  for (int i = selectedRow_; i < rowCount_; ++i)
    if (rows_[i].radio) rows_[i].radio->SetChecked(i == selectedRow_);
  ready_ = true;
  SelectRow();
  RowValueChanged(selectedRow_);
}

// Returns 1 when the file was read or none is named, -1 when it is absent, -2 for a bad format and
// -5 for an electric dipole, which leaves the state untouched. calibrationState_ becomes 0 without
// a table, 1 for a bad format, 2 for a table of two columns and 3 for other tables.
int TDOB::ReadCalibration() {
  if (kind_ == kDobElectricDipole) return -5;
  // Cleared first, so that a table from a previously chosen file cannot outlive a failed read.
  calibration_ = {};
  calibrationState_ = 0;
  int result = 1;
  if (const auto& name = block_.GetCalibrationFile()) {
    const std::string path = CalibrationFilePath(*name);
    switch (ReadMagnetCalibration(path, calibration_)) {
      case CalibrationFileStatus::kRead:
        calibrationState_ = calibration_.columns == 2 ? 2 : 3;
        break;
      case CalibrationFileStatus::kAbsent:
        MessageBox("Calibration file is absent!", path, win::MB_ICONSTOP);
        result = -1;
        break;
      case CalibrationFileStatus::kBadFormat:
        MessageBox("Bad format!", *name, win::MB_ICONSTOP);
        calibration_ = {};
        calibrationState_ = 1;
        result = -2;
        break;
    }
  }
  // Row 2 needs the third state and row 3 needs any readable table. Kinds with only two rows have
  // neither, so they skip this step.
  if (rowCount_ == kDobRowCount) {
    ShowRow(2, calibrationState_ == 3);
    ShowRow(3, calibrationState_ >= 2);
    PlaceCurrentRow();
  }
  return result;
}

void TDOB::ShowRow(int row, bool show) {
  ValueRow& r = rows_[row];
  for (TWindow* control : {static_cast<TWindow*>(r.radio), static_cast<TWindow*>(r.cell), static_cast<TWindow*>(r.plus),
                           static_cast<TWindow*>(r.minus), static_cast<TWindow*>(r.unit), static_cast<TWindow*>(r.extra)})
    if (control) control->Show(show);
  r.shown = show;
}

// Closes the gap when row 2 is hidden. With radios at layout rows 2 and 3 the spacing is 1: state
// 2 moves row 3 up to layout row 2, and a later state 3 moves it down again. Comparing the present
// positions first makes a repeated call harmless. In states 0 and 1 the row is hidden and stays
// where it is.
void TDOB::PlaceCurrentRow() {
  if (!rows_[2].radio || !rows_[3].radio) return;
  const int setFieldRow = rows_[2].radio->GetLayoutCell().row;
  const int currentRow = rows_[3].radio->GetLayoutCell().row;
  int move = 0;
  if (calibrationState_ == 3 && currentRow == setFieldRow) move = rowSpacing_;
  if (calibrationState_ == 2 && currentRow != setFieldRow) move = -rowSpacing_;
  if (move == 0) return;
  const ValueRow& r = rows_[3];
  for (TControl* control : {static_cast<TControl*>(r.radio), static_cast<TControl*>(r.cell), static_cast<TControl*>(r.plus),
                            static_cast<TControl*>(r.minus), static_cast<TControl*>(r.unit), r.extra}) {
    if (!control) continue;
    TLayoutCell cell = control->GetLayoutCell();
    cell.row += move;
    MoveControl(control->GetId(), cell);
  }
}

double TDOB::CalibrationLookup(int from, int to, double x) const {
  // Zero here means that there is no usable table, so callers should check the state before they
  // take it as a field or a current.
  if (calibrationState_ < 2) return 0.0;
  // The leading :: is required, because inside the class the plain name finds this method and
  // hides the free function.
  return ::CalibrationLookup(calibration_, from, to, x);
}

void TDOB::NotifyMainWindow() {
  SendMainWindowCommand(kCmResetFragmentCommand);
  PostMainWindowCommand(kCmSetupViewChanged);
}

void TDOB::CmOkTellingParent() {
  // Decided before CmOk, which writes to the block and closes the dialog. A refused OK makes it
  // false, so the parent is not told while the dialog stays open.
  const bool told = !RefusesOk() && lineAtOpening_.Changed();
  TDOB::CmOk();
  if (TWindow* parent = GetParentO(); parent && told) parent->EvCommand(kCmResetFragmentCommand);
}

void TDOB::CmOk() {
  // Tested before anything is stored, so a refused OK leaves the block's remote permission and
  // dialog row as they were.
  if (RefusesOk()) {
    MessageBox("Error!", "Check cells!", win::MB_ICONSTOP);
    return;
  }
  if (seModeApplies_) block_.SetRemotePermission(ControlById<TCheckBox>(IDC_DOB_REMOTE)->IsChecked() ? 1 : 0);
  block_.SetDialogRow(selectedRow_);
  // A dialog opened inside another one does not notify the main window itself, and an unchanged
  // line causes no recalculation.
  if (lineAtOpening_.Changed() && !lineAtOpening_.Nested()) NotifyMainWindow();
  TDialog::CmOk();
}

void TDOB::CmCancel() {
  // The line is put back before the check, so that CheckRestoredBlock sees the restored block and
  // not the edited one.
  lineAtOpening_.PutBack();
  CheckRestoredBlock();
  TDialog::CmCancel();
}
