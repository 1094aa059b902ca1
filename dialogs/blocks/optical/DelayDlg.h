#pragma once
// TDelayDlg (resource 18516): the delay block, a stage where the ions spend a time and are
// kept with an efficiency. Three sets, each switched on by its "Use" box and split into a
// light, a medium and a heavy mass class by two limits: a time per class (decay during it), an
// efficiency per class (%), and an efficiency as a function of the rate (an efficiency file
// per class, chosen in TDelayFileDlg and plotted). The block is edited live; Cancel puts the
// line back as it was at opening; OK after a change tells the main window to clear every rate.

#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"
#include "separator/EfficiencyRegions.h"

class BLOCK_Delay;

inline constexpr int kDelayResource = 18516;

// The sets by index: time, efficiency, rate.
inline constexpr int kDelayTimeSet = 0;
inline constexpr int kDelayEfficiencySet = 1;
inline constexpr int kDelayRateSet = 2;
inline constexpr int kDelaySetCount = 3;

enum DelayDlgIds {
  IDC_DELAY_HELP = 9,
  IDC_DELAY_USE0 = 16600,        // + set
  IDC_DELAY_LIMIT0 = 16610,      // + 2 set + limit index (0, 1)
  IDC_DELAY_LIMIT_COPY0 = 16620, // + 2 set + limit index: the limit repeated beside the next class
  IDC_DELAY_TIME0 = 16630,       // + class
  IDC_DELAY_EFFICIENCY0 = 16640, // + class
  IDC_DELAY_FILE0 = 16650,       // + class
  IDC_DELAY_PLOT0 = 16660,       // + class
  IDC_DELAY_GROUP0 = 16670,      // + set
  IDC_DELAY_OPTICAL_MATRIX = 18520,
  IDC_DELAY_ACCEPTANCES = 18590,
  IDC_DELAY_GENERAL = 18592,
};

class TDelayDlg : public TDialog {
 public:
  TDelayDlg(TWindow* parent, BLOCK_Delay& block, int resourceId = kDelayResource);

  void SetupWindow() override;
  virtual void CmOk() override;
  virtual void CmCancel() override;
  virtual void CmHelp();

  void UseChanged(int set);
  void LimitsChanged(int set);
  void CmFile(int region);
  void CmPlot(int region);
  void CmGeneralSettings();

 private:
  EfficiensyStruct& Set(int set);
  void ShowRateFiles();

  LineAtOpening lineAtOpening_;
  bool ready_ = false;
  BLOCK_Delay& block_;
};
