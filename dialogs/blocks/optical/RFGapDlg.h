#pragma once
// TRFGapDlg: what the RF separator's and the RF buncher's dialogs share. Both blocks put an RF
// voltage over a gap: the user gives the electric field or the voltage (two value rows; the
// other follows from the gap), the RF frequency (the beam's or the block's own) and the phase
// shift, and a table of the setting fragment for <E>-dE, <E> and <E>+dE. Cancel gives back
// the line as it was at the opening (the frame's).

#include <concepts>

#include "dialogs/blocks/optical/OpticalBlockDlg.h"

// A block with an RF voltage over a gap, between the drifts La and Lb [m]: field [kV/m] or
// voltage [kV] is the given quantity (voltage mode 1: the voltage), the other follows the gap.
template <class Block>
concept RFGapBlock = requires(Block& block, double value, int mode) {
  { block.GetField() } -> std::convertible_to<double>;
  { block.GetVoltage() } -> std::convertible_to<double>;
  { block.GetGap() } -> std::convertible_to<double>;
  { block.GetVoltageMode() } -> std::convertible_to<int>;
  { block.GetManualFrequency() } -> std::convertible_to<double>;
  block.SetField(value);
  block.SetVoltage(value);
  block.SetGap(value);
  block.SetVoltageMode(mode);
  block.SetManualFrequency(value);
  block.PhaseShift = value;  // [deg]
  block.RFmode = mode;       // 0 the primary beam's frequency, 1 manual
  block.La = value;
  block.Lb = value;
};

enum RFGapDlgIds {
  IDC_RF_BEAM_RF = 14522,  // the beam's RF frequency
  IDC_RF_BEAM_SOURCE = 14523,
  IDC_RF_OWN_SOURCE = 14524,
  IDC_RF_OWN_RF = 14525,
  IDC_RF_PHASE = 14531,
  IDC_RF_TABLE0 = 14540,  // + 3 row + column, four rows of the columns <E>-dE, <E>, <E>+dE
  IDC_RF_RF_GROUP = 14562,
  IDC_RF_TABLE_GROUP = 14565,
};

template <RFGapBlock Block>
class TRFGapDlg : public TDOB {
 public:
  enum Row { kRowField, kRowVoltage };

  // Fills the rows, the RF group and the cells.
  void SetupWindow() override;
  // The selected row is the given quantity.
  void SelectRow() override;
  void CmAcceptances() override;
  void ShowBlockValues() override;
  // The selected row sets the block; the other row follows.
  void RowValueChanged(int row) override;
  // Keeps the block; the window that opened the dialog hears that the line changed.
  void CmOk() override;
  // Reads the own frequency and the phase shift from their cells.
  void Refresh() override;

  // The selected quantity stays; the other follows the new gap.
  void GapChanged();
  void RFSourceChanged();

 protected:
  // caption: the window's; rowsCaption: the value rows' group; gapCell: the gap's edit.
  TRFGapDlg(TWindow* parent, Block& block, int kind, int resourceId, const char* caption, const char* rowsCaption,
            int gapCell);

  // The "RF (MHz)" group at its place in the layout: beam or own frequency and phase shift.
  void CreateRFGroup(TLayoutCell cell);
  // The 4 x 3 statics of the fragment's table.
  void CreateTableCells();
  // The set-up is done: the cells may be read and the block follows the controls.
  void StartEditing();
  void WriteCell(int id, const char* format, double value);
  // Writes the block's phase shift into its cell without reading it back.
  void ShowPhaseShift();
  bool IsChecked(int id);
  // Whether the cells are filled and the table may read them.
  bool IsSetUp() const { return setUp_; }

  // The field row's format when it follows a typed voltage (the RF separator's has three
  // decimals).
  const char* followingFieldFormat_ = "%.2f";

 private:
  // A value row from the block's field or voltage; the field with fieldFormat.
  void WriteBlockValue(int row, const char* fieldFormat = "%.2f");

  Block& rf_;
  int gapCell_;
  bool setUp_ = false;
};
