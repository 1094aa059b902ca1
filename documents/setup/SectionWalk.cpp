#include "documents/setup/SectionWalk.h"

#include <optional>
#include <vector>

#include "documents/setup/FileVersion.h"
#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SetupIo.h"
#include "platform/win/FileLines.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const char* HoldingText(SettingsNotGiven holding) {
  switch (holding) {
    case SettingsNotGiven::kNewDocument:
      return "its settings hold the values of a new document";
    case SettingsNotGiven::kNewBlock:
      return "its settings hold the values of a new block";
    case SettingsNotGiven::kKept:
      break;
  }
  return "its settings keep their values";
}

// The lines of "general" that tell where and when the file was written: no settings, written
// anew at every save.
bool TellsTheWriting(const SetupSection& section, const SetupEntry& entry) {
  return section.name == "general" && (entry.key == "File" || entry.key == "Date" || entry.key == "Time");
}

// The settings of the section for which the writer writes a line now.
std::vector<const SetupEntry*> WrittenEntries(const SetupSection& section) {
  std::vector<const SetupEntry*> written;
  const bool configuration = SetupIo.mode == kSetupModeConfiguration;
  for (const SetupEntry& entry : section.entries) {
    if (TellsTheWriting(section, entry) || (configuration && LeftOutOfConfiguration(section, entry))) continue;
    std::string line;
    if (FormatEntry(entry, line) == kFormatLine) written.push_back(&entry);
  }
  return written;
}

}  // namespace

bool EnterSection(SetupFileReader& in, const std::string& name) {
  if (in.FindSection(name) != kSectionFound) return false;
  const int first = in.LineNumber();
  for (const int again : in.LaterHeaderLines(name))
    SetupIo.linesNotRead.Add(win::RepeatedEntryMessage(again, "[" + name + "]", first));
  return true;
}

bool NextSectionLine(SetupFileReader& in, std::string& line) {
  if (!in.ReadLine(line) || (!line.empty() && line.front() == '[')) return false;
  SetupIo.lineNumber = in.LineNumber();
  return true;
}

bool LeftOutOfConfiguration(const SetupSection& section, const SetupEntry& entry) {
  if (section.name == "general") return entry.key == "Configuration" || entry.key == "Optionsfile";
  return EndsWith(section.name, "_General") && entry.key == "B-fitting";
}

void SectionsGiven::AddSection(const std::string& name) { places_[NormalKey(name)]; }

void SectionsGiven::Add(const SectionKeys& keys) {
  std::set<EntryPlace>& places = places_[NormalKey(keys.SectionName())];
  for (const auto& [place, line] : keys.Given()) places.insert(place);
}

void SectionsGiven::AddPlace(const std::string& section, const EntryPlace& place) {
  places_[NormalKey(section)].insert(place);
}

bool SectionsGiven::HasSection(const std::string& name) const { return places_.count(NormalKey(name)) > 0; }

bool SectionsGiven::Gives(const std::string& section, const EntryPlace& place) const {
  const auto found = places_.find(NormalKey(section));
  return found != places_.end() && found->second.count(place) > 0;
}

void TellSettingsNotGiven(SetupSectionList& written, const SectionsGiven& given, SettingsNotGiven holding,
                          int packedVersion) {
  const bool configuration = SetupIo.mode == kSetupModeConfiguration;
  // An earlier writer is held to the settings of the sections it wrote: the sections added since
  // were not its own.
  const bool everySection = packedVersion >= kSetupVersionPacked;
  for (const SetupSection& section : written) {
    // The lists and the wedge profiles are texts of their own, not settings.
    if (section.kind == kSectionCurvedProfile || section.kind == kSectionCustomShape) continue;
    if (configuration && section.kind == kSectionDocument) continue;
    const std::vector<const SetupEntry*> entries = WrittenEntries(section);
    if (entries.empty()) continue;
    if (!given.HasSection(section.name)) {
      if (everySection) SetupIo.notGiven.Add("[" + section.name + "], the whole section: " + HoldingText(holding));
      continue;
    }
    for (const SetupEntry* entry : entries) {
      const EntryPlace place = PlaceOfEntry(*entry);
      if (given.Gives(section.name, place)) continue;
      const std::string slot = place.second >= 0 ? " (ingredient " + std::to_string(place.second) + ")" : "";
      const std::optional<std::string> now = EntryValueNow(*entry);
      SetupIo.notGiven.Add("\"" + entry->key + "\"" + slot + " of [" + section.name + "]" + (now ? ": now " + *now : ""));
    }
  }
}
