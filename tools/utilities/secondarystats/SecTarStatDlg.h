#pragma once
// TSecTarStatDlg (resource 8752): statistics of fragment production in the secondary targets
// (material blocks marked as production targets) of the line: parents, daughters and links of
// one target, the analysis of one fragment as parent or daughter, and the link tables written
// to the results folder and shown. Runs modally or modeless. It follows the results: when the
// set-up changes (which clears them) and when a calculation has changed them, it counts again,
// and while no calculation has reached the target it says so instead of showing 0.

#include <memory>

#include "platform/owl/Dialog.h"
#include "separator/SetupChange.h"
#include "transport/records/Ccalc.h"

inline constexpr int kSecTarStatResource = 8752;

enum SecTarStatIds {
  IDC_STS_PARENTS = 11451,
  IDC_STS_DAUGHTERS = 11452,
  IDC_STS_PARENT_RATE = 11453,
  IDC_STS_LINKED_PARENT_RATE = 11454,
  IDC_STS_DAUGHTER_RATE = 11455,
  IDC_STS_LINKS = 11460,
  IDC_STS_PARENT_MODE = 11461,
  IDC_STS_DAUGHTER_MODE = 11462,
  IDC_STS_SHOW_LINKS = 11465,
  IDC_STS_CHOOSE = 11466,
  IDC_STS_ALL_LINKS = 11467,
  IDC_STS_FRAGMENT = 11468,
  IDC_STS_MATRIX = 11469,
  IDC_STS_PARTIAL_LABEL = 11470,
  IDC_STS_PARTIAL = 11471,
  IDC_STS_TARGETS = 11472,
  IDC_STS_PARTIAL_GROUP = 11473,
};

class TGraph;

class TSecTarStatDlg : public TDialog {
 public:
  explicit TSecTarStatDlg(TWindow* parent, int resourceId = kSecTarStatResource);

  void SetupWindow() override;

  void RunStatistics();
  // The set-up changed: the list of targets is made again (the choice kept) and counted.
  void FollowSetup();
  // The results changed (the main window's notice): counted again once the calculation that
  // changed them has ended.
  void FollowResults();
  void RefreshPartialAnalysis();
  void ChooseFragment();
  // The table file written and shown; false when it could not be written.
  bool WriteLinkTable();
  bool WriteAllLinksTable();
  // The position-energy map of the fragment made in the target (daughter mode); null when
  // there is nothing to plot.
  TGraph* PlotDaughterMatrix();

  const Ccalc& Fragment() const { return fragment_; }
  int LinkCount() const { return linkCount_; }

 private:
  void Show(int id, const std::string& text);
  void FillTargets();

  Ccalc fragment_;
  int target_ = 0;
  int mode_ = 0;  // 0 parent, 1 daughter
  bool ready_ = false;
  bool calculated_ = false;        // a calculation has reached the target (at the last count)
  unsigned countedAt_ = 0;         // the lists' change count at the last count
  bool recountWaiting_ = false;    // for the running calculation to end
  int partialCount_ = 0;
  int linkCount_ = 0;
  SetupWatch setupWatch_;
};
