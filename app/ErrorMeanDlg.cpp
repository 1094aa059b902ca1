#include "app/ErrorMeanDlg.h"

#include <cstdio>
#include <filesystem>

#include "app/CommandWindows.h"
#include "app/ErrorMeanPlotWindow.h"
#include "app/ModelessTools.h"
#include "documents/startup/FileNameTable.h"
#include "physics/LineParsing.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/win/FileReplacement.h"
#include "platform/win/WriteFailure.h"

namespace {

using K = TControlKind;
constexpr int kValueCount = 4;  // a value and its three errors
constexpr int kNameColumn = 0, kMeanColumn = 1, kWidthColumn = 2;

const TControlRow kRows[] = {
    {IDC_EM_OPEN, K::kButton, "Open file", {0, 0, 0}},
    {IDC_EM_VIEW, K::kButton, "View file", {0, 0, 1}},
    {IDC_EM_FILE_NAME, K::kStatic, "FileName", {0, 0, 2, 1, 2}},
    {-1, K::kStatic, "Columns:", {0, 1, 0}},
    {IDC_EM_COLUMNS, K::kStatic, "Col", {0, 1, 1}},
    {-1, K::kStatic, "Rows:", {0, 1, 2}},
    {IDC_EM_ROWS, K::kStatic, "Row", {0, 1, 3}},
    {IDC_EM_FORMAT_GROUP, K::kGroupBox, "Format of data", {0, 2, 0, 1, 4}},
    {IDC_EM_FORMAT_XYDY, K::kRadioButton, "X, Y, d_Y", {IDC_EM_FORMAT_GROUP, 0, 0}},
    {IDC_EM_FORMAT_XDXYDY, K::kRadioButton, "X, d_X, Y, d_Y", {IDC_EM_FORMAT_GROUP, 0, 1}},
    {-1, K::kStatic, "<X>", {0, 3, kMeanColumn}},
    {-1, K::kStatic, "Sig(X)", {0, 3, kWidthColumn}},
    {-1, K::kStatic, "Value", {0, 4, kNameColumn}},
    {IDC_EM_MEAN, K::kStatic, "--", {0, 4, kMeanColumn}},
    {IDC_EM_WIDTH, K::kStatic, "--", {0, 4, kWidthColumn}},
    {-1, K::kStatic, "Statistical", {0, 5, kNameColumn}},
    {IDC_EM_MEAN + 1, K::kStatic, "--", {0, 5, kMeanColumn}},
    {IDC_EM_WIDTH + 1, K::kStatic, "--", {0, 5, kWidthColumn}},
    {-1, K::kStatic, "Instrumental", {0, 6, kNameColumn}},
    {IDC_EM_MEAN + 2, K::kStatic, "--", {0, 6, kMeanColumn}},
    {IDC_EM_WIDTH + 2, K::kStatic, "--", {0, 6, kWidthColumn}},
    {-1, K::kStatic, "Monte Carlo Instr.", {0, 7, kNameColumn}},
    {IDC_EM_MEAN + 3, K::kStatic, "--", {0, 7, kMeanColumn}},
    {IDC_EM_WIDTH + 3, K::kStatic, "--", {0, 7, kWidthColumn}},
    {-1, K::kStatic,
     "The data file is in ASCII format. Comment strings begin with an exclamation mark (!).\n"
     "The Columns can be separated by a Space, a Comma or a Tabulation.",
     {0, 8, 0, 1, 4}},
    {IDC_EM_MONTE_CARLO, K::kButton, "Monte Carlo refresh", {}},
    {IDC_EM_PLOT, K::kButton, "Plot data", {}},
    {IDC_EM_SAVE, K::kButton, "Save results to file", {}},
    {win::IDOK, K::kButton, "Quit", {}},
    {IDC_EM_HELP, K::kButton, "Help", {}},
};

constexpr unsigned kOpenFlags = win::OFN_PATHMUSTEXIST | win::OFN_FILEMUSTEXIST | win::OFN_NOCHANGEDIR;
// The results file is new as a rule: its folder must exist, and replacing a file is asked.
constexpr unsigned kSaveFlags = win::OFN_PATHMUSTEXIST | win::OFN_OVERWRITEPROMPT | win::OFN_NOCHANGEDIR;

std::string FileNameOf(const std::string& path) { return FileTitle(path, true); }

}  // namespace

std::string ErrorMeanResultsFolder() { return FileNameText(kSlotFitLogFolder); }

void RunErrorOfMean(TWindow* parent) { ShowModelessTool(new TErrorMeanDlg(parent)); }

TErrorMeanDlg::TErrorMeanDlg(TWindow* parent, int) : TDialog(parent, kErrorMeanCaption) {
  CreateControls(this, kRows);
  openData_.flags = kOpenFlags;
  openData_.filter = "Text files (*.txt)|*.txt|Text files (*.dat)|*.dat|Text files (*.*)|*.*|";
  openData_.defaultExtension = "txt";
  openData_.initialFolder = ErrorMeanResultsFolder();
  saveData_.flags = kSaveFlags;
  saveData_.filter = "Text files (*.*)|*.*|";
  saveData_.initialFolder = ErrorMeanResultsFolder();
  dataPath_ = FileNameText(kSlotErrorMeanFile);
  filePresent_ = !dataPath_.empty();

  SetCommandHandler(IDC_EM_OPEN, [this] { CmOpenFile(); });
  SetCommandHandler(IDC_EM_VIEW, [this] { CmViewFile(); });
  SetCommandHandler(IDC_EM_MONTE_CARLO, [this] { CmMonteCarloRefresh(); });
  SetCommandHandler(IDC_EM_PLOT, [this] { CmPlotData(); });
  SetCommandHandler(IDC_EM_SAVE, [this] { CmSaveResults(); });
  SetCommandHandler(IDC_EM_HELP, [] { OpenHelpPage("calculators.md#error-of-the-mean"); });
  SetCommandHandler(IDC_EM_FORMAT_XYDY, [this] { CmFormatChanged(); });
  SetCommandHandler(IDC_EM_FORMAT_XDXYDY, [this] { CmFormatChanged(); });
}

void TErrorMeanDlg::SetupWindow() {
  TDialog::SetupWindow();
  const bool shortFormat = ErrorMeanColumnFormat == kErrorMeanXYdY;
  ControlById<TRadioButton>(IDC_EM_FORMAT_XYDY)->SetChecked(shortFormat);
  ControlById<TRadioButton>(IDC_EM_FORMAT_XDXYDY)->SetChecked(!shortFormat);
  if (filePresent_) {
    fileName_ = FileNameOf(dataPath_);
    AppendPath(dataPath_, ErrorMeanResultsFolder());
  }
  setupDone_ = true;
  ReadDataFile();
}

void TErrorMeanDlg::ReadDataFile() {
  if (filePresent_) {
    table_ = {};
    results_.fill(-777.0);
    win::RefusedValues refused;
    if (std::optional<ErrorMeanTable> table = ReadErrorMeanFile(dataPath_, ErrorMeanColumnFormat, &refused)) {
      table_ = std::move(*table);
      if (IsUsableErrorMeanTable(table_)) {
        refused.ShowSkippedLines(dataPath_, static_cast<std::size_t>(table_.rows));
        results_ = ComputeErrorMeanResults(table_);
      } else if (!refused.Empty()) {
        refused.Show(dataPath_, "Bad format! No point of the file can be used; these lines were refused:");
      } else {
        MessageBox("Bad format!", dataPath_, win::MB_OK | win::MB_ICONERROR);
      }
    } else {
      MessageBox("File is absent!", dataPath_, win::MB_OK | win::MB_ICONERROR);
      filePresent_ = false;
      CmOpenFile();
    }
  }
  ShowResults();
}

void TErrorMeanDlg::ShowResults() {
  const auto text = [this](int id, const std::string& value) { ControlById<TStatic>(id)->SetText(value); };
  const std::array<std::string, 8> values =
      HasResults() ? ErrorMeanShownValues(results_) : std::array<std::string, 8>{"--", "--", "--", "--",
                                                                                  "--", "--", "--", "--"};
  for (int i = 0; i < kValueCount; ++i) {
    text(IDC_EM_MEAN + i, values[static_cast<std::size_t>(i)]);
    text(IDC_EM_WIDTH + i, values[static_cast<std::size_t>(kValueCount + i)]);
  }
  text(IDC_EM_FILE_NAME, filePresent_ ? fileName_ : "absent");
  text(IDC_EM_COLUMNS, filePresent_ ? std::to_string(table_.columns) : "");
  text(IDC_EM_ROWS, filePresent_ ? std::to_string(table_.rows) : "");
  GetControl(IDC_EM_VIEW)->EnableWindow(filePresent_);
  for (int id : {IDC_EM_MONTE_CARLO, IDC_EM_PLOT, IDC_EM_SAVE}) GetControl(id)->EnableWindow(HasResults());
}

void TErrorMeanDlg::CmOpenFile() {
  const FileDialogPaths paths = FillFileDialogPaths(ErrorMeanResultsFolder(), dataPath_);
  openData_.fileName = paths.fileName;
  openData_.initialFolder = paths.initialFolder;
  if (!win::ChooseFileToOpen(GetHandle(), openData_)) return;
  dataPath_ = openData_.fileName;
  fileName_ = FileNameOf(dataPath_);
  filePresent_ = true;
  ReadDataFile();
}

void TErrorMeanDlg::CmViewFile() {
  if (!filePresent_) return;
  TWindow* owner = GetParentO() ? GetParentO() : this;
  OpenListWindowOnFile(owner, dataPath_, TRect(60, 60, 700, 560));
}

void TErrorMeanDlg::CmMonteCarloRefresh() {
  if (!HasResults()) return;
  RefreshMonteCarloErrors(table_, results_);
  ShowResults();
}

void TErrorMeanDlg::CmFormatChanged() {
  if (!setupDone_) return;
  const bool shortFormat = ControlById<TRadioButton>(IDC_EM_FORMAT_XYDY)->IsChecked();
  ErrorMeanColumnFormat = shortFormat ? kErrorMeanXYdY : kErrorMeanXdXYdY;
  ReadDataFile();
}

void TErrorMeanDlg::CmPlotData() {
  if (!HasResults()) return;
  lastPlot_ = DescribeErrorMeanPlot(fileName_, table_, results_);
  OpenErrorMeanPlotWindow(*lastPlot_);
}

void TErrorMeanDlg::CmSaveResults() {
  if (!HasResults()) return;
  saveData_.fileName = dataPath_ + "_err";
  saveData_.initialFolder = FolderOfPath(dataPath_);
  if (!win::ChooseFileToSave(GetHandle(), saveData_)) return;
  const std::string path = saveData_.fileName;
  if (!win::WriteFileAtomically(path, ErrorMeanResultsText(dataPath_, table_, results_)))
    MessageBox(win::WriteFailureText("The results could not be saved to", path), kErrorMeanCaption,
               win::MB_OK | win::MB_ICONERROR);
}

void TErrorMeanDlg::CmQuit() {
  if (filePresent_) {
    std::string remembered = dataPath_;
    RemovePathPrefix(remembered, ErrorMeanResultsFolder());
    SetFileNameText(kSlotErrorMeanFile, remembered);
  }
  Destroy(win::IDOK);
}
