#pragma once
// TOplotDlg ("Plot Options"): the settings that shape the plots: how charge states and
// reactions merge in one-dimensional plots, whether plots show every calculated fragment, the
// yield gate of the block-distribution plots, the default dispersive blocks of the Brho and
// wedge selection plots, the detector and time-of-flight blocks of the identification plots,
// the time-of-flight acquisition, the default resolutions and thickness defect, and the sizes of
// two-dimensional and Monte Carlo plots. OK checks every edit first and only then writes all
// values into the global records; Cancel changes nothing.

#include <string>
#include <vector>

#include "platform/owl/Dialog.h"

class BLOCK;

inline constexpr int kPlotOptionsDialogResource = 1025;
inline constexpr const char* kPlotOptionsHelpPage = "orso++.pdf#nameddest=18900";

enum OplotDlgIds {
  IDC_OPLOT_CHARGE_GROUP = 7041,
  IDC_OPLOT_CHARGE_ONE = 7042,
  IDC_OPLOT_CHARGE_SEPARATE = 7043,
  IDC_OPLOT_CHARGE_SUMMED = 7044,
  IDC_OPLOT_REACTION_GROUP = 7046,
  IDC_OPLOT_REACTION_ONE = 7047,
  IDC_OPLOT_REACTION_SEPARATE = 7048,
  IDC_OPLOT_REACTION_SUMMED = 7049,
  IDC_OPLOT_ONE_ISOTOPE = 8647,
  IDC_OPLOT_GATE_GROUP = 7051,
  IDC_OPLOT_GATE_BLOCK = 7052,
  IDC_OPLOT_GATE_USE = 7053,
  IDC_OPLOT_DISTRIBUTIONS = 7024,
  IDC_OPLOT_THRESHOLD = 7025,
  IDC_OPLOT_BRHO_BLOCK = 5660,
  IDC_OPLOT_WEDGE_BLOCK = 5661,
  IDC_OPLOT_X_DETECTOR = 7082,
  IDC_OPLOT_X2_DETECTOR = 7084,
  IDC_OPLOT_Y_DETECTOR = 7083,
  IDC_OPLOT_DE_DETECTOR = 7020,
  IDC_OPLOT_DE2_DETECTOR = 7081,
  IDC_OPLOT_TKE_DETECTOR = 8646,
  IDC_OPLOT_ACQUISITION = 7021,
  IDC_OPLOT_TOF_START = 7022,
  IDC_OPLOT_TOF_STOP = 7023,
  IDC_OPLOT_MC_COMPRESSION = 7032,
  IDC_OPLOT_MC_PIXEL = 7031,
  IDC_OPLOT_MC_PIXEL_TRANS = 7035,
  IDC_OPLOT_TOF_DELAY = 7033,
  IDC_OPLOT_RF_FRACTION = 7034,
  IDC_OPLOT_PRINT_RATES = 17204,
  IDC_OPLOT_TURN_PRINT = 17205,
  IDC_OPLOT_TURN_SCREEN = 17209,
  IDC_OPLOT_TIME_RESOLUTION = 3651,
  IDC_OPLOT_X_RESOLUTION = 3653,
  IDC_OPLOT_Y_RESOLUTION = 3654,
  IDC_OPLOT_ENERGY_GROUP = 8641,
  IDC_OPLOT_ENERGY_PERCENT = 8642,
  IDC_OPLOT_ENERGY_MEV = 8643,
  IDC_OPLOT_ENERGY_PERCENT_VALUE = 8644,
  IDC_OPLOT_ENERGY_MEV_VALUE = 8645,
  IDC_OPLOT_DEFECT_GROUP = 8633,
  IDC_OPLOT_DEFECT_PERCENT = 8634,
  IDC_OPLOT_DEFECT_MICRON = 8635,
  IDC_OPLOT_DEFECT_MICRON_VALUE = 8636,
  IDC_OPLOT_DEFECT_PERCENT_VALUE = 8637,
  IDC_OPLOT_TKE_CALIBRATION = 8640,
  IDC_OPLOT_MAKE_DEFAULT = 8638,
  IDC_OPLOT_HELP = 9,
};

class TOplotDlg : public TDialog {
 public:
  explicit TOplotDlg(TWindow* parent, int resourceId = kPlotOptionsDialogResource);

  void SetupWindow() override;
  // Every edit is checked first; a refused value keeps the dialog open and changes nothing.
  void CmOk() override;
  void CmHelp();
  void CmTkeCalibration();

  TComboBox* Combo(int id) const { return ControlById<TComboBox>(id); }
  TEdit* Edit(int id) const { return ControlById<TEdit>(id); }
  TCheckBox* Box(int id) const { return ControlById<TCheckBox>(id); }

 private:
  void FillBlockCombo(int comboId, const std::vector<BLOCK*>& blocks, int selection);
  void FillWordCombo(int comboId, const std::vector<BLOCK*>& blocks, const std::string& word);
  BLOCK* SelectedBlock(int comboId, const std::vector<BLOCK*>& blocks) const;
  void CopyBack();

  void AcquisitionChanged();
  void DefectUnitChanged();
  void EnergyUnitChanged();
  void GateUseChanged();

  bool setupDone_ = false;
  int gateUse_;
  int defectUnit_ = 0;  // 0 percent, 1 micron
  std::vector<BLOCK*> gateBlocks_, opticBlocks_, tofBlocks_, detectorBlocks_;
};
