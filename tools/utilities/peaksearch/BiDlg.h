#pragma once
// TBiDlg ("BI - dialogue", resource 16001, main-menu command 14751, modeless): the search of
// two-dimensional peaks in a measured spectrum. The user chooses the input spectrum (any form
// but the VEDR binary one), sees its sizes, sets the search window and the search settings,
// runs the search, plots the input or the results, opens the result table and may have a
// model spectrum written. The settings live in "bi.ini" in the work folder: read when the
// dialog is set up, written when it closes ("Quit", Esc or the close box).
//
// A set-up flag guards every handler: while the dialog writes its own fields it is false.

#include <memory>
#include <string>

#include "distributions/distribution2.h"
#include "documents/spectra/Spectrum.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "tools/utilities/peaksearch/PeakSearch.h"

class TGraph;

inline constexpr int kBiDialogResource = 16001;
inline constexpr int kCmBiPeakSearch = 14751;
// The search's progress window "BI" opens this far below its usual place [pixels].
inline constexpr int kBiProgressDrop = 280;

enum BiDlgIds {
  IDC_BI_DIMENSION_GROUP = 16890,
  IDC_BI_ONE_DIMENSIONAL = 16891,
  IDC_BI_TWO_DIMENSIONAL = 16892,
  IDC_BI_INPUT_NAME = 16101,
  IDC_BI_INPUT_BROWSE = 16146,
  IDC_BI_X_SIZE = 16102,
  IDC_BI_Y_SIZE = 16103,
  IDC_BI_X_MIN = 16104,
  IDC_BI_X_MAX = 16105,
  IDC_BI_X_PER_UNIT = 16106,
  IDC_BI_Y_MIN = 16107,
  IDC_BI_Y_MAX = 16108,
  IDC_BI_Y_PER_UNIT = 16109,
  IDC_BI_FORMAT = 16160,
  IDC_BI_PLOT_INPUT = 16117,
  IDC_BI_CREATE_OUTPUT = 16110,
  IDC_BI_OUTPUT_NAME = 16116,
  IDC_BI_OUTPUT_BROWSE = 16112,
  IDC_BI_RESULT_NAME = 16114,
  IDC_BI_RESULT_BROWSE = 16115,
  IDC_BI_XMIN = 16118,
  IDC_BI_XMAX = 16119,
  IDC_BI_XSIGMA = 16120,
  IDC_BI_YMIN = 16125,
  IDC_BI_YMAX = 16126,
  IDC_BI_YSIGMA = 16127,
  IDC_BI_MINBIPEAK = 16145,
  IDC_BI_LEVEL = 16121,
  IDC_BI_LEVEL_LABEL = 14511,
  IDC_BI_SIGAVE = 16123,
  IDC_BI_PIKLEV = 16124,
  IDC_BI_BI_STEP = 16133,
  IDC_BI_SIGLEVEL = 16134,
  IDC_BI_STEPAVE = 16135,
  IDC_BI_COEFSI = 16136,
  IDC_BI_SUBTRACT = 16848,
  IDC_BI_SEARCH = 16122,
  IDC_BI_PLOT_RESULTS = 16128,
  IDC_BI_SHOW_RESULTS = 16129,
  IDC_BI_LINE = 16131,
  IDC_BI_PEAKS = 16137,
  IDC_BI_PER_LINE = 16140,
  IDC_BI_PER_LINE_LABEL = 16144,
  IDC_BI_ORIGIN = 16138,
  IDC_BI_SEPARATE = 16142,
  IDC_BI_FINAL = 16143,
  IDC_BI_ORIGIN_LABEL = 16894,
  IDC_BI_SEPARATE_LABEL = 16895,
  IDC_BI_FINAL_LABEL = 16896,
  IDC_BI_WAIT = 16846,
  IDC_BI_PICTURE_2D = 16847,
  IDC_BI_PICTURE_1D = 16852,
  IDC_BI_HELP = 9,
  // Group boxes without a resource number of their own.
  IDC_BI_GROUP_INPUT = 96100,
  IDC_BI_GROUP_X,
  IDC_BI_GROUP_Y,
  IDC_BI_GROUP_FILES,
  IDC_BI_GROUP_WINDOW_X,
  IDC_BI_GROUP_WINDOW_Y,
  IDC_BI_GROUP_SEARCH,
  IDC_BI_GROUP_WORK,
  IDC_BI_GROUP_BUTTONS,
};

// The fourteen setting edits in the order they are checked.
extern const int kBiSettingEdits[14];

class TBiDlg : public TDialog {
 public:
  explicit TBiDlg(TWindow* parent, int resourceId = kBiDialogResource);
  ~TBiDlg() override;

  void SetupWindow() override;
  void CmOk() override {}  // Enter does nothing
  // "Quit", Esc and the close box: the settings are saved, then the dialog closes.
  void CmCancel() override;

  void CmBrowseInput();
  void CmBrowseOutput();
  void CmBrowseResult();
  void CmCreateOutput();
  void CmSearch();
  void CmShowResults();
  void CmPlotInput() { PlotSpectrum(false); }
  void CmPlotResults() { PlotSpectrum(true); }
  void CmDimension();
  void EnSettingChanged();
  void CmHelp();

  void UpdateControls();
  void ShowWait(bool idle);
  void ShowSearchCounts(const PeakSearchCounts& counts);
  bool ValidateSettings();
  void DeriveOutputNames();
  // Opens the plot window of the input or the results; null when nothing could be read.
  TGraph* PlotSpectrum(bool results);
  void SyncDimensionButtons();

  // State the tests read.
  G_spectre& Input() { return input_; }
  G_spectre& Output() { return output_; }
  const std::string& ResultName() const { return resultName_; }
  bool InputValid() const { return inputValid_; }
  bool SearchDone() const { return searchDone_; }
  int LastSearchResult() const { return lastSearchResult_; }
  // The file-dialog records: input 1-D, input 2-D, output 1-D, output 2-D, result.
  win::FileDialogData& InputData(int dimension) { return dimension == 1 ? input1D_ : input2D_; }
  win::FileDialogData& OutputData(int dimension) { return dimension == 1 ? output1D_ : output2D_; }
  win::FileDialogData& ResultData() { return resultData_; }

 private:
  std::string Text(int id) const;
  void SetText(int id, const std::string& text);
  void SetEditNumber(int id, double value, bool integer);
  void Enable(int id, bool enable);
  std::string WithoutLastFolder(const std::string& path) const;
  // Asks before a derived file replaces one the user did not choose; false: keep it.
  bool MayReplace(const std::string& path, bool chosen);

  G_spectre input_;
  G_spectre output_;
  win::FileDialogData input1D_, input2D_, output1D_, output2D_, resultData_;
  std::string resultName_;
  std::unique_ptr<distribution2> model_;
  double areaSum_ = 0, meanSigmaX_ = 0, meanSigmaY_ = 0;
  int rowsWritten_ = 0;
  int lastSearchResult_ = 0;
  bool setUp_ = false;
  bool inputValid_ = false;
  bool outputWanted_ = true;
  bool searchDone_ = false;
  bool outputChosen_ = false;  // the user chose the output name in a file dialog
  bool resultChosen_ = false;
  bool settingsSaved_ = false;
};
