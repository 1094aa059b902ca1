#include "documents/setup/SetupLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>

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

std::size_t SectionKeys::Lookup(std::string_view keyText) const {
  if (rule_ == KeyRule::kDocument) {
    const std::string key = NormalKey(keyText);
    const auto exact = firstEntryOfKey_.find(key);
    // A key text that holds a key names its entry: an older form of the key.
    return exact != firstEntryOfKey_.end() ? exact->second : FirstHeldIn(key, keys_);
  }
  // Rows whose keys differ only in case ("Cross section" and "Cross Section") are told apart by
  // it; in another case, the lines give such rows in their order.
  if (const std::size_t row = FirstHeldIn(keyText, keys_); row != kNone) return row;
  const std::string lower = win::LowerCase(keyText);
  std::size_t first = kNone;
  for (std::size_t i = 0; i < lowerKeys_.size(); ++i) {
    if (lowerKeys_[i].empty() || lower.find(lowerKeys_[i]) == std::string::npos) continue;
    if (given_.count(PlaceOfEntry(section_.entries[i])) == 0) return i;
    if (first == kNone) first = i;
  }
  return first;
}

SetupEntry* SectionKeys::EntryOfLine(std::string_view keyText, std::string_view value) {
  const std::string shown = win::QuotedExcerpt(keyText);
  const std::size_t index = Lookup(keyText);
  if (index == kNone) {
    if (rule_ == KeyRule::kDocument) {
      SetupIo.linesNotRead.Add("line " + std::to_string(SetupIo.lineNumber) + ": \"" + shown +
                               "\" names no setting of [" + section_.name + "].");
    }
    return nullptr;
  }
  SetupEntry& entry = section_.entries[index];
  EntryPlace place = PlaceOfEntry(entry);
  if (place.second >= 0) place.second = static_cast<int>(ReadLeadingInt(std::string(value).c_str()));
  const auto [given, first] = given_.emplace(place, SetupIo.lineNumber);
  if (!first) {
    const std::string named = place.second >= 0 ? shown + ", ingredient " + std::to_string(place.second) : shown;
    SetupIo.linesNotRead.Add(win::RepeatedEntryMessage(SetupIo.lineNumber, named, given->second));
    return nullptr;
  }
  return &entry;
}

bool ReadEntryLine(SectionKeys& keys, const std::string& line, int packedVersion) {
  // A banner between the parts of a file ("{===== BLOCK D1 - ... =====}") is no entry line.
  const std::size_t first = line.find_first_not_of(" \t");
  if (first != std::string::npos && line[first] == kBannerStart[0]) return false;
  // The value region ends at the first ";" (a comment) or line break.
  const std::string region = line.substr(0, line.find_first_of(";\r\n"));
  const std::size_t equals = region.find('=');
  if (equals == std::string::npos) {
    // A line cut before its "=" (a file cut short) sets nothing; the user is told.
    const std::string text = TrimBlanks(region);
    if (!text.empty()) RefuseSetupValue(text, "", "a line \"key = value\"");
    return false;
  }
  std::size_t valueStart = equals + 1;
  while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t')) ++valueStart;
  SetupEntry* entry = keys.EntryOfLine(std::string_view(region).substr(0, equals),
                                       std::string_view(region).substr(std::min(valueStart, region.size())));
  if (!entry) return false;
  // A high-order line holds ";" between its numbers: its value runs to the end of the line.
  const std::string valueRegion =
      entry->type == kSetupHighOrderLine ? line.substr(0, line.find_first_of("\r\n")) : region;
  ParseEntryValue(*entry, valueRegion.substr(std::min(valueStart, valueRegion.size())), packedVersion);
  return true;
}

void ParseEntryValue(SetupEntry& entry, const std::string& value, int packedVersion) {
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
  if (SetupIo.refused.Count() > refusedBefore) NoteRefusedEntry(entry, refusedBefore);
}
