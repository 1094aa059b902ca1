#pragma once
// TGNSDlg (resource 18511, "Gas-filled separator"): a magnetic dipole whose chamber is filled
// with gas. The ions exchange electrons with the gas and travel with a mean charge that depends
// on their velocity and atomic number, not on the charge they entered with. Beside the dipole's
// rows and bend sector the dialog sets the gas (compound, pressure, density at 760 Torr, the
// length it fills) and shows the gas thickness, the energy after it, the setting fragment's
// mean charge there and the rigidity after the separator with the block's setting charge and
// with that mean charge; the user chooses which of the two the block is tuned with.

#include <optional>

#include "dialogs/blocks/optical/BrhoDlg.h"

class BLOCK_GFS;

inline constexpr int kGasFilledDialogResource = 18511;

enum GNSDlgIds {
  IDC_GNS_SETTING_CHARGE = 17470,  // Brho-mode radios
  IDC_GNS_MEAN_CHARGE = 17471,
  IDC_GNS_MEAN_CHARGE_VALUE = 17472,
  IDC_GNS_BRHO_SETTING = 17473,
  IDC_GNS_BRHO_MEAN = 17474,
  IDC_GNS_THICKNESS = 17475,
  IDC_GNS_CALCULATE_DENSITY = 17476,
  IDC_GNS_DENSITY = 17477,
  IDC_GNS_COEFFICIENT = 17479,
  IDC_GNS_GAS_YES = 17481,
  IDC_GNS_GAS_NO = 17482,
  IDC_GNS_PRESSURE = 17492,
  IDC_GNS_CHOOSE_GAS = 17493,
  IDC_GNS_AUTO_LENGTH = 17497,
  IDC_GNS_LENGTH = 17498,
  // Frames and the labels of the gas system (shown and hidden with the gas).
  IDC_GNS_GAS_GROUP = 34120,
  IDC_GNS_CHARGES_GROUP,
  IDC_GNS_SWITCH_GROUP,
  IDC_GNS_LABEL0,  // + label
};

inline constexpr int kGasLabelCount = 13;

class TGNSDlg : public TBrhoDlg {
 public:
  TGNSDlg(TWindow* parent, BLOCK_GFS& block, int resourceId = kGasFilledDialogResource);

  void SetupWindow() override;
  void ChargeStateChanged() override;
  void CmOk() override;
  void CmHelp() override;
  void RadiusChanged() override;
  void AngleChanged() override;

  void PressureChanged();
  void DensityChanged();
  void LengthChanged();
  void BrhoModeChanged();
  void GasChanged();
  void CmChooseGas();
  void CmCalculateDensity();
  // Gas thickness, energy after the gas, mean charge and the two rigidities, shown.
  void Recalculate();

  double BrhoWithSettingCharge() const { return brhoSettingCharge_; }
  double BrhoWithMeanCharge() const { return brhoMeanCharge_; }

 private:
  bool GasReady() const { return gasReady_ && ready_; }
  bool IsChecked(int id);
  void SetZmQReadOnly();
  // A cell written from the block; what it holds once the user typed in it (none before).
  void WriteGasCell(int id, const char* format, double value);
  std::optional<double> TypedGasCell(int id);
  // The Brho mode the block takes at its next retune: the setting charge without gas, the mean
  // charge in the gas without charge states, else its own.
  int EffectiveBrhoMode() const;
  // The gas controls, the Brho mode and the figures follow the block.
  void ShowGas();

  BLOCK_GFS& gfs_;
  bool gasReady_ = false;
  double brhoSettingCharge_ = 0.0, brhoMeanCharge_ = 0.0;
};
