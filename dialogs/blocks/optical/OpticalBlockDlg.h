#pragma once
// TDOB: the frame of the dialogs that edit one optical block with a field of its own (dipoles,
// Wien filter, electrostatic dipole, gas-filled separator, RF separator and buncher, solenoid).
//
// It gives them up to four value rows, alternative quantities of the block's field (a dipole:
// Brho, measured field, set field, current): the user picks a row by its radio and types its
// cell, the subclass derives the other rows and sets the block. Beside each row "+" and "-"
// change the value by the tweak percentage. The block's calibration file converts between
// current, measured and set field; the charge state Z - Q of the block, its construction mode
// (S-block: a section whose matrix is given; E-block: an element whose matrix is computed),
// retuning from the neighbouring section starts, and the acceptances, optical matrix, general
// settings and calibration dialogs complete it. The block is edited live; Cancel puts back
// every block of the line as it was at the opening (the block, the blocks its buttons retuned,
// what its sub-dialogs accepted) and the views show them so; OK tells the main window when the
// line changed.

#include <array>
#include <string>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"
#include "separator/BlockOptic.h"
#include "separator/MagnetCalibrationFile.h"

class BLOCK;

// Dialog kinds: which rows, calibration and construction mode the dialog has.
inline constexpr int kDobMagneticDipole = 1;  // dipole, gas-filled separator, compensating dipole
inline constexpr int kDobWienFilter = 2;
inline constexpr int kDobElectricDipole = 3;
inline constexpr int kDobRfSeparator = 5;
inline constexpr int kDobBuncher = 6;
inline constexpr int kDobSolenoid = 7;

inline constexpr int kDobRowCount = 4;

enum OpticalBlockDlgIds {
  IDC_DOB_HELP = 9,
  IDC_DOB_UNIT0 = 18510,  // + row: the unit label
  IDC_DOB_ERROR = 18515,  // the error picture
  IDC_DOB_OPTICAL_MATRIX = 18520,
  IDC_DOB_CALIBRATION = 18521,
  IDC_DOB_ZMQ = 18526,
  IDC_DOB_ROWS_GROUP = 18540,
  IDC_DOB_RADIO0 = 18541,  // + row
  IDC_DOB_CELL0 = 18550,   // + row
  IDC_DOB_PLUS0 = 18560,   // + 2 row; "-" at + 2 row + 1
  IDC_DOB_TWEAK = 18572,
  IDC_DOB_NEXT = 18580,
  IDC_DOB_PREVIOUS = 18581,
  IDC_DOB_OTHER_BLOCKS = 18582,
  IDC_DOB_ACCEPTANCES = 18590,
  IDC_DOB_GENERAL = 18592,
  IDC_DOB_SE_GROUP = 34080,
  IDC_DOB_S_BLOCK = 34081,
  IDC_DOB_E_BLOCK = 34082,
  IDC_DOB_SE_HELP = 34083,
  IDC_DOB_REMOTE = 34085,
  IDC_DOB_OUTSIDE_MATRIX = 34089,
  // Frames of the layout.
  IDC_DOB_TWEAK_GROUP = 34090,
  IDC_DOB_CHARGE_GROUP = 34091,
  IDC_DOB_TUNE_GROUP = 34092,
  IDC_DOB_TOOLS_GROUP = 34093,
};

// The cells of the dialog's grid that subclasses fill: their own group (a dipole's bend
// sector) beside the construction mode, and their buttons among the tools.
inline constexpr TLayoutCell kDobOwnGroupCell{0, 2, 0};
inline constexpr int kDobFirstFreeToolColumn = 4;

// Pictures drawn by the dialog family.
inline constexpr int kPictureOutsideMatrix = 34089;  // a sheet with a matrix: the block's matrix comes from a file
inline constexpr int kPictureNoNeighbour = 18579;    // an empty frame: no block to retune from
inline constexpr int kPictureOpticalMatrix = 18519;  // a grid of cells: matrices of the block
inline constexpr int kPictureOpticalMatrixDisabled = 18529;

class TDOB : public TDialog {
 public:
  TDOB(TWindow* parent, BLOCK_Optic& block, int kind, int resourceId);

  void SetupWindow() override;
  // Tells the main window when the line differs from the opening.
  void CmOk() override;
  // Puts back every block as it was at the opening.
  void CmCancel() override;

  virtual void SelectRow();
  virtual void ChargeStateChanged();
  virtual void CmAcceptances();
  virtual void CmOpticalMatrix();
  virtual void CmCalibrationFile();
  // Reads the block's calibration file: 1 done, -1 absent, -2 bad format, -5 kind 3.
  virtual int ReadCalibration();
  virtual void CmFromPrevious();
  // Writes the block's value into the selected row's cell (its change derives the rows).
  virtual void ShowBlockValues() {}
  virtual void CmHelp();
  virtual void Refresh();
  virtual void SEModeChanged();
  // A row's cell changed: its text becomes the row's value (subclasses then derive the rest).
  virtual void RowValueChanged(int row);

  void CmFromNext();
  void CmCalculateOtherBlocks();
  void TweakChanged();
  void CmTweak(int controlId);
  void CmGeneralSettings();
  void CmSEHelp();

  // The calibration column `to` where column `from` holds x (0 without a table).
  double CalibrationLookup(int from, int to, double x) const;

  int Kind() const { return kind_; }
  int SelectedRow() const { return selectedRow_; }
  int CalibrationState() const { return calibrationState_; }
  bool HasCellError() const { return cellError_; }
  bool HasTweakError() const { return tweakError_; }
  double RowValue(int row) const { return rows_[row].value; }
  bool IsRowShown(int row) const { return rows_[row].shown; }
  BLOCK* PreviousSectionStart() const { return previous_; }
  BLOCK* NextSectionStart() const { return next_; }

 protected:
  // OK; when it closes the dialog on a changed line, the window that opened it hears so
  // (command 18877): an editor above it retunes from the block's new values.
  void CmOkTellingParent();
  // A cell or a tweak that does not read keeps the dialog open at OK.
  bool RefusesOk() const { return cellError_ || tweakError_; }

  struct ValueRow {
    TRadioButton* radio = nullptr;
    TButton* plus = nullptr;
    TButton* minus = nullptr;
    TEdit* cell = nullptr;
    TStatic* unit = nullptr;
    TControl* extra = nullptr;  // shown and hidden with the row
    double value = 0.0;
    bool shown = true;
  };

  // The subclass's radio of a row and the caption of the rows' group.
  TRadioButton* AddRowRadio(int row, const std::string& text);
  // A label before the row's radio, shown and hidden with the row (its extra control).
  TStatic* AddRowLabel(int row, int id, const std::string& text);
  void SetRowsCaption(const std::string& caption);
  void SetRowUnit(int row, const std::string& unit);
  // Writes a value into a row's cell with a printf format, tidied (no change handling).
  void WriteRowCell(int row, const char* format, double value);
  // The value a row's cell holds: the value last written while the cell still shows its text
  // (a rounded text read back would change the block), else the number typed.
  double RowCellValue(int row);
  // Shows the error picture while a cell, tweak or geometry error is set.
  void ShowErrorPicture();
  void NotifyMainWindow();
  bool SEModeApplies() const { return seModeApplies_; }
  int RowCount() const { return rowCount_; }
  // Runs in Cancel once the line is put back: a subclass's warnings on the block as it is again.
  virtual void CheckRestoredBlock() {}

  LineAtOpening lineAtOpening_;
  BLOCK_Optic& block_;
  bool ready_ = false;
  bool tweakError_ = false;
  bool cellError_ = false;
  bool geometryError_ = false;
  int selectedRow_ = 0;
  int calibrationState_ = 0;  // 0 none, 1 bad file, 2 two columns, 3 three or more
  MagnetCalibrationTable calibration_;
  std::array<ValueRow, kDobRowCount> rows_;
  WrittenCells writtenCells_;

 private:
  void CreateBaseControls();
  void ShowRow(int row, bool show);
  // Row 3 takes the place of row 2 while the set-field row is hidden.
  void PlaceCurrentRow();
  void ShowNeighbour(int id, BLOCK* block);
  void RetuneAndShow(double (*tune)(BLOCK*));

  int kind_;
  int rowCount_;
  bool seModeApplies_;
  int rowSpacing_ = 1;
  BLOCK* previous_ = nullptr;
  BLOCK* next_ = nullptr;
};
