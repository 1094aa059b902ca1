#pragma once
// TEvapCalcFileDlg ("File with initial settings for the Evaporation calculator  (CSEV)",
// resource 1087): the initial-set file an evaporation calculation starts from, what it holds
// (number of excited nuclei, summed cross section), another file chosen, the file viewed as
// text or as a chart; "Calculate" lets the calculation go on, "Quit" abandons it.

#include <functional>
#include <string>

#include "dialogs/models/settings/CsevStatistics.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

inline constexpr int kEvapCalcFileResource = 1087;

enum EvapCalcFileDlgIds {
  IDC_CSEV_FILE_NAME = 8701,
  IDC_CSEV_BROWSE = 8702,
  IDC_CSEV_VIEW = 8703,
  IDC_CSEV_PLOT = 8704,
  IDC_CSEV_COUNT = 8705,
  IDC_CSEV_SUM = 8706,
  IDC_CSEV_AUTO_RENAME = 8707,
};

class TEvapCalcFileDlg : public TDialog {
 public:
  TEvapCalcFileDlg(TWindow* parent, CsevStatistics& statistics, int resourceId = kEvapCalcFileResource);

  void SetupWindow() override;
  void CmOk() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  // Reads the program's initial-set file into the statistics and shows the state.
  void ReadCsevStatistics();
  void ShowState();
  void Browse();
  void View();
  void PlotInitialCS();

  bool IsFileRead() const { return fileRead_; }

  TStatic* fileName;
  TButton* viewButton;
  TButton* plotButton;
  TButton* calculateButton;
  TStatic* countText;
  TStatic* sumText;
  TCheckBox* autoRenameBox;

 private:
  CsevStatistics& statistics_;
  bool ready_ = false;
  bool fileRead_ = false;
  win::FileDialogData fileData_;
};
