#pragma once
// TOptDlg ("Preferences", resource 1014, command 18018): the program-wide choices: the start
// configuration and option file, where the work folder is, the calculation threshold, the
// numbers of distribution points, the charge-state mode, the cross-section source, the two
// result columns of the chart of nuclides, the optional windows and the expert switches. OK
// stores everything, tells the main window what changed and writes the program INI file;
// Cancel stores nothing. The target optimisation, scheme, plot and cross-section file options
// open from here as modal sub-dialogs.

#include <array>
#include <string>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

inline constexpr int kPreferencesDialogResource = 1014;

// Control ids of the dialog.
enum OptDlgIds {
  IDC_PREF_CONFIGURATION = 1644,
  IDC_PREF_BROWSE_CONFIGURATION = 1645,
  IDC_PREF_OPTIONS = 1650,
  IDC_PREF_BROWSE_OPTIONS = 1651,
  IDC_PREF_WRITABLE = 8670,
  IDC_PREF_USER_FOLDER = 8671,
  IDC_PREF_ROOT_FOLDER = 8672,
  IDC_PREF_TARGET_OPTIONS = 12401,
  IDC_PREF_SCHEME_OPTIONS = 3674,
  IDC_PREF_PLOT_OPTIONS = 5964,
  IDC_PREF_THRESHOLD = 648,
  IDC_PREF_POINTS_SIMPLE = 1639,
  IDC_PREF_POINTS_CHARGE_STATES = 1638,
  IDC_PREF_POINTS_WEDGE = 1642,
  IDC_PREF_MOMENTUM_MAXIMAL = 5671,  // .. 5674: maximal, mean, left peak, right peak
  IDC_PREF_EDGE_YES = 3680,
  IDC_PREF_EDGE_NO = 3681,
  IDC_PREF_CHARGE_NO = 644,
  IDC_PREF_CHARGE_YES = 645,
  IDC_PREF_CS_FIT = 642,
  IDC_PREF_CS_FILE = 643,
  IDC_PREF_CS_FILE_SETTINGS = 5665,
  IDC_PREF_DISPLAY1 = 640,
  IDC_PREF_DISPLAY2 = 641,
  IDC_PREF_SCATTERING = 5650,
  IDC_PREF_NAVIGATION = 5655,
  IDC_PREF_SCHEME = 3673,
  IDC_PREF_SOUND = 5656,
  IDC_PREF_ANIMATION = 5651,
  IDC_PREF_SHOW_FIT = 5664,
  IDC_PREF_SHOW_TIME = 651,
  IDC_PREF_CHARGE_DEBUG = 650,
  IDC_PREF_DISTRIBUTION_DEBUG = 649,
  IDC_PREF_CHECK_CONFIGURATIONS = 1646,
  IDC_PREF_CHECK_OPTIONS = 1647,
  IDC_PREF_ANGLES_TOGETHER = 5659,
  IDC_PREF_MAKE_DEFAULT = 5663,
  IDC_PREF_HELP = 9,
  // Group boxes (no ids of their own in the classic resource).
  IDC_PREF_FILES_GROUP = 1660,
  IDC_PREF_FOLDER_GROUP = 1661,
  IDC_PREF_CALCULATION_GROUP = 1662,
  IDC_PREF_MOMENTUM_GROUP = 1663,
  IDC_PREF_EDGE_GROUP = 1664,
  IDC_PREF_CHARGE_GROUP = 1665,
  IDC_PREF_CS_GROUP = 1666,
  IDC_PREF_DISPLAY_GROUP = 1667,
  IDC_PREF_SWITCHES_GROUP = 1668,
};

// The point counts the combo boxes offer.
inline constexpr std::array<int, 7> kPreferencePointCounts = {16, 32, 64, 128, 256, 512, 1024};
inline constexpr int kMomentumValueChoices = 4;

// The threshold as OK stores it: the text (at most 15 characters) read as a number; a value
// not above 1e-30 (also a text that is no number) becomes 1e-30 [pps].
double ThresholdFromText(const std::string& text);
// The combo entry preselected for a point count: the first count equal to or above it, else
// fallbackIndex.
int PointCountIndex(int points, int fallbackIndex);
// A start file chosen in a dialog, relative to its folder when it lies inside.
std::string StartFileName(std::string path, const std::string& folder);

class TOptDlg : public TDialog {
 public:
  explicit TOptDlg(TWindow* parent, int resourceId = kPreferencesDialogResource);

  void SetupWindow() override;
  void CmOk() override;

  void EvChargeStateChoice();
  void EvWorkFolderChoice();
  void UpdateCsFileButton();
  void CmHelp();
  void CmPlotOptions();
  void CmBrowseConfiguration();
  void CmBrowseOptions();
  void CmSchemeOptions();
  void CmCsFileSettings();
  void CmTargetOptions();

  int ChosenChargeStateMode() const { return chargeStateMode_; }
  int ChosenWorkFolderMode() const { return workFolderMode_; }
  const std::string& StartConfiguration() const { return startConfiguration_; }
  const std::string& StartOptions() const { return startOptions_; }

  TStatic* configurationText;
  TStatic* optionsText;
  TStatic* writableText;
  TRadioButton* userFolderRadio;
  TRadioButton* rootFolderRadio;
  TEdit* thresholdEdit;
  TComboBox* pointsSimpleCombo;
  TComboBox* pointsChargeStatesCombo;
  TComboBox* pointsWedgeCombo;
  std::array<TRadioButton*, kMomentumValueChoices> momentumRadios{};
  TRadioButton* edgeYesRadio;
  TRadioButton* edgeNoRadio;
  TRadioButton* chargeNoRadio;
  TRadioButton* chargeYesRadio;
  TRadioButton* csFitRadio;
  TRadioButton* csFileRadio;
  TButton* csFileSettingsButton;
  TComboBox* display1Combo;
  TComboBox* display2Combo;
  TCheckBox* scatteringBox;
  TCheckBox* navigationBox;
  TCheckBox* schemeBox;
  TCheckBox* soundBox;
  TCheckBox* animationBox;
  TCheckBox* showFitBox;
  TCheckBox* showTimeBox;
  TCheckBox* chargeDebugBox;
  TCheckBox* distributionDebugBox;
  TCheckBox* checkConfigurationsBox;
  TCheckBox* checkOptionsBox;
  TCheckBox* anglesTogetherBox;
  TCheckBox* makeDefaultBox;

 private:
  void StoreWindowSwitches();
  // The start file of a kind chosen in its file dialog: the text shows its name.
  void Browse(win::FileDialogData& data, const char* folder, std::string& startFile, TStatic* text);

  int chargeStateMode_;
  int workFolderMode_;
  bool fission_;
  std::string startConfiguration_;
  std::string startOptions_;
  win::FileDialogData configurationData_;
  win::FileDialogData optionsData_;
  bool ready_ = false;
};
