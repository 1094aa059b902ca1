#pragma once
// TIsotopBranchDlg (resource 1065, modeless): the decay-mode code of one nuclide in the isotope
// table and the split between the two branches that code names, as percentages of which the
// user types one (the other follows). "Save" stores the share of the first branch in the
// decay-branching table and writes the table file at once; a failed write is told and "Save"
// stays enabled. "Generate Z-wallet" lists every isotope of the element in a text window.

#include <filesystem>

#include "dialogs/nuclides/CNSDlg.h"

enum IsotopBranchIds : int {
  IDC_BRANCH_DECAY_MODE = 2665,
  IDC_BRANCH_CHANGE = 2666,
  IDC_BRANCH_ELEMENT_NAME = 2677,
  IDC_BRANCH_LISTING = 7170,
  IDC_BRANCH_SAVE = 7171,
  IDC_BRANCH_FIRST = 7172,
  IDC_BRANCH_SECOND = 7173,
  IDC_BRANCH_FIRST_NAME = 7174,
  IDC_BRANCH_SECOND_NAME = 7175,
  IDC_BRANCH_FIRST_UNIT = 7176,
  IDC_BRANCH_SECOND_UNIT = 7177,
};

// The file of the decay-branching table (read at start-up, rewritten by "Save").
std::filesystem::path BranchingRatioFilePath();

class TIsotopBranchDlg : public TCNSDlg {
 public:
  explicit TIsotopBranchDlg(TWindow* parent, int resource = 1065);

  void SetupWindow() override;
  void CheckNucleus(int forceReject) override;

  void EvBranchEdit(int editedId);
  void CmSaveBranching();
  void CmChangeDecayMode();
  void ListElementBranches();

  int GetDecayCode() const { return decayCode; }
  // The two branches [%] after an edit, or the shares [0..1] after a check.
  double GetBranch1() const { return branch1; }

 private:
  void WriteBranchCell(int id, double percent);

  int resultWord = 0;
  int decayCode = 0;
  bool ready = false;
  double branch1 = 1.0;
  double branch2 = 0.0;
};
