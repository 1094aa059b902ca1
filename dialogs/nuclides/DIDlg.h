#pragma once
// TDIDlg ("Isomer Database"): the isomeric gamma rays of one nucleus from the isomer database,
// one record per gamma ray keyed A*1000000 + Z*10000 + the integer gamma energy [keV]. The user
// steps through the nuclei and the records, adds, saves and deletes records; closing the dialog
// rebuilds the isomer records of the calculation results.

#include <cstdint>
#include <memory>

#include "physics/Celement.h"
#include "platform/owl/Dialog.h"

inline constexpr int kIsomerDialogResource = 1542;

enum IsomerDialogIds : int {
  IDC_ISO_POSITION = 16130,
  IDC_ISO_COUNT = 16131,
  // Value cell of row r: 16100 + 2 r; its error cell 16101 + 2 r.
  IDC_ISO_FIRST_CELL = 16100,
};

// The rows of the dialog: gamma energy, isomeric ratio, half-life, level energy, J pi,
// gamma intensity, multipolarity, mixing ratio, conversion coefficient, data source, user name.
inline constexpr int kIsomerRowCount = 11;
inline constexpr int kIsomerRowGammaEnergy = 0;
inline constexpr int kIsomerRowUserName = 10;
inline constexpr int IsomerValueCell(int row) { return IDC_ISO_FIRST_CELL + 2 * row; }
inline constexpr int IsomerErrorCell(int row) { return IDC_ISO_FIRST_CELL + 2 * row + 1; }

// Gamma energies from this one on [keV] would give a key in the next nucleus's range.
inline constexpr double kIsomerGammaEnergyLimit_keV = 10000.0;

class TDIDlg : public TDialog {
 public:
  // On the application's current nucleus, or on the given one.
  explicit TDIDlg(TWindow* parent, int resource = kIsomerDialogResource);
  TDIDlg(TWindow* parent, const Celement& nucleus, int resource = kIsomerDialogResource);

  void SetupWindow() override;
  // Rebuilds the isomer records of the results, then closes.
  void Destroy(int returnValue) override;

  // keepCurrent: the record the database has current (record steps); else the first.
  void ShowRecord(bool keepCurrent);
  void ShowNucleus();
  void Refresh();

  void AddRecord();
  void SaveRecord();
  void DeleteRecord();

  const Celement& Nucleus() const { return *nucleus_; }
  int GetCount() const { return count_; }
  int GetPosition() const { return position_; }

 private:
  void BuildControls();
  void Step(int dZ, int dN);
  void StepRecord(int delta);
  // Makes the record current, takes its nucleus and shows it.
  void ShowDatabaseRecord(std::uint32_t record);
  // Makes the record shown the database's current record again: the chart's painting, among
  // others, searches the database between two commands of the dialog.
  bool TakeShownRecord();
  void Find();
  bool GammaEnergyAllowed(const std::string& text);
  bool DatabaseWritable() const;

  std::unique_ptr<Celement> nucleus_;
  bool ready_ = false;
  int count_ = 0;
  int position_ = 0;
  // The record shown, or where the search for a nucleus without records stopped: where the
  // record steps go from, and what Save and Delete write.
  std::uint32_t record_ = 0;
};
