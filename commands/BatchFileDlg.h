#pragma once
// TBatchFileDlg (resource 11053, "Rate & transmission calculation :  batch mode"): the rectangle
// of the chart given by two corner nuclides (each chosen in the main window's nucleus dialog
// while this one is hidden), the switches of the batch run and its result file. "Calculate"
// writes the choice into BatchSettings and marks it accepted; Cancel leaves BatchSettings as it
// was.

#include "physics/Celement.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "commands/core/BatchRun.h"

inline constexpr int kBatchFileDialogResource = 11053;
// The main window's command that runs its choose-nucleus dialog on the current nucleus.
inline constexpr int kCmChooseCurrentNucleus = 209;

enum BatchFileDlgIds {
  IDC_BATCH_FILE = 8774,
  IDC_BATCH_BROWSE = 8775,
  IDC_BATCH_TARGET_OPTIONS = 8782,
  IDC_BATCH_CORNER1 = 8791,
  IDC_BATCH_CORNER2 = 8792,
  IDC_BATCH_MIN_Z = 8793,
  IDC_BATCH_MIN_N = 8794,
  IDC_BATCH_MAX_Z = 8795,
  IDC_BATCH_MAX_N = 8796,
  IDC_BATCH_OPTIMUM_TARGET = 8990,  // .. 8994: the switches in the record's order
  IDC_BATCH_CHARGE_COMBINATION = 8991,
  IDC_BATCH_WEDGE_ANGLE = 8992,
  IDC_BATCH_TUNE = 8993,
  IDC_BATCH_CALCULATE = 8994,
  // Frames of the layout.
  IDC_BATCH_AREA_GROUP = 8797,
  IDC_BATCH_STEPS_GROUP = 8798,
  IDC_BATCH_FILE_GROUP = 8799,
};

class TBatchFileDlg : public TDialog {
 public:
  TBatchFileDlg(TWindow* parent, BatchSettingsRecord& settings, int resourceId = kBatchFileDialogResource);

  void SetupWindow() override;
  void CmOk() override;

  void UpdateView();
  void CmFirstCorner() { ChooseCorner(corner1_); }
  void CmSecondCorner() { ChooseCorner(corner2_); }
  void CmBrowse();
  void CmTargetOptions();

 private:
  void ChooseCorner(Celement& corner);

  BatchSettingsRecord& settings_;
  BatchSettingsRecord edited_;
  Celement corner1_, corner2_;
  win::FileDialogData fileData_;
};
