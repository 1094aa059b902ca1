/*
 * Gives the dialogs of the kicker and buncher blocks their common part: field and voltage rows,
 * the gap, the RF source and the phase shift. An edit of a row or the gap goes to the block first,
 * then the other row is read back from the block and Refresh follows. Two flags steer this: ready_
 * is off while the dialog writes its own cells, and setUp_ holds Refresh back until StartEditing.
 * SetupWindow leaves editing closed, so StartEditing has to run once the remaining cells are
 * filled.
 */
#include "dialogs/blocks/optical/RFGapDlg.h"

#include "dialogs/blocks/CellText.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockKicker.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;

}  // namespace

template <RFGapBlock Block>
TRFGapDlg<Block>::TRFGapDlg(TWindow* parent, Block& block, int kind, int resourceId, const char* caption,
                            const char* rowsCaption, int gapCell)
    : TDOB(parent, block, kind, resourceId), rf_(block), gapCell_(gapCell) {
  SetCaption(caption);
  SetRowsCaption(rowsCaption);
  AddRowRadio(kRowField, "Electric field");
  AddRowRadio(kRowVoltage, "Voltage");
  SetRowUnit(kRowField, "KV/m");
  SetRowUnit(kRowVoltage, "KV");
  SetChangeHandler(gapCell_, [this] { GapChanged(); });
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::CreateRFGroup(TLayoutCell cell) {
  const TControlRow rows[] = {
      {IDC_RF_RF_GROUP, K::kGroupBox, "RF (MHz)", cell},
      {IDC_RF_BEAM_SOURCE, K::kRadioButton, "use Beam settings", {IDC_RF_RF_GROUP, 0, 0}},
      {IDC_RF_BEAM_RF, K::kStatic, "", {IDC_RF_RF_GROUP, 0, 1}},
      {IDC_RF_OWN_SOURCE, K::kRadioButton, "manually", {IDC_RF_RF_GROUP, 1, 0}},
      {IDC_RF_OWN_RF, K::kEdit, "", {IDC_RF_RF_GROUP, 1, 1}, "0-9. ", kCellCharacters},
      {-1, K::kStatic, "Phase\nshift", {IDC_RF_RF_GROUP, 2, 0}},
      {IDC_RF_PHASE, K::kEdit, "", {IDC_RF_RF_GROUP, 2, 1}, "0-9. -", kCellCharacters},
      {-1, K::kStatic, "[deg]", {IDC_RF_RF_GROUP, 2, 2}},
  };
  CreateControls(this, rows);
  SetCommandHandler(IDC_RF_BEAM_SOURCE, [this] { RFSourceChanged(); });
  SetCommandHandler(IDC_RF_OWN_SOURCE, [this] { RFSourceChanged(); });
  SetChangeHandler(IDC_RF_OWN_RF, [this] { Refresh(); });
  SetChangeHandler(IDC_RF_PHASE, [this] { Refresh(); });
}

// Ids run along the rows: row 2, column 1 has the id IDC_RF_TABLE0 + 7 and stands in grid cell (3,
// 2), since grid row 0 and column 0 are not filled here.
template <RFGapBlock Block>
void TRFGapDlg<Block>::CreateTableCells() {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column)
      CreateControl(this, {IDC_RF_TABLE0 + 3 * row + column, K::kStatic, "", {IDC_RF_TABLE_GROUP, row + 1, column + 1}});
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::WriteCell(int id, const char* format, double value) {
  const std::string text = CellNumber(format, value);
  // The same id may be an edit or a static text, so the edit is tried first.
  if (auto* edit = ControlById<TEdit>(id)) {
    edit->SetText(text);
  } else {
    ControlById<TStatic>(id)->SetText(text);
  }
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::ShowPhaseShift() {
  // The earlier state is put back rather than true, so a call during setup does not open editing
  // too soon.
  const bool wasReady = ready_;
  ready_ = false;
  WriteCell(IDC_RF_PHASE, "%.2f", rf_.PhaseShift);
  ready_ = wasReady;
}

template <RFGapBlock Block>
bool TRFGapDlg<Block>::IsChecked(int id) {
  return ControlById<TRadioButton>(id)->IsChecked();
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::SetupWindow() {
  // The block's voltage mode picks the opening row, and it is set before the base setup so that
  // this runs with the right row.
  selectedRow_ = rf_.GetVoltageMode() != 0 ? kRowVoltage : kRowField;

  TDOB::SetupWindow();
  ready_ = false;  // what is written here and by the subclass is no edit
  ShowBlockValues();
  ShowPhaseShift();
  WriteCell(IDC_RF_OWN_RF, "%.2f", rf_.GetManualFrequency());
  WriteCell(IDC_RF_BEAM_RF, "%.2f", GlobalProjectile.GetRFFrequency());
  ControlById<TRadioButton>(rf_.RFmode == 0 ? IDC_RF_BEAM_SOURCE : IDC_RF_OWN_SOURCE)->Check();
  ControlById<TEdit>(IDC_RF_OWN_RF)->EnableWindow(rf_.RFmode == 1);
  ControlById<TControl>(IDC_DOB_NEXT)->Show(false);
  ControlById<TControl>(IDC_DOB_OTHER_BLOCKS)->Show(false);
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::StartEditing() {
  // Both flags come before SelectRow, which returns at once while ready_ is false, as Refresh does
  // while either is.
  ready_ = true;
  setUp_ = true;
  SelectRow();
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::SelectRow() {
  if (!ready_) return;
  TDOB::SelectRow();
  // The base call above comes first because the mode stored in the block is taken from
  // selectedRow_ after it.
  rf_.SetVoltageMode(selectedRow_ == kRowVoltage ? 1 : 0);
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::CmAcceptances() {
  TDOB::CmAcceptances();
  Refresh();
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::WriteBlockValue(int row, const char* fieldFormat) {
  // The field in kV/m (two decimals as shown at first), the voltage in kV with three.
  if (row == kRowField) {
    rows_[row].value = rf_.GetField();
    WriteRowCell(row, fieldFormat, rows_[row].value);
  } else {
    rows_[row].value = rf_.GetVoltage();
    WriteRowCell(row, "%.3f", rows_[row].value);
  }
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::ShowBlockValues() {
  const bool wasReady = ready_;
  ready_ = false;
  WriteBlockValue(kRowField);
  WriteBlockValue(kRowVoltage);
  ready_ = wasReady;
  // Refresh comes after the flag is restored, or it would return without doing anything; during
  // setup the flag is still false and it does so on purpose.
  Refresh();
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::RowValueChanged(int row) {
  // Only the selected row drives the block; a change in the row that follows is ignored. Typing a
  // voltage, for example, calls SetVoltage, then the field is fetched with GetField and written
  // into its own cell.
  if (!ready_ || cellError_ || row != selectedRow_) return;
  TDOB::RowValueChanged(row);
  ready_ = false;
  if (row == kRowField) {
    rf_.SetField(rows_[row].value);
  } else {
    rf_.SetVoltage(rows_[row].value);
  }
  // The typed cell stays as it is.
  WriteBlockValue(row == kRowField ? kRowVoltage : kRowField, followingFieldFormat_);
  ready_ = true;
  Refresh();
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::GapChanged() {
  if (!ready_) return;
  rf_.SetGap(CellDouble(ControlById<TEdit>(gapCell_)->GetText(), kCellCharacters));
  // The gap is already in the block when the selected row is applied again, so the quantity the
  // user chose keeps its value and the other one follows the new gap.
  RowValueChanged(selectedRow_);
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::RFSourceChanged() {
  if (!ready_) return;
  rf_.RFmode = IsChecked(IDC_RF_BEAM_SOURCE) ? 0 : 1;
  ControlById<TEdit>(IDC_RF_OWN_RF)->EnableWindow(rf_.RFmode == 1);
  Refresh();
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::Refresh() {
  // The lines below copy the frequency and phase cells into the block at each refresh. Run before
  // SetupWindow has filled those cells, they would overwrite the block's values with unfinished
  // text.
  if (!ready_ || !setUp_) return;
  TDOB::Refresh();
  rf_.SetManualFrequency(CellDouble(ControlById<TEdit>(IDC_RF_OWN_RF)->GetText(), kCellCharacters));
  rf_.PhaseShift = CellDouble(ControlById<TEdit>(IDC_RF_PHASE)->GetText(), kCellCharacters);
}

template <RFGapBlock Block>
void TRFGapDlg<Block>::CmOk() {
  CmOkTellingParent();
}

// The method bodies are in this source file, so each block type used with the template needs its
// instantiation here, or its dialog will not link.
template class TRFGapDlg<BLOCK_Kicker>;
template class TRFGapDlg<BLOCK_Buncher>;
