#pragma once
// TPickupDlg ("File with initial settings for the Evaporation calculator  (CSEV)", resource
// 1088): the nuclei the projectile becomes by picking up nucleons from the target, with their
// cross sections and excitation ranges, written as the evaporation calculator's initial-set file
// (*.csev). The pick-up settings are the program's own and change as the user types; "Make
// default" lets the default option file keep them.

#include <array>
#include <memory>
#include <vector>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "tools/calculators/PickupCandidates.h"

class Fireball;

inline constexpr int kPickupResource = 1088;
inline constexpr int kCmPickupFile = 19002;

enum PickupDlgIds {
  IDC_PICKUP_ABRASION = 12570,
  IDC_PICKUP_ENERGY = 12571,
  IDC_PICKUP_START = 12572,
  IDC_PICKUP_WIDTH = 12573,
  IDC_PICKUP_LAMBDA = 12574,
  IDC_PICKUP_MANUAL_CS = 12575,
  IDC_PICKUP_MANUAL_LABEL = 12593,
  IDC_PICKUP_MODE_GROUP = 12580,
  IDC_PICKUP_MODE1 = 12581,  // .. 12583: proton, neutron, both
  IDC_PICKUP_CS_GROUP = 12590,
  IDC_PICKUP_CS0 = 12591,  // and 12592: geometrical overlap, manual
  IDC_PICKUP_FILE_NAME = 1644,
  IDC_PICKUP_COUNT = 18652,
  IDC_PICKUP_SUM = 18654,
  IDC_PICKUP_SAVE = 1645,
  IDC_PICKUP_VIEW = 5965,
  IDC_PICKUP_PLOT_CS = 5864,
  IDC_PICKUP_PLOT_EXCITATION = 5865,
  IDC_PICKUP_MAKE_DEFAULT = 10519,
};

class TPickupDlg : public TDialog {
 public:
  explicit TPickupDlg(TWindow* parent);
  ~TPickupDlg() override;

  void SetupWindow() override;
  // "Calculate ": the candidates of the current mode.
  void CmOk() override;
  // "Quit": with "Make default" the default option file keeps the section "ProtonPickup".
  void CmCancel() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void Save();
  void View();
  void Plot(int chartKind);
  void Refresh();

  const std::vector<PickupCandidate>& CurrentTable() const;
  const PickupStatistics& Statistics() const { return statistics_; }
  double ManualCS() const { return manualCS_; }
  bool Ready = false;
  bool FileSet = false;
  bool Calculated = false;
  bool Saved = false;

 private:
  void EditChanged(int id);
  void ModeChanged();
  void CrossSectionModeChanged();
  PickupReaction Reaction() const;
  PickupParameters Parameters() const;
  std::vector<PickupCandidate>& Table(int mode);
  // The fireball of the inverted reaction (the target's nucleus on the projectile's element),
  // whose rings limit the pick-up in the geometrical-overlap mode.
  void BuildInvertedFireball();

  std::array<std::vector<PickupCandidate>, 3> tables_;  // proton, neutron, both
  PickupStatistics statistics_;
  double manualCS_ = 100;  // [mb]
  win::FileDialogData saveData_;
  std::unique_ptr<Fireball> targetFireball_;
};

// The dialog, modally (main-menu command 19002).
void RunPickupDialog(TWindow* parent);
