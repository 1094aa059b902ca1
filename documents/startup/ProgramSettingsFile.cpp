#include "documents/startup/ProgramSettingsFile.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "documents/options/ProfileValues.h"
#include "documents/startup/ExternalLinksFile.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProgramSettingKeys.h"
#include "documents/startup/ProgramSettingWords.h"
#include "documents/startup/RecentFileKeys.h"
#include "documents/startup/WorkFolder.h"
#include "physics/DecayTables.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/Paths.h"
#include "physics/reactions/FissionBarrierTable.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageText.h"
#include "platform/win/NumberField.h"
#include "platform/win/Profile.h"
#include "platform/win/ProfileRefusals.h"
#include "platform/win/RefusedValues.h"
#include "platform/win/WriteFailure.h"

namespace fs = std::filesystem;

namespace {

// A "UserDBFFile" value naming no file. Older files wrote "null" for none; it reads as none too.
constexpr const char* kNoFileMarker = "no file";
constexpr const char* kOldNoFileMarker = "null";

// ---- File keys ----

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

// ---- Value keys (ProgramSettingKeys.h) ----

OptionKind OptionKindOf(ValueKind kind) {
  switch (kind) {
    case ValueKind::kInteger: return OptionKind::kInteger;
    case ValueKind::kRealInteger: return OptionKind::kRealToInteger;
    case ValueKind::kReal: return OptionKind::kReal;
    case ValueKind::kColour: return OptionKind::kColour;
  }
  return OptionKind::kInteger;
}

// The numbers the key's field holds: those of its type.
struct TargetBounds {
  double lowest;
  double highest;
};
TargetBounds BoundsOf(const ValueKey& row) {
  return std::visit(
      [](auto* target) {
        using Number = std::remove_pointer_t<decltype(target)>;
        return TargetBounds{static_cast<double>(std::numeric_limits<Number>::lowest()),
                            static_cast<double>(std::numeric_limits<Number>::max())};
      },
      row.target);
}

// What the key takes, as each of its refusals quotes it whatever the value: its codes, any finite
// number, or the whole numbers its target's type holds, those bounds quoted.
std::string ExpectedOfKey(const ValueKey& row) {
  if (row.HasCodes()) return "an integer from " + std::to_string(row.lowest) + " to " + std::to_string(row.highest);
  if (row.kind == ValueKind::kReal) return "a finite number";
  const TargetBounds type = BoundsOf(row);
  return win::ExpectedWholeNumbers(type.lowest, type.highest, type.lowest, type.highest);
}

// The key's value, read whole; the default when the key is missing or its value is no number of
// the key's kind (a fraction where a whole number is kept) that the target's type holds, or a code
// the key does not take (refused: reported once the file is read, with what the key takes).
void ReadValueKey(const win::Profile& profile, const ValueKey& row, win::RefusedValues& refused) {
  const OptionKind kind = OptionKindOf(row.kind);
  double number = kind == OptionKind::kReal ? DefaultAsPrinted(row.defaultValue) : row.defaultValue;
  win::ReadCheckedProfileValue(
      profile, row.section, row.key, &refused, [&](const std::string& text) -> std::optional<win::ValueRefusal> {
        const win::FieldNumber field = NumberOfValue(kind, text);
        const double read = field.value;
        const TargetBounds type = BoundsOf(row);
        const bool held = read >= type.lowest && read <= type.highest;
        const bool takenCode = !row.HasCodes() || (read >= row.lowest && read <= row.highest);
        if (field.Ok() && held && takenCode) {
          number = read;
          return std::nullopt;
        }
        const std::string fault =
            row.HasCodes() || row.kind == ValueKind::kReal
                ? win::NumberFaultText(field.fault)
                : win::WholeNumberFault(field, type.lowest, type.highest, type.lowest, type.highest);
        return win::ValueRefusal{ExpectedOfKey(row), fault};
      });
  std::visit([number](auto* target) { *target = static_cast<std::remove_pointer_t<decltype(target)>>(number); },
             row.target);
}

// The value in the key's format; a real that the format would round is written with the digits
// that give it back.
std::string FormatValue(const ValueKey& row) {
  char text[64];
  return std::visit(
      [&](auto* target) -> std::string {
        std::snprintf(text, sizeof text, row.format, *target);
        if constexpr (std::is_same_v<decltype(target), double*>)
          return win::ExactNumberText(text, *target);
        else
          return text;
      },
      row.target);
}

// ---- Files ----

// The mass-excess file in use: slot 46 in the work folder's "bin" (a path stays as it is).
fs::path MassExcessFilePath() {
  std::string path = FileNameText(kSlotMassExcessFile);
  AppendPath(path, FolderOf(FileFolder::kWorkBin));
  return path;
}

// The version of the program that wrote the file (the start compares it with its own), the
// version of the abrasion-ablation and of the fusion model, and the date of the last revision.
struct VersionStamp {
  const char* key;
  std::string text;
};
std::vector<VersionStamp> VersionStamps() {
  return {{"ORSO", ProgramVersionText()}, {"AA", "6.4"}, {"OrsFus", "4.0"}, {"Last_revision", "31-JAN-2017"}};
}
constexpr const char* kVersionSection = "Version";

// ---- What the program keeps in the file ----

// One key as the writer writes it now.
struct StoredEntry {
  const char* section;
  std::string key;
  std::string text;
};

std::string FileKeyText(const FileKey& row) {
  const std::string name = row.relativeOnWrite ? RelativeTo(FileNameText(row.slot), row.folder) : FileNameText(row.slot);
  return row.slot == kSlotUserDatabaseFile && name.empty() ? kNoFileMarker : name;
}

StoredEntry WorkInRootEntry() { return {kVersionSection, "WorkInROOT", std::to_string(WorkInROOT)}; }

// Every setting the program keeps in the file, in the order of writing, which gives a new file its
// order of sections: "Version", "DefaultFiles", "Display", "MatrixEnvelope", "Mechanism" ...
std::vector<StoredEntry> EntriesNow() {
  std::vector<StoredEntry> entries = {WorkInRootEntry()};
  const auto addFileKeys = [&entries](std::string_view section) {
    for (const FileKey& row : kFileKeys)
      if (row.section == section) entries.push_back({row.section, row.key, FileKeyText(row)});
  };
  addFileKeys("DefaultFiles");
  bool mechanismFileKeys = false;
  for (const ValueKey& row : ValueKeys()) {
    // The two file keys of "Mechanism" open their section.
    if (!mechanismFileKeys && std::string_view(row.section) == "Mechanism") {
      addFileKeys("Mechanism");
      mechanismFileKeys = true;
    }
    entries.push_back({row.section, row.key, FormatValue(row)});
  }
  return entries;
}

// Each setting as this program last read or wrote the file: the text the program wrote for it then
// and the value the file held. A write (at exit, or when a dialog changes a value) writes what
// changed here since, onto the file as it stands then, so that what another program wrote
// meanwhile stays.
struct StoredText {
  std::string program;
  std::optional<std::string> file;
};
std::unordered_map<std::string, StoredText> storedTexts;

std::string StoredIndex(const StoredEntry& entry) { return std::string(entry.section) + '\n' + entry.key; }

bool ChangedHere(const StoredEntry& entry) {
  const auto stored = storedTexts.find(StoredIndex(entry));
  return stored == storedTexts.end() || stored->second.program != entry.text;
}

// Whether the write sets the key: the file lacks it, the setting changed here, or the file holds
// what it held then (no other program wrote it) in another form than the writer's ("null" for
// "no file", a full path of a file in its folder).
bool IsToWrite(const StoredEntry& entry, const win::Profile& file) {
  const std::optional<std::string> now = file.Value(entry.section, entry.key);
  if (!now || ChangedHere(entry)) return true;
  return storedTexts[StoredIndex(entry)].file == now && *now != entry.text;
}

// After a read: the settings as taken from the file.
void RememberRead(const std::vector<StoredEntry>& entries, const win::Profile& file) {
  for (const StoredEntry& entry : entries)
    storedTexts[StoredIndex(entry)] = {entry.text, file.Value(entry.section, entry.key)};
}

// After a write: the settings, and of each key the file's value while it still stands for the
// setting: a key written, or one the file holds as before; not a key another program changed
// meanwhile, which stays that program's.
void RememberWritten(const std::vector<StoredEntry>& entries, const win::Profile& file) {
  for (const StoredEntry& entry : entries) {
    StoredText& stored = storedTexts[StoredIndex(entry)];
    std::optional<std::string> now = file.Value(entry.section, entry.key);
    if (now != entry.text && now != stored.file) now.reset();
    stored = {entry.text, std::move(now)};
  }
}

// The keys the file may hold: the settings, the version stamps, the recent-files list and, added
// as they are read, the links and outside programs.
win::ProfileKeys StoredKeys() {
  win::ProfileKeys known;
  for (const StoredEntry& entry : EntriesNow()) known.Add(entry.section, entry.key);
  for (const VersionStamp& stamp : VersionStamps()) known.Add(kVersionSection, stamp.key);
  known.Add(kRecentFilesSection, kRecentFilesCountKey);
  for (int i = 0; i < kRecentFilesMostEntries; ++i) known.Add(kRecentFilesSection, RecentFileKey(i));
  return known;
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  return a.lexically_normal() == b.lexically_normal();
}

// ---- A file the start could not read ----

constexpr const char* kSettingsCaption = "Program settings";

// The user INI when the start found it but could not read it (a folder, a file too large ...),
// as told then; empty when it was read or missing.
fs::path unreadAtStart;

// Whether the settings file, as it stands now, is the one the start could not read and told.
bool IsUnreadSinceStart(const win::Profile& file) {
  return file.Unreadable() && !unreadAtStart.empty() && IsSameFile(file.File(), unreadAtStart);
}

void TellUnreadFile(const win::Profile& file) {
  win::MessageBox(nullptr,
                  "The program settings file was not read:\n" + file.File().string() + "\n" + file.UnreadableReason() +
                      "\n\nThe program starts with the default settings. The file is not written over, so that none "
                      "of its keys is lost: the settings changed in this run and the list of recent files are "
                      "not kept.",
                  kSettingsCaption, win::MB_OK | win::MB_ICONWARNING);
}

// The settings changed in this run (since the file was last read or written), as the writer
// writes them.
std::vector<StoredEntry> ChangedEntries() {
  std::vector<StoredEntry> changed;
  for (StoredEntry& entry : EntriesNow())
    if (ChangedHere(entry)) changed.push_back(std::move(entry));
  return changed;
}

// The settings a message told as not saved since the file was last written, each with the text
// it had then: a setting is told once, and again only when it changed since.
std::unordered_map<std::string, std::string> toldUnsaved;
// Whether a failed write was told since the file was last written.
bool failedWriteTold = false;

// After a read or a write: nothing is lost that was told.
void ForgetToldLosses() {
  toldUnsaved.clear();
  failedWriteTold = false;
}

// Of the settings left unsaved, those not told yet, in the words of the dialogs that set them
// (each once: the eight keys of a label style are one setting of its dialog); they count as told
// from now on.
win::MessageList UntoldSettings(const std::vector<StoredEntry>& unsaved) {
  win::MessageList untold;
  std::vector<std::string> named;
  for (const StoredEntry& entry : unsaved) {
    const auto told = toldUnsaved.find(StoredIndex(entry));
    if (told != toldUnsaved.end() && told->second == entry.text) continue;
    toldUnsaved[StoredIndex(entry)] = entry.text;
    std::string words = SettingInDialogWords(entry.section, entry.key);
    if (std::find(named.begin(), named.end(), words) != named.end()) continue;
    named.push_back(words);
    untold.Add(std::move(words));
  }
  return untold;
}

constexpr const char* kNotSavedHeading = "These settings changed in this run are not saved:";

// The settings changed in this run, which a file the start could not read does not keep.
void TellUnsavedChanges(const fs::path& file) {
  const win::MessageList changed = UntoldSettings(ChangedEntries());
  if (changed.Empty()) return;
  win::MessageBox(nullptr,
                  changed.Text(kNotSavedHeading) +
                      "\n\nThe program settings file was not read at start and is not written over:\n" + file.string(),
                  kSettingsCaption, win::MB_OK | win::MB_ICONWARNING);
}

// A failed write in one box: the settings it leaves unsaved that no box named yet, then the file
// and why it was not written. Nothing when a box told a failure already and every setting left
// unsaved was named there: the user is not told the same loss twice.
void TellFailedWrite(const fs::path& file, const std::vector<StoredEntry>& unsaved) {
  const win::MessageList untold = UntoldSettings(unsaved);
  if (untold.Empty() && failedWriteTold) return;
  failedWriteTold = true;
  const std::string why = win::WriteFailureText("The program settings could not be written to", file);
  win::MessageBox(nullptr, untold.Empty() ? why : untold.Text(kNotSavedHeading) + "\n\n" + why, "Error!",
                  win::MB_OK | win::MB_ICONERROR);
}

enum class WriteOutcome { kWritten, kFailed, kUnreadSinceStart };

// The write of WriteProgramSettings; a failure is told, but that of a user INI the start could
// not read, which was told then.
WriteOutcome WriteSettingsFiles() {
  // Without a work folder the slot names the installation: its settings file stays as it is.
  if (StartFlags.noWorkFolder) return WriteOutcome::kFailed;
  for (const FileKey& row : kFileKeys)
    if (row.relativeOnWrite) SetFileNameText(row.slot, RelativeTo(FileNameText(row.slot), row.folder));
  const std::vector<StoredEntry> entries = EntriesNow();
  // The file as it stands now, which another program may have written since this one read it.
  win::Profile user(UserIniPath());
  const bool unreadSinceStart = IsUnreadSinceStart(user);
  for (const VersionStamp& stamp : VersionStamps())
    if (user.Value(kVersionSection, stamp.key) != stamp.text) user.SetString(kVersionSection, stamp.key, stamp.text);
  for (const StoredEntry& entry : entries)
    if (IsToWrite(entry, user)) user.SetString(entry.section, entry.key, entry.text);
  const bool userWritten = user.Save();
  if (!userWritten && !unreadSinceStart) TellFailedWrite(user.File(), ChangedEntries());

  // The installation's INI is rewritten only to carry a work-folder choice changed here.
  bool installationWritten = true;
  win::Profile installation(InstallationIniPath());
  if (StartFlags.installationIniWritable && !IsSameFile(InstallationIniPath(), UserIniPath()) &&
      ChangedHere(WorkInRootEntry()) && installation.GetInt(kVersionSection, "WorkInROOT", 0) != WorkInROOT) {
    installation.SetString(kVersionSection, "WorkInROOT", std::to_string(WorkInROOT));
    installationWritten = installation.Save();
    if (!installationWritten && (userWritten || unreadSinceStart))
      TellFailedWrite(installation.File(), {WorkInRootEntry()});
  }
  if (!userWritten) return unreadSinceStart ? WriteOutcome::kUnreadSinceStart : WriteOutcome::kFailed;
  if (!installationWritten) return WriteOutcome::kFailed;
  RememberWritten(entries, user);
  ForgetToldLosses();
  return WriteOutcome::kWritten;
}

}  // namespace

fs::path UserIniPath() { return WorkFolderPath(kProgramIniName); }

fs::path InstallationIniPath() { return InstallationFolderPath(kProgramIniName); }

void ReadProgramSettingsFile(const fs::path& file) {
  const win::Profile profile(file);
  unreadAtStart = profile.Unreadable() ? file : fs::path();
  if (profile.Unreadable()) TellUnreadFile(profile);
  for (const FileKey& row : kFileKeys) ReadFileKey(profile, row);
  win::ProfileKeys known = StoredKeys();
  ReadExternalLinks(profile, known);
  win::RefusedValues refused;
  for (const ValueKey& row : ValueKeys()) ReadValueKey(profile, row, refused);
  // Once the values are read: a key given again says which of its lines holds.
  refused.AddNotes(profile.Findings());
  refused.AddNotes(profile.UnknownEntries(known));
  refused.Show(file.string());
  storedTexts.clear();
  ForgetToldLosses();
  RememberRead(EntriesNow(), profile);
}

void ReadProgramSettings() {
  StartupStage = 5;
  ReadProgramSettingsFile(UserIniPath());
  GlobalMass = std::make_unique<s_mass>(0, 0, 2, MassExcessFilePath());
  LoadFissionBarrierTables(FileNameText(kSlotDatabaseFolder));
  CreateDecayTables();
}

bool WriteProgramSettings() { return WriteSettingsFiles() == WriteOutcome::kWritten; }

bool WriteProgramSettingsAtEnd() {
  const WriteOutcome outcome = WriteSettingsFiles();
  if (outcome == WriteOutcome::kUnreadSinceStart) TellUnsavedChanges(UserIniPath());
  return outcome == WriteOutcome::kWritten;
}

bool IsSettingsFileUnreadSinceStart(const fs::path& file) {
  // Read again only when it is that file.
  return !unreadAtStart.empty() && IsSameFile(file, unreadAtStart) && IsUnreadSinceStart(win::Profile(file));
}

void ForgetStoredProgramSettings() {
  storedTexts.clear();
  unreadAtStart.clear();
  ForgetToldLosses();
}
