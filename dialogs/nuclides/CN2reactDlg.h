#pragma once
// TCN2reactDlg: the nucleus with its charge states and the reaction of a Monte Carlo
// transmission run: a production mechanism (0..7) or a secondary reaction in production
// target 1..3 (9..11). The ISOL method (8) is never offered.

#include "dialogs/nuclides/CN2Dlg.h"

inline constexpr int IDC_REACTION_LIST = 5695;
inline constexpr int IDC_REACTION_GROUP = 5696;  // the frame of the list

// The reaction of the Monte Carlo run, in the numbering of the mechanism index; -1 until the
// dialog first sets it.
extern int MonteCarloReaction;
void ResetMonteCarloReaction();

// The reactions a line with the given number of production targets (1 + secondary ones)
// offers, as mechanism indices in list order.
std::vector<int> OfferedMonteCarloReactions(int productionTargets);

class TCN2reactDlg : public TCN2Dlg {
 public:
  TCN2reactDlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int kind, int* result,
               int resource);

  void SetupWindow() override;
  void CheckNucleus(int forceReject) override;
  // MonteCarloReaction = the reaction of the selected entry (on every selection change).
  virtual void StoreReactionChoice();

 protected:
  TComboBox* reactionList;

 private:
  std::vector<int> offered_;
};
