/*
 * Turns the section and key of a setting into the text a message shows the user. A constant table
 * pairs them with dialog wording, and one lookup scans it from the top, falling back to the file's
 * own notation when no row fits. The settings writer calls it while listing changes it could not
 * save, and drops a text it has already listed, so rows with equal wording merge into one line.
 * The lookup keeps no state, so calls may come in any order.
 */
#include "documents/startup/ProgramSettingWords.h"

namespace {

// A key of the section, or every key of it when `key` is null, and its dialog's words. The first
// row that fits holds.
struct SettingWords {
  // Compared whole and with case, as is the key: a spelling that differs from the one in the
  // settings keys matches no row, and the message then shows the bracketed form without any error.
  const char* section;
  const char* key;
  // Returned unchanged, so it must not be null. Keys that one control sets need identical text
  // here: "Z_cluster" and "A_cluster" share theirs, and a message about both names the control
  // once.
  const char* words;
};

// Stands for a null key, which is tested as a pointer and never read as text.
constexpr const char* kAnyKey = nullptr;

// Order matters only within a section that has a catch-all row: that row must come last. In
// "RDG_Value", "Grid" finds its own row first, while a key without one reaches the "settings" row;
// with the catch-all on top, "Grid" would get that wording too.
constexpr SettingWords kSettingWords[] = {
    {"Version", "WorkInROOT", "Preferences: \"Work directory\""},
    {"DefaultFiles", "Configuration", "Preferences: \"Default files at start\", \"Configuration\""},
    {"DefaultFiles", "OptionFile", "Preferences: \"Default files at start\", \"Options\""},
    {"DefaultFiles", "TwinsolFile", "TwinSol: the settings file opened or saved last"},
    {"DefaultFiles", "IsolCatcherFile", "CATCHER utility: the catcher file opened or saved last"},
    {"DefaultFiles", "UserDBFFile", "Production Mechanism: \"USER database\""},
    {"Mechanism", "MassExcessFile", "Production Mechanism: \"User's MassExcess File\""},
    {"Mechanism", "IsomerDatabaseFile", "Production Mechanism: \"Isomer database\""},
    {"Mechanism", "ionization_energy",
     "Production Mechanism: \"Take into account electron binding energies for ion mass calculations  "
     "(Recommended)\""},
    {"Display", "3d-animation", "Preferences: \"3D-animation window\""},
    {"Display", "navigation", "Preferences: \"Navigation window\""},
    {"Display", "sound", "Preferences: \"Sound\""},
    {"Display", "ShowFit", "Preferences: \"Show fit-constraint blocks\""},
    {"Display", "ShowUnbound", "Isotopes: \"Show UnBound isotopes in the chart of nuclides\""},
    {"Display", "ShowUnknown", "Isotopes: \"Show UnKnown isotopes in the chart of nuclides\""},
    {"Display", "DiscoveryHistory", "Isotopes: \"Show Discovery History availability in the chart\""},
    {"Display", "IncludeUnbound", "Isotopes: \"Include proton emitters if their halflives exceed the next threshold\""},
    {"Display", "HalflifeThresholdUnbound", "Isotopes: \"T_1/2 threshold =\""},
    {"Display", "HalflifeThresholdStable", "Isotopes, decay analysis: \"T_1/2 stable threshold\""},
    {"Display", "DecayBranchRatio", "Isotopes, decay analysis: \"Smallest branch, %\""},
    {"Display", "TOI_background", "TOI background options: the background colour"},
    {"MatrixEnvelope", "XY", "Envelope of First order matrix elements: \"Components\""},
    {"MatrixEnvelope", "L", "Envelope of First order matrix elements: \"Add \"L\" row\""},
    {"MatrixEnvelope", "Matrix", "Envelope of First order matrix elements: \"Matrices\""},
    {"MatrixEnvelope", "Dimension", "Envelope of First order matrix elements: \"Dimension\""},
    {"MatrixEnvelope", "Diagonal", "Envelope of First order matrix elements: \"Show\""},
    {"Calculation", "Tweak", "the editor of an optical block: \"Step of the + and - buttons\", \"Tweak\""},
    {"ProtonDecay", "Code", "Proton Radioactivity: \"Code\""},
    {"ProtonDecay", "Use", "Proton Radioactivity: \"Use\""},
    {"ProtonDecay", "L_1p", "Proton Radioactivity: \"1p - emission\""},
    {"ProtonDecay", "L_2p", "Proton Radioactivity: \"2p - emission\""},
    {"ProtonDecay", "Radius", "Proton Radioactivity: \"R = \" (fm)"},
    {"AlphaDecay", "Model", "Alpha decay: the model of the half-life"},
    {"SpontaneousFission", "Model", "Spontaneous Fission: the model of the half-life"},
    {"ClusterEmission", "Radius", "Cluster Radioactivity: \"R = \" (fm)"},
    {"ClusterEmission", "Code", "Cluster Radioactivity: \"Code\""},
    {"ClusterEmission", "Z_cluster", "Cluster Radioactivity: \"Cluster (Lighter product)\""},
    {"ClusterEmission", "A_cluster", "Cluster Radioactivity: \"Cluster (Lighter product)\""},
    {"RDG_Ident", kAnyKey, "2D-plot: Identification, values: the \"settings\" of \"Identification labels  (A,Z)\""},
    {"RDG_Value", "Dim", "2D-plot: Identification, values: \"Show Dimension text\""},
    {"RDG_Value", "Sec", "2D-plot: Identification, values: \"Show T1/2 values \""},
    {"RDG_Value", "SecS", "2D-plot: Identification, values: \"Show dimension \"second\" as\""},
    {"RDG_Value", "CellBorder", "2D-plot: Identification, values: \"Draw cell borders\""},
    {"RDG_Value", "BorderColor", "2D-plot: Identification, values: the colour of \"Draw cell borders\""},
    {"RDG_Value", "Grid", "2D-plot: Identification, values: \"Draw grids\""},
    {"RDG_Value", "Slits",
     "2D-plot: Identification, values: \"Draw vertical and horizontal green lines to underline the projectile\""},
    {"RDG_Value", kAnyKey, "2D-plot: Identification, values: the \"settings\" of \"Values  (CS,T_1/2 and so on)\""},
    {"Decay_Font", kAnyKey, "Isotopes: \"Colors: Fonts and background\", \"Text: Element\""},
    {"Decay_Background", kAnyKey, "Isotopes: \"Colors: Fonts and background\", \"Background\""},
    {"Decay_Label", kAnyKey, "Isotopes: \"Colors: Fonts and background\", \"Text: Rates\""},
};

}  // namespace

std::string SettingInDialogWords(std::string_view section, std::string_view key) {
  // The null test has to stay left of the text comparison: comparing a null pointer with a
  // string_view would read through it, and the short circuit prevents that.
  for (const SettingWords& row : kSettingWords)
    if (row.section == section && (row.key == kAnyKey || row.key == key)) return row.words;
  // Reached by keys without a row, so the result is never empty: "DefaultFiles" with
  // "TableIso25File" gives "[DefaultFiles] TableIso25File".
  return "[" + std::string(section) + "] " + std::string(key);
}
