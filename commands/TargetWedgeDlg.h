#pragma once
// T_TW_Dlg (resource 11054, "Target & Wedge optimization"): the parameters of the target-wedge
// and wedge-wedge optimisation in TwoWedgeSettings: the mode, the section start whose tuning is
// kept, the wedges, the two thickness ranges with their point counts [mg/cm2], the rectangle of
// nuclei around the fragment, the weights of the combined merit, the primary beam, how the
// wedge angles follow the thickness, and the report file. The grid itself is the main window's.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/blocks/material/ThicknessCellValidator.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "settings/OptimisationSettings.h"

class BLOCK;
class BLOCK_Wedge;

inline constexpr int kTargetWedgeDialogResource = 11054;

enum TargetWedgeDlgIds {
  IDC_TWD_KEEP_VALUE = 9201,
  IDC_TWD_WEDGE1 = 9202,
  IDC_TWD_WEDGE2 = 9203,
  IDC_TWD_MIN2 = 9206,
  IDC_TWD_MAX2 = 9207,
  IDC_TWD_POINTS2 = 9208,
  IDC_TWD_CALC_MIN_MAX = 9209,
  IDC_TWD_PROTONS = 9215,
  IDC_TWD_NEUTRONS = 9216,
  IDC_TWD_FILE = 9217,
  IDC_TWD_BROWSE = 9218,
  IDC_TWD_ERROR = 9219,
  IDC_TWD_REACTION = 9220,
  IDC_TWD_PRIMARY_BEAM = 9221,
  IDC_TWD_WI = 9231,  // + 1 WP, + 2 WIP
  IDC_TWD_MIN1 = 19203,
  IDC_TWD_MAX1 = 19204,
  IDC_TWD_POINTS1 = 19205,
  IDC_TWD_WEDGE1_LABEL = 19210,
  IDC_TWD_WEDGE2_LABEL = 19211,
  IDC_TWD_ROW1_LABEL = 19215,
  IDC_TWD_ROW2_LABEL = 19216,
  IDC_TWD_WEDGE1_PROPERTIES = 19217,
  IDC_TWD_WEDGE2_PROPERTIES = 19218,
  IDC_TWD_CALCULATE_ANGLE = 19220,
  IDC_TWD_SCALE_ANGLE = 19221,
  IDC_TWD_MODE_TARGET_WEDGE = 19232,
  IDC_TWD_MODE_WEDGE_WEDGE = 19233,
  IDC_TWD_MAKE_DEFAULT = 10519,
  // Frames of the layout.
  IDC_TWD_BLOCKS_GROUP = 19290,
  IDC_TWD_GRID_GROUP,
  IDC_TWD_ANGLE_GROUP,
  IDC_TWD_WEIGHTS_GROUP,
  IDC_TWD_AREA_GROUP,
  IDC_TWD_FILE_GROUP,
};

// The wedge blocks after the stripper, and the section starts after it, in beam order.
std::vector<BLOCK_Wedge*> WedgesAfterStripper();
std::vector<BLOCK*> KeepValueBlocks();

class T_TW_Dlg : public TDialog {
 public:
  // chargeStatesPerPoint: the charge states are optimised at every point; no tuning is kept.
  T_TW_Dlg(TWindow* parent, bool chargeStatesPerPoint, int resourceId = kTargetWedgeDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void CmCalcMinMax();
  void CmBrowse();
  void CmWedgeSelected();
  void CmRangeChanged();
  void UpdateMode();
  void ShowRanges();
  void ShowWedgeProperties();
  void ShowFileName();

  // The largest target thickness [mg/cm2] the current nucleus leaves from, with the target's
  // material as it is now (a test puts in its own).
  std::function<double()> maxTargetThickness;

 private:
  int Mode() const;
  BLOCK_Wedge* ChosenWedge(int index) const;
  // The bound a cell of the grid's row (0 the first, 1 the second) gives and what its block may
  // hold [mg/cm2 along the beam]; none for a row without a block.
  std::optional<TThicknessCellValidator::Held> GridBoundHeld(TEdit& cell, int row) const;
  // False when the user wants to correct the first wedge's last block first.
  bool ConfirmWedgeLastBlock();

  bool chargeStatesPerPoint_;
  bool ready_ = false;
  std::vector<BLOCK_Wedge*> wedges_;
  std::vector<BLOCK*> keepBlocks_;
  TwoWedgeSettingsRecord atOpening_;  // the settings Cancel puts back
  win::FileDialogData fileData_;
};
