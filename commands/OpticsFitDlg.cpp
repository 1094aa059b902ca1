#include "commands/OpticsFitDlg.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <filesystem>
#include <sstream>

#include "commands/OpticFitSettingsDlg.h"
#include "commands/core/OpticsFitReport.h"
#include "dialogs/blocks/line/SetupQuadDlg.h"
#include "dialogs/blocks/optical/BeamOptimumDlg.h"
#include "documents/commands/DocumentState.h"
#include "documents/setup/SetupDocument.h"
#include "documents/startup/FileNameTable.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/MultiLineEdit.h"
#include "platform/owl/SystemMetrics.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/Progress.h"
#include "platform/win/WriteFailure.h"
#include "separator/LineOptics.h"
#include "settings/OptimisationSettings.h"

namespace {

constexpr int kListGroup = 3190;
constexpr int kButtonGroup = 3191;
constexpr int kOutputGroup = 3192;
constexpr int kExit = 2;

std::string FileTitleOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The default report: the set-up document's title in the results folder, with ".fit".
std::string DefaultReportName() {
  const std::string title = std::filesystem::path(DocumentNameOrNoname()).stem().string();
  return (std::filesystem::path(WorkFolderPath("results")) / (title + ".fit")).string();
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

TOpticsFitDlg::TOpticsFitDlg(TWindow* parent)
    : TDialog(parent, "Optics fit"), outputFile_(DefaultReportName()) {
  (new TGroupBox(this, kListGroup, "Fit lists"))->SetLayoutCell({0, 0, 0});
  (new TStatic(this, -1, "Blocks with parameters to vary"))->SetLayoutCell({kListGroup, 0, 0});
  parameterList_ = new TMultiLineEdit(this, IDC_FIT_PARAMETER_LIST);
  parameterList_->SetLayoutCell({kListGroup, 1, 0});
  (new TStatic(this, -1, "Active Constraint blocks"))->SetLayoutCell({kListGroup, 2, 0});
  constraintList_ = new TMultiLineEdit(this, IDC_FIT_CONSTRAINT_LIST);
  constraintList_->SetLayoutCell({kListGroup, 3, 0});
  (new TStatic(this, IDC_FIT_CANNOT, "No Constraints or Blocks with varying parameters.\nCannot be fitted!"))
      ->SetLayoutCell({kListGroup, 4, 0});

  (new TGroupBox(this, kButtonGroup, "Fit"))->SetLayoutCell({0, 0, 1});
  const auto button = [this](int id, const char* text, int row) {
    (new TButton(this, id, text))->SetLayoutCell({kButtonGroup, row, 0, 1, 2});
  };
  button(IDC_FIT_RUN, "   F I T", 0);
  button(IDC_FIT_RESTORE, "Restore\npreviuos\nvalues", 1);
  button(IDC_FIT_FAST_EDITING, "Optics Settings\n(fast editing)", 2);
  button(IDC_FIT_INITIAL_REPORT, "Show initial conditions", 3);
  button(IDC_FIT_BEAM_EDIT, "Beam Sigma Edit [#2]", 4);
  button(IDC_FIT_MATRIX_PLOT, "Matrix Plot", 5);
  button(IDC_FIT_SIGMA_PLOT, "Beam Sgma Plot [#2]", 6);
  button(IDC_FIT_OPTIONS, "Fit Options", 7);
  (new TStatic(this, -1, "N iter ="))->SetLayoutCell({kButtonGroup, 8, 0});
  (new TStatic(this, IDC_FIT_ITERATIONS, " "))->SetLayoutCell({kButtonGroup, 8, 1});

  (new TGroupBox(this, kOutputGroup, "Output information file"))->SetLayoutCell({0, 1, 0});
  (new TStatic(this, IDC_FIT_OUTPUT_TITLE, " "))->SetLayoutCell({kOutputGroup, 0, 0});
  (new TButton(this, IDC_FIT_BROWSE, "Browse output file"))->SetLayoutCell({kOutputGroup, 0, 1});
  (new TButton(this, kExit, "Exit"))->SetLayoutCell({0, 1, 1});
  (new TButton(this, IDC_FIT_HELP, "Help"))->SetLayoutCell({0, 2, 1});

  SetCommandHandler(IDC_FIT_RUN, [this] { RunFit(); });
  SetCommandHandler(IDC_FIT_RESTORE, [this] { RestorePreviousValues(); });
  SetCommandHandler(IDC_FIT_INITIAL_REPORT, [this] { WriteInitialReport(); });
  SetCommandHandler(IDC_FIT_BROWSE, [this] { BrowseOutputFile(); });
  SetCommandHandler(IDC_FIT_FAST_EDITING, [this] {
    TSetupQuadDlg(this).Execute();
    BuildFitLists();
  });
  SetCommandHandler(IDC_FIT_BEAM_EDIT, [this] {
    if (TBeamOptimumDlg(this, &SetupDocument.opticsBeam).Execute() == win::IDOK) BuildFitLists();
  });
  SetCommandHandler(IDC_FIT_OPTIONS, [this] {
    TOpticFitSettingsDlg(this).Execute();
    UpdateInfoTexts();
  });
  SetCommandHandler(IDC_FIT_MATRIX_PLOT, [] { SendMainWindowCommand(kCmMatrixPlot); });
  SetCommandHandler(IDC_FIT_SIGMA_PLOT, [] { SendMainWindowCommand(kCmOptimisationBeamSigmaPlot); });
  SetCommandHandler(IDC_FIT_HELP, [] { OpenHelpPage(kOpticsFitHelpPage); });
}

TOpticsFitDlg::~TOpticsFitDlg() = default;

void TOpticsFitDlg::SetupWindow() {
  TDialog::SetupWindow();
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (TMultiLineEdit* list : {parameterList_, constraintList_}) {
    list->TextEdit()->setReadOnly(true);
    list->TextEdit()->setFont(fixed);
    list->TextEdit()->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->TextEdit()->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(56, 'M')));
  }
  BuildFitLists();
}

void TOpticsFitDlg::ClearFitLists() {
  ready_ = false;
  lists_ = {};
  parameters_.clear();
  parameterList_->SetText("");
  constraintList_->SetText("");
}

void TOpticsFitDlg::BuildFitLists() {
  ClearFitLists();
  lists_ = BuildOpticsFitLists(SetupDocument.opticsBeam);
  parameters_ = InitialFitParameters(lists_);
  parameterList_->SetText(JoinLines(lists_.parameterLines));
  constraintList_->SetText(JoinLines(lists_.constraintLines));
  GetControl(IDC_FIT_RUN)->EnableWindow(lists_.canFit);
  GetControl(IDC_FIT_INITIAL_REPORT)->EnableWindow(lists_.canFit);
  GetControl(IDC_FIT_CANNOT)->Show(!lists_.canFit);
  initial_ = ComputeChi(lists_);
  ready_ = true;
  UpdateInfoTexts();
}

void TOpticsFitDlg::UpdateInfoTexts() {
  if (!ready_) return;
  ControlById<TStatic>(IDC_FIT_OUTPUT_TITLE)->SetText(FileTitleOf(outputFile_));
  GetControl(IDC_FIT_RESTORE)->EnableWindow(status_ >= 0);
  ControlById<TStatic>(IDC_FIT_ITERATIONS)->SetText(FormatText("%d", LevmarSettings.iterations));
}

bool TOpticsFitDlg::CanWriteReport(const std::string& path) {
  if (win::CanCreateFileAt(path)) return true;
  MessageBox(win::WriteFailureText(FileTitleOf(path), path), "Couldn't open file!", win::MB_OK | win::MB_ICONERROR);
  status_ = kFitStatusReportNotOpened;
  return false;
}

void TOpticsFitDlg::ShowReport(const std::string& path) {
  // At 3/10 and 1/14 of the screen, half its width and 12/14 of its height.
  const int w = GetSystemMetrics(SM_CXSCREEN);
  const int h = GetSystemMetrics(SM_CYSCREEN);
  OpenTextFileWindow(this, path, TRect(3 * w / 10, h / 14, 8 * w / 10, 13 * h / 14));
  SendMainWindowCommand(kCmSetupViewChanged);
}

void TOpticsFitDlg::RunFit() {
  if (lists_.parameters.empty() || lists_.constraints.empty()) return;
  if (!CanWriteReport(outputFile_)) return;
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  win::Progress progress("Fitting");
  OpticsFitServices services;
  services.progress = [&progress](int evaluations) {
    progress.SetStatusText(FormatText("Number of evaluations %d", evaluations));
    progress.SetPercent(evaluations * 100 / std::max(1, LevmarSettings.iterations * kFitProgressPeriod));
  };
  services.breakRequested = [] { return CheckEscapeKey(); };
  run_ = RunOpticsFit(lists_, parameters_, SetupDocument.opticsBeam, services);
  status_ = run_.status;
  if (static_cast<int>(run_.parameters.size()) == static_cast<int>(parameters_.size()) &&
      lists_.parameters.size() <= lists_.constraints.size())
    parameters_ = run_.parameters;  // a second fit goes on from here
  std::ostringstream report;
  WriteOpticsFitReport(report, lists_, run_, FileTitleOf(outputFile_), SetupDocument.opticsBeam,
                       LevmarSettings.options);
  if (!win::WriteFileAtomically(outputFile_, report.str())) {
    MessageBox(win::WriteFailureText(FileTitleOf(outputFile_), outputFile_), "Couldn't open file!",
               win::MB_OK | win::MB_ICONERROR);
    status_ = kFitStatusReportNotOpened;
  } else {
    ShowReport(outputFile_);
  }
  UpdateInfoTexts();
}

void TOpticsFitDlg::WriteInitialReport() {
  const std::string path = InitialReportName(outputFile_);
  if (!CanWriteReport(path)) return;
  initial_ = ComputeChi(lists_);
  std::ostringstream report;
  WriteInitialConditionsReport(report, lists_, initial_, SetupDocument.opticsBeam);
  if (!win::WriteFileAtomically(path, report.str())) {
    MessageBox(win::WriteFailureText(FileTitleOf(path), path), "Couldn't open file!", win::MB_OK | win::MB_ICONERROR);
    status_ = kFitStatusReportNotOpened;
    return;
  }
  ShowReport(path);
}

void TOpticsFitDlg::RestorePreviousValues() {
  RestoreFitParameters(lists_, SetupDocument.opticsBeam);
  parameters_ = InitialFitParameters(lists_);
  status_ = kFitStatusNone;
  SendMainWindowCommand(kCmSetupViewChanged);
  UpdateInfoTexts();
}

void TOpticsFitDlg::BrowseOutputFile() {
  win::FileDialogData data;
  data.filter = "Fit log-file (*.fit)|*.fit|";
  data.defaultExtension = "fit";
  data.initialFolder = WorkFolderPath("results");
  data.fileName = outputFile_;
  if (TFileOpenDialog(this, data).Execute() == win::IDOK) outputFile_ = data.fileName;
  UpdateInfoTexts();
}

void TOpticsFitDlg::CmCancel() {
  ClearFitLists();
  TDialog::CmCancel();
}

void RunOpticsFitCommand(TWindow* parent) { TOpticsFitDlg(parent).Execute(); }
