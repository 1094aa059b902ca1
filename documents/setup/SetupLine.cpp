#include "documents/setup/SetupLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupValues.h"
#include "platform/win/FileLines.h"
#include "platform/win/MessageText.h"
#include "platform/win/NumberField.h"

namespace {

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A banner between the parts of a file ("{===== BLOCK D1 - ... =====}") is no entry line.
bool IsBanner(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == kBannerStart[0];
}

// The value region of a line ends at the first ";" (a comment) or line break.
std::string_view ValueRegion(std::string_view line) { return line.substr(0, line.find_first_of(";\r\n")); }

// Where the value after the "=" at `equals` begins: past the blanks and tabs that follow it.
std::size_t ValueStart(std::string_view line, std::size_t equals) {
  std::size_t start = equals + 1;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  return start;
}

// Writes text into the blank-filled line from a 1-based column on, over what stands there.
void PutAt(std::string& line, int column, const std::string& text) {
  const std::size_t at = static_cast<std::size_t>(column - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

}  // namespace

int FormatEntry(const SetupEntry& entry, std::string& line) {
  const std::optional<SetupValueText> value = FormatSetupValue(entry);
  if (!value) return kFormatNoLine;
  // A wedge profile is written as its own text in place of an entry line.
  if (entry.type == kSetupCurvedProfileData || entry.type == kSetupCustomShapeData) {
    line = value->value;
    return entry.type == kSetupCurvedProfileData ? kFormatCurvedProfile : kFormatCustomShape;
  }

  // The key right-aligned to column 24 (a longer key is cut to its first 24 characters).
  const std::string key = entry.key.substr(0, kKeyLastColumn);
  line.assign(static_cast<std::size_t>(kValueColumn - 1), ' ');
  PutAt(line, kKeyLastColumn + 1 - static_cast<int>(key.size()), key);
  PutAt(line, kKeyLastColumn + 2, "=");
  PutAt(line, kValueColumn, value->value);

  const std::string unit = value->unit.value_or(entry.unit);
  const std::string comment = value->comment.value_or(entry.comment);
  if (unit.empty() && comment.empty()) return kFormatLine;
  // A value too long for its columns pushes the unit and the comment to the right (one blank
  // after it) instead of being overwritten by them.
  const std::size_t valueEnd = value->value.find_last_not_of(' ');
  const int valueLength = valueEnd == std::string::npos ? 0 : static_cast<int>(valueEnd) + 1;
  int nextFree = kValueColumn + valueLength + 1;
  line.resize(std::max(line.size(), static_cast<std::size_t>(kCommentColumn - 1)), ' ');
  if (!unit.empty()) {
    const int unitColumn = std::max(kUnitColumn, nextFree);
    PutAt(line, unitColumn, unit);
    nextFree = unitColumn + static_cast<int>(unit.size()) + 1;
  }
  if (!comment.empty()) {
    PutAt(line, std::max(kCommentColumn, nextFree), "; " + comment);
  } else {
    line.resize(std::max(static_cast<std::size_t>(kCommentColumn - 1),
                         static_cast<std::size_t>(nextFree - 2)));
  }
  return kFormatLine;
}

std::string NormalKey(std::string_view keyText) {
  std::string key;
  for (const char c : keyText) {
    if (c == ' ' || c == '\t' || c == '\r') {
      if (!key.empty() && key.back() != ' ') key += ' ';
    } else {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

EntryPlace PlaceOfEntry(const SetupEntry& entry) {
  const int slot = entry.type == kSetupIngredient ? static_cast<int>(ReadLeadingInt(entry.format.c_str())) : -1;
  return {entry.key, slot};
}

SectionKeys::SectionKeys(SetupSection& section, KeyRule rule) : section_(section), rule_(rule) {
  keys_.reserve(section.entries.size());
  for (std::size_t i = 0; i < section.entries.size(); ++i) {
    const std::string& key = section.entries[i].key;
    if (rule == KeyRule::kDocument) {
      keys_.push_back(NormalKey(key));
      if (!keys_.back().empty()) firstEntryOfKey_.emplace(keys_.back(), i);
    } else {
      keys_.push_back(key);
      lowerKeys_.push_back(win::LowerCase(key));
    }
  }
}

std::size_t SectionKeys::FirstHeldIn(std::string_view keyText, const std::vector<std::string>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (!keys[i].empty() && keyText.find(keys[i]) != std::string_view::npos) return i;
  return kNone;
}

std::pair<std::size_t, bool> SectionKeys::Lookup(std::string_view keyText) const {
  if (rule_ == KeyRule::kDocument) {
    const std::string key = NormalKey(keyText);
    const auto own = firstEntryOfKey_.find(key);
    if (own != firstEntryOfKey_.end()) return {own->second, false};
    // A key text that holds a key names its entry: an older form of the key.
    const std::size_t held = FirstHeldIn(key, keys_);
    return {held, held != kNone};
  }
  // Rows whose keys differ only in case ("Cross section" and "Cross Section") are told apart by
  // it; in another case, the lines give such rows in their order.
  if (const std::size_t row = FirstHeldIn(keyText, keys_); row != kNone) return {row, false};
  const std::string lower = win::LowerCase(keyText);
  std::size_t first = kNone;
  for (std::size_t i = 0; i < lowerKeys_.size(); ++i) {
    if (lowerKeys_[i].empty() || lower.find(lowerKeys_[i]) == std::string::npos) continue;
    if (given_.count(PlaceOfEntry(section_.entries[i])) == 0) return {i, false};
    if (first == kNone) first = i;
  }
  return {first, false};
}

EntryPlace SectionKeys::PlaceOfLine(const SetupEntry& entry, std::string_view value) {
  EntryPlace place = PlaceOfEntry(entry);
  if (place.second >= 0) place.second = static_cast<int>(ReadLeadingInt(std::string(value).c_str()));
  return place;
}

bool SectionKeys::GivesOwnKey(std::string_view line) const {
  if (rule_ != KeyRule::kDocument) return false;
  const std::string_view region = ValueRegion(line);
  const std::size_t equals = region.find('=');
  return equals != std::string_view::npos && firstEntryOfKey_.count(NormalKey(region.substr(0, equals))) > 0;
}

bool IsFurtherCommentLine(const SectionKeys& keys, std::string_view line) {
  return line.find('=') == std::string_view::npos || !(IsBanner(line) || keys.GivesOwnKey(line));
}

void SectionKeys::NoteOwnKeys(const std::vector<std::pair<int, std::string_view>>& lines) {
  if (rule_ != KeyRule::kDocument) return;
  for (const auto& [number, line] : lines) {
    if (IsBanner(line)) continue;
    const std::string_view region = ValueRegion(line);
    const std::size_t equals = region.find('=');
    if (equals == std::string_view::npos) continue;
    const auto own = firstEntryOfKey_.find(NormalKey(region.substr(0, equals)));
    if (own == firstEntryOfKey_.end()) continue;
    const std::string_view value = region.substr(std::min(ValueStart(region, equals), region.size()));
    ownKeyLines_.emplace(PlaceOfLine(section_.entries[own->second], value), number);
  }
}

SetupEntry* SectionKeys::EntryOfLine(std::string_view keyText, std::string_view value) {
  const std::string shown = win::ShownInMessage(keyText);
  const auto [index, olderForm] = Lookup(keyText);
  const std::string line = "line " + std::to_string(SetupIo.lineNumber) + ": \"" + shown + "\"";
  if (index == kNone) {
    if (rule_ == KeyRule::kDocument) SetupIo.linesNotRead.Add(line + " names no setting of [" + section_.name + "].");
    return nullptr;
  }
  SetupEntry& entry = section_.entries[index];
  const EntryPlace place = PlaceOfLine(entry, value);
  const std::string readAs = "\"" + entry.key + "\" of [" + section_.name + "]";
  if (olderForm) {
    // The setting's own key wins, above or below this line.
    if (const auto own = ownKeyLines_.find(place); own != ownKeyLines_.end()) {
      SetupIo.linesNotRead.Add(line + " is not read: it holds the key " + readAs + ", which line " +
                               std::to_string(own->second) + " gives.");
      return nullptr;
    }
  }
  // A place given again takes the value of its later line, as the file is read line after line:
  // told once the section is read, when it is known which line holds.
  const auto [given, first] = given_.emplace(place, SetupIo.lineNumber);
  if (!first) {
    std::string named = place.second >= 0 ? shown + ", ingredient " + std::to_string(place.second) : shown;
    if (olderForm) named += ", read as " + entry.key;
    givenAgain_.push_back({SetupIo.lineNumber, given->second, std::move(named), place, &entry});
  } else if (olderForm) {
    SetupIo.keysReadAs.Add(line + " as " + readAs);
  }
  lastLine_ = LastLine{place, SetupIo.lineNumber, !first};
  return &entry;
}

void SectionKeys::NoteValueTaken(bool taken) {
  if (!lastLine_) return;
  if (taken) heldLines_[lastLine_->place] = lastLine_->number;
  if (lastLine_->givenAgain) givenAgain_.back().refused = !taken;
  lastLine_.reset();
}

void SectionKeys::TellPlacesGivenAgain() {
  for (const LineGivenAgain& again : givenAgain_) {
    // A layer of the target or the stripper that refused a line is a new document's, whole: no
    // line of it holds.
    const Compound* const* layer = std::get_if<Compound*>(&again.entry->target);
    if (layer && BecomesNewDocumentLayer(*layer)) {
      SetupIo.valuesReplaced.Add(win::GivenAgainText(again.line, again.named, again.firstLine) +
                                 "a line of its layer is refused: the layer is a new document's, as told there.");
      continue;
    }
    const auto held = heldLines_.find(again.place);
    SetupIo.valuesReplaced.Add(win::RepeatedEntryMessage(again.line, again.named, again.firstLine,
                                                         held == heldLines_.end() ? 0 : held->second, again.refused));
  }
  givenAgain_.clear();
}

SetupEntry* ReadEntryLine(SectionKeys& keys, const std::string& line, int packedVersion) {
  if (IsBanner(line)) return nullptr;
  const std::string region(ValueRegion(line));
  const std::size_t equals = region.find('=');
  if (equals == std::string::npos) {
    // A line cut before its "=" (a file cut short) sets nothing; the user is told.
    const std::string text = TrimBlanks(region);
    if (!text.empty()) RefuseSetupValue(text, "", "a line \"key = value\"");
    return nullptr;
  }
  const std::size_t valueStart = ValueStart(line, equals);
  SetupEntry* entry = keys.EntryOfLine(std::string_view(region).substr(0, equals),
                                       std::string_view(region).substr(std::min(valueStart, region.size())));
  if (!entry) return nullptr;
  // A high-order line holds ";" between its numbers: its value runs to the end of the line. A
  // quoted text holds its own ";".
  const std::string valueRegion = line.substr(
      0, entry->type == kSetupHighOrderLine ? line.find_first_of("\r\n") : ValueRegionEnd(line, valueStart));
  keys.NoteValueTaken(
      ParseEntryValue(*entry, valueRegion.substr(std::min(valueStart, valueRegion.size())), packedVersion));
  return entry;
}

bool ParseEntryValue(SetupEntry& entry, const std::string& value, int packedVersion) {
  SetupIo.entryKey = entry.key;
  SetupIo.entryUnit = entry.unit;
  const std::size_t refusedBefore = SetupIo.refused.Count();
  if (value.find('\0') != std::string::npos) {
    // Binary damage: the text before the NUL byte would pass for the whole value.
    std::string shown = value;
    std::replace(shown.begin(), shown.end(), '\0', '?');
    RefuseSetupValue(entry.key, shown, "a value without NUL bytes");
  } else {
    ParseSetupValue(entry, value.c_str(), packedVersion);
    if (entry.afterRead) entry.afterRead();
  }
  if (SetupIo.refused.Count() == refusedBefore) return true;
  NoteRefusedEntry(entry, refusedBefore);
  return false;
}
