#pragma once
// TDBDlg ("Databases"): one nucleus at a time from the nuclide database. Record mode shows and
// edits the nucleus's record of the database file; user-file mode shows the mass excess of the
// user's mass-excess file (the user table of GlobalMass) with the quantities that follow from
// it, and stores, undoes and deletes the user's own value. The user steps through nuclei and
// records, looks a nucleus up, and sees the half-life from the database and the systematics.
// Energies in MeV.
//
// Calling protocol: construct (on the current nucleus, or on a nucleus to show), Execute.
// Nothing is returned: edits go to the files at once (after their checks).

#include <memory>
#include <string>

#include "physics/Celement.h"
#include "platform/owl/Dialog.h"

inline constexpr int kDatabaseDialogResource = 1541;

// Controls (ids of the dialog resource).
enum DatabaseDialogIds : int {
  IDC_DB_MODE = 16667,
  IDC_DB_A = 16670,
  IDC_DB_SYMBOL = 16671,
  IDC_DB_Z = 16672,
  IDC_DB_N = 16674,
  IDC_DB_STATE = 16675,
  IDC_DB_ELEMENT_NAME = 26670,
  IDC_DB_KEY = 16681,
  IDC_DB_RECORD_NUMBER = 16662,
  IDC_DB_FIND = 16676,
  IDC_DB_Z_DOWN = 16677,
  IDC_DB_Z_UP = 16678,
  IDC_DB_N_DOWN = 16679,
  IDC_DB_N_UP = 16680,
  IDC_DB_PREVIOUS_RECORD = 16660,
  IDC_DB_NEXT_RECORD = 16661,
  IDC_DB_HALF_LIFE_LABEL = 16668,
  IDC_DB_HALF_LIFE = 16682,
  IDC_DB_HALF_LIFE_ERROR_LABEL = 26671,
  IDC_DB_HALF_LIFE_ERROR = 26669,
  IDC_DB_UNIT = 16683,
  IDC_DB_MASS_EXCESS = 16684,
  IDC_DB_BINDING = 16685,
  IDC_DB_BETA_MINUS = 16686,
  IDC_DB_BETA_PLUS = 16687,
  IDC_DB_S2N = 16688,
  IDC_DB_S2P = 16689,
  IDC_DB_QALPHA = 16690,
  IDC_DB_S1N = 16691,
  IDC_DB_S1P = 16692,
  // The error cell of a value cell: its id - 400.
  IDC_DB_MASS_EXCESS_ERROR = 16284,
  IDC_DB_BINDING_ERROR = 16285,
  IDC_DB_MODE_TEXT = 16697,
  IDC_DB_DISCOVERY = 16666,
  IDC_DB_SAVE = 16693,
  IDC_DB_CALCULATIONS = 16664,
  IDC_DB_ADD_RECORD = 16696,
  IDC_DB_DELETE_RECORD = 16663,
  IDC_DB_SHOW_STRUCTURE = 16695,
  IDC_DB_EXPERIMENTAL_HALF_LIFE = 18120,
  IDC_DB_BETA_HALF_LIFE = 18121,
  IDC_DB_ALPHA_HALF_LIFE = 18122,
  IDC_DB_PROTON_HALF_LIFE = 18123,
  IDC_DB_HELP = 9,
};
inline constexpr int kDbErrorCellOffset = 400;

// The modes of the mode combo box.
inline constexpr int kDbRecordMode = 0;
inline constexpr int kDbUserFileMode = 1;

// The main window's commands the dialog gives: choose the current nucleus, and open the
// discovery document of the current nucleus.
inline constexpr int kCmChooseCurrentNucleus = 209;
inline constexpr int kCmDiscoveryDocument = 19061;

class TDBDlg : public TDialog {
 public:
  // Shows the application's current nucleus.
  explicit TDBDlg(TWindow* parent, int resource = kDatabaseDialogResource);
  // Shows the given nucleus (a dialog that asks "show this nucleus in the database").
  TDBDlg(TWindow* parent, const Celement& nucleus, int resource = kDatabaseDialogResource);

  void SetupWindow() override;
  void CmCancel() override { Quit(); }

  // Applies the mode of the combo box (after the save question).
  void ModeChanged();
  // Texts of the nucleus, the discovery button, then the record looked up.
  void Refresh();
  // recordIsCurrent: the database's current record is the nucleus's (record steps).
  void ShowNucleus(bool recordIsCurrent);
  void ShowRecord(bool recordIsCurrent);
  void UnitChanged();
  // The user table's mass excess of the nucleus into the two mass-excess cells.
  void ShowUserMassExcess();

  // Editing.
  void SaveRecord();
  void AddRecord();
  void DeleteRecord();
  void UserValueChanged();
  // Yes (saved or nothing to save), No (edit undone) or Cancel (the caller stops).
  int AskSaveUserValue();
  void Quit();

  const Celement& Nucleus() const { return *nucleus_; }
  int GetMode() const { return mode_; }
  bool IsFound() const { return found_; }
  bool IsInUserFile() const { return inUserFile_; }
  bool IsModified() const { return modified_; }

 private:
  void BuildControls();
  void Step(int dZ, int dN);
  void StepRecord(int delta);
  void Find();
  void Discovery();
  void ShowStructure();
  void ShowHalfLifePanel();
  void ShowNucleusTexts();
  // The half-life value and error rows: label texts, visibility and content for unit row r.
  void ShowHalfLifeCells(int row);
  void ShowHalfLifeErrorRow(int row);
  bool SaveDatabaseRecord();
  bool SaveUserValue();
  void WriteUserValue(double value, double error, int marker);
  // Writes a cell without its change notification acting.
  void WriteQuietly(int id, const std::string& text);
  std::string CellText(int id) const;
  void SetCell(int id, const std::string& text);
  void EnableControl(int id, bool enable);
  void ShowControl(int id, bool show);
  int SelectedUnitRow() const;
  bool DatabaseWritable() const;

  std::unique_ptr<Celement> nucleus_;
  int mode_ = kDbRecordMode;
  bool ready_ = false;
  bool found_ = false;
  bool inUserFile_ = false;
  bool modified_ = false;
  double undoMassExcess_ = -777.0;  // [MeV]
  // Fields 13 and 15 of the record shown (value and error of the half-life row).
  std::string halfLifeText_;
  std::string halfLifeErrorText_;
};
