#pragma once
// TApfDlg: how prefragments are searched and how the evaporation cascade runs (dimension of
// the distributions, open decay channels, manual or automatic parameters, state density,
// dissipation in fission, odd-even deltas, break-up limits). The full form ("Prefragment and
// Evaporation calculations settings", resource 1044) also names the reaction and the search
// method; the brief form ("Evaporation calculations settings", resource 22001) hides the
// nucleus cells. Most settings take effect as they are edited and come back on Cancel; the
// dimension, the file version and the unbound-nuclei options are taken on OK.
//
// TApfAutoDlg ("Settings of AUTO mode", resource 13200): the barrier-radius coefficients of
// automatic mode (live, back on Cancel) and its two mass limits (on OK).

#include <array>
#include <optional>

#include "dialogs/models/settings/EvaporationOptions.h"
#include "dialogs/models/settings/PrefragmentSearchGrid.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsText.h"
#include "dialogs/nuclides/CNSDlg.h"

inline constexpr int kApfFullResource = 1044;
inline constexpr int kApfBriefResource = 22001;
inline constexpr int kApfAutoResource = 13200;
// Main-menu command of the dialog.
inline constexpr int CM_PREFRAGMENT_EVAPORATION = 18021;

enum ApfDlgIds {
  IDC_APF_NUCLEUS_GROUP = 1097,
  IDC_APF_SEARCH_GROUP = 1100,
  IDC_APF_SEARCH0 = 1101,  // and 1102: methods A and B
  IDC_APF_REACTION = 1103,
  IDC_APF_ORSO_MODE = 1104,
  IDC_APF_DIMENSION = 1110,
  IDC_APF_VERSION = 1111,
  IDC_APF_RADIUS = 1112,
  IDC_APF_TUNNELLING = 1113,
  IDC_APF_UNBOUND = 1114,
  IDC_APF_CREATE_CS = 1115,
  IDC_APF_CREATE_PD = 1116,
  IDC_APF_ABLATION = 1117,
  IDC_APF_AVOID_UNBOUND = 1118,
  IDC_APF_CHANNEL_GROUP = 1120,
  IDC_APF_CHANNEL0 = 1121,  // .. 1131: the eleven channels
  IDC_APF_PROTECTED = 1132,
  IDC_APF_DEBUGGING = 1133,
  IDC_APF_MODE_GROUP = 1140,
  IDC_APF_MANUAL = 1141,
  IDC_APF_AUTO = 1142,
  IDC_APF_AUTO_SETTINGS = 1143,
  IDC_APF_VELOCITY0 = 1145,  // and 1146: distribution, average
  IDC_APF_DENSITY_GROUP = 1150,
  IDC_APF_DENSITY0 = 1151,  // .. 1153: [A], [B], [C]
  IDC_APF_DISSIPATION_GROUP = 1160,
  IDC_APF_KRAMERS = 1161,
  IDC_APF_STEP_FUNCTION = 1162,
  IDC_APF_BETA = 1163,
  IDC_APF_DELTA_GROUP = 1170,
  IDC_APF_DELTA = 1171,
  IDC_APF_DELTA_FISSION = 1172,
  IDC_APF_BREAKUP_GROUP = 1180,
  IDC_APF_BREAKUP0 = 1181,  // .. 1184: T(50), T(150), T(250), diffuseness
  IDC_APF_BARRIER_GROUP = 1190,
  IDC_APF_BARRIER_MODEL = 1191,
  IDC_APF_BARRIER_FACTOR = 1192,
  IDC_APF_BARRIER_SETTINGS = 1193,
  IDC_APF_EXCITATION_MODIFY = 1194,
  IDC_APF_DENSITY_PLOTS = 1195,
  IDC_APF_WIDTH_PLOTS = 1196,
  IDC_APF_OWN_EXCITATION = 1197,
  IDC_APF_CROSS_SECTION = 1198,
  IDC_APF_GRID_GROUP = 1199,
  IDC_APF_GRID_A0 = 1200,  // .. 1205: the rows of column A
  IDC_APF_EXCITATION_GROUP = 1209,
  IDC_APF_GRID_B0 = 1210,  // .. 1215: column B
  IDC_APF_HELP = 9,
  IDC_APF_MAKE_DEFAULT = 10519,
  IDC_APF_AUTO_A0 = 13201,  // .. 13203: a0, a1, a2
  IDC_APF_AUTO_RADIUS = 13204,
  IDC_APF_AUTO_BOUND = 13205,
  IDC_APF_AUTO_PAIRING = 13206,
  IDC_APF_AUTO_HELP = 13207,
};

class TApfDlg : public TCNSDlg {
 public:
  // kind: the chart-button kind of the nucleus cells (kNucleusKind...); brief: the brief form.
  TApfDlg(TWindow* parent, Celement& nucleus, int kind, bool brief, SettingsNotifier notifier = {});
  ~TApfDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  // The result grid for the accepted nucleus (full form).
  void NucleusAccepted() override;

  bool IsBrief() const { return brief_; }
  // Mass number for the dR of automatic mode.
  double AutoMassNumber() const { return autoMassNumber_; }

  std::array<TRadioButton*, 2> searchRadios{};  // full form only
  TStatic* reactionText = nullptr;
  TStatic* orsoModeText = nullptr;
  // The result grid (full form only): the cross section, the excitation at the nucleus's own
  // mass and the search by each method.
  TStatic* crossSectionText = nullptr;
  TStatic* ownExcitationText = nullptr;
  std::array<std::array<TStatic*, kPrefragmentGridRows>, 2> gridCells{};
  TComboBox* dimensionCombo;
  TComboBox* versionCombo;
  TEdit* radiusEdit;
  TCheckBox* tunnellingBox;
  TCheckBox* unboundBox;
  std::array<TCheckBox*, 3> fixedBoxes{};  // CS file, PD file, ablation: always disabled
  TCheckBox* avoidUnboundBox;
  std::array<TCheckBox*, kEvaporationChannelCount> channelBoxes{};
  TRadioButton* protectedRadio;
  TRadioButton* debuggingRadio;
  TRadioButton* manualRadio;
  TRadioButton* autoRadio;
  TButton* autoSettingsButton;
  std::array<TRadioButton*, 2> velocityRadios{};
  std::array<TRadioButton*, 3> densityRadios{};
  TCheckBox* kramersBox;
  TCheckBox* stepFunctionBox;
  TEdit* betaEdit;
  TEdit* deltaEdit;
  TEdit* deltaFissionEdit;
  std::array<TEdit*, 4> breakupEdits{};
  TStatic* barrierModelText;
  TStatic* barrierFactorText;
  TCheckBox* makeDefaultBox;

 private:
  void ApplyModeRule();
  void ApplyTunnellingRule();
  void ApplyProtectedRule();
  void ApplyChannelEnabling();
  void ShowBarrier();
  void BuildResultGrid(int group, int row);
  // Searches again and shows the grid (full form, once set up, for a valid nucleus).
  void RecomputeGrid();
  void WarnOfClosedChannel();

  void EvSearchClick();
  void EvModeClick();
  void EvTunnellingClick();
  void EvProtectedClick();
  void EvChannelClick();
  void EvDensityClick();
  void EvDeltaChange();
  void EvBreakupChange();
  void EvDissipationChange();
  void EvRadiusChange();
  void EvAutoSettings();
  void EvBarrierSettings();
  // The prefragment excitation-energy models, on the nucleus in the cells.
  void EvExcitationModify();
  // Level densities, parameters and temperatures, and the decay widths, of a nucleus the user
  // chooses (Cancel: nothing).
  void PlotLevelDensity();
  void PlotDecayWidths();
  bool ChooseNucleusToPlot();

  bool brief_;
  SettingsNotifier notifier_;
  double autoMassNumber_;
  std::optional<SettingsSnapshot> saved_;
  bool closedWithOk_ = false;
  // Clear while the dialog fills its controls, and while the mode and protected rules set them.
  ReadyFlag ready_;
};

class TApfAutoDlg : public TDialog {
 public:
  TApfAutoDlg(TWindow* parent, double massNumber);
  ~TApfAutoDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  std::array<TEdit*, 3> coefficientEdits{};
  TStatic* radiusText;
  TEdit* boundEdit;
  TEdit* pairingEdit;
  TCheckBox* makeDefaultBox;

 private:
  void EvCoefficientChange();
  void ShowRadius();

  double massNumber_;
  std::optional<SettingsSnapshot> saved_;
  bool closedWithOk_ = false;
  ReadyFlag ready_;
};

// The full or brief dialog, modally on parent over the current nucleus (brief unless the main
// mechanism is projectile fragmentation when opened from the main menu).
int RunPrefragmentEvaporationSettings(TWindow* parent, bool brief);
