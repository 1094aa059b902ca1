#pragma once
// TShowCalc: everything the program knows about one nucleus, in a marked-line text window:
// decay status, the results stored for it (one value column per stored record; "-" where the
// transport did not reach, as for a nucleus not transported at all), the charge
// states through the line, masses, separation energies and half-life, the reaction Q value,
// user cross sections and isomeric states; a column of buttons opens the database, decay and
// transmission tools for the nucleus and outside nuclear-data pages. It keeps copies of the
// nucleus's records as they were when it was built, so that clearing, sorting or replacing the
// result list changes nothing it shows or hands on. A nucleus has one such window: the next right
// click on the nucleus builds it anew and raises it. When the set-up changes, the information
// kind is built anew and the full kind says, in its caption and first line, that its results
// are out of date, until the nucleus is calculated again.

#include <string>
#include <vector>

#include "app/ListWindows.h"
#include "physics/Creglage.h"
#include "separator/SetupChange.h"
#include "transport/records/Ccalc.h"

struct ColumnRecord;

// Kinds of the window.
inline constexpr int kShowCalcFull = 0;         // after a calculation: results and all sections
inline constexpr int kShowCalcInformation = 1;  // without the result sections

// Command ids of the buttons.
inline constexpr int CM_SHOWCALC_TRANSM_ANALYSIS = 14320;
inline constexpr int CM_SHOWCALC_DATABASE = 12052;
inline constexpr int CM_SHOWCALC_DECAY = 12837;
inline constexpr int CM_SHOWCALC_BRANCHING = 12838;
inline constexpr int CM_SHOWCALC_WEB_ELEMENT_CHART = 14324;
inline constexpr int CM_SHOWCALC_WEB_NUCLIDE_CENTER = 14323;
inline constexpr int CM_SHOWCALC_WEB_NUCLIDE_INFO = 14325;
inline constexpr int CM_SHOWCALC_WEB_NUCLIDE_TABLE = 12044;
inline constexpr int CM_SHOWCALC_ELEMENT_PAGE = 14319;
inline constexpr int CM_SHOWCALC_ISOMER_CHART = 12040;
inline constexpr int CM_SHOWCALC_ISOMER_DATABASE = 14322;
inline constexpr int CM_SHOWCALC_DISCOVERY = 12051;

// The decay-status text of a nuclide-table code (-1 .. 18); "Unknown" outside.
std::string DecayStatusText(int code);
// Whether a status code has two decay modes (a branching row is shown).
bool HasTwoDecayModes(int code);
// A result value as the window prints it: percent columns scaled by 100; the format chosen
// from the unscaled value for percent columns and values above 1000; tidied.
std::string ResultValueText(double value, bool percent, const char* format);
// What a record shows in a result column instead of a number, here and in its chart cell:
// "beam" for the cross section of the primary beam in the target (the beam is not made there),
// "-" for a column its transport did not reach; empty when the column holds a figure.
std::string ResultColumnWord(const Ccalc& record, int column);
// The branching text "b%, (1-b)%" for a ratio from the branching table (-777: 50 %, 50 %).
std::string BranchingText(double ratio);

class TShowCalc : public TListShowWindow {
 public:
  TShowCalc(TWindow* parent, const Creglage& nucleus, int kind);
  ~TShowCalc() override;

  int GetKind() const { return kind_; }
  const Creglage& GetNucleus() const { return nucleus_; }
  int RecordCount() const { return recordCount_; }
  bool HasNoRecords() const { return noRecords_; }
  // Whether the set-up changed since the results shown were calculated.
  bool IsOutOfDate() const { return outOfDate_; }
  // The button of a command, or null when the window has none.
  TMyButton* Button(int id) const;

  void SetupWindow() override;
  // Takes the nucleus's records from the result list anew and builds the text again, in the
  // kind given (the information kind becomes the full kind, never the other way).
  void Refresh(int kind);

 protected:
  void MoveButtons(int clientWidth) override;

 private:
  const Ccalc& Record(int j) const;
  void CollectRecords();
  void BuildText();
  void SetupChanged();
  void MarkOutOfDate();
  std::string Caption() const;
  std::string OutOfDateLine() const;
  void MakeButtons(int windowWidth);
  // The "Transm.Analysis" button at the top of the column at x, the others below it.
  void AddAnalysisButton(int x);
  void StackButtons();
  // Makes the nucleus the current one; false (the user told) inside a running calculation.
  bool MakeCurrentNucleus() const;
  void OpenIsomerChart() const;

  void AddHeader();
  void AddZeroTransmission();
  void AddTotals();
  void AddChargeStates();
  void AddResultColumns();
  void AddResultColumn(int column, const ColumnRecord& record, int faradayColumn);
  void AddLineEnd();
  void AddMasses();
  void AddDatabaseMasses();
  void AddModelMasses();
  void AddQValue();
  void AddUserCrossSections();
  void AddIsomers();
  std::string Blank(char marker = ' ') const;

  Creglage nucleus_;
  int kind_;
  // Copies of the nucleus's records in decreasing order; without records, the last
  // calculation's working record made to stand for the nucleus.
  std::vector<Ccalc> records_;
  int recordCount_ = 1;
  bool noRecords_ = false;
  bool inDatabase_ = false;
  int isomerChartIndex_ = -1;
  std::vector<TMyButton*> buttons_;
  // The set-up changes counted when the records were taken (SetupChangeCount).
  unsigned setupCount_ = 0;
  bool outOfDate_ = false;
  SetupWatch setupWatch_;
};

// The statistics window of the nucleus among the windows of parent, null when none is open.
TShowCalc* FindNucleusWindow(const TWindow* parent, const Celement& nucleus);
// The one statistics window of a nucleus, in the kind given: the open one built anew (a full one
// only raised when the information kind is asked for) and raised, or a new one of parent,
// deleted when the user closes it.
TShowCalc* ShowNucleusWindow(TWindow* parent, const Creglage& nucleus, int kind);
