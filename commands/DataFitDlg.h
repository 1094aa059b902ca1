#pragma once
// TDataFitDlg (resource 11052, "User Cross-Section analysis using Abrasion-Ablation model"): the
// grid of the abrasion-ablation parameter analysis in DataFitSettings (<E*> and sigma [MeV], the
// four weights, the correction for the number of points), the local line of the chart (the
// cross-section plot choice remembered by the plot-choice dialogs), the lowest Z of the model
// runs, and the log and statistics files. "Make Analysis" is offered only when the four
// conditions of the analysis hold. The grid itself is the main window's.

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

inline constexpr int kDataFitDialogResource = 11052;

enum DataFitDlgIds {
  IDC_DATAFIT_CHANGE = 8750,
  IDC_DATAFIT_LINE = 8751,
  IDC_DATAFIT_E_MIN = 8755,
  IDC_DATAFIT_E_MAX = 8756,
  IDC_DATAFIT_E_POINTS = 8757,
  IDC_DATAFIT_S_MIN = 8760,
  IDC_DATAFIT_S_MAX = 8761,
  IDC_DATAFIT_S_POINTS = 8762,
  IDC_DATAFIT_WEIGHT1 = 8765,  // .. 8768: local chi2, local LoD, global chi2, global LoD
  IDC_DATAFIT_DIVIDE = 8769,
  IDC_DATAFIT_LOG_FILE = 8772,
  IDC_DATAFIT_LOG_BROWSE = 8773,
  IDC_DATAFIT_STATISTICS_FILE = 8774,
  IDC_DATAFIT_STATISTICS_BROWSE = 8775,
  IDC_DATAFIT_ERROR = 8780,
  IDC_DATAFIT_LOWEST_Z = 8781,
  IDC_DATAFIT_HELP = 9,
  IDC_DATAFIT_MAKE_DEFAULT = 10519,
  // Frames of the layout.
  IDC_DATAFIT_LINE_GROUP = 8790,
  IDC_DATAFIT_GRID_GROUP,
  IDC_DATAFIT_WEIGHTS_GROUP,
  IDC_DATAFIT_FILES_GROUP,
  IDC_DATAFIT_CONDITIONS_GROUP,
};

// The first of the analysis's conditions that does not hold (1 the mechanism is projectile
// fragmentation, 2 the fragmentation model is abrasion-ablation, 3 the user list has more than
// one row, 4 the user list's cross sections are used); 0 when all hold.
int FailedDataFitCondition();

class TDataFitDlg : public TDialog {
 public:
  explicit TDataFitDlg(TWindow* parent, int resourceId = kDataFitDialogResource);

  void SetupWindow() override;
  void CmOk() override { CmMakeAnalysis(); }

  void CmChangeLocalLine();
  void CmBrowseLog();
  void CmBrowseStatistics();
  void CmMakeAnalysis();
  void CmHelp();
  void UpdateView();

 private:
  void Browse(win::FileDialogData& data, int slot);

  win::FileDialogData logData_;
  win::FileDialogData statisticsData_;
};
