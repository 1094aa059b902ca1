#pragma once
// TCNSDlg: the choose-a-nucleus dialog and the base of every dialog that edits a nucleus. It
// owns the nucleus group (mass number 530, element 531, Z 532, state text 536, the chart-of-
// nuclides button, the Z and N step buttons) and a working copy of the caller's nucleus: it
// keeps the three cells consistent while the user types or steps, shows the decay state of
// the nucleus, and on OK stores the nucleus for the caller and as the current nucleus.
//
// Calling protocol: construct on the nucleus with a kind code and a result word, Execute.
// IDOK: stored (result 1). Result 2: the user asked to pick on the chart of nuclides; the
// caller runs the pick and, where a calculation follows, opens the dialog again.

#include <memory>
#include <string>
#include <vector>

#include "physics/Celement.h"
#include "platform/owl/Dialog.h"

inline constexpr int IDC_NUCLEUS_A = 530;
inline constexpr int IDC_NUCLEUS_ELEMENT = 531;
inline constexpr int IDC_NUCLEUS_Z = 532;
inline constexpr int IDC_NUCLEUS_STATE = 536;
inline constexpr int IDC_NUCLEUS_GROUP = 543;
// The chart-of-nuclides button: 535 closes the dialog with result 2; 9665 lets the user pick
// on the chart while the dialog waits.
inline constexpr int IDC_NUCLEUS_CHART = 535;
inline constexpr int IDC_NUCLEUS_CHART_PICK = 9665;
inline constexpr int IDC_NUCLEUS_Z_DOWN = 9660;
inline constexpr int IDC_NUCLEUS_Z_UP = 9661;
inline constexpr int IDC_NUCLEUS_N_DOWN = 9662;
inline constexpr int IDC_NUCLEUS_N_UP = 9663;

// The standard resources of the simple dialog: chart button 535 (1020) or 9665 (1021).
inline constexpr int kChooseNucleusResource = 1020;
inline constexpr int kChooseNucleusInPlaceResource = 1021;

// The caller's result word.
inline constexpr int kExitNone = 0;
inline constexpr int kExitOk = 1;
inline constexpr int kExitPickOnChart = 2;

// Kinds: last digit 1 the user picks on the chart while the dialog waits (button 9665);
// otherwise the chart button closes the dialog with result 2 (button 535); 10 and above no
// chart button.
inline constexpr int kNucleusKindClosingPick = 0;
inline constexpr int kNucleusKindWaitingPick = 1;
inline constexpr int kNucleusKindNoChart = 10;

// Decay-mode state of the working nucleus; -1 while the cells are invalid.
inline constexpr int kNucleusInvalid = -1;
inline constexpr int kNucleusUnknownToTable = 0;
// The state text of a decay-mode code 0..18 ("Doesn't exist!", "Stable", ...), "ERROR!!" for -1.
std::string NucleusStateText(int state);

class TCNSDlg : public TDialog {
 public:
  // nucleus: the caller's nucleus, written on OK; caption: the dialog's title (empty: the
  // resource's); result: the caller's result word (may be null), set to 0 here;
  // deferActivation: a derived dialog switches the checks on at the end of its own
  // SetupWindow; resource: the dialog resource.
  TCNSDlg(TWindow* parent, Celement* nucleus, const std::string& caption, int kind, int* result,
          bool deferActivation, int resource);

  void SetupWindow() override;
  void CmOk() override;

  // Validates the working nucleus and shows its state; forceReject 1 rejects it whatever it is.
  // Acts only while the checks are active.
  virtual void CheckNucleus(int forceReject);
  // Copies the working nucleus to the caller's and makes it the current nucleus, fully stripped.
  virtual void StoreNucleus();
  // Called at the end of every check that accepts (rejects) the nucleus.
  virtual void NucleusAccepted() {}
  virtual void NucleusRejected() {}

  // The decay-mode code of the working nucleus (0..18), -1 while the cells are invalid.
  int GetNucleusState() const { return state_; }
  // The working nucleus (the last typed, stepped or picked).
  const Celement& GetTypedNucleus() const { return *nucleus_; }
  int GetResourceId() const { return resource_; }
  int GetKind() const { return kind_; }
  // The result word: 0, 1 after OK, 2 when the chart button closed the dialog.
  int GetExitCode() const { return *result_; }

  // Shows or hides every control of the nucleus group (a dialog that can run without one).
  void ShowGroup(bool show);
  // Writes the three cells from the working nucleus and validates.
  void ShowCells();
  // The working nucleus becomes the current one, the main window lets the user pick on the
  // chart (command 26205) with this dialog hidden, and the cells show the current nucleus.
  void PickOnChart();

 protected:
  // OK's work without ending the dialog: refuses invalid cells ("Error!" / "Check cells!"),
  // notes a nucleus the isotope table does not know ("This isotope doesn't exist!") and takes it
  // (the caller decides what it computes for it); stores the nucleus, tells the main window and
  // sets the result word to 1. False keeps the dialog open.
  bool AcceptNucleus();
  // The working nucleus; derived dialogs change it and call CheckNucleus.
  Celement& WorkingNucleus() { return *nucleus_; }
  // Adds the OK and Cancel buttons unless the derived dialog declared its own.
  void LayoutChildren() override;

  // Handlers of the cells and step buttons; derived dialogs wrap them.
  void EvAChange();
  void EvSymbolChange();
  void EvZChange();
  void CmZUp();
  void CmZDown();
  void CmNUp();
  void CmNDown();

  // Writes a cell without its change handler acting.
  void WriteCell(TEdit* cell, const std::string& text);

  bool cellsActive = false;
  bool checksActive = false;
  bool deferActivation;

  TEdit* massCell;
  TEdit* elementCell;
  TEdit* zCell;
  TStatic* stateText;
  TButton* chartButton = nullptr;

 private:
  void WriteCells();
  // The typed A and Z cells, bounded so that no table is read past its end.
  int TypedMassNumber() const;
  int TypedZ() const;
  void SetWorking(int Z, int N, int Q);

  std::vector<TWindow*> group_;
  std::unique_ptr<Celement> nucleus_;
  Celement* target_;
  int ownResult_ = kExitNone;
  int* result_;
  int kind_;
  int resource_;
  int state_ = kNucleusInvalid;
};
