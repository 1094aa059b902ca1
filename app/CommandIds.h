#pragma once
// Command ids of the main window that the shell's code names: the notifications, the tool bar
// commands, the commands with enablers or relabelled texts, and the per-block plot items. The
// notifications that code without windows sends and the commands of the block dialogs are
// defined where those senders see them; every other command is a row of the command table
// (CommandTable.cpp), its only definition.

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "platform/win/MainWindowCommands.h"

// --- Notifications and internal requests (no menu item)
inline constexpr int kCmChartChanged = 26201;        // to the chart of nuclides: re-read, repaint
inline constexpr int kCmNotifyScheme = 26210;        // to the scheme window
inline constexpr int kCmResizeScheme = 26211;
// To itself after a set-up change: the windows that show results hear of it (SetupChange.h).
inline constexpr int kCmTellSetupWatchers = 26212;
inline constexpr int kCmChargeStateSwitch = 26233;   // the status bar's check box
inline constexpr int kCmSetupPanelLayout = 27456;    // to the setup panel: lay the tiles out
inline constexpr int kCmToggleSpeedBall = 19023;
inline constexpr int kCmToggleNavigator = 19024;
inline constexpr int kCmLayoutSideWindows = 19056;
inline constexpr int kCmResetSecondaryReactions = 19057;
inline constexpr int kCmCalculateSelectedReactions = 7778;
inline constexpr int kCmPrinterSetup = 24338;
// The navigator's chart commands 221 to 229, passed on to the chart as 211 to 219.
inline constexpr int kCmFirstChartView = 221;
inline constexpr int kCmLastChartView = 229;
inline constexpr int kChartViewOffset = 10;

// --- Tool bar commands (and their menu items)
inline constexpr int kCmFileOpen = 24332;
inline constexpr int kCmFileSave = 24333;
inline constexpr int kCmPreferences = 18018;
inline constexpr int kCmPlotOptions = 18900;
inline constexpr int kCmSpectrometerDesign = 19706;
inline constexpr int kCmOpticsFastEditing = 28881;
inline constexpr int kCmProductionMechanism = 18820;
inline constexpr int kCmTuneSettingFragment = 19901;
inline constexpr int kCmTuneAtSlitMiddle = 19902;
inline constexpr int kCmGoodies = 18859;
inline constexpr int kCmPhysicalCalculator = 18876;
inline constexpr int kCmIonMassCalculator = 29914;
inline constexpr int kCmCalibration = 18862;
inline constexpr int kCmKinematicsCalculator = 8899;
inline constexpr int kCmEvaporationCalculator = 10700;
inline constexpr int kCmRadiationResidueCalculator = 10703;
inline constexpr int kCmMathCalculator = 93;
inline constexpr int kCmErrorOfMean = 24183;
inline constexpr int kCmPace4 = 14755;
inline constexpr int kCmSpectrometricCalculator = 21478;
inline constexpr int kCmChargeCode = 19008;
inline constexpr int kCmGlobalCode = 19009;
inline constexpr int kCmEtacha4Windows = 19033;
inline constexpr int kCmEnvelopePlot = 18885;
inline constexpr int kCmAreaOfNuclei = 18870;
inline constexpr int kCmAllNuclei = 18871;
inline constexpr int kCmBrhoSelectionPlot = 18883;
inline constexpr int kCmWedgeSelectionPlot = 18884;
inline constexpr int kCmMonteCarloPopup = 11855;
inline constexpr int kCmWebSite = 14250;
// The six tool bar buttons that pop up a 1D-Plot sub-menu: sub-menu = id - kCmFirstPlotPopup.
inline constexpr int kCmFirstPlotPopup = 36289;
inline constexpr int kCmBlockSelectionPopup = 36289;
inline constexpr int kCmAngularPopup = 36290;
inline constexpr int kCmHorizontalSpacePopup = 36291;
inline constexpr int kCmVerticalSpacePopup = 36292;
inline constexpr int kCmEnergyPopup = 36294;
inline constexpr int kCmChargeStatesPopup = 36297;

// --- Commands with enablers or relabelled menu texts
inline constexpr int kCmAppendBlocks = 28332;
inline constexpr int kCmLoadConfiguration = 19020;
inline constexpr int kCmPrefragmentEvaporation = 18021;
inline constexpr int kCmExcitationEnergy = 19976;
inline constexpr int kCmVelocityAfterReaction = 18979;
inline constexpr int kCmGasPressureOptimization = 21482;
inline constexpr int kCmCrossSectionsFromFile = 18858;
inline constexpr int kCmSettingFragment = 18847;
inline constexpr int kCmTunePrimaryBeam = 28847;
inline constexpr int kCmIsomerGammaPlot = 18886;
inline constexpr int kCmIsomerGammaFile = 18887;
inline constexpr int kCmWedgeProductionStatistics = 18874;
inline constexpr int kCmUpdateUserFiles = 14243;
inline constexpr int kCmSecondaryReactions = 19003;
inline constexpr int kCmMaterialProduction = 19004;
inline constexpr int kCmCheckNewVersion = 14240;

// --- File menu: documents, configurations, option files, results reports (TFileCommands)
inline constexpr int kCmFileSaveAs = 24334;
inline constexpr int kCmFileView = 24335;
inline constexpr int kCmComments = 24342;
inline constexpr int kCmSaveConfiguration = 19021;
inline constexpr int kCmViewConfiguration = 19022;
inline constexpr int kCmImportTransport = 30481;
inline constexpr int kCmReverseTurnAround = 30482;
inline constexpr int kCmReverseBackwards = 30483;
inline constexpr int kCmLoadOptions = 14260;
inline constexpr int kCmSaveOptions = 14261;
inline constexpr int kCmViewOptions = 14262;
// Results: make 24350 + kind, view 24355 + kind, print 24358 + kind (kinds 0 to 2).
inline constexpr int kCmMakeResults = 24350;
inline constexpr int kCmViewResults = 24355;
inline constexpr int kCmPrintResults = 24358;
// The distribution characteristics of each block after the last calculation.
inline constexpr int kCmDebugInformation = 11853;
// The wedge editors' file choices and the RF-optimisation fit's log name (no menu items).
inline constexpr int kCmCurvedProfileOpenName = 19025;
inline constexpr int kCmCurvedProfileSaveName = 19026;
inline constexpr int kCmCustomProfileOpenName = 19037;
inline constexpr int kCmCustomProfileSaveName = 19038;
inline constexpr int kCmQamtIsotopeLocation = 26228;

// --- Plot and rate-map commands
// Identification plots: plot number = id - kCmFirstIdentificationPlot.
inline constexpr int kCmFirstIdentificationPlot = 29010;
inline constexpr int kCmLastIdentificationPlot = 29025;
inline constexpr int kCmProgrammeRates = 26220;
inline constexpr int kCmProgrammeBeams = 26221;
inline constexpr int kCmFacilityRates106 = 26223;
inline constexpr int kCmFacilityRates107 = 26224;
inline constexpr int kCmFacilityBeams106 = 26225;
inline constexpr int kCmFacilityBeams107 = 26226;
inline constexpr int kCmIsolRates = 26230;

// --- Windows of other libraries run from the menus
inline constexpr int kCmMatrixCalculator = 21480;

// --- Frame and application
inline constexpr int kCmExit = 24310;
inline constexpr int kCmAbout = 14220;
// The spectrometer detector utility ("VUV-144 utility"). Its menu item once carried the id of
// the ETACHA4 Windows program (19033), which made the utility unreachable; it has its own id.
inline constexpr int kCmMsp144Utility = 19039;

// --- Per-block plot items: id = kFirstBlockPlotItem + kBlockPlotGroupStride * group + slot,
// groups 0 to 9 the 1D-Plot distribution sub-menus, group 10 the Monte Carlo sub-menu.
inline constexpr int kFirstBlockPlotItem = 36303;
inline constexpr int kBlockPlotGroupStride = 500;
inline constexpr int kBlockPlotSlots = 494;
inline constexpr int kBlockPlotGroups = 11;
inline constexpr int kMonteCarloBlockGroup = 10;
// The fixed items of group g: "Target" kFirstFixedPlotItem + 500 g, "Stripper" one more.
inline constexpr int kFirstFixedPlotItem = 36301;

// Private messages of the main window, sent by the frame for the per-block items (wParam:
// the command id): block distributions (groups 0 to 9) and Monte Carlo (group 10).
inline constexpr unsigned kMsgBlockDistributionPlot = 0x8FBE;
inline constexpr unsigned kMsgMonteCarloTransmission = 0x8FBF;
// The main window's own message that finishes the start-up once the frame is shown.
inline constexpr unsigned kMsgFinishStartup = 0x8FC0;

// The group of a per-block item id, or -1 for any other id.
constexpr int BlockPlotGroupOf(int id) {
  for (int group = 0; group < kBlockPlotGroups; ++group) {
    const int first = kFirstBlockPlotItem + kBlockPlotGroupStride * group;
    if (first <= id && id < first + kBlockPlotSlots) return group;
  }
  return -1;
}
// "The First- and Second-Order Matrix Elements for an Ideal Magnet"
inline constexpr int kCmIdealMagnet = 29912;

// The cross-section distributions: from the menu, and from the fusion information (energy
// dependence proposed).
inline constexpr int kCmCrossSectionDistributions = 18901;
inline constexpr int kCmCrossSectionDistributionsOfFusion = 9488;
// "Electromagnetic excitation plots" of the projectile in the target.
inline constexpr int kCmEMExcitationPlots = 19035;
