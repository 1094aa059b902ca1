#pragma once
// TBlockCalibrationDlg (resource 17480): chooses, views or clears the calibration file of an
// optical block (current against field, separator/MagnetCalibrationFile.h). It shows the file's
// name and the numbers of columns and rows of its first line; a missing file is reported and
// the file chooser offered at once, a bad header reported with the file kept. OK stores the
// name in the block, relative to the "calibrations" folder of the work folder when the file
// lies there; Cancel leaves the block as it was.

#include <string>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

class BLOCK_Optic;

inline constexpr int kBlockCalibrationResource = 17480;

enum BlockCalibrationDlgIds {
  IDC_CAL_OPEN = 17481,
  IDC_CAL_VIEW = 17482,
  IDC_CAL_NAME = 17483,
  IDC_CAL_COLUMNS = 17485,
  IDC_CAL_ROWS = 17486,
  IDC_CAL_CLEAR = 17495,
  IDC_CAL_NOTE_GROUP = 17490,
};

class TBlockCalibrationDlg : public TDialog {
 public:
  TBlockCalibrationDlg(TWindow* parent, BLOCK_Optic& block, int resourceId = kBlockCalibrationResource);

  void SetupWindow() override;
  void CmOk() override;

  void CmOpenFile();
  void CmViewFile();
  void CmClear();

  bool HasFile() const { return hasFile_; }
  const std::string& Path() const { return path_; }
  win::FileDialogData& FileData() { return fileData_; }

 private:
  // Reads the first line of the chosen file; reports an absent file (and offers the chooser)
  // or a bad header.
  void CheckFile();
  void ShowFile();

  BLOCK_Optic& block_;
  bool hasFile_;
  std::string shortName_;
  std::string path_;
  int columns_ = 0;
  int rows_ = 0;
  win::FileDialogData fileData_;
};
