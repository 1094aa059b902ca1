/*
 * Describes the whole menu as a tree of plain values and derives everything else from that one
 * description. MainMenu builds the tree afresh on each call. BuildMainMenu walks it through Append
 * to create the real menus and then attaches the shortcut keys, while MainMenuCommands and
 * TopMenuTitleOf walk it through CollectCommands to answer questions about command ids. No state
 * is kept between calls, so an edit to the tree reaches the menu bar and both queries together.
 * The order of entries matters too, because the header publishes some positions as constants.
 */
#include "app/MainMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "platform/owl/Menu.h"
#include "platform/owl/MenuKeys.h"

namespace {

// One position of a menu: a command, a separator, or a popup with its items.
struct MenuEntry {
  // Stays 0 for separators and popups alike; what tells the two apart is whether items is empty.
  int id = 0;
  const char* text = nullptr;  // a popup's title, or an item's text in place of the command's
  std::vector<MenuEntry> items;
};

// A null text is resolved only in Append, which then takes the text from the command table.
MenuEntry Item(int id, const char* text = nullptr) { return {id, text, {}}; }
MenuEntry Separator() { return {}; }
// The list must not be empty: Append recognises a popup by its items, so an empty one would turn
// into a separator and lose its title.
MenuEntry Popup(const char* title, std::vector<MenuEntry> items) { return {0, title, std::move(items)}; }

// A per-block distribution sub-menu with its fixed items "Target" and "Stripper".
MenuEntry BlockPlotPopup(const char* title, int group) {
  // Each group starts one stride after the previous one and uses two consecutive ids, so group 2
  // gets kFirstFixedPlotItem + 2 * kBlockPlotGroupStride and the id after it.
  const int target = kFirstFixedPlotItem + kBlockPlotGroupStride * group;
  return Popup(title, {Item(target), Item(target + 1)});
}

std::vector<MenuEntry> MainMenu() {
  const MenuEntry file = Popup(
      "&File",
      {Item(kCmFileOpen), Item(kCmAppendBlocks), Item(kCmFileSave), Item(24334), Item(24335), Separator(),
       Item(24342), Separator(),
       Popup("Con&figuration", {Item(kCmLoadConfiguration), Item(19021), Item(19022), Separator(),
                                Item(30481), Item(30482), Item(30483)}),
       Popup("O&ptions", {Item(14260), Item(14261), Item(14262)}),
       Popup("&Results", {Popup("T&ransmission + Energy, TOF, Energy Loss", {Item(24350), Item(24355), Item(24358)}),
                          Popup("&Transmission", {Item(24351), Item(24356), Item(24359)}),
                          Popup("&Energy, TOF, Energy Loss", {Item(24352), Item(24357), Item(24360)})}),
       Separator(), Item(kCmExit)});
  const MenuEntry options = Popup("&Options", {Item(kCmPreferences), Item(kCmPlotOptions)});
  const MenuEntry settings = Popup(
      "E&xperiment Settings",
      {Item(18842), Item(kCmTargetDialog), Item(kCmStripperDialog), Separator(), Item(kCmSpectrometerDesign),
       Separator(), Item(kCmSettingFragment), Item(kCmTunePrimaryBeam), Separator(),
       Popup("&Optics", {Item(kCmTuneSettingFragment), Item(kCmTuneAtSlitMiddle), Separator(), Item(19905), Item(19904),
                         Item(19903), Separator(), Item(18881), Item(kCmOpticsFastEditing), Item(28880),
                         Separator(), Item(kCmEnvelopePlot), Item(18882)}),
       Item(14757), Item(29912), Separator(), Item(29911)});
  const MenuEntry models = Popup(
      "Physics &Models",
      {Item(kCmProductionMechanism), Item(kCmPrefragmentEvaporation), Item(kCmExcitationEnergy), Item(18022),
       Separator(), Item(19003), Item(19004), Separator(), Item(18854), Item(kCmCrossSectionsFromFile)});
  // Separators count as positions here: two items, a separator, the transmission popup and three
  // more items fill 0 to 6, which puts the Monte Carlo popup at 7, the value of
  // kMonteCarloSubMenu. An entry inserted before it requires changing that constant.
  const MenuEntry calculations = Popup(
      "&Calculations",
      {Item(kCmGoodies), Item(18862), Separator(),
       Popup("&Transmission and rate",
             {Item(18869), Item(kCmAreaOfNuclei), Item(kCmAllNuclei), Item(kCmPreviousArea), Separator(),
              Item(18873), Item(kCmWedgeProductionStatistics), Separator(), Item(kCmClearAllRates),
              Item(28878), Item(28877)}),
       Item(29705), Item(29706), Item(29708),
       Popup("&Monte Carlo calculation of transmission", {Item(41302)}),
       Item(29707), Separator(),
       Popup("C&alculators", {Item(kCmPhysicalCalculator), Item(kCmKinematicsCalculator),
                              Item(kCmEvaporationCalculator), Item(10701), Item(kCmRadiationResidueCalculator),
                              Item(29914, "Ion Mass  calculator"), Item(21480), Item(kCmMathCalculator),
                              Separator(), Item(kCmErrorOfMean)})});
  // Command 19035 appears twice in this menu, once with a text of its own among the codes and once
  // with the command table's text among the reaction utilities.
  const MenuEntry utilities = Popup(
      "&Utilities",
      {Item(26232), Separator(),
       Popup("CODES : Charge, Global, PACE4, etc.",
             {Item(kCmChargeCode), Item(kCmGlobalCode), Item(kCmEtacha4Windows), Item(19034), Separator(),
              Item(kCmPace4), Item(14756), Item(19035, "GEMINI++ (statistical decay code)"), Separator(),
              Item(14758), Item(14759), Separator(), Item(kCmSpectrometricCalculator), Item(kCmUnitsConverter),
              Item(14751), Item(19007)}),
       Popup("Radioactivity, decays", {Item(19015), Item(19016), Item(19017), Item(19018), Separator(), Item(19019)}),
       Popup("Reactions utilities", {Item(19005), Item(19001), Item(19002), Item(9198), Item(19035), Item(19036)}),
       Popup("Plots : Energy loss, Ranges, Straggling, etc.",
             {Item(19029), Item(19030), Item(19032), Item(19031), Separator(), Item(28848)}),
       Popup("VEDR / QAMT / ISOL rates and the primary beam lists",
             {Popup("VEDR", {Item(26220), Item(26221), Item(26222)}),
              Popup("QAMT", {Popup("plot: QAMT rates", {Item(26223), Item(26224)}),
                             Popup("plot: QAMT beams", {Item(26225), Item(26226)}), Item(26227), Item(26228)}),
              Popup("ISOL", {Item(26230), Item(26231)}), Separator(), Item(26240), Item(26241), Item(26242)}),
       Popup("Set-up utilities", {Item(16220), Item(kCmMsp144Utility), Item(19977), Item(19978)}), Separator(),
       Item(21481), Item(11854), Item(7018), Separator(), Item(kCmGasPressureOptimization), Item(7017)});
  // The group numbers 0 to 8 equal the positions of these sub-menus. The separator after them
  // takes 9, so the debug popup lands at 10, as kDebugDistributionsSubMenu expects.
  const MenuEntry plot1d = Popup(
      "&1D-Plot",
      {BlockPlotPopup("B&lock selection distributions", 0), BlockPlotPopup("&Angular distributions", 1),
       BlockPlotPopup("&Horizontal (X) space  distributions", 2),
       BlockPlotPopup("&Vertical (Y) space  distributions", 3), BlockPlotPopup("&Momentum distributions", 4),
       BlockPlotPopup("Ener&gy distribution", 5), BlockPlotPopup("Total Kinetic Energy distributions", 6),
       BlockPlotPopup("Electrostatic rigidity distributions", 7),
       BlockPlotPopup("Beam and Setting fragment charge state distributions", 8), Separator(),
       Popup("Debug distributions", {Item(40802)}), Item(11853), Separator(), Item(kCmBrhoSelectionPlot),
       Item(kCmWedgeSelectionPlot), Item(36299), Separator(), Item(18888), Item(kCmVelocityAfterReaction),
       Popup("Isomeric Gamma spectrum", {Item(kCmIsomerGammaPlot), Item(kCmIsomerGammaFile)}), Separator(),
       Item(18889), Item(18904), Separator(), Item(18901), Item(18905), Item(18906), Item(18907), Item(18903),
       Item(8905), Item(8906), Item(8907), Item(8908), Separator(), Item(kCmPlotOptions)});
  const MenuEntry plot2d = Popup(
      "&2D-Plot", {Item(29010), Item(29011), Item(29012), Item(29013), Separator(), Item(29014), Item(29015),
                   Item(29016), Item(29017), Item(29018), Item(29019), Item(29020), Item(29021), Separator(),
                   Item(29022), Item(29023), Item(29024), Separator(), Item(29025)});
  std::vector<MenuEntry> propertyPlots;
  // The 29 consecutive ids fall into groups of 8, 7, 11 and 3, with a separator after each group
  // but the last.
  for (int id = 18911; id <= 18939; ++id) {
    propertyPlots.push_back(Item(id));
    if (id == 18918 || id == 18925 || id == 18936) propertyPlots.push_back(Separator());
  }
  // The doubled '&&' in the popup title displays as one ampersand, while the single '&' marks the
  // access key.
  const MenuEntry databases = Popup(
      "&Databases", {Item(18909), Popup("AME && properties: &Plots", std::move(propertyPlots)), Separator(),
                     Item(29910), Item(29914), Item(29915), Item(18855)});
  const MenuEntry help = Popup(
      "&Help", {Item(CM_HELPCONTENTS), Item(CM_HELPUSINGHELP), Separator(),
                Popup("View of spectrometers", {Item(14235), Item(16499), Item(16449), Item(16231), Item(16233),
                                                Item(16234), Item(16232)}),
                Separator(), Item(kCmUpdateUserFiles), Item(14240), Separator(), Item(14241), Item(14242),
                Item(kCmWebSite), Item(14251), Item(14252), Separator(), Item(kCmAbout)});
  // This order fixes the top-level positions: models must stay at 3, calculations at 4, plot1d at
  // 6 and help at 9 to agree with the constants in the header.
  return {file, options, settings, models, calculations, utilities, plot1d, plot2d, databases, help};
}

// Adds one entry at the end of the menu and recurses into popups, so nesting may go to any depth.
void Append(TMenu& menu, const MenuEntry& entry) {
  // The items have to be tested before the id, because a popup has id 0 as well and would
  // otherwise be added as a separator.
  if (!entry.items.empty()) {
    TMenu popup = menu.AppendPopup(entry.text);
    for (const MenuEntry& item : entry.items) Append(popup, item);
  } else if (entry.id == 0) {
    menu.AppendMenu(MF_SEPARATOR);
  } else {
    menu.AppendMenu(MF_STRING, entry.id, entry.text ? entry.text : CommandMenuText(entry.id));
  }
}

// Collects depth first, which gives menu order. Separators and popups add nothing of their own
// because their id is 0, and a command placed twice is listed twice.
void CollectCommands(const MenuEntry& entry, std::vector<int>& ids) {
  if (entry.id != 0) ids.push_back(entry.id);
  for (const MenuEntry& item : entry.items) CollectCommands(item, ids);
}

}  // namespace

// Entries go after whatever the bar already holds, so a bar that is not empty would shift the
// positions the header names. The keys are set after the loop because they are assigned by command
// id to items of the filled bar.
void BuildMainMenu(TMenu& menuBar) {
  for (const MenuEntry& entry : MainMenu()) Append(menuBar, entry);
  // The usual keys of a desktop program; Exit keeps Alt+F4 too, which its text shows.
  SetMenuItemKeys(menuBar, kCmFileOpen, {"Ctrl+O"});
  SetMenuItemKeys(menuBar, kCmFileSave, {"Ctrl+S"});
  SetMenuItemKeys(menuBar, kCmFileSaveAs, {"Ctrl+Shift+S"});
  SetMenuItemKeys(menuBar, kCmExit, {"Ctrl+Q", "Alt+F4"});
}

// The result can contain repeats: 29914, for example, comes once from the calculators and once
// from the databases menu.
std::vector<int> MainMenuCommands() {
  std::vector<int> ids;
  for (const MenuEntry& entry : MainMenu()) CollectCommands(entry, ids);
  return ids;
}

// The first top-level menu containing the command wins. kCmPlotOptions sits in both the second
// menu and the 1D-Plot menu, so it yields "Options".
std::string TopMenuTitleOf(int commandId) {
  for (const MenuEntry& entry : MainMenu()) {
    std::vector<int> ids;
    CollectCommands(entry, ids);
    if (std::find(ids.begin(), ids.end(), commandId) == ids.end()) continue;
    std::string title = entry.text;
    // Drops every '&', turning "E&xperiment Settings" into "Experiment Settings". A doubled '&&'
    // would vanish entirely, but no top-level title has one.
    title.erase(std::remove(title.begin(), title.end(), '&'), title.end());
    return title;
  }
  // Id 0 ends up here too, since CollectCommands never stores it.
  return {};
}
