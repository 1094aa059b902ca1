#pragma once
// TErrorMeanDlg ("Calibration file", resource 4480): the error of the mean of a calibration
// file, modeless. It reads the file in the column format chosen, shows Rows and Columns, the
// weighted mean <X> and width Sig(X) of X with their statistical, instrumental and Monte Carlo
// instrumental errors, and shows the file, plots the points and saves the results. Quit
// remembers the file (relative to the results folder when it lies there) for the next opening.

#include <optional>
#include <string>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "tools/errormean/ErrorMeanData.h"

inline constexpr int kErrorMeanDialogResource = 4480;
inline constexpr const char* kErrorMeanCaption = "Calibration file";

enum ErrorMeanDlgIds {
  IDC_EM_OPEN = 17481,
  IDC_EM_VIEW = 17482,
  IDC_EM_FILE_NAME = 17483,
  IDC_EM_COLUMNS = 17485,
  IDC_EM_ROWS = 17486,
  IDC_EM_FORMAT_XYDY = 4450,
  IDC_EM_FORMAT_XDXYDY = 4451,
  IDC_EM_MONTE_CARLO = 4452,
  IDC_EM_PLOT = 4453,
  IDC_EM_SAVE = 4454,
  IDC_EM_MEAN = 4459,   // 4459 to 4462: <X> and its three errors
  IDC_EM_WIDTH = 4464,  // 4464 to 4467: Sig(X) and its three errors
  IDC_EM_HELP = 9,
  IDC_EM_FORMAT_GROUP = 4449,
};

// Opens the tool beside parent.
void RunErrorOfMean(TWindow* parent);

class TErrorMeanDlg : public TDialog {
 public:
  explicit TErrorMeanDlg(TWindow* parent, int resourceId = kErrorMeanDialogResource);

  void SetupWindow() override;
  void CmOk() override { CmQuit(); }
  void CmCancel() override { CmQuit(); }

  void CmOpenFile();
  void CmViewFile();
  void CmMonteCarloRefresh();
  void CmFormatChanged();
  void CmPlotData();
  void CmSaveResults();
  void CmQuit();

  // Reads the file while one is present, then shows the results in every case.
  void ReadDataFile();
  void ShowResults();

  const std::string& DataPath() const { return dataPath_; }
  bool FilePresent() const { return filePresent_; }
  const ErrorMeanTable& Table() const { return table_; }
  const WeightedResults& Results() const { return results_; }
  // The plot the last "Plot data" built.
  const std::optional<ErrorMeanPlot>& LastPlot() const { return lastPlot_; }

 private:
  bool HasResults() const { return filePresent_ && IsUsableErrorMeanTable(table_); }

  std::string dataPath_;
  std::string fileName_;
  bool filePresent_ = false;
  bool setupDone_ = false;
  ErrorMeanTable table_;
  WeightedResults results_{};
  win::FileDialogData openData_;
  win::FileDialogData saveData_;
  std::optional<ErrorMeanPlot> lastPlot_;
};

// The work folder's "results" folder, where calibration files and their results are kept.
std::string ErrorMeanResultsFolder();
