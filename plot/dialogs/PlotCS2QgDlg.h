#pragma once
// The choices of the systematics plots: the chains of the family and the odd-even corrections
// of the Q values, disabled for the binding-energy drops; along chains (resource 18332), and
// against the fragmentation cross sections with their method (resource 18334).

#include "plot/dialogs/PlotCSDlg.h"

enum PlotCS2QgRequestWord {
  kQgRequestNeutronOddEven = 4,  // 1 with the neutron odd-even correction
  kQgRequestProtonOddEven = 5,
  kQgRequestQuantity = 6,        // SystematicsQuantity, set by the caller
};
inline constexpr int kSystematicsPlotResource = 18332;
inline constexpr int kSystematicsVsCrossSectionResource = 18334;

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

// The systematics dialog's own answers beside the family's request.
struct SystematicsRequest {
  int quantity = 0;        // SystematicsQuantity, set by the caller
  int neutronOddEven = 0;  // 1 with the neutron odd-even correction
  int protonOddEven = 0;
};

// One dimension only (the dimension and the "NZ chart" hidden).
class TPlotCS_SystematicsDlg : public TPlotCSnewDlg {
 public:
  // kind: the method list (kFragmentationMethods).
  TPlotCS_SystematicsDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request, SystematicsRequest& answers,
                         int kind);

  void SetupWindow() override;
  void ConfirmChoice() override;

  TGroupBox* correctionGroup;
  TCheckBox* neutronBox;
  TCheckBox* protonBox;

 private:
  SystematicsRequest& answers_;
};
