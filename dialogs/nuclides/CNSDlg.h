#pragma once
// TCNSDlg: the base of the dialogs that edit a nucleus: the cells A (530), element (531) and
// Z (532) with a line that names the typed nucleus. Every valid nucleus typed calls
// NucleusAccepted (an invalid one NucleusRejected); OK checks the cells, reports what is wrong
// and keeps the dialog open, or stores the nucleus.

#include <vector>

#include "physics/Celement.h"
#include "platform/owl/Dialog.h"

inline constexpr int IDC_NUCLEUS_A = 530;
inline constexpr int IDC_NUCLEUS_ELEMENT = 531;
inline constexpr int IDC_NUCLEUS_Z = 532;
inline constexpr int IDC_NUCLEUS_STATE = 533;
// The chart-of-nuclides button: 535 closes the dialog asking for a pick on the chart (exit code
// kExitPickOnChart); 9665 lets the user pick on the chart while the dialog waits.
inline constexpr int IDC_NUCLEUS_CHART = 535;
inline constexpr int IDC_NUCLEUS_CHART_PICK = 9665;

// Exit codes of the dialog besides OK and Cancel.
inline constexpr int kExitNone = 0;
inline constexpr int kExitPickOnChart = 2;

// Kinds: 0 the chart button closes the dialog for a pick; last digit 1 the dialog stays open
// while the user picks; 10 and above no chart button.
inline constexpr int kNucleusKindClosingPick = 0;
inline constexpr int kNucleusKindWaitingPick = 1;
inline constexpr int kNucleusKindNoChart = 10;

class TCNSDlg : public TDialog {
 public:
  // nucleus: the nucleus edited (stored on OK); resource: the dialog's resource number; kind:
  // how the chart button picks (kNucleusKind...).
  TCNSDlg(TWindow* parent, Celement& nucleus, const std::string& caption, int resource,
          int kind = kNucleusKindNoChart);

  void SetupWindow() override;
  void CmOk() override;

  // The nucleus of the cells: false when A or Z is no whole number in its range, the element
  // is unknown or the isotope does not exist (with report, a message says which).
  virtual bool CheckNucleus(Celement& typed, bool report);
  virtual void StoreNucleus(const Celement& typed);
  virtual void NucleusAccepted() {}
  virtual void NucleusRejected() {}

  // The last valid nucleus of the cells.
  const Celement& GetTypedNucleus() const { return typed_; }
  int GetResourceId() const { return resource_; }
  // kExitPickOnChart when the chart button closed the dialog (Execute then gives IDCANCEL).
  int GetExitCode() const { return exitCode_; }
  // The nucleus of the cells becomes the current one, the main window lets the user pick on
  // the chart (command 26205), and the cells show the current nucleus afterwards.
  void PickOnChart();
  // Shows or hides the nucleus cells with their labels and the chart button (dialogs that
  // edit no nucleus in some forms).
  void ShowGroup(bool show);

 protected:
  // Checks the cells (reporting what is wrong) and stores the nucleus; false keeps the
  // dialog open.
  bool AcceptNucleus();

  TEdit* massCell;
  TEdit* elementCell;
  TEdit* chargeCell;
  TStatic* stateText;

 private:
  void EvCellChange(int id);
  void ShowCells(const Celement& nucleus);

  std::vector<TWindow*> cellGroup_;
  Celement& nucleus_;
  Celement typed_;
  int resource_;
  int exitCode_ = kExitNone;
  bool updatingCells_ = false;
};
