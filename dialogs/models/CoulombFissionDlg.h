#pragma once
// TMechanismCoulombFissionDlg ("Coulomb Fission", resource 3301): how the excitation energy
// that feeds the fission of the projectile after electromagnetic excitation is represented,
// the manual excitation energy and cross section, the normalization of the fission-fragment
// plots, and the launcher of the fission properties, the evaporation settings and the EM
// excitation and fission-fragment plots. The settings are taken on OK; the normalization
// changes at every click and stays after Cancel.

#include <array>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsText.h"
#include "platform/owl/Dialog.h"

inline constexpr int kCoulombFissionResource = 3301;

enum CoulombFissionDlgIds {
  IDC_CFIS_MODE_GROUP = 3340,
  IDC_CFIS_MODE0 = 3341,  // .. 3343
  IDC_CFIS_EX = 3344,
  IDC_CFIS_CS = 3345,
  IDC_CFIS_PROPERTIES = 3346,
  IDC_CFIS_EVAPORATION = 3347,
  IDC_CFIS_PLOT_GROUP = 3348,
  IDC_CFIS_EM_PLOT = 3349,
  IDC_CFIS_EM_ENERGY_PLOT = 3350,
  IDC_CFIS_FRAGMENT_SUMMARY = 3351,
  IDC_CFIS_FRAGMENT_PARTIAL = 3352,
  IDC_CFIS_EXCITATION_FUNCTIONS = 3353,
  IDC_CFIS_NORM_GROUP = 3354,
  IDC_CFIS_NORM0 = 3355,  // and 3356
  IDC_CFIS_MAKE_DEFAULT = 10519,
  IDC_CFIS_HELP = 9,
};

class TMechanismCoulombFissionDlg : public TDialog {
 public:
  // notifier: where the change notifications go (by default the opener).
  explicit TMechanismCoulombFissionDlg(TWindow* parent, SettingsNotifier notifier = {});

  void SetupWindow() override;
  void CmOk() override;

  void UpdateManualCells();
  void CmNormalization();
  void NotifyParent();

  std::array<TRadioButton*, 3> modeRadios{};
  TEdit* exEdit;
  TEdit* csEdit;
  std::array<TRadioButton*, 2> normalizationRadios{};
  TCheckBox* makeDefaultBox;

 private:
  void ApplySettings();
  void RunFissionProperties();
  void RunEvaporationSettings();
  void PlotExcitationFunctions();

  SettingsNotifier notifier_;
  ReadyFlag ready_;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunCoulombFissionSettings(TWindow* parent);
