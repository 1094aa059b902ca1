#pragma once
// TDelayFileDlg (resource 17496): attaches an efficiency file ("*.eff": efficiency 0..1 over
// the yield in pps) to one mass class of a delay block's rate-dependent efficiency, shows or
// removes it. It works on a copy of the caller's region and writes it back on OK only. A file
// chosen inside the "calibrations" folder is stored by its name alone, one from elsewhere by
// its full path; a file that cannot be read is refused with the reason and not kept.

#include <string>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "separator/EfficiencyRegions.h"

inline constexpr int kDelayFileResource = 17496;

enum DelayFileDlgIds {
  IDC_EFF_OPEN = 17497,
  IDC_EFF_VIEW = 17498,
  IDC_EFF_CLEAR = 17499,
  IDC_EFF_NAME = 17500,
  IDC_EFF_ROWS = 17501,
  IDC_EFF_X_SCALE = 17502,
  IDC_EFF_Y_SCALE = 17503,
  IDC_EFF_FILE_GROUP = 17504,
  IDC_EFF_NOTE_GROUP = 17505,
};

class TDelayFileDlg : public TDialog {
 public:
  TDelayFileDlg(TWindow* parent, EfficiensyRegion& region, int resourceId = kDelayFileResource);

  void SetupWindow() override;
  void CmOk() override;

  void CmOpenEfficiencyFile();
  void CmViewEfficiencyFile();
  void CmClearEfficiencyFile();

  bool IsFileLoaded() const { return loaded_; }
  const EfficiensyRegion& RegionCopy() const { return copy_; }

 private:
  void ShowEfficiencyFile();

  bool loaded_;
  std::string shortName_;
  EfficiensyRegion copy_;
  EfficiensyRegion& region_;
  std::string path_;  // the file's full path
  win::FileDialogData fileData_;
};
