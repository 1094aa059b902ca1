#include "documents/options/OptionsFile.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "distributions/DistributionDefaults.h"
#include "documents/options/CompoundProfile.h"
#include "documents/options/OptionKeyTable.h"
#include "documents/options/ProfileValues.h"
#include "physics/FileNameEntries.h"
#include "physics/Globals.h"
#include "physics/NumberText.h"
#include "physics/Paths.h"
#include "platform/win/Hook.h"
#include "platform/win/MessageBox.h"
#include "platform/win/NumberField.h"
#include "platform/win/Profile.h"
#include "platform/win/ProfileRefusals.h"
#include "platform/win/RefusedValues.h"
#include "settings/DistributionSizes.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "settings/SettingsReads.h"

namespace {

// Without the start-up's service only the point count itself changes.
Hook<DistributionPointsService> pointsServiceHook("change of the distribution points", [](int points) {
  NP = points;
  GetDistributionDefaults().pointCount = points;
});

bool IsRealKind(OptionKind kind) { return kind == OptionKind::kReal || kind == OptionKind::kRealToInteger; }

// What a number key accepts, as the message that refuses a value quotes it whatever the value:
// a whole number with both bounds, that of the key's type where the key has none of its own.
std::string ExpectedValues(const OptionKey& row) {
  static const OptionKey unbounded;
  if (row.kind == OptionKind::kReal) {
    if (row.minimum == unbounded.minimum && row.maximum == unbounded.maximum) return "a finite number";
    char text[96];
    std::snprintf(text, sizeof text, "a number from %g to %g", row.minimum, row.maximum);
    return text;
  }
  // A flag takes any whole number: every one but 0 reads 1.
  if (row.kind == OptionKind::kFlagByte) return "a whole number";
  const NumberBounds type = TypeBounds(row.kind);
  return win::ExpectedWholeNumbers(row.minimum, row.maximum, type.lowest, type.highest);
}

// What is wrong with a value the key refuses: its field's fault, or a whole number beyond those
// of the key's type.
std::string FaultOfValue(const OptionKey& row, const win::FieldNumber& read) {
  if (row.kind == OptionKind::kReal) return win::NumberFaultText(read.fault);
  const NumberBounds type = TypeBounds(row.kind);
  return win::WholeNumberFault(read, row.minimum, row.maximum, type.lowest, type.highest);
}

// The section the key is read from: its own, or where an earlier version wrote it.
const std::string& SectionToRead(const win::Profile& profile, const OptionKey& row) {
  if (row.formerSection.empty() || profile.HasKey(row.section, row.key)) return row.section;
  return profile.HasKey(row.formerSection, row.key) ? row.formerSection : row.section;
}

// The key's number from the file, its value read whole; the fallback when the key is missing or
// its value is refused (no number of the key's kind and nothing else, or outside the row's range:
// reported once the file is read).
double ReadNumber(const win::Profile& profile, const OptionKey& row, double fallback,
                  win::RefusedValues& refused) {
  double number = IsRealKind(row.kind) ? DefaultAsPrinted(fallback) : fallback;
  win::ReadCheckedProfileValue(
      profile, SectionToRead(profile, row), row.key, &refused,
      [&](const std::string& text) -> std::optional<win::ValueRefusal> {
        const win::FieldNumber read = NumberOfValue(row.kind, text);
        if (read.Ok() && read.value >= row.minimum && read.value <= row.maximum) {
          number = read.value;
          return std::nullopt;
        }
        return win::ValueRefusal{ExpectedValues(row), FaultOfValue(row, read)};
      });
  return number;
}

void ReadKey(const win::Profile& profile, const OptionKey& row, OptionsReadResult& result,
             win::RefusedValues& refused) {
  if (row.read == OptionRead::kNotRead) return;
  if (row.beforeRead) row.beforeRead();
  if (row.read == OptionRead::kFixedValue) {
    SetOptionNumber(row, row.number);
  } else if (row.kind == OptionKind::kText) {
    const TextTarget& target = std::get<TextTarget>(row.target);
    const std::string fallback = row.read == OptionRead::kValueInForce ? *target.text : row.text;
    *target.text = profile.GetString(row.section, row.key, fallback, target.capacity);
  } else if (row.kind == OptionKind::kLayer) {
    ReadCompoundProfile(profile, row.section, *std::get<Compound*>(row.target), row.text, &refused);
  } else {
    const bool inForce = row.read == OptionRead::kValueInForce || row.read == OptionRead::kReadOnly;
    const double fallback = inForce ? GetOptionNumber(row) : row.number;
    SetOptionNumber(row, ReadNumber(profile, row, fallback, refused));
  }
  if (row.afterRead) row.afterRead(result);
}

// The keys an option file may hold: every key of the table, in its section and where earlier
// versions wrote it, and the lines of the material layers.
win::ProfileKeys OptionFileKeys() {
  win::ProfileKeys known;
  for (const OptionKey& row : OptionKeyTable()) {
    if (row.kind == OptionKind::kLayer) {
      AddCompoundProfileKeys(known, row.section);
      continue;
    }
    known.Add(row.section, row.key);
    if (!row.formerSection.empty()) known.Add(row.formerSection, row.key);
  }
  return known;
}

// The number of points in force follows the charge-state mode.
void ApplyDistributionPoints(OptionsReadResult& result) {
  const int points = MechanismOptions.chargeStateOption != 0 ? DistributionSizes.chargeStates
                                                             : DistributionSizes.simple;
  if (points == NP) return;
  ChangeDistributionPoints(points);
  result.pointCountChanged = true;
}

std::string FormatValue(const OptionKey& row) {
  if (row.kind == OptionKind::kText) return *std::get<TextTarget>(row.target).text;
  char text[64];
  const double value = GetOptionNumber(row);
  switch (row.kind) {
    case OptionKind::kReal:
      std::snprintf(text, sizeof text, row.format.c_str(), value);
      break;
    case OptionKind::kColour:
      std::snprintf(text, sizeof text, row.format.c_str(), static_cast<unsigned>(value));
      break;
    default:
      std::snprintf(text, sizeof text, row.format.c_str(), static_cast<int>(value));
      break;
  }
  std::string written = text;
  if (row.trimNumber) TrimNumberText(written);
  // A real that its format would round is written with the digits that give it back.
  return row.kind == OptionKind::kReal ? win::ExactNumberText(written, value) : written;
}

void WriteKey(win::Profile& profile, const OptionKey& row) {
  if (row.beforeWrite) row.beforeWrite();
  if (row.kind == OptionKind::kLayer)
    WriteCompoundProfile(profile, row.section, *std::get<Compound*>(row.target));
  else
    profile.SetString(row.section, row.key, FormatValue(row));
}

bool IsGroupMarked(int group) {
  return group < 32 ? IsMakeDefaultBitSet(group) : IsMakeDefaultBit2Set(group - 32);
}

}  // namespace

std::string OptionsFolder() {
  std::string folder = "options";
  AppendPath(folder, UserWorkFolder());
  return folder;
}

std::filesystem::path ResolveOptionsPath(const std::string& name) {
  std::string path = name;
  // Names written on other systems: a drive letter or a network path is used unchanged.
  const bool networkPath = path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
  if (path.find(':') == std::string::npos && !networkPath) AppendPath(path, OptionsFolder());
  return path;
}

std::filesystem::path DefaultOptionsFilePath() { return ResolveOptionsPath(DefaultOptionsFileName()); }

OptionsReadResult ReadOptionsFile(const std::string& name) {
  const std::filesystem::path path = ResolveOptionsPath(name);
  const win::Profile profile(path);
  if (profile.Unreadable())
    win::MessageBox(nullptr,
                    "Can't read the option file!\n" + profile.UnreadableReason() +
                        "\nEvery option takes its default.",
                    path.string(), win::MB_OK | win::MB_ICONWARNING);
  OptionsReadResult result;
  win::RefusedValues refused;
  bool pointsApplied = false;
  for (const OptionKey& row : OptionKeyTable()) {
    // "RadiationRes" is read after the number of points is set.
    if (!pointsApplied && row.section == "RadiationRes") {
      ApplyDistributionPoints(result);
      pointsApplied = true;
    }
    ReadKey(profile, row, result, refused);
  }
  // Once the values are read: a key given again says which of its lines holds.
  refused.AddNotes(profile.Findings());
  refused.AddNotes(profile.UnknownEntries(OptionFileKeys()));
  refused.Show(path.string());
  if (!pointsApplied) ApplyDistributionPoints(result);
  MechanismOptions.peakFitSetting = 3;
  MechanismOptions.peakFitCompanion = 1;
  IdentPlotSettings.plotSettingFragment = 1;
  NoteSettingsRead();
  return result;
}

bool WriteOptionsFile(const std::optional<std::filesystem::path>& name, bool writeAll) {
  const std::string defaultName = DefaultOptionsFileName();
  if (!name && (defaultName.empty() || defaultName.front() == '?')) return true;  // no file
  const std::filesystem::path path = name ? *name : ResolveOptionsPath(defaultName);

  const std::vector<OptionKey>& table = OptionKeyTable();
  std::vector<const OptionKey*> rows;
  for (const OptionKey& row : table)
    if (row.read != OptionRead::kReadOnly && (writeAll || IsGroupMarked(row.group))) rows.push_back(&row);
  if (rows.empty()) {
    if (!writeAll) ResetMakeDefaultMask();  // bits that select no group
    return true;
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const OptionKey* a, const OptionKey* b) { return a->group < b->group; });

  win::Profile profile(path);
  for (const OptionKey* row : rows) WriteKey(profile, *row);
  if (!profile.Save()) return false;
  if (!writeAll) ResetMakeDefaultMask();
  return true;
}

void SetDistributionPointsService(DistributionPointsService service) { pointsServiceHook.Install(std::move(service)); }

void ChangeDistributionPoints(int points) { pointsServiceHook(points); }
