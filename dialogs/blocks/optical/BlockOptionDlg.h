#pragma once
// TBlockOptionDlg ("General Block Settings", resource 18600): the settings every block shares,
// edited in place: the name (or the automatic name, which changes at once), the length, the
// quadrupoles drawn before and after the block in the spectrometer scheme and whether they
// leave an empty space, and the field-region share k of a Wien filter or RF separator. It
// shows the block's type and its distances from the target. OK stores the length, the
// quadrupoles and k only when every cell is accepted, then posts the mechanism and set-up
// changes (when it changed the line and no block editor opened it, which tells them at its own
// OK); Cancel puts the line back as it was at the opening, the block's name with it.

#include <string>

#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"
#include "separator/BlockOptionRules.h"

class BLOCK;

inline constexpr int kBlockOptionResource = 18600;

enum BlockOptionDlgIds {
  IDC_OPTION_TYPE = 18601,
  IDC_OPTION_AUTO_NAME = 18602,
  IDC_OPTION_NAME = 18603,
  IDC_OPTION_LENGTH = 18604,
  IDC_OPTION_BEGIN_DISTANCE = 18605,
  IDC_OPTION_END_DISTANCE = 18606,
  IDC_OPTION_QUADS_BEFORE = 18607,
  IDC_OPTION_QUADS_AFTER = 18608,
  IDC_OPTION_HIDE_BEFORE = 18609,
  IDC_OPTION_HIDE_AFTER = 18610,
  IDC_OPTION_COEFFICIENT_LABEL = 18611,
  IDC_OPTION_COEFFICIENT = 18612,
  IDC_OPTION_DISTANCES_GROUP = 18613,
  IDC_OPTION_QUADS_GROUP = 18614,
  IDC_OPTION_DONT_PLOT = 18615,
};

class TBlockOptionDlg : public TDialog {
 public:
  TBlockOptionDlg(TWindow* parent, BLOCK& block, int resourceId = kBlockOptionResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void RecomputeBlockEnd();
  void CmAutoName();

  TEdit* Edit(int id) const { return ControlById<TEdit>(id); }
  TCheckBox* Box(int id) const { return ControlById<TCheckBox>(id); }

 private:
  LineAtOpening lineAtOpening_;
  BLOCK& block_;
  BlockOptionCells cells_;
  bool ready_ = false;
  double entrance_ = 0.0;  // [m]
  double length_ = 0.0;    // [m]
  int quadsBefore_ = 0;
  int quadsAfter_ = 0;
};
