#include "documents/setup/SetupLine.h"

#include <algorithm>
#include <cstring>

#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupValues.h"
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

SetupEntry* FindEntryForKey(SetupSection& section, const std::string& keyText) {
  const std::string key = TrimBlanks(keyText);
  for (SetupEntry& entry : section.entries)
    if (entry.type != kSetupDone && entry.key == key) return &entry;
  // A key an editor wrote in another case ("energy") is the key: no two keys of a section differ
  // only in case.
  for (SetupEntry& entry : section.entries)
    if (entry.type != kSetupDone && win::EqualIgnoringCase(entry.key, key)) return &entry;
  for (SetupEntry& entry : section.entries)
    if (entry.type != kSetupDone && !entry.key.empty() &&
        keyText.find(entry.key) != std::string::npos)
      return &entry;
  return nullptr;
}

bool ReadEntryLine(SetupSection& section, const std::string& line, int packedVersion) {
  // The value region ends at the first ";" (a comment) or line break.
  const std::string region = line.substr(0, line.find_first_of(";\r\n"));
  const std::size_t equals = region.find('=');
  if (equals == std::string::npos) {
    // A line cut before its "=" (a file cut short) sets nothing; the user is told.
    const std::string text = TrimBlanks(region);
    if (!text.empty()) RefuseSetupValue(text, "", "a line \"key = value\"");
    return false;
  }
  SetupEntry* entry = FindEntryForKey(section, region.substr(0, equals));
  if (!entry) return false;
  // A high-order line holds ";" between its numbers: its value runs to the end of the line.
  const std::string valueRegion =
      entry->type == kSetupHighOrderLine ? line.substr(0, line.find_first_of("\r\n")) : region;
  std::size_t valueStart = equals + 1;
  while (valueStart < valueRegion.size() &&
         (valueRegion[valueStart] == ' ' || valueRegion[valueStart] == '\t'))
    ++valueStart;
  ParseEntryValue(*entry, valueRegion.substr(valueStart), packedVersion);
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
