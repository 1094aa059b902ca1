#include "app/CommandTable.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/App.h"
#include "app/CommandIds.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "platform/owl/Module.h"
#include "platform/win/MainWindowCommands.h"

namespace {

using O = CommandOwner;

std::vector<CommandRow> BuildTable() {
  std::vector<CommandRow> rows = {
      // File
      {kCmFileOpen, "&Open...", "Open a set-up document (*.zad)"},
      {kCmAppendBlocks, "&Append blocks from file...", "Append the blocks of another set-up document"},
      {kCmFileSave, "&Save", "Save the set-up document"},
      {24334, "Save &As...", "Save the set-up document under a new name"},
      {24335, "&View", "View a set-up document as text"},
      {24342, "&Comments", "Comments of the set-up document"},
      {kCmLoadConfiguration, "&Load", "Load a configuration (*.lcn): the separator line"},
      {19021, "&Save", "Save the separator line as a configuration (*.lcn)"},
      {19022, "&View", "View a configuration as text"},
      {30481, "TRANSPORT code : Import", "Import the beam line of a TRANSPORT input file"},
      {30482, "ORSO++ type : turn around && go forward", "Reverse the line, ORSO++ convention"},
      {30483, "COSY type : go backwards", "Reverse the line, COSY convention"},
      {14260, "&Load", "Load an option file (*.lopt)"},
      {14261, "&Save", "Save the options in an option file (*.lopt)"},
      {14262, "&View", "View an option file as text"},
      {24350, "&Make", "Write the results report: transmission, energy, TOF and energy loss"},
      {24351, "&Make", "Write the results report: transmission"},
      {24352, "&Make", "Write the results report: energy, TOF and energy loss"},
      {24355, "&View", "View the results report: transmission, energy, TOF and energy loss"},
      {24356, "&View", "View the results report: transmission"},
      {24357, "&View", "View the results report: energy, TOF and energy loss"},
      {24358, "&Print", "Print the results report: transmission, energy, TOF and energy loss"},
      {24359, "&Print", "Print the results report: transmission"},
      {24360, "&Print", "Print the results report: energy, TOF and energy loss"},
      {kCmExit, "E&xit\tAlt+F4", "Quit ORSO++", O::kFrame},
      {kCmPrinterSetup, nullptr, "Printer setup"},
      // Options
      {kCmPreferences, "&Preferences", "Preferences of the calculations and the display"},
      {kCmPlotOptions, "Plot &Options", "Options of the plots"},
      // Experiment Settings
      {18842, "&Projectile", "The primary beam: nucleus, energy and intensity"},
      {kCmTargetDialog, "&Target", "The production target"},
      {kCmStripperDialog, "St&ripper after Target", "The stripper foil behind the target"},
      {kCmSpectrometerDesign, "&Spectrometer Design", "Add, remove and order the blocks of the separator"},
      {29911, "&Gamma registration", "Gamma detection of isomers"},
      {kCmSettingFragment, "Setting &Fragment", "The nucleus the separator is tuned for"},
      {kCmTunePrimaryBeam, "Tune spectrometer for the primary beam", nullptr},
      {kCmTuneSettingFragment, "T&une spectrometer for setting fragment on beam axis",
       "Tune the spectrometer for the setting fragment on the beam axis"},
      {kCmTuneAtSlitMiddle, "Tune spectrometer for setting fragment at middle of &slit", nullptr},
      {19905, "OPTIMIZATION  (optical element parameters fitting)", nullptr},
      {19904, "Manual recalculation of e-blocks matrices (only for Experts!)", nullptr},
      {19903, "Update matrices linked with COSY files", nullptr},
      {18881, "First order matrix elements : View && Print", nullptr},
      {kCmOpticsFastEditing, "Optics settings : FAST EDITING", "Optics settings: fast editing"},
      {28880, "Optics settings : View && Print", nullptr},
      {kCmEnvelopePlot, "Envelope plot", "Beam envelopes along the line"},
      {18882, "First order matrix elements : Plot", nullptr},
      {14757, "Brho(Erho) &Analyzer", nullptr},
      {29912, "The First- and Second-Order Matrix Elements for an Ideal Magnet", nullptr},
      // Physics Models
      {kCmProductionMechanism, "P&roduction Mechanism", "The production mechanism of the fragments"},
      {kCmPrefragmentEvaporation, "Pre&fragment Search and Evaporation options", nullptr},
      {kCmExcitationEnergy, "&Excitation energy of prefragment", nullptr},
      {18022, "Fission &Barrier", nullptr},
      {19003, "&Secondary Reactions in target", nullptr},
      {19004, "Fragment Production in &Material (wedge)", nullptr},
      {18854, "User &Cross Sections", "Choice of cross-section"},
      {kCmCrossSectionsFromFile, "User Cross Sections from File", nullptr},
      // Calculations
      {kCmGoodies, "&Goodies", "Goodies: quick figures of the setting fragment in the line"},
      {18862, "&Calibrations", nullptr},
      {18869, "&One nucleus", "Transmission and rate of one nucleus"},
      {kCmAreaOfNuclei, "&Area of nuclei", "Transmission and rates of an area of nuclei"},
      {kCmAllNuclei, "A&ll nuclei", "Transmission and rates of all nuclei"},
      {kCmPreviousArea, "&Previous calculated area", "Transmission and rates of the previous area again"},
      {18873, "&Transmission statistics dialog", nullptr},
      {kCmWedgeProductionStatistics, "Statistics of Fragment Production in &Material (Wedge)", nullptr},
      {kCmClearAllRates, "C&lear all rate calculations", "Clear all rate calculations"},
      {28878, "Clear rate calculations of selected nucleus", nullptr},
      {28877, "Clea&r All AA,FR,FF,CF,AF, and Sec.React calculations", nullptr},
      {29705, "&Optimum Target", nullptr},
      {29706, "Optimum Target-Wedge and Wedge-Wedge configurations", nullptr},
      {29707, "Brho &scanning", nullptr},
      {29708, "Optimum charge state &combination", nullptr},
      {kCmPhysicalCalculator, "&Physical  calculator", "Physical calculator"},
      {kCmKinematicsCalculator, "&Kinematics  calculator", "Kinematics calculator"},
      {kCmEvaporationCalculator, "&Evaporation  calculator", "Evaporation calculator"},
      {10701, "&Fusion-Residue  calculator", nullptr},
      {kCmRadiationResidueCalculator, "&Radiation  residue  calculator", "Radiation residue calculator"},
      {21480, "M&atrix  calculator", nullptr},
      {kCmMathCalculator, "&Mathematical  calculator", "Mathematical calculator"},
      {kCmErrorOfMean, "Estimated error of mean", nullptr},
      // Utilities
      {26232, "ORSO++ for Excel", nullptr},
      {kCmSpectrometricCalculator, "Spectrometric &calculator", "Spectrometric calculator (outside program)"},
      {kCmChargeCode, "C&HARGE", "Charge-state code CHARGE (outside program)"},
      {kCmGlobalCode, "&GLOBAL", "Charge-state code GLOBAL (outside program)"},
      {kCmEtacha4Windows, "&ETACHA4 (Windows version)", "Charge-state code ETACHA4 (outside program)"},
      {19034, "ETACHA4 (&DOS version)", nullptr},
      {kCmUnitsConverter, "&Units Converter", "Units converter"},
      {14751, "&BI (search of 2-dimensional peaks)",
       "Works with experimental spectra: Automatical Search of bidimensional peaks"},
      {19007, "Assistant to convert &FORTRAN-files to C (v.2)", nullptr},
      {kCmPace4, "PACE&4 (fusion-evaporation code)", "Fusion-evaporation code PACE4 (outside program)"},
      {14756, "P&ACE4 && GEMINI calculations plot ", nullptr},
      {14758, "MOTER (ray tracing code)", nullptr},
      {14759, "MOTER's calculations plot", nullptr},
      {19015, "&Proton radioactivity", nullptr},
      {19016, "&Alpha decay", nullptr},
      {19017, "&Cluster radioactivity", nullptr},
      {19018, "&Spontaneous fission", nullptr},
      {19019, "&Decay analysis", nullptr},
      {19005, "Reaction's C&haracteristics", nullptr},
      {19001, "Differential Cross Sections ;   LAB <-> CM converter", nullptr},
      {19002, "Create an initial file for nucleon pick-up (beta)", nullptr},
      {9198, "Angular Straggling && Rutherford scattering probabilities in compound", nullptr},
      {19035, "Electromagnetic excitation plots", nullptr},
      {19036, "User cross-sections analysis using Abrasion-Ablation model", nullptr},
      {19029, "&Ranges", "Range plots"},
      {19030, "&Stopping powers", "Stopping-power plots"},
      {19032, "&Angular straggling", "Angular-straggling plots"},
      {19031, "&Equilibrium thickness", "Charge-state equilibrium thickness plots"},
      {28848, "Radiation length", nullptr},
      {26220, "plot: VEDR rates", nullptr},
      {26221, "plot: VEDR beams", nullptr},
      {26222, "link: VEDR rates", nullptr},
      {26223, "v.1.06 using EPAX 2.15", "Plot of the QAMT rates, v.1.06"},
      {26224, "v.1.07 using EPAX 3.01", "Plot of the QAMT rates, v.1.07"},
      {26225, "v.1.06 using EPAX 2.15", "Plot of the QAMT beams, v.1.06"},
      {26226, "v.1.07 using EPAX 3.01", "Plot of the QAMT beams, v.1.07"},
      {26227, "link: QAMT (v.1.06)", nullptr},
      {26228, "QAMT isotope location", nullptr},
      {26230, "plot: ISOL rates", nullptr},
      {26231, "link: ISOL rates features", nullptr},
      {26240, "link: VEDR Primary Beam List", nullptr},
      {26241, "link: European Primary Beam List", nullptr},
      {26242, "link: RIKEN Primary Beam List", nullptr},
      {16220, "Target &angle calculator", nullptr},
      {kCmMsp144Utility, "VUV-144 utility", "Focal-plane detector utility of the VUV-144 spectrometer"},
      {19977, "Twinsol (solenoid) utility", nullptr},
      {19978, "QAMT mass table converter to ORSO++ vur file", nullptr},
      {21481, "&Range optimizer (Gas cell utility)", nullptr},
      {11854, "CATCHER utility (ISOL, Fusion-Residual)", nullptr},
      {7018, "Stripper foil lifetime", nullptr},
      {kCmGasPressureOptimization, "&Gas pressure optimization for gas-filled dipole", nullptr},
      {7017, "Rate && transmission calculation: &batch mode", nullptr},
      // 1D-Plot (the fixed items of the per-block sub-menus follow below)
      {40802, "Stripper", "Debug distributions after the stripper"},
      {41302, "Stripper", "Monte Carlo transmission up to the stripper"},
      {11853, "Debug information", nullptr},
      {kCmBrhoSelectionPlot, "Brho selection plot", nullptr},
      {kCmWedgeSelectionPlot, "Wedge selection plot", nullptr},
      {36299, "Transmission characteristics", nullptr},
      {18888, "&Range distributions", nullptr},
      {kCmVelocityAfterReaction, "Velocity after reaction / TKE(for fission)", nullptr},
      {kCmIsomerGammaPlot, "Plot", "Isomeric gamma spectrum: plot"},
      {kCmIsomerGammaFile, "File", "Isomeric gamma spectrum: file"},
      {18889, "&Charge distributions", nullptr},
      {18904, "A&verage Ionic charge plot", nullptr},
      {18901, "Cr&oss Section distributions", nullptr},
      {18905, "&Q-gg distributions", nullptr},
      {18906, "Q-&g  distributions", nullptr},
      {18907, "&dBE  distributions", nullptr},
      {18903, "&dBEsn  distributions", nullptr},
      {8905, "Q-gg vs CS", nullptr},
      {8906, "Q-g  vs CS", nullptr},
      {8907, "dBE vs CS", nullptr},
      {8908, "dBEsn vs CS", nullptr},
      {kCmBlockSelectionPopup, nullptr, "Block selection distributions", O::kFrame},
      {kCmAngularPopup, nullptr, "Angular distributions", O::kFrame},
      {kCmHorizontalSpacePopup, nullptr, "Horizontal (X) space distributions", O::kFrame},
      {kCmVerticalSpacePopup, nullptr, "Vertical (Y) space distributions", O::kFrame},
      {kCmEnergyPopup, nullptr, "Energy distributions", O::kFrame},
      {kCmChargeStatesPopup, nullptr, "Beam and setting fragment charge state distributions", O::kFrame},
      {kCmMonteCarloPopup, nullptr, "Monte Carlo calculation of transmission", O::kFrame},
      // 2D-Plot
      {29010, "Plot &dE-TOF", nullptr},
      {29011, "Plot TKE-&TOF", nullptr},
      {29012, "Plot dE-TK&E", nullptr},
      {29013, "P&lot dE-dE2", nullptr},
      {29014, "Plot dE-&X", nullptr},
      {29015, "Plot dE-&Y", nullptr},
      {29016, "Plot TKE-X", nullptr},
      {29017, "Plot TKE-Y", nullptr},
      {29018, "Plot T&OF-X", nullptr},
      {29019, "Plot TO&F-Y", nullptr},
      {29020, "Plo&t X-Y", nullptr},
      {29021, "Plo&t X-X2", nullptr},
      {29022, "Plot &Z-A/Q", nullptr},
      {29023, "Plot Z vs A-&2Q", nullptr},
      {29024, "Plot Z vs A-&3Q", nullptr},
      {29025, "Plot &Range-X", nullptr},
      // Databases
      {18909, "AME && properties: &View, Edit", nullptr},
      {18911, "S 1n", nullptr},
      {18912, "S 2n", nullptr},
      {18913, "S 1p", nullptr},
      {18914, "S 2p", nullptr},
      {18915, "Q alpha", nullptr},
      {18916, "Beta- decay", nullptr},
      {18917, "Beta+ decay", nullptr},
      {18918, "&T 1/2", nullptr},
      {18919, "Mass Excess", nullptr},
      {18920, "Binding energy", nullptr},
      {18921, "Binding energy per A", nullptr},
      {18922, "S d", nullptr},
      {18923, "S 3He", nullptr},
      {18924, "S t", nullptr},
      {18925, "\"Stability\" plot", nullptr},
      {18926, "D n", nullptr},
      {18927, "D n (odd)", nullptr},
      {18928, "D n (even)", nullptr},
      {18929, "D n a", nullptr},
      {18930, "D n b", nullptr},
      {18931, "D p", nullptr},
      {18932, "D p (odd)", nullptr},
      {18933, "D p (even)", nullptr},
      {18934, "D p a", nullptr},
      {18935, "D p b", nullptr},
      {18936, "Dnp + Dpb", nullptr},
      {18937, "P n", nullptr},
      {18938, "P p", nullptr},
      {18939, "P d", nullptr},
      {18940, nullptr, "Database property plot"},
      {29910, "Isomer database", nullptr},
      {29914, "Ionization energy database", nullptr},
      {29915, "Decay Branching Ratio database", nullptr},
      {18855, "&Isotopes", "Isotope properties: decay mode, discovery history, chart display and colours"},
      // Help
      {CM_HELPCONTENTS, "&Contents", "The ORSO++ manual", O::kApplication},
      {CM_HELPUSINGHELP, "&Using Help", "How to use the manual", O::kApplication},
      {14235, "Two-stage in-flight fragment separator", nullptr},
      {16499, "Achromatic projectile-fragment separator", nullptr},
      {16449, "Fragment separator with a wedge degrader", nullptr},
      {16231, "Gas-filled recoil separator", nullptr},
      {16233, "Velocity filter for fusion residues", nullptr},
      {16234, "Recoil mass spectrometer", nullptr},
      {16232, "Separator with RF deflector", nullptr},
      {kCmUpdateUserFiles, "Update the work folder with last installation user files", nullptr},
      {14240, "Check for the &new version", nullptr},
      {14241, "Contact to us", nullptr},
      {14242, "Register now", nullptr},
      {kCmWebSite, "ORSO++ &web site", "The ORSO++ web site"},
      {14251, "ORSO++ web site (&mirror)", nullptr},
      {14252, "Low-energy nuclear &knowledge base", nullptr},
      {kCmAbout, "&About...", "Version and authors of ORSO++"},
      // Without menu items: notifications and requests of other windows
      {kCmMechanismRefresh, nullptr, "Mechanism changed"},
      {kCmMechanismChanged, nullptr, "Mechanism changed"},
      {kCmIsoTableChanged, nullptr, "Chart of nuclides changed"},
      {kCmChooseOnChart, nullptr, "Pick a nucleus on the chart of nuclides"},
      {kCmSetupChanged, nullptr, "Set-up changed"},
      {kCmTellSetupWatchers, nullptr, "The windows of results follow the set-up"},
      {kCmSetupViewChanged, nullptr, "Setup view changed"},
      {kCmNotifyScheme, nullptr, "Scheme notification"},
      {kCmResizeScheme, nullptr, "Scheme size"},
      {kCmChargeStateSwitch, nullptr, "Charge states on or off"},
      {kCmRefreshAll, nullptr, "Refresh all"},
      {kCmResetFragment, nullptr, "Reset the setting fragment and the line"},
      {kCmToggleSpeedBall, nullptr, "Animated balls on or off"},
      {kCmToggleNavigator, nullptr, "Navigator on or off"},
      {kCmToggleScheme, nullptr, "Separator scheme on or off"},
      {kCmLayoutSideWindows, nullptr, "Place the side windows"},
      {kCmResetSecondaryReactions, nullptr, "Reset the secondary reactions"},
      {kCmRefreshSetupView, nullptr, "Refresh the setup view"},
      {kCmCalculateSelectedReactions, nullptr, "Calculate the current nucleus"},
      {209, nullptr, "Choose the current nucleus"},
      {210, nullptr, "Choose the current nucleus with its charge states"},
      {18751, nullptr, "Fusion information"},
      {19061, nullptr, "Isotope-discovery abstract"},
      {9488, nullptr, "Cross-section distributions"},
      {18879, nullptr, "Beam sigma plot"},
      {18880, nullptr, "Beam sigma plot"},
      {19006, nullptr, "Plot"},
      {19025, nullptr, "Choose a curved-degrader profile file"},
      {19026, nullptr, "Choose a curved-degrader profile file to save"},
      {19037, nullptr, "Choose a custom degrader file"},
      {19038, nullptr, "Choose a custom degrader file to save"},
      {19058, nullptr, "Fit"},
      {19059, nullptr, "Fit"},
  };
  static const char* const kSubmenuTitles[] = {"Block selection", "Angular", "Horizontal (X) space",
                                               "Vertical (Y) space", "Momentum", "Energy",
                                               "Total kinetic energy", "Electrostatic rigidity",
                                               "Charge state"};
  static std::vector<std::string> hints;  // texts of the rows below, kept for the process
  if (hints.empty()) {
    for (const char* title : kSubmenuTitles) {
      hints.push_back(std::string(title) + " distributions after the target");
      hints.push_back(std::string(title) + " distributions after the stripper");
    }
  }
  for (int group = 0; group < 9; ++group) {
    const int target = kFirstFixedPlotItem + kBlockPlotGroupStride * group;
    rows.push_back({target, "Target", hints[2 * group].c_str()});
    rows.push_back({target + 1, "Stripper", hints[2 * group + 1].c_str()});
  }
  for (int id = kCmFirstChartView; id <= kCmLastChartView; ++id) rows.push_back({id, nullptr, "Chart view"});
  for (int id = 14253; id <= 14257; ++id) rows.push_back({id, nullptr, "Numerical self-test"});
  return rows;
}

std::string WithoutAccessKeys(const char* text) {
  std::string plain;
  for (const char* c = text; *c && *c != '\t'; ++c) {
    if (*c == '&') {
      if (c[1] == '&') plain += *++c;
      continue;
    }
    if (*c == ' ' && !plain.empty() && plain.back() == ' ') continue;
    plain += *c;
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  return plain;
}

}  // namespace

const std::vector<CommandRow>& CommandTable() {
  static const std::vector<CommandRow> table = BuildTable();
  return table;
}

const CommandRow* FindCommand(int id) {
  static const std::map<int, const CommandRow*> index = [] {
    std::map<int, const CommandRow*> rows;
    for (const CommandRow& row : CommandTable()) rows.emplace(row.id, &row);
    return rows;
  }();
  const auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

std::string CommandHint(int id) {
  const CommandRow* row = FindCommand(id);
  if (!row) return {};
  if (row->hint) return row->hint;
  return row->menuText ? WithoutAccessKeys(row->menuText) : std::string();
}

std::string CommandMenuText(int id) {
  const CommandRow* row = FindCommand(id);
  return row && row->menuText ? row->menuText : std::string();
}

void RegisterCommandHints() {
  for (const CommandRow& row : CommandTable()) TModule::RegisterString(row.id, CommandHint(row.id));
}

bool MayRunInsideCalculation(int id) {
  static const std::set<int> kShowingOnly = {
      CM_HELPCONTENTS,       CM_HELPUSINGHELP,     kCmAbout,            kCmWebSite,
      kCmIsoTableChanged,    kCmSetupViewChanged,  kCmRefreshSetupView, kCmNotifyScheme,
      kCmResizeScheme,       kCmLayoutSideWindows, kCmToggleSpeedBall,  kCmToggleNavigator,
      kCmToggleScheme,       kCmMechanismChanged,  kCmMechanismRefresh};
  return kShowingOnly.count(id) > 0;
}

bool WaitsForCalculation(int id) {
  return id == kCmRefreshAll || id == kCmSetupChanged || id == kCmResetFragment || id == kCmTellSetupWatchers;
}
