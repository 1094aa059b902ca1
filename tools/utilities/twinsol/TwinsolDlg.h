#pragma once
// TTwinsolDlg (resource 14700, "TwinSol"): the twin-solenoid utility. Up to three solenoids on
// one axis behind the target, with electrodes and a midplane absorber: it shows the settings,
// calculates the beam sigmas and one ray by matrices and the ray numerically through the
// fields, shows the values at a chosen place, plots them, scans one parameter, and keeps the
// whole system in a settings file (the current one is read when the dialog opens and written
// by "Save && Exit"). Modeless from the main menu, modal from the solenoid block dialog. Its
// matrix windows (modeless, on its own system) close with it.

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "tools/utilities/twinsol/TwinsolCalculation.h"
#include "tools/utilities/twinsol/TwinsolState.h"

class G_twinsol;
class MATRIX;

inline constexpr int kTwinsolDlgResource = 14700;

enum TwinsolDlgIds {
  IDC_TW_LENGTH = 14702,
  IDC_TW_USE_SECOND = 14703,
  IDC_TW_DISTANCE = 14705,
  IDC_TW_ANTIPARALLEL = 14706,
  IDC_TW_PARALLEL = 14707,
  IDC_TW_USE_ABSORBER = 14708,
  IDC_TW_USE_DEFOCUSING = 14709,
  IDC_TW_SOLENOID_MATRIX = 14710,  // + solenoid 0..2
  IDC_TW_SOLENOID_SETTINGS = 14714,  // + solenoid
  IDC_TW_FIELD = 14717,  // + solenoid
  IDC_TW_BLOCK_LENGTH = 14720,  // + solenoid
  IDC_TW_ZMQ = 14730,
  IDC_TW_ABSORBER_DISTANCE = 14731,
  IDC_TW_ABSORBER_SETTINGS = 14732,
  IDC_TW_ABSORBER_LABEL = 14733,  // 14733 .. 14735
  IDC_TW_ABSORBER = 14736,
  IDC_TW_PROJECTILE_BUTTON = 14740,
  IDC_TW_PROJECTILE = 14741,
  IDC_TW_EMITTANCE = 14750,  // + X, T, Y, P, R, A
  IDC_TW_RIGIDITY = 14756,
  IDC_TW_FILE_TITLE = 14761,
  IDC_TW_SAVE_AS = 14762,
  IDC_TW_LOAD = 14763,
  IDC_TW_SAVE_MULTI = 14764,
  IDC_TW_PLOT = 14770,
  IDC_TW_CALCULATE = 14771,
  IDC_TW_PLACE_Z = 14774,
  IDC_TW_SET_FLAG = 14775,  // + flag 0..3
  IDC_TW_LABEL = 14780,  // 14780 + 3 k + ...: the labels of the solenoid groups
  IDC_TW_SOFT_EDGES = 14794,
  IDC_TW_SELECTED_PLOT = 14795,
  IDC_TW_SAVE_EXIT = 14796,
  IDC_TW_GLOBAL_MATRIX = 14798,
  IDC_TW_SCHEME = 14799,
  IDC_TW_STEP = 14858,
  IDC_TW_SCAN = 14880,
  IDC_TW_QUANTITY = 14881,
  IDC_TW_PARAMETER = 14882,
  IDC_TW_SCAN_PLACE = 14883,
  IDC_TW_SCAN_Z = 14884,
  IDC_TW_PLACE = 14940,
  IDC_TW_ENERGY = 14941,
  IDC_TW_TIME = 14942,
  IDC_TW_RAY = 14950,  // + X, T, Y, P edits; 14954, 14955 R and A
  IDC_TW_VALUE = 14960,  // + 10 set + coordinate
  IDC_TW_PLACE_MATRIX = 14996,
  // Group boxes of the layout.
  IDC_TW_SYSTEM_GROUP = 14690,
  IDC_TW_SOLENOID_GROUP = 14691,  // + solenoid
  IDC_TW_ABSORBER_GROUP = 14694,
  IDC_TW_BEAM_GROUP = 14695,
  IDC_TW_TRACKING_GROUP = 14696,
  IDC_TW_FILE_GROUP = 14697,
  IDC_TW_PLOT_GROUP = 14698,
  IDC_TW_UTILITY_GROUP = 14699,
  IDC_TW_MODE_GROUP = 14689,
};

class TTwinsolDlg : public TDialog {
 public:
  explicit TTwinsolDlg(TWindow* parent, int resourceId = kTwinsolDlgResource);
  ~TTwinsolDlg() override;

  void SetupWindow() override;
  // Enter calculates; "Save && Exit" saves to the current file and closes.
  void CmOk() override { CmCalculate(); }
  void CmSaveAndExit();
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;

  void CmCalculate();
  void PlotResults();
  void PlotParameterScan();
  void CmAbsorberSettings();
  void CmGlobalMatrix();
  void CmPlaceMatrix();
  void CmScheme();
  void CmProjectile();
  void EditSolenoid(int i);
  void ShowSolenoidMatrix(int i);
  void CmSaveFileAs();
  void CmLoadFile();

  void SolenoidUseChanged(int i);
  void FillPlaceLists();
  void UpdateDisplay();
  void ShowProjectile();
  void ShowInitialRay();
  void ShowRaySizes();
  void ShowStepAndDistance();

  G_twinsol& System() { return *system_; }
  TwinsolState& State() { return state_; }
  const std::vector<TwinsolPlace>& Places() const { return places_; }

 private:
  void UseChanged(int id);
  void AbsorberUseChanged();
  void DirectionChanged();
  void SoftEdgesChanged();
  void RayChanged();
  void StepOrDistanceChanged();
  void AbsorberValuesChanged();
  void SetFlagChanged(int flag);
  void SettingChanged();  // the results no longer belong to the settings
  void ShowSystemControls();
  void FillFileData();
  void ShowMatrixWindow(const MATRIX& matrix, bool withBeam, const std::string& caption);
  void SetText(int id, const std::string& text);
  double Value(int id) const;
  void Check(int id, bool on);
  bool IsChecked(int id) const;
  void Enable(int id, bool on);

  std::unique_ptr<G_twinsol> system_;
  TwinsolState state_;
  win::FileDialogData fileData_;
  std::vector<TwinsolPlace> places_;
  bool ready_ = false;
  bool placeInsideCoil_ = false;
  int placeIndex_ = 100, scanPlaceIndex_ = 100, parameterIndex_ = 0, quantityIndex_ = 0;
  double placeZ_ = 0, scanPlaceZ_ = 0;
};

// The solenoid block's offer of the utility: writes the system into a new settings file named
// from the clock ("SolBlock %d-%0d-%0d_%2d-%02d.twnsl"), makes it the current file and runs
// the utility modally on it; a file that cannot be written is told and nothing opens. Returns
// the write's result.
int RunTwinsolForSolenoid(TWindow* parent, const G_twinsol& system);

// Registers the utility as the solenoid block dialog's offer (its shared dialog role).
void RegisterTwinsolDialogs();
