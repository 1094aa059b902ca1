#include "dialogs/blocks/optical/BlockCalibrationDlg.h"

#include "documents/startup/FileNameTable.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/Pictures.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/BlockOptic.h"
#include "separator/EfficiencyRegions.h"
#include "separator/MagnetCalibrationFile.h"

namespace {

using K = TControlKind;
constexpr int kFileGroup = 17491;

const TControlRow kRows[] = {
    {kFileGroup, K::kGroupBox, "Calibration file", {0, 0, 0}},
    {IDC_CAL_NAME, K::kStatic, "", {kFileGroup, 0, 0, 1, 3}},
    {-1, K::kStatic, "Columns =", {kFileGroup, 1, 0}},
    {IDC_CAL_COLUMNS, K::kStatic, "", {kFileGroup, 1, 1}},
    {-1, K::kStatic, "Rows =", {kFileGroup, 2, 0}},
    {IDC_CAL_ROWS, K::kStatic, "", {kFileGroup, 2, 1}},
    {IDC_CAL_OPEN, K::kButton, "Open file", {kFileGroup, 3, 0}},
    {IDC_CAL_VIEW, K::kButton, "View file", {kFileGroup, 3, 1}},
    {IDC_CAL_CLEAR, K::kButton, "Clear", {kFileGroup, 3, 2}},
    {IDC_CAL_NOTE_GROUP, K::kGroupBox, "Note", {0, 1, 0}},
    {-1, K::kStatic,
     "The calibration file is in ASCII format. The first line contains 2 integer values describing the structure of "
     "the file : \n 1. Number of columns (either 2 or 3)\n 2. Number of rows  (calibrated points)",
     {IDC_CAL_NOTE_GROUP, 0, 0, 1, 2}},
    {-1, K::kStatic,
     "The next lines are the calibration data.\nThe Columns can be separated by a Space, a Comma or a Tabulation. "
     "User can put comments  after the data.",
     {IDC_CAL_NOTE_GROUP, 1, 0, 1, 2}},
    {-1, K::kStatic, "1st column: the Current (I)\n2nd : Magnetic field (B read) from NMR \n3rd :  set Magnetic filed (B set)",
     {IDC_CAL_NOTE_GROUP, 2, 0}},
    {-1, K::kStatic, "required\nrequired\noptional", {IDC_CAL_NOTE_GROUP, 2, 1}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

win::FileDialogData CalibrationFileData() {
  win::FileDialogData data;
  data.filter = "Calibration files (*.cal)|*.cal|";
  data.defaultExtension = "cal";
  data.flags = win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_NOCHANGEDIR;
  data.initialFolder = FileNameText(kSlotCalibrationFolder);
  if (data.initialFolder.empty()) data.initialFolder = CalibrationsFolder();
  return data;
}

}  // namespace

TBlockCalibrationDlg::TBlockCalibrationDlg(TWindow* parent, BLOCK_Optic& block, int /*resourceId*/)
    : TDialog(parent, "Calibration file of the block"),
      block_(block),
      hasFile_(block.GetCalibrationFile().has_value()),
      path_(block.GetCalibrationFile().value_or("")),
      fileData_(CalibrationFileData()) {
  CreateControls(this, kRows);
  SetCommandHandler(IDC_CAL_OPEN, [this] { CmOpenFile(); });
  SetCommandHandler(IDC_CAL_VIEW, [this] { CmViewFile(); });
  SetCommandHandler(IDC_CAL_CLEAR, [this] { CmClear(); });
}

void TBlockCalibrationDlg::SetupWindow() {
  TDialog::SetupWindow();
  if (hasFile_) {
    shortName_ = FileTitle(path_, true);
    path_ = CalibrationFilePath(path_);
  }
  CheckFile();
}

void TBlockCalibrationDlg::CheckFile() {
  if (hasFile_) {
    switch (ReadMagnetCalibrationHeader(path_, columns_, rows_)) {
      case CalibrationFileStatus::kRead:
        break;
      case CalibrationFileStatus::kBadFormat:
        MessageBox("Bad format!", path_, win::MB_ICONSTOP);
        break;
      case CalibrationFileStatus::kAbsent:
        MessageBox("File is absent!", path_, win::MB_ICONSTOP);
        hasFile_ = false;
        ShowFile();
        CmOpenFile();
        return;
    }
  }
  ShowFile();
}

void TBlockCalibrationDlg::ShowFile() {
  ControlById<TStatic>(IDC_CAL_NAME)->SetText(hasFile_ ? shortName_ : "absent");
  ControlById<TStatic>(IDC_CAL_COLUMNS)->SetText(hasFile_ ? std::to_string(columns_) : " ");
  ControlById<TStatic>(IDC_CAL_ROWS)->SetText(hasFile_ ? std::to_string(rows_) : " ");
  ControlById<TButton>(IDC_CAL_VIEW)->EnableWindow(hasFile_);
  ControlById<TButton>(IDC_CAL_CLEAR)->EnableWindow(hasFile_);
}

void TBlockCalibrationDlg::CmOpenFile() {
  if (!path_.empty()) {
    const FileDialogPaths paths = FillFileDialogPaths(CalibrationsFolder(), path_);
    fileData_.fileName = paths.fileName;
    fileData_.initialFolder = paths.initialFolder;
  }
  if (TFileOpenDialog(this, fileData_).Execute() != win::IDOK) return;
  path_ = fileData_.fileName;
  shortName_ = FileTitle(path_, true);
  hasFile_ = true;
  CheckFile();
}

void TBlockCalibrationDlg::CmViewFile() {
  OpenTextFileLinesWindow(this, path_);
}

void TBlockCalibrationDlg::CmClear() {
  hasFile_ = false;
  ShowFile();
}

void TBlockCalibrationDlg::CmOk() {
  block_.SetCalibrationFile(hasFile_ ? CalibrationFileName(path_).c_str() : nullptr);
  TDialog::CmOk();
}
