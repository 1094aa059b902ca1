#include "documents/startup/ProgramSettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "documents/options/ProfileValues.h"
#include "documents/startup/ExternalLinksFile.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/WorkFolder.h"
#include "physics/DecayTables.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/Paths.h"
#include "physics/reactions/FissionBarrierTable.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/WriteFailure.h"
#include "settings/CellLabelOptions.h"
#include "settings/DecayColourTables.h"
#include "settings/MechanismOptions.h"
#include "settings/ProgramSettings.h"

namespace fs = std::filesystem;

namespace {

// A "UserDBFFile" value naming no file. Older files wrote "null" for none; it reads as none too.
constexpr const char* kNoFileMarker = "no file";
constexpr const char* kOldNoFileMarker = "null";

// ---- File keys ----

// Where a file key's name is relative to.
enum class FileFolder { kWorkConfig, kWorkOptions, kWorkFiles, kWorkBin, kInstallationBin };

std::string FolderOf(FileFolder folder) {
  switch (folder) {
    case FileFolder::kWorkConfig: return WorkFolderPath("config");
    case FileFolder::kWorkOptions: return WorkFolderPath("options");
    case FileFolder::kWorkFiles: return WorkFolderPath("files");
    case FileFolder::kWorkBin: return WorkFolderPath("bin");
    case FileFolder::kInstallationBin: return InstallationFolderPath("bin");
  }
  return {};
}

struct FileKey {
  const char* section;
  const char* key;
  int slot;
  FileFolder folder;
  bool relativeOnWrite;  // the writer makes the slot relative first; the others go out as read
};

// In the order of reading; the writer writes the "DefaultFiles" keys in this order.
constexpr FileKey kFileKeys[] = {
    {"DefaultFiles", "Configuration", kSlotDefaultConfiguration, FileFolder::kWorkConfig, true},
    {"DefaultFiles", "OptionFile", kSlotDefaultOptions, FileFolder::kWorkOptions, true},
    {"DefaultFiles", "TwinsolFile", kSlotTwinsolFile, FileFolder::kWorkFiles, true},
    {"DefaultFiles", "IsolCatcherFile", kSlotIsolCatcherFile, FileFolder::kWorkFiles, false},
    {"DefaultFiles", "TableIso25File", kSlotIsoTableFile, FileFolder::kWorkBin, false},
    {"DefaultFiles", "TableIso25ListFile", kSlotDecayModeListFile, FileFolder::kWorkBin, false},
    {"DefaultFiles", "UserDBFFile", kSlotUserDatabaseFile, FileFolder::kWorkBin, false},
    {"Mechanism", "MassExcessFile", kSlotMassExcessFile, FileFolder::kWorkBin, true},
    {"Mechanism", "IsomerDatabaseFile", kSlotIsomerDatabaseFile, FileFolder::kInstallationBin, true},
};

std::string RelativeTo(std::string name, FileFolder folder) {
  RemovePathPrefix(name, FolderOf(folder));
  return name;
}

bool NamesNoFile(const std::string& value) {
  return value.find(kNoFileMarker) != std::string::npos || value == kOldNoFileMarker;
}

void ReadFileKey(const win::Profile& profile, const FileKey& row) {
  const bool userDatabase = row.slot == kSlotUserDatabaseFile;
  std::string fallback = FileNameText(row.slot);
  if (userDatabase && fallback.empty()) fallback = kNoFileMarker;
  // Read whole: a name cut short would name another file. An empty name names no file of its
  // own: the default file holds.
  std::string value = profile.Value(row.section, row.key).value_or(fallback);
  if (value.empty()) value = fallback;
  if (userDatabase) {
    SetFileNameText(row.slot, "");
    if (NamesNoFile(value)) return;
  }
  SetFileNameText(row.slot, RelativeTo(value, row.folder));
}

// ---- Value keys ----

enum class ValueKind {
  kInteger,      // read as a whole number
  kRealInteger,  // read as a real that must be whole, kept as an integer
  kReal,
  kColour,       // a whole number, with or without the letter "l" written after it ("8302127l")
};

struct ValueKey {
  const char* section;
  const char* key;
  ValueKind kind;
  std::variant<int*, double*, std::uint32_t*> target;
  double defaultValue;
  const char* format;
  // The codes a choice or switch takes (integer kinds); other values are refused.
  int lowest = std::numeric_limits<int>::min();
  int highest = std::numeric_limits<int>::max();

  bool HasCodes() const {
    return lowest != std::numeric_limits<int>::min() || highest != std::numeric_limits<int>::max();
  }
};

void AddStyleKeys(std::vector<ValueKey>& keys, const char* section, CellLabelStyle& style,
                  const int (&defaults)[8]) {
  static constexpr const char* kStyleKeys[8] = {"Width", "Height", "Italic", "Bold",
                                                "Under", "Show",   "Color",  "VShift"};
  // Size and shift steps, the three switches, the show and colour modes.
  static constexpr int kLowest[8] = {kLeastLabelStep, kLeastLabelStep, 0, 0, 0, 0, 0, kLeastLabelStep};
  static constexpr int kHighest[8] = {kMostLabelStep, kMostLabelStep, 1, 1, 1, kLastLabelShowMode, kLastLabelColourMode,
                                      kMostLabelStep};
  int* fields[8] = {&style.width,  &style.height,   &style.italic,     &style.bold,
                    &style.underline, &style.showMode, &style.colourMode, &style.verticalShift};
  for (int i = 0; i < 8; ++i)
    keys.push_back({section, kStyleKeys[i], ValueKind::kInteger, fields[i], double(defaults[i]), "%d", kLowest[i],
                    kHighest[i]});
}

// Every value key, in the order of writing.
std::vector<ValueKey> ValueKeys() {
  MechanismOptionsRecord& m = MechanismOptions;
  MechanismOptionsRecord::DecayModelChoices& decay = m.decayModels;
  CellLabelOptions& labels = DefaultCellLabelOptions;
  using K = ValueKind;
  std::vector<ValueKey> keys = {
      {"Display", "3d-animation", K::kInteger, &m.showBalls, 0, "%1d", 0, 1},
      {"Display", "navigation", K::kInteger, &m.showNavigator, 1, "%1d", 0, 1},
      {"Display", "sound", K::kInteger, &m.sound, 0, "%1d", 0, 1},
      {"Display", "ShowFit", K::kInteger, &m.showFitBlocks, 1, "%1d", 0, 1},
      {"MatrixEnvelope", "XY", K::kInteger, &m.envelopeView.plane, 2, "%1d", 0, 2},
      {"MatrixEnvelope", "L", K::kInteger, &m.envelopeView.length, 0, "%1d", 0, 1},
      {"MatrixEnvelope", "Matrix", K::kInteger, &m.envelopeView.matrix, 0, "%1d", 0, 2},
      {"MatrixEnvelope", "Dimension", K::kInteger, &m.envelopeView.dimension, 0, "%1d", 0, 1},
      {"MatrixEnvelope", "Diagonal", K::kInteger, &m.envelopeView.diagonal, 0, "%1d", 0, 2},
      {"Display", "ShowUnbound", K::kInteger, &m.showUnbound, 0, "%1d", 0, 1},
      {"Display", "ShowUnknown", K::kInteger, &m.showUnknown, 1, "%1d", 0, 1},
      {"Display", "DiscoveryHistory", K::kInteger, &m.discoveryHistory, 0, "%1d", 0, 1},
      {"Mechanism", "ionization_energy", K::kInteger, &m.ionizationEnergy, 1, "%d", 0, 1},
      {"Calculation", "Tweak", K::kReal, &ProgramSettings.tweakPercentage, 0.1, "%.3f"},
      {"Plot", "NP_fusion_plot", K::kInteger, &ProgramSettings.fusionPlotPoints, 32, "%d"},
      {"Display", "TOI_background", K::kColour, &ProgramSettings.chartBackground, 15658734, "%u"},
      {"ProtonDecay", "Code", K::kInteger, &decay.protonCode, 1, "%d", 0, 1},
      {"ProtonDecay", "Use", K::kRealInteger, &decay.protonUse, 0, "%d", 0, 2},
      // 0 from the shell model, k > 0 the orbital momentum k - 1.
      {"ProtonDecay", "L_1p", K::kInteger, &decay.protonL1, 0, "%d", 0,
       MechanismOptionsRecord::kLastProtonEmissionChoice},
      {"ProtonDecay", "L_2p", K::kInteger, &decay.protonL2, 1, "%d", 0,
       MechanismOptionsRecord::kLastProtonEmissionChoice},
      {"ProtonDecay", "Radius", K::kReal, &decay.protonRadius, 1.17, "%.3g"},
      {"AlphaDecay", "Model", K::kRealInteger, &decay.alphaModel, 0, "%d", 0,
       MechanismOptionsRecord::kLastAlphaDecayModel},
      {"SpontaneousFission", "Model", K::kRealInteger, &decay.spontaneousFissionModel, 4, "%d", 0,
       MechanismOptionsRecord::kLastFissionHalfLifeModel},
      {"ClusterEmission", "Radius", K::kReal, &decay.clusterRadius, 1.02, "%.3g"},
      {"ClusterEmission", "Code", K::kInteger, &decay.clusterCode, 1, "%d", 0, 1},
      {"ClusterEmission", "Z_cluster", K::kInteger, &decay.clusterZ, 6, "%d"},
      {"ClusterEmission", "A_cluster", K::kRealInteger, &decay.clusterA, 12, "%d"},
      {"Display", "IncludeUnbound", K::kInteger, &m.includeUnbound, 1, "%d", 0, 1},
      {"Display", "HalflifeThresholdUnbound", K::kReal, &m.halfLifeThresholdUnbound, 1e-9, "%.3e"},
      {"Display", "HalflifeThresholdStable", K::kReal, &m.halfLifeThresholdStable, 1e14, "%.3e"},
      {"Display", "DecayBranchRatio", K::kReal, &m.decayBranchRatio, 5, "%.3f"},
  };
  AddStyleKeys(keys, "RDG_Ident", labels.identification, {0, 1, 0, 1, 0, 1, 0, 0});
  AddStyleKeys(keys, "RDG_Value", labels.values, {-2, -2, 1, 0, 0, 1, 0, 0});
  keys.insert(keys.end(), {
      {"RDG_Value", "Dim", K::kInteger, &labels.showDimension, 1, "%d", 0, 1},
      {"RDG_Value", "Sec", K::kInteger, &labels.halfLifeUnits, 1, "%d", 0, 1},
      {"RDG_Value", "SecS", K::kInteger, &labels.secondAsS, 0, "%d", 0, 1},
      {"RDG_Value", "CellBorder", K::kInteger, &labels.drawCellBorders, 0, "%d", 0, 1},
      {"RDG_Value", "Grid", K::kInteger, &labels.drawGrids, 1, "%d", 0, 1},
      {"RDG_Value", "Slits", K::kInteger, &labels.drawProjectileLines, 1, "%d", 0, 2},
      {"RDG_Value", "BorderColor", K::kColour, &labels.borderColour, 8302127, "%ul"},
  });
  // The colours by decay class, each class with its three tables. The defaults are those of
  // a fresh record.
  static const DecayColourTablesRecord kDefaultColours;
  for (int decayClass = 0; decayClass < kDecayClassCount; ++decayClass) {
    const auto i = static_cast<std::size_t>(decayClass);
    const char* key = DecayClassKey(decayClass);
    keys.insert(keys.end(), {
        {"Decay_Font", key, K::kColour, &DecayColourTables.font[i], double(kDefaultColours.font[i]), "%ul"},
        {"Decay_Background", key, K::kColour, &DecayColourTables.background[i],
         double(kDefaultColours.background[i]), "%ul"},
        {"Decay_Label", key, K::kColour, &DecayColourTables.label[i], double(kDefaultColours.label[i]), "%ul"},
    });
  }
  return keys;
}

OptionKind OptionKindOf(ValueKind kind) {
  switch (kind) {
    case ValueKind::kInteger: return OptionKind::kInteger;
    case ValueKind::kRealInteger: return OptionKind::kRealToInteger;
    case ValueKind::kReal: return OptionKind::kReal;
    case ValueKind::kColour: return OptionKind::kColour;
  }
  return OptionKind::kInteger;
}

// The key's value, read whole; the default when the key is missing or its value is no number of
// the key's kind (a fraction where a whole number is kept) that the target's type holds, or a code
// the key does not take (refused: reported once the file is read).
void ReadValueKey(const win::Profile& profile, const ValueKey& row, win::RefusedValues& refused) {
  const OptionKind kind = OptionKindOf(row.kind);
  double number = kind == OptionKind::kReal ? DefaultAsPrinted(row.defaultValue) : row.defaultValue;
  if (const std::optional<std::string> text = profile.Value(row.section, row.key)) {
    const win::FieldNumber field = NumberOfValue(kind, *text);
    const double read = field.value;
    const bool held = std::visit(
        [read](auto* target) {
          using Number = std::remove_pointer_t<decltype(target)>;
          return read >= static_cast<double>(std::numeric_limits<Number>::lowest()) &&
                 read <= static_cast<double>(std::numeric_limits<Number>::max());
        },
        row.target);
    const bool takenCode = !row.HasCodes() || (read >= row.lowest && read <= row.highest);
    if (field.Ok() && held && takenCode)
      number = read;
    else
      refused.Add(profile.LineOf(row.section, row.key), std::string("[") + row.section + "] " + row.key,
                  *text,
                  row.HasCodes()                    ? "an integer from " + std::to_string(row.lowest) + " to " +
                                                          std::to_string(row.highest)
                  : row.kind == ValueKind::kReal ? std::string("a finite number")
                                                 : std::string("a whole number"),
                  win::NumberFaultText(field.fault));
  }
  std::visit([number](auto* target) { *target = static_cast<std::remove_pointer_t<decltype(target)>>(number); },
             row.target);
}

std::string FormatValue(const ValueKey& row) {
  char text[64];
  std::visit([&](auto* target) { std::snprintf(text, sizeof text, row.format, *target); }, row.target);
  return text;
}

// ---- Files ----

// The mass-excess file in use: slot 46 in the work folder's "bin" (a path stays as it is).
fs::path MassExcessFilePath() {
  std::string path = FileNameText(kSlotMassExcessFile);
  AppendPath(path, FolderOf(FileFolder::kWorkBin));
  return path;
}

void WriteVersionKeys(win::Profile& profile) {
  profile.SetString("Version", "ORSO", ProgramVersionText());
  profile.SetString("Version", "AA", "6.4");
  profile.SetString("Version", "OrsFus", "4.0");
  profile.SetString("Version", "Last_revision", "31-JAN-2017");
  profile.SetString("Version", "WorkInROOT", std::to_string(WorkInROOT));
}

void WriteFileKeys(win::Profile& profile) {
  for (const FileKey& row : kFileKeys) {
    if (row.relativeOnWrite) SetFileNameText(row.slot, RelativeTo(FileNameText(row.slot), row.folder));
    const std::string name = FileNameText(row.slot);
    const bool none = row.slot == kSlotUserDatabaseFile && name.empty();
    profile.SetString(row.section, row.key, none ? kNoFileMarker : name);
  }
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  return a.lexically_normal() == b.lexically_normal();
}

}  // namespace

fs::path UserIniPath() { return WorkFolderPath(kProgramIniName); }

fs::path InstallationIniPath() { return InstallationFolderPath(kProgramIniName); }

void ReadProgramSettingsFile(const fs::path& file) {
  const win::Profile profile(file);
  for (const FileKey& row : kFileKeys) ReadFileKey(profile, row);
  win::RefusedValues refused;
  refused.AddNotes(profile.Findings());
  for (const ValueKey& row : ValueKeys()) ReadValueKey(profile, row, refused);
  refused.Show(file.string());
  ReadExternalLinks(profile);
}

void ReadProgramSettings() {
  StartupStage = 5;
  ReadProgramSettingsFile(UserIniPath());
  GlobalMass = std::make_unique<s_mass>(0, 0, 2, MassExcessFilePath());
  LoadFissionBarrierTables(FileNameText(kSlotDatabaseFolder));
  CreateDecayTables();
}

bool WriteProgramSettings() {
  // Without a work folder the slot names the installation: its settings file stays as it is.
  if (StartFlags.noWorkFolder) return false;
  win::Profile user(UserIniPath());
  WriteVersionKeys(user);
  WriteFileKeys(user);
  for (const ValueKey& row : ValueKeys()) user.SetString(row.section, row.key, FormatValue(row));
  bool written = user.Save();
  fs::path failed = written ? fs::path() : user.File();

  // The installation's INI is rewritten only to carry a changed work-folder choice.
  win::Profile installation(InstallationIniPath());
  if (StartFlags.installationIniWritable && !IsSameFile(InstallationIniPath(), UserIniPath()) &&
      installation.GetInt("Version", "WorkInROOT", 0) != WorkInROOT) {
    installation.SetString("Version", "WorkInROOT", std::to_string(WorkInROOT));
    if (!installation.Save()) {
      if (written) failed = installation.File();
      written = false;
    }
  }
  if (!written)
    win::MessageBox(nullptr, win::WriteFailureText("The program settings could not be written to", failed),
                    "Error!", win::MB_OK | win::MB_ICONERROR);
  return written;
}
