#include "tools/utilities/fortran/FortranToCDlg.h"

#include <QPlainTextEdit>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/ListWindow.h"
#include "platform/owl/MultiLineEdit.h"
#include "platform/owl/Pictures.h"

const char* const kFortranConverterMissingText =
    "The converter f2c is not installed, so no file can be converted.\n"
    "Install the Debian package f2c (sudo apt-get install f2c), then open this assistant again.";

namespace {

using K = TControlKind;
constexpr int kFiles = IDC_F2C_FILES_GROUP;
constexpr int kOutput = IDC_F2C_OUTPUT_GROUP;
constexpr int kMessages = IDC_F2C_MESSAGES_GROUP;
constexpr int kListWidth = 560;
constexpr int kListHeight = 100;
constexpr int kMessagesHeight = 160;
constexpr const char* kCaption = "Assistant to convert FORTRAN-files to C";

const TControlRow kRows[] = {
    {kFiles, K::kGroupBox, "FORTRAN files", {0, 0, 0}},
    {IDC_F2C_ADD, K::kButton, "Add...", {kFiles, 1, 0}},
    {IDC_F2C_REMOVE, K::kButton, "Remove", {kFiles, 1, 1}},
    {IDC_F2C_CLEAR, K::kButton, "Clear", {kFiles, 1, 2}},
    {kOutput, K::kGroupBox, "C files", {0, 1, 0}},
    {IDC_F2C_BESIDE, K::kRadioButton, "Beside each FORTRAN file", {kOutput, 0, 0, 1, 3}},
    {IDC_F2C_INTO_FOLDER, K::kRadioButton, "Into the folder", {kOutput, 1, 0}},
    {IDC_F2C_FOLDER, K::kEdit, "", {kOutput, 1, 1}},
    {IDC_F2C_FOLDER_BROWSE, K::kButton, "Browse...", {kOutput, 1, 2}},
    {IDC_F2C_ANSI, K::kCheckBox, "ANSI C with prototypes", {kOutput, 2, 0, 1, 3}},
    {IDC_F2C_CONVERTER, K::kStatic, "", {0, 2, 0}},
    {kMessages, K::kGroupBox, "Messages of the converter", {0, 3, 0}},
    {IDC_F2C_CONVERT, K::kGlyphButton, "Convert", {}, nullptr, 0, kPictureOk},
    {IDC_F2C_HELP, K::kButton, "Help", {}},
    {win::IDCANCEL, K::kGlyphButton, "Close", {}, nullptr, 0, kPictureCancel},
};

bool AskToReplace(TWindow& dialog, const std::filesystem::path& cFile) {
  return dialog.MessageBox("The C file\n" + cFile.string() + "\nexists already. Replace it?", kCaption,
                           win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES;
}

}  // namespace

TFortranToCDlg::TFortranToCDlg(TWindow* parent, std::filesystem::path converter)
    : TDialog(parent, kCaption), converter_(converter.empty() ? FindFortranConverter() : std::move(converter)) {
  CreateControls(this, kRows);
  list_ = new TListWindow(this, IDC_F2C_FILES);
  list_->SetLayoutCell({kFiles, 0, 0, 1, 3});
  messages_ = new TMultiLineEdit(this, IDC_F2C_MESSAGES);
  messages_->SetLayoutCell({kMessages, 0, 0});
  sourceData_.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  // The file dialog shows the patterns after the description.
  sourceData_.filter = std::string("FORTRAN files|") + kFortranFilePatterns + "|All files (*.*)|*.*|";
  SetCommandHandler(IDC_F2C_ADD, [this] { CmAdd(); });
  SetCommandHandler(IDC_F2C_REMOVE, [this] { CmRemove(); });
  SetCommandHandler(IDC_F2C_CLEAR, [this] { CmClear(); });
  SetCommandHandler(IDC_F2C_FOLDER_BROWSE, [this] { CmBrowseFolder(); });
  SetCommandHandler(IDC_F2C_BESIDE, [this] { UpdateControls(); });
  SetCommandHandler(IDC_F2C_INTO_FOLDER, [this] { UpdateControls(); });
  SetCommandHandler(IDC_F2C_HELP, [] { OpenHelpPage("utilities.md#fortran-to-c"); });
}

void TFortranToCDlg::SetupWindow() {
  TDialog::SetupWindow();
  list_->GetWidget()->setMinimumSize(kListWidth, kListHeight);
  messages_->GetWidget()->setMinimumSize(kListWidth, kMessagesHeight);
  list_->InsertColumn(0, {"File", kListWidth / 3});
  list_->InsertColumn(1, {"Folder", kListWidth - kListWidth / 3 - 4});
  list_->SetDispInfoHandler([this](int item, int) {
    return item >= 0 && item < static_cast<int>(files_.size()) ? files_[static_cast<std::size_t>(item)].parent_path().string()
                                                               : std::string();
  });
  messages_->TextEdit()->setReadOnly(true);
  ControlById<TRadioButton>(IDC_F2C_BESIDE)->SetChecked(true);
  ControlById<TCheckBox>(IDC_F2C_ANSI)->SetChecked(true);
  ControlById<TStatic>(IDC_F2C_CONVERTER)
      ->SetText(converter_.empty() ? kFortranConverterMissingText : "Converter: " + converter_.string());
  UpdateControls();
}

void TFortranToCDlg::UpdateControls() {
  const bool intoFolder = ControlById<TRadioButton>(IDC_F2C_INTO_FOLDER)->IsChecked();
  GetControl(IDC_F2C_FOLDER)->EnableWindow(intoFolder);
  GetControl(IDC_F2C_FOLDER_BROWSE)->EnableWindow(intoFolder);
  GetControl(IDC_F2C_REMOVE)->EnableWindow(!files_.empty());
  GetControl(IDC_F2C_CLEAR)->EnableWindow(!files_.empty());
  GetControl(IDC_F2C_CONVERT)->EnableWindow(!converter_.empty() && !files_.empty());
}

void TFortranToCDlg::ShowFiles() {
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < files_.size(); ++i)
    list_->InsertItem({files_[i].filename().string()}, static_cast<int>(i));
  UpdateControls();
}

void TFortranToCDlg::AddFile(const std::filesystem::path& file) {
  std::error_code e;
  const std::filesystem::path absolute = std::filesystem::absolute(file, e);
  if (std::find(files_.begin(), files_.end(), absolute) == files_.end()) files_.push_back(absolute);
  ShowFiles();
}

void TFortranToCDlg::CmAdd() {
  if (win::ChooseFileToOpen(GetHandle(), sourceData_, "FORTRAN file to convert")) AddFile(sourceData_.fileName);
}

void TFortranToCDlg::CmRemove() {
  const int selected = list_->GetNextItem(-1);
  if (selected < 0 || selected >= static_cast<int>(files_.size())) return;
  files_.erase(files_.begin() + selected);
  ShowFiles();
  if (!files_.empty()) list_->SetSel(std::min(selected, static_cast<int>(files_.size()) - 1), true);
}

void TFortranToCDlg::CmClear() {
  files_.clear();
  ShowFiles();
}

void TFortranToCDlg::CmBrowseFolder() {
  const std::string typed = ControlById<TEdit>(IDC_F2C_FOLDER)->GetText();
  if (!typed.empty()) folderData_.initialFolder = typed;
  if (win::ChooseFolder(GetHandle(), folderData_, "Folder of the C files"))
    ControlById<TEdit>(IDC_F2C_FOLDER)->SetText(folderData_.fileName);
}

bool TFortranToCDlg::CmConvert() {
  if (converter_.empty()) {
    MessageBox(kFortranConverterMissingText, kCaption, win::MB_OK | win::MB_ICONINFORMATION);
    return false;
  }
  if (files_.empty()) {
    MessageBox("Add the FORTRAN files to convert first (\"Add...\").", kCaption, win::MB_OK | win::MB_ICONINFORMATION);
    return false;
  }
  FortranOptions options;
  options.ansiC = ControlById<TCheckBox>(IDC_F2C_ANSI)->IsChecked();
  if (ControlById<TRadioButton>(IDC_F2C_INTO_FOLDER)->IsChecked()) {
    options.outputFolder = ControlById<TEdit>(IDC_F2C_FOLDER)->GetText();
    std::error_code e;
    if (options.outputFolder.empty() || !std::filesystem::is_directory(options.outputFolder, e)) {
      MessageBox(options.outputFolder.empty() ? std::string("Name the folder of the C files, or choose \"Beside each "
                                                            "FORTRAN file\".")
                                              : "The folder\n" + options.outputFolder.string() + "\ndoes not exist.",
                 kCaption, win::MB_OK | win::MB_ICONERROR);
      return false;
    }
  }
  conversions_.clear();
  std::string report;
  int converted = 0;
  for (const std::filesystem::path& file : files_) {
    conversions_.push_back(ConvertFortranFile(converter_, file, options,
                                              [this](const std::filesystem::path& c) { return AskToReplace(*this, c); }));
    if (conversions_.back().outcome == FortranOutcome::kConverted) ++converted;
    for (const std::string& line : ConversionReport(conversions_.back())) report += line + "\n";
    report += "\n";
  }
  report += std::to_string(converted) + " of " + std::to_string(files_.size()) + " files converted.";
  messages_->SetText(report);
  return true;
}

std::string TFortranToCDlg::MessagesText() const { return messages_->GetText(); }
