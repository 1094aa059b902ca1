#include "dialogs/blocks/optical/DelayFileDlg.h"

#include "documents/startup/FileNameTable.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/Pictures.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/MagnetCalibrationFile.h"

namespace {

using K = TControlKind;

const TControlRow kRows[] = {
    {IDC_EFF_FILE_GROUP, K::kGroupBox, "Efficiency file", {0, 0, 0}},
    {IDC_EFF_NAME, K::kStatic, "", {IDC_EFF_FILE_GROUP, 0, 0, 1, 3}},
    {-1, K::kStatic, "Rows =", {IDC_EFF_FILE_GROUP, 1, 0}},
    {IDC_EFF_ROWS, K::kStatic, "", {IDC_EFF_FILE_GROUP, 1, 1}},
    {-1, K::kStatic, "X: Yield (pps)", {IDC_EFF_FILE_GROUP, 2, 0}},
    {IDC_EFF_X_SCALE, K::kStatic, "", {IDC_EFF_FILE_GROUP, 2, 1}},
    {-1, K::kStatic, "Y: Efficiency (0-1)", {IDC_EFF_FILE_GROUP, 3, 0}},
    {IDC_EFF_Y_SCALE, K::kStatic, "", {IDC_EFF_FILE_GROUP, 3, 1}},
    {IDC_EFF_OPEN, K::kButton, "Open file", {IDC_EFF_FILE_GROUP, 4, 0}},
    {IDC_EFF_VIEW, K::kButton, "View file", {IDC_EFF_FILE_GROUP, 4, 1}},
    {IDC_EFF_CLEAR, K::kButton, "Clear", {IDC_EFF_FILE_GROUP, 4, 2}},
    {IDC_EFF_NOTE_GROUP, K::kGroupBox, "Note", {0, 1, 0}},
    {-1, K::kStatic,
     "The efficiency file is in ASCII format. The first line contains 3 integer values:\n"
     " 1. Number of rows (calibrated points, 2 or more)\n"
     " 2. X scale: 0 linear, 1 log10\n"
     " 3. Y scale: 0 linear, 1 log10",
     {IDC_EFF_NOTE_GROUP, 0, 0}},
    {-1, K::kStatic,
     "The next lines hold the Yield (pps) and the Efficiency (0-1), separated by a Space, a Comma or a "
     "Tabulation.\nUser can put comments after the data. With a log10 scale the column holds the decimal "
     "logarithm.",
     {IDC_EFF_NOTE_GROUP, 1, 0}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

win::FileDialogData EfficiencyFileData() {
  win::FileDialogData data;
  data.filter = "Efficiency files (*.eff)|*.eff|";
  data.defaultExtension = "eff";
  data.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_NOCHANGEDIR;
  data.initialFolder = FileNameText(kSlotCalibrationFolder);
  if (data.initialFolder.empty()) data.initialFolder = CalibrationsFolder();
  return data;
}

const char* ScaleText(bool log10) { return log10 ? "log10" : "lin"; }

}  // namespace

TDelayFileDlg::TDelayFileDlg(TWindow* parent, EfficiensyRegion& region, int /*resourceId*/)
    : TDialog(parent, "Efficiency file"),
      loaded_(region.file.GetFileName().has_value()),
      copy_(region),
      region_(region),
      fileData_(EfficiencyFileData()) {
  CreateControls(this, kRows);
  SetCommandHandler(IDC_EFF_OPEN, [this] { CmOpenEfficiencyFile(); });
  SetCommandHandler(IDC_EFF_VIEW, [this] { CmViewEfficiencyFile(); });
  SetCommandHandler(IDC_EFF_CLEAR, [this] { CmClearEfficiencyFile(); });
}

void TDelayFileDlg::SetupWindow() {
  TDialog::SetupWindow();
  ShowEfficiencyFile();
}

void TDelayFileDlg::ShowEfficiencyFile() {
  const EfficiensyRegionFile& file = copy_.file;
  if (loaded_ && file.GetFileName()) {
    path_ = CalibrationFilePath(*file.GetFileName());
    shortName_ = FileTitle(path_, true);
  }
  ControlById<TStatic>(IDC_EFF_NAME)->SetText(loaded_ ? shortName_ : "--- absent ---");
  ControlById<TStatic>(IDC_EFF_ROWS)->SetText(loaded_ ? std::to_string(file.GetPointCount()) : " ");
  ControlById<TStatic>(IDC_EFF_X_SCALE)->SetText(loaded_ ? ScaleText(file.IsLogX()) : " ");
  ControlById<TStatic>(IDC_EFF_Y_SCALE)->SetText(loaded_ ? ScaleText(file.IsLogY()) : " ");
  ControlById<TButton>(IDC_EFF_VIEW)->EnableWindow(loaded_);
  ControlById<TButton>(IDC_EFF_CLEAR)->EnableWindow(loaded_);
}

void TDelayFileDlg::CmOpenEfficiencyFile() {
  if (!path_.empty()) {
    const FileDialogPaths paths = FillFileDialogPaths(CalibrationsFolder(), path_);
    fileData_.fileName = paths.fileName;
    fileData_.initialFolder = paths.initialFolder;
  }
  if (TFileOpenDialog(this, fileData_).Execute() != win::IDOK) return;
  const std::string chosen = fileData_.fileName;
  const int result = copy_.file.SetFileName(CalibrationFileName(chosen).c_str(), true);
  loaded_ = result == kEfficiencyFileRead;
  if (!loaded_) {
    MessageBox(EfficiencyFileMessage(result), FileTitle(chosen, true), win::MB_ICONSTOP);
    copy_.file.SetFileName(nullptr, false);
    path_.clear();
  }
  ShowEfficiencyFile();
}

void TDelayFileDlg::CmViewEfficiencyFile() {
  OpenTextFileLinesWindow(this, path_);
}

void TDelayFileDlg::CmClearEfficiencyFile() {
  copy_.file.SetFileName(nullptr, false);
  loaded_ = false;
  path_.clear();
  ShowEfficiencyFile();
}

void TDelayFileDlg::CmOk() {
  region_ = copy_;
  TDialog::CmOk();
}
