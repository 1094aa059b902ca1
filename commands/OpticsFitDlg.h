#pragma once
// TOpticsFitDlg ("Optics fit", resource 11055): the fields of the line's multipoles and
// electric quadrupoles that take part in the fit, the active fit-constraint blocks, and the
// buttons that fit them, put the fields back, write the reports and open the editors of the
// fields, the fit settings and the optimisation beam.

#include <memory>
#include <string>
#include <vector>

#include "commands/OpticsPlotWindows.h"
#include "commands/core/OpticsFit.h"
#include "platform/owl/Dialog.h"

class TMultiLineEdit;

inline constexpr int kOpticsFitResource = 11055;
inline constexpr int kCmOpticsFit = 19905;

enum OpticsFitDlgIds {
  IDC_FIT_PARAMETER_LIST = 3101,
  IDC_FIT_CONSTRAINT_LIST = 3102,
  IDC_FIT_CANNOT = 3111,
  IDC_FIT_ITERATIONS = 3014,
  IDC_FIT_OUTPUT_TITLE = 3113,
  IDC_FIT_RUN = 1,
  IDC_FIT_RESTORE = 3110,
  IDC_FIT_FAST_EDITING = 3118,
  IDC_FIT_INITIAL_REPORT = 3119,
  IDC_FIT_BEAM_EDIT = 3120,
  IDC_FIT_OPTIONS = 3100,
  IDC_FIT_MATRIX_PLOT = 3115,
  IDC_FIT_SIGMA_PLOT = 3116,
  IDC_FIT_BROWSE = 3112,
  IDC_FIT_HELP = 9,
};
// The manual's page of the fit.
inline constexpr const char* kOpticsFitHelpPage = "9_10/9_10_minimization2.pdf";

class TOpticsFitDlg : public TDialog {
 public:
  explicit TOpticsFitDlg(TWindow* parent);
  ~TOpticsFitDlg() override;

  void SetupWindow() override;
  void CmCancel() override;

  void BuildFitLists();
  void ClearFitLists();
  void RunFit();
  void RestorePreviousValues();
  void WriteInitialReport();
  void BrowseOutputFile();
  void UpdateInfoTexts();

  int GetStatus() const { return status_; }
  const OpticsFitLists& Lists() const { return lists_; }
  const OpticsFitRun& LastRun() const { return run_; }
  const std::string& GetOutputFile() const { return outputFile_; }
  void SetOutputFile(const std::string& path) { outputFile_ = path; }

 private:
  // Whether a report file can be written; if not, tells the user and sets the status to -2.
  bool CanWriteReport(const std::string& path);
  void ShowReport(const std::string& path);

  OpticsFitLists lists_;
  std::vector<double> parameters_;  // the vector the next fit starts from
  OpticsFitRun run_;
  int status_ = kFitStatusNone;
  FitChi initial_;
  std::string outputFile_;
  bool ready_ = false;
  TMultiLineEdit* parameterList_;
  TMultiLineEdit* constraintList_;
};

void RunOpticsFitCommand(TWindow* parent);
