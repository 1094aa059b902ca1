#pragma once
// T_RFopt_Dlg (resource 9200, "RF separator: intensity & purity optimization"): the grid of
// the RF separator's optimisation. The first parameter (the phase shift in tuning mode 0, the
// slit centre in mode 1) and the full slit width, each with its range and number of points; the
// rectangle of nuclei around the setting fragment whose rates are recalculated at every point;
// the weights of the combined criterion; the primary beam; the log file. "Make Analysis" writes
// the choice into the optimisation settings record; the scan itself is the main window's.

#include <string>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

class BLOCK_Kicker;

inline constexpr int kRFOptimisationResource = 9200;

enum RFOptimisationDlgIds {
  IDC_RFO_MIN1 = 9203,
  IDC_RFO_MAX1 = 9204,
  IDC_RFO_POINTS1 = 9205,
  IDC_RFO_MIN2 = 9206,
  IDC_RFO_MAX2 = 9207,
  IDC_RFO_POINTS2 = 9208,
  IDC_RFO_DEFAULT_RANGES = 9209,
  IDC_RFO_PROTONS = 9215,
  IDC_RFO_NEUTRONS = 9216,
  IDC_RFO_FILE = 9217,
  IDC_RFO_BROWSE = 9218,
  IDC_RFO_ERROR = 9219,
  IDC_RFO_REACTION = 9220,
  IDC_RFO_PRIMARY_BEAM = 9221,
  IDC_RFO_MODE = 9230,
  IDC_RFO_WI = 9231,  // + 1 WP, + 2 WIP
  IDC_RFO_PARAMETER_LABEL = 9281,
  IDC_RFO_MAKE_DEFAULT = 10519,
  // Frames of the layout.
  IDC_RFO_GRID_GROUP = 9290,
  IDC_RFO_AREA_GROUP = 9291,
  IDC_RFO_WEIGHTS_GROUP = 9292,
  IDC_RFO_FILE_GROUP = 9293,
};

class T_RFopt_Dlg : public TDialog {
 public:
  // X [mm]: the largest position the setting fragment's mean energy reaches at the block's end.
  T_RFopt_Dlg(TWindow* parent, BLOCK_Kicker& block, double X, int resourceId = kRFOptimisationResource);

  void SetupWindow() override;
  void CmOk() override;

  void CmDefaultRanges();
  void CmBrowse();
  void ShowRanges();
  void ShowFileName();

 private:
  std::string CellText(int id) const;

  BLOCK_Kicker& block_;
  bool ready_ = false;
  double X_;
  win::FileDialogData fileData_;
};
