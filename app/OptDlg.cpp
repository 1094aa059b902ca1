#include "app/OptDlg.h"

#include <cstdio>

#include "app/CommandIds.h"
#include "app/PlotCommands.h"
#include "app/SchemeOptDlg.h"
#include "dialogs/models/CSfileDlg.h"
#include "dialogs/options/OptTargetDlg.h"
#include "distributions/DistributionDefaults.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/StartupStages.h"
#include "physics/Globals.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/Paths.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/DistributionSizes.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/SchemeOptions.h"

namespace {

using K = TControlKind;
constexpr int kThresholdCharacters = 15;
constexpr double kSmallestThreshold = 1e-30;  // [pps]
constexpr const char* kHelpPage = "files.md#preferences";
constexpr unsigned kStartFileDialogFlags = 6148;  // hide read-only, file and path must exist

// The momentum value that sets the spectrometer can be a side peak only for fission-like
// mechanisms.
bool IsFissionLike(int mechanism) { return mechanism >= 2 && mechanism <= 7; }

constexpr int kFiles = IDC_PREF_FILES_GROUP, kFolder = IDC_PREF_FOLDER_GROUP, kCalc = IDC_PREF_CALCULATION_GROUP,
              kMomentum = IDC_PREF_MOMENTUM_GROUP, kEdge = IDC_PREF_EDGE_GROUP, kCharge = IDC_PREF_CHARGE_GROUP,
              kCs = IDC_PREF_CS_GROUP, kDisplay = IDC_PREF_DISPLAY_GROUP, kSwitches = IDC_PREF_SWITCHES_GROUP;

const TControlRow kRows[] = {
    {kFiles, K::kGroupBox, "Default files at start", {0, 0, 0, 1, 2}},
    {-1, K::kStatic, "Configuration", {kFiles, 0, 0}},
    {IDC_PREF_CONFIGURATION, K::kStatic, "", {kFiles, 0, 1}},
    {IDC_PREF_BROWSE_CONFIGURATION, K::kGlyphButton, "Browse", {kFiles, 0, 2}},
    {-1, K::kStatic, "Options", {kFiles, 1, 0}},
    {IDC_PREF_OPTIONS, K::kStatic, "", {kFiles, 1, 1}},
    {IDC_PREF_BROWSE_OPTIONS, K::kGlyphButton, "Browse", {kFiles, 1, 2}},
    {kFolder, K::kGroupBox, "Work directory", {0, 0, 2}},
    {-1, K::kStatic, "Installation folder writable:", {kFolder, 0, 0}},
    {IDC_PREF_WRITABLE, K::kStatic, "", {kFolder, 0, 1}},
    {IDC_PREF_USER_FOLDER, K::kRadioButton, "ORSO in the user's documents folder", {kFolder, 1, 0, 1, 2}},
    {IDC_PREF_ROOT_FOLDER, K::kRadioButton, "The installation folder", {kFolder, 2, 0, 1, 2}},
    {kCalc, K::kGroupBox, "Calculations", {0, 1, 0}},
    {-1, K::kStatic, "Threshold (pps)", {kCalc, 0, 0}},
    {IDC_PREF_THRESHOLD, K::kEdit, "", {kCalc, 0, 1}, "0-9.eE+ -", kThresholdCharacters},
    {-1, K::kStatic, "Points of distributions:", {kCalc, 1, 0, 1, 2}},
    {-1, K::kStatic, "without charge states", {kCalc, 2, 0}},
    {IDC_PREF_POINTS_SIMPLE, K::kComboBox, "", {kCalc, 2, 1}},
    {-1, K::kStatic, "with charge states", {kCalc, 3, 0}},
    {IDC_PREF_POINTS_CHARGE_STATES, K::kComboBox, "", {kCalc, 3, 1}},
    {-1, K::kStatic, "for wedge calculations", {kCalc, 4, 0}},
    {IDC_PREF_POINTS_WEDGE, K::kComboBox, "", {kCalc, 4, 1}},
    {kMomentum, K::kGroupBox, "Spectrometer set by the momentum distribution's", {0, 1, 1}},
    {IDC_PREF_MOMENTUM_MAXIMAL, K::kRadioButton, "maximal", {kMomentum, 0, 0}},
    {IDC_PREF_MOMENTUM_MAXIMAL + 1, K::kRadioButton, "mean", {kMomentum, 0, 1}},
    {IDC_PREF_MOMENTUM_MAXIMAL + 2, K::kRadioButton, "left peak", {kMomentum, 1, 0}},
    {IDC_PREF_MOMENTUM_MAXIMAL + 3, K::kRadioButton, "right peak", {kMomentum, 1, 1}},
    {kEdge, K::kGroupBox, "Apply the \"Edge\" effect in distribution cuts", {0, 2, 1}},
    {IDC_PREF_EDGE_YES, K::kRadioButton, "Yes (default)", {kEdge, 0, 0}},
    {IDC_PREF_EDGE_NO, K::kRadioButton, "No (recommended for extended configurations)", {kEdge, 1, 0}},
    {kCharge, K::kGroupBox, "Charge states", {0, 1, 2}},
    {IDC_PREF_CHARGE_NO, K::kRadioButton, "No  ", {kCharge, 0, 0}},
    {IDC_PREF_CHARGE_YES, K::kRadioButton, "  Yes", {kCharge, 0, 1}},
    {kCs, K::kGroupBox, "Cross sections", {0, 2, 2}},
    {IDC_PREF_CS_FIT, K::kRadioButton, "Fit", {kCs, 0, 0}},
    {IDC_PREF_CS_FILE, K::kRadioButton, "File", {kCs, 0, 1}},
    {IDC_PREF_CS_FILE_SETTINGS, K::kGlyphButton, "CS File Settings", {kCs, 1, 0, 1, 2}},
    {kDisplay, K::kGroupBox, "Chart of nuclides", {0, 2, 0}},
    {-1, K::kStatic, "Display 1", {kDisplay, 0, 0}},
    {IDC_PREF_DISPLAY1, K::kComboBox, "", {kDisplay, 0, 1}},
    {-1, K::kStatic, "Display 2", {kDisplay, 1, 0}},
    {IDC_PREF_DISPLAY2, K::kComboBox, "", {kDisplay, 1, 1}},
    {kSwitches, K::kGroupBox, "Windows and expert switches", {0, 3, 0, 1, 3}},
    {IDC_PREF_NAVIGATION, K::kCheckBox, "Navigation window", {kSwitches, 0, 0}},
    {IDC_PREF_SCHEME, K::kCheckBox, "Spectrometer scheme window", {kSwitches, 1, 0}},
    {IDC_PREF_ANIMATION, K::kCheckBox, "3D-animation window", {kSwitches, 2, 0}},
    {IDC_PREF_SOUND, K::kCheckBox, "Sound", {kSwitches, 3, 0}},
    {IDC_PREF_SHOW_FIT, K::kCheckBox, "Show fit-constraint blocks", {kSwitches, 4, 0}},
    {IDC_PREF_SCATTERING, K::kCheckBox, "Primary beam scattering in target (Monte Carlo)", {kSwitches, 0, 1}},
    {IDC_PREF_ANGLES_TOGETHER, K::kCheckBox, "Hold target and stripper angles together", {kSwitches, 1, 1}},
    {IDC_PREF_CHECK_CONFIGURATIONS, K::kCheckBox, "Check old configuration files", {kSwitches, 2, 1}},
    {IDC_PREF_CHECK_OPTIONS, K::kCheckBox, "Check old option files", {kSwitches, 3, 1}},
    {IDC_PREF_SHOW_TIME, K::kCheckBox, "Show transmission calculation time", {kSwitches, 0, 2}},
    {IDC_PREF_CHARGE_DEBUG, K::kCheckBox, "Charge state optimization debugging mode", {kSwitches, 1, 2}},
    {IDC_PREF_DISTRIBUTION_DEBUG, K::kCheckBox, "Distribution Debugging Mode", {kSwitches, 2, 2}},
    {IDC_PREF_TARGET_OPTIONS, K::kButton, "Target optimization options", {0, 4, 0}},
    {IDC_PREF_SCHEME_OPTIONS, K::kButton, "Scheme options", {0, 4, 1}},
    {IDC_PREF_PLOT_OPTIONS, K::kGlyphButton, " Plot options", {0, 4, 2}},
    {IDC_PREF_MAKE_DEFAULT, K::kCheckBox, "Make default", {0, 5, 0}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
    {IDC_PREF_HELP, K::kButton, "Help", {}},
};


// Stores a switch and says whether it changed.
bool StoreSwitch(int& target, int value) {
  const bool changed = target != value;
  target = value;
  return changed;
}

void FillPointCombo(TComboBox* combo, int points, int fallbackIndex) {
  combo->ClearList();
  for (const int count : kPreferencePointCounts) combo->AddString(std::to_string(count));
  combo->SetSelIndex(PointCountIndex(points, fallbackIndex));
}

int SelectedPointCount(const TComboBox* combo, int current) {
  const int index = combo->GetSelIndex();
  if (index < 0 || index >= static_cast<int>(kPreferencePointCounts.size())) return current;
  return kPreferencePointCounts[static_cast<std::size_t>(index)];
}

// "<block> - <column title>" for a block's column, the title alone for a head column.
void FillDisplayCombo(TComboBox* combo, int selected) {
  combo->ClearList();
  const CalcBlock* map = BlockLine.columnMap;
  if (!map) return;
  for (int i = 0; i < map->GetCount(); ++i) {
    const ColumnRecord& column = map->GetColumn(i);
    std::string text = column.blockName.empty() ? std::string() : column.blockName + " - ";
    combo->AddString(text + column.title);
  }
  combo->SetSelIndex(selected);
}

int SelectedColumn(const TComboBox* combo, int current) {
  const int index = combo->GetSelIndex();
  return index < 0 ? current : index;
}

win::FileDialogData StartFileDialogData(const char* filter, int folderSlot, const char* extension) {
  win::FileDialogData data;
  data.flags = kStartFileDialogFlags;
  data.filter = filter;
  data.initialFolder = FileNameText(folderSlot);
  data.defaultExtension = extension;
  return data;
}

}  // namespace

double ThresholdFromText(const std::string& text) {
  const double value = ReadLeadingNumber(text, kThresholdCharacters);
  return value > kSmallestThreshold ? value : kSmallestThreshold;
}

int PointCountIndex(int points, int fallbackIndex) {
  for (std::size_t i = 0; i < kPreferencePointCounts.size(); ++i)
    if (kPreferencePointCounts[i] >= points) return static_cast<int>(i);
  return fallbackIndex;
}

std::string StartFileName(std::string path, const std::string& folder) {
  RemovePathPrefix(path, folder);
  return path;
}

TOptDlg::TOptDlg(TWindow* parent, int /*resourceId*/)
    : TDialog(parent, "Preferences"),
      chargeStateMode_(MechanismOptions.chargeStateOption),
      workFolderMode_(WorkInROOT),
      fission_(IsFissionLike(MechanismOptions.reaction)),
      startConfiguration_(FileNameText(kSlotDefaultConfiguration)),
      startOptions_(FileNameText(kSlotDefaultOptions)),
      configurationData_(StartFileDialogData("ORSO++ Configurations (*.lcn)|*.lcn|", kSlotConfigurationFolder, "lcn")),
      optionsData_(StartFileDialogData("ORSO++ Options (*.lopt)|*.lopt|", kSlotOptionsFolder, "lopt")) {
  CreateControls(this, kRows);
  configurationText = ControlById<TStatic>(IDC_PREF_CONFIGURATION);
  optionsText = ControlById<TStatic>(IDC_PREF_OPTIONS);
  writableText = ControlById<TStatic>(IDC_PREF_WRITABLE);
  userFolderRadio = ControlById<TRadioButton>(IDC_PREF_USER_FOLDER);
  rootFolderRadio = ControlById<TRadioButton>(IDC_PREF_ROOT_FOLDER);
  thresholdEdit = ControlById<TEdit>(IDC_PREF_THRESHOLD);
  pointsSimpleCombo = ControlById<TComboBox>(IDC_PREF_POINTS_SIMPLE);
  pointsChargeStatesCombo = ControlById<TComboBox>(IDC_PREF_POINTS_CHARGE_STATES);
  pointsWedgeCombo = ControlById<TComboBox>(IDC_PREF_POINTS_WEDGE);
  for (int i = 0; i < kMomentumValueChoices; ++i)
    momentumRadios[static_cast<std::size_t>(i)] = ControlById<TRadioButton>(IDC_PREF_MOMENTUM_MAXIMAL + i);
  edgeYesRadio = ControlById<TRadioButton>(IDC_PREF_EDGE_YES);
  edgeNoRadio = ControlById<TRadioButton>(IDC_PREF_EDGE_NO);
  chargeNoRadio = ControlById<TRadioButton>(IDC_PREF_CHARGE_NO);
  chargeYesRadio = ControlById<TRadioButton>(IDC_PREF_CHARGE_YES);
  csFitRadio = ControlById<TRadioButton>(IDC_PREF_CS_FIT);
  csFileRadio = ControlById<TRadioButton>(IDC_PREF_CS_FILE);
  csFileSettingsButton = ControlById<TButton>(IDC_PREF_CS_FILE_SETTINGS);
  display1Combo = ControlById<TComboBox>(IDC_PREF_DISPLAY1);
  display2Combo = ControlById<TComboBox>(IDC_PREF_DISPLAY2);
  scatteringBox = ControlById<TCheckBox>(IDC_PREF_SCATTERING);
  navigationBox = ControlById<TCheckBox>(IDC_PREF_NAVIGATION);
  schemeBox = ControlById<TCheckBox>(IDC_PREF_SCHEME);
  soundBox = ControlById<TCheckBox>(IDC_PREF_SOUND);
  animationBox = ControlById<TCheckBox>(IDC_PREF_ANIMATION);
  showFitBox = ControlById<TCheckBox>(IDC_PREF_SHOW_FIT);
  showTimeBox = ControlById<TCheckBox>(IDC_PREF_SHOW_TIME);
  chargeDebugBox = ControlById<TCheckBox>(IDC_PREF_CHARGE_DEBUG);
  distributionDebugBox = ControlById<TCheckBox>(IDC_PREF_DISTRIBUTION_DEBUG);
  checkConfigurationsBox = ControlById<TCheckBox>(IDC_PREF_CHECK_CONFIGURATIONS);
  checkOptionsBox = ControlById<TCheckBox>(IDC_PREF_CHECK_OPTIONS);
  anglesTogetherBox = ControlById<TCheckBox>(IDC_PREF_ANGLES_TOGETHER);
  makeDefaultBox = ControlById<TCheckBox>(IDC_PREF_MAKE_DEFAULT);

  SetCommandHandler(IDC_PREF_CHARGE_NO, [this] { EvChargeStateChoice(); });
  SetCommandHandler(IDC_PREF_CHARGE_YES, [this] { EvChargeStateChoice(); });
  SetCommandHandler(IDC_PREF_CS_FIT, [this] { UpdateCsFileButton(); });
  SetCommandHandler(IDC_PREF_CS_FILE, [this] { UpdateCsFileButton(); });
  SetCommandHandler(IDC_PREF_USER_FOLDER, [this] { EvWorkFolderChoice(); });
  SetCommandHandler(IDC_PREF_ROOT_FOLDER, [this] { EvWorkFolderChoice(); });
  SetCommandHandler(IDC_PREF_HELP, [this] { CmHelp(); });
  SetCommandHandler(IDC_PREF_PLOT_OPTIONS, [this] { CmPlotOptions(); });
  SetCommandHandler(IDC_PREF_BROWSE_CONFIGURATION, [this] { CmBrowseConfiguration(); });
  SetCommandHandler(IDC_PREF_BROWSE_OPTIONS, [this] { CmBrowseOptions(); });
  SetCommandHandler(IDC_PREF_SCHEME_OPTIONS, [this] { CmSchemeOptions(); });
  SetCommandHandler(IDC_PREF_CS_FILE_SETTINGS, [this] { CmCsFileSettings(); });
  SetCommandHandler(IDC_PREF_TARGET_OPTIONS, [this] { CmTargetOptions(); });
}

void TOptDlg::SetupWindow() {
  TDialog::SetupWindow();
  ready_ = false;
  const bool writable = StartFlags.installationIniWritable;
  writableText->SetText(writable ? "Yes" : "No");
  userFolderRadio->EnableWindow(writable);
  rootFolderRadio->EnableWindow(writable);
  userFolderRadio->SetChecked(WorkInROOT == 0);
  rootFolderRadio->SetChecked(WorkInROOT == 1);

  FillDisplayCombo(display1Combo, MechanismOptions.chartDisplay1);
  FillDisplayCombo(display2Combo, MechanismOptions.chartDisplay2);
  FillPointCombo(pointsSimpleCombo, DistributionSizes.simple, 3);
  FillPointCombo(pointsChargeStatesCombo, DistributionSizes.chargeStates, 2);
  FillPointCombo(pointsWedgeCombo, DistributionSizes.wedge, 2);

  chargeNoRadio->SetChecked(chargeStateMode_ == 0);
  chargeYesRadio->SetChecked(chargeStateMode_ == 1);
  edgeYesRadio->SetChecked(GetDistributionDefaults().cutEdgeEffect);
  edgeNoRadio->SetChecked(!GetDistributionDefaults().cutEdgeEffect);
  csFitRadio->SetChecked(MechanismOptions.crossSectionFromFile == 0);
  csFileRadio->SetChecked(MechanismOptions.crossSectionFromFile == 1);
  const int momentum = fission_ ? MechanismOptions.brhoMaxMeanLeftRight : MechanismOptions.brhoMaxMean;
  for (int i = 0; i < kMomentumValueChoices; ++i)
    momentumRadios[static_cast<std::size_t>(i)]->SetChecked(i == momentum);
  momentumRadios[2]->EnableWindow(fission_);
  momentumRadios[3]->EnableWindow(fission_);

  char threshold[32];
  std::snprintf(threshold, sizeof threshold, "%6.1e", MechanismOptions.minimalRate);
  thresholdEdit->SetText(threshold);
  navigationBox->SetChecked(MechanismOptions.showNavigator == 1);
  schemeBox->SetChecked(SchemeOptions.openAtStart == 1);
  soundBox->SetChecked(MechanismOptions.sound == 1);
  animationBox->SetChecked(MechanismOptions.showBalls == 1);
  showFitBox->SetChecked(MechanismOptions.showFitBlocks == 1);
  showTimeBox->SetChecked(MechanismOptions.showTime == 1);
  chargeDebugBox->SetChecked(MechanismOptions.chargeStateOptimizationDebug == 1);
  distributionDebugBox->SetChecked(GetDistributionDefaults().debugLog);
  checkConfigurationsBox->SetChecked(MechanismOptions.checkConfigurationFiles == 1);
  checkOptionsBox->SetChecked(MechanismOptions.checkOptionFiles == 1);
  anglesTogetherBox->SetChecked(MechanismOptions.angleTargetStripper == 1);
  makeDefaultBox->Uncheck();

  configurationText->SetText(FileTitle(startConfiguration_, true));
  optionsText->SetText(FileTitle(startOptions_, true));
  ready_ = true;
  scatteringBox->SetChecked(MechanismOptions.primaryBeamScattering == 1);
  UpdateCsFileButton();
}

void TOptDlg::EvChargeStateChoice() {
  if (ready_) chargeStateMode_ = chargeYesRadio->IsChecked();
}

void TOptDlg::EvWorkFolderChoice() {
  if (ready_) workFolderMode_ = rootFolderRadio->IsChecked();
}

void TOptDlg::UpdateCsFileButton() { csFileSettingsButton->EnableWindow(csFileRadio->IsChecked()); }

void TOptDlg::CmHelp() { OpenHelpPage(kHelpPage); }

void TOptDlg::CmPlotOptions() { RunPlotOptions(this); }

void TOptDlg::CmSchemeOptions() { TSchemeOptDlg(this).Execute(); }

void TOptDlg::CmCsFileSettings() { RunUserCrossSections(this); }

void TOptDlg::CmTargetOptions() { RunTargetOptimizationOptions(this); }

void TOptDlg::CmBrowseConfiguration() {
  Browse(configurationData_, "config", startConfiguration_, configurationText);
}

void TOptDlg::CmBrowseOptions() { Browse(optionsData_, "options", startOptions_, optionsText); }

void TOptDlg::Browse(win::FileDialogData& data, const char* folder, std::string& startFile, TStatic* text) {
  const std::string folderPath = WorkFolderPath(folder);
  data.initialFolder = folderPath;
  data.fileName = startFile;
  if (!win::ChooseFileToOpen(GetHandle(), data)) return;
  startFile = StartFileName(data.fileName, folderPath);
  text->SetText(FileTitle(startFile, true));
}

void TOptDlg::StoreWindowSwitches() {
  if (StoreSwitch(MechanismOptions.showBalls, animationBox->IsChecked())) SendMainWindowCommand(kCmToggleSpeedBall);
  if (StoreSwitch(MechanismOptions.showNavigator, navigationBox->IsChecked()))
    SendMainWindowCommand(kCmToggleNavigator);
  MechanismOptions.sound = soundBox->IsChecked();
  GetDistributionDefaults().debugLog = distributionDebugBox->IsChecked();
  MechanismOptions.angleTargetStripper = anglesTogetherBox->IsChecked();
}

void TOptDlg::CmOk() {
  if (!CanClose()) return;
  Destroy(win::IDOK);
  if (workFolderMode_ != WorkInROOT) {
    WorkInROOT = workFolderMode_;
    MessageBox("It is necessary to restart ORSO++ to make effective some of your changes!",
               "ORSO++ work directory was changed", win::MB_OK | win::MB_ICONINFORMATION);
  }
  MechanismOptions.chartDisplay1 = SelectedColumn(display1Combo, MechanismOptions.chartDisplay1);
  MechanismOptions.chartDisplay2 = SelectedColumn(display2Combo, MechanismOptions.chartDisplay2);
  SetFileNameText(kSlotDefaultConfiguration, startConfiguration_);
  SetFileNameText(kSlotDefaultOptions, startOptions_);

  StoreWindowSwitches();
  const bool showTimeChanged = StoreSwitch(MechanismOptions.showTime, showTimeBox->IsChecked());
  if (StoreSwitch(SchemeOptions.openAtStart, schemeBox->IsChecked())) SendMainWindowCommand(kCmToggleScheme);
  // The next walk over charge states shows its statistics.
  MechanismOptions.chargeStateOptimizationDebug = chargeDebugBox->IsChecked();
  bool checksChanged = StoreSwitch(MechanismOptions.checkConfigurationFiles, checkConfigurationsBox->IsChecked());
  checksChanged |= StoreSwitch(MechanismOptions.checkOptionFiles, checkOptionsBox->IsChecked());
  if (StoreSwitch(MechanismOptions.showFitBlocks, showFitBox->IsChecked())) SendMainWindowCommand(kCmRefreshAll);

  MechanismOptions.minimalRate = ThresholdFromText(thresholdEdit->GetText());

  bool setupChanged = StoreSwitch(MechanismOptions.crossSectionFromFile, csFileRadio->IsChecked());
  const bool edge = edgeYesRadio->IsChecked();
  setupChanged |= GetDistributionDefaults().cutEdgeEffect != edge;
  GetDistributionDefaults().cutEdgeEffect = edge;
  int momentum = 0;
  for (int i = 0; i < kMomentumValueChoices; ++i)
    if (momentumRadios[static_cast<std::size_t>(i)]->IsChecked()) momentum = i;
  setupChanged |= StoreSwitch(fission_ ? MechanismOptions.brhoMaxMeanLeftRight : MechanismOptions.brhoMaxMean, momentum);
  setupChanged |= StoreSwitch(MechanismOptions.primaryBeamScattering, scatteringBox->IsChecked());
  setupChanged |= showTimeChanged;

  const bool chargeStatesChanged = StoreSwitch(MechanismOptions.chargeStateOption, chargeStateMode_);

  DistributionSizes.simple = SelectedPointCount(pointsSimpleCombo, DistributionSizes.simple);
  DistributionSizes.chargeStates = SelectedPointCount(pointsChargeStatesCombo, DistributionSizes.chargeStates);
  DistributionSizes.wedge = SelectedPointCount(pointsWedgeCombo, DistributionSizes.wedge);
  const int points = MechanismOptions.chargeStateOption == 1 ? DistributionSizes.chargeStates : DistributionSizes.simple;
  const bool pointsChanged = points != NP;
  if (pointsChanged) SetDistributionPoints(points);

  if (chargeStatesChanged) {
    // Resetting the fragment recalculates everything else.
    SendMainWindowCommand(kCmResetFragment);
  } else {
    if (checksChanged || pointsChanged) SendMainWindowCommand(kCmMechanismChanged);
    if (setupChanged || pointsChanged) SendMainWindowCommand(kCmSetupChanged);
  }
  WriteProgramSettings();
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultPreferences);
}
