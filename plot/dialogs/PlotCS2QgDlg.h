#pragma once
// The choice of the systematics plots (resource 18332): the chains of the family and the
// odd-even corrections of the Q values, disabled for the binding-energy drops.

#include "plot/dialogs/PlotCSDlg.h"

enum PlotCS2QgRequestWord {
  kQgRequestNeutronOddEven = 4,  // 1 with the neutron odd-even correction
  kQgRequestProtonOddEven = 5,
  kQgRequestQuantity = 6,        // SystematicsQuantity, set by the caller
};
inline constexpr int kSystematicsPlotResource = 18332;

enum PlotCS2QgDlgIds {
  IDC_QG_NEUTRON = 7160,
  IDC_QG_PROTON = 7161,
  IDC_QG_GROUP = 7163,
};

class TPlotCS2QgDlg : public TPlotCS2Dlg {
 public:
  TPlotCS2QgDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request);

  void SetupWindow() override;
  void ConfirmChoice() override;

  TGroupBox* correctionGroup;
  TCheckBox* neutronBox;
  TCheckBox* protonBox;
};
