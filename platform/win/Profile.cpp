#include "platform/win/Profile.h"
#include "platform/win/FileLines.h"
#include "platform/win/MessageText.h"
#include "platform/win/NumberField.h"
#include "platform/win/ProfileCache.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace win {
namespace {

std::string_view Trim(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Lines of comment begin with one of these.
bool IsCommentMark(char c) { return c == ';' || c == '#'; }

// One parsed line of the file; the raw text is kept so unchanged lines are written back as read.
struct ProfileLine {
  std::string raw;
  // Other: a line that is none of the rest, which the reader cannot place.
  enum class Kind { Blank, Comment, Section, Entry, Other } kind = Kind::Blank;
  std::string name;  // section name or key
  std::string value;
  bool heldNul = false;  // NUL characters (of a damaged file) were passed over
};

// The line as read: NUL characters (a damaged file) and byte order marks at its start (a file
// pasted into another) hold no text.
ProfileLine ParseLine(std::string raw) {
  ProfileLine line;
  line.raw = std::move(raw);
  std::string text = line.raw;
  line.heldNul = std::erase(text, '\0') > 0;
  std::string_view view = Trim(text);
  while (view.starts_with(kByteOrderMark)) view = Trim(view.substr(kByteOrderMark.size()));
  if (view.empty()) return line;
  if (IsCommentMark(view.front())) {
    line.kind = ProfileLine::Kind::Comment;
    return line;
  }
  if (view.front() == '[') {
    const std::size_t close = view.find(']');
    line.kind = ProfileLine::Kind::Section;
    line.name = std::string(Trim(view.substr(1, close == std::string_view::npos ? view.npos : close - 1)));
    return line;
  }
  const std::size_t equals = view.find('=');
  if (equals == std::string_view::npos) {
    line.kind = ProfileLine::Kind::Other;
    return line;
  }
  line.kind = ProfileLine::Kind::Entry;
  line.name = std::string(Trim(view.substr(0, equals)));
  std::string_view value = Trim(view.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  line.value = std::string(value);
  return line;
}

// A key of the entry index: section and key in lower case (no line holds a line feed).
std::string EntryIndexKey(std::string_view section, std::string_view key) {
  return LowerCase(section) + '\n' + LowerCase(key);
}

constexpr std::size_t kNoSection = std::string::npos;

struct ProfileFile {
  std::vector<ProfileLine> lines;
  std::string newline = "\n";  // kept as found, so files from other systems stay in their form
  // The file exists but could not be read (no permission, not a file, read error, too large):
  // it reads as empty and must never be written over, which would lose its keys.
  bool unreadable = false;
  std::string unreadableReason;
  // What the reading could not place, in words by line (see Profile::Findings).
  std::vector<std::string> findings;
  // The line of each key as read: a section given twice is one section, and of a key given twice
  // in a section the first line holds. Made again after a change of the lines.
  mutable std::unordered_map<std::string, std::size_t> entryLines;
  mutable bool indexed = false;
};

// For each line, the index of the header of the section it stands in (its own for a header);
// kNoSection before the first header.
std::vector<std::size_t> SectionsOfLines(const ProfileFile& profile) {
  std::vector<std::size_t> sections(profile.lines.size(), kNoSection);
  std::size_t current = kNoSection;
  for (std::size_t i = 0; i < profile.lines.size(); ++i) {
    if (profile.lines[i].kind == ProfileLine::Kind::Section) current = i;
    sections[i] = current;
  }
  return sections;
}

// Indexes the entries; with findings, also tells in words what the reading could not place: a key
// before any section header, a key given again in its section, a line that is no section header,
// key or comment, NUL characters.
void IndexEntries(const ProfileFile& profile, std::vector<std::string>* findings) {
  profile.entryLines.clear();
  std::size_t section = kNoSection;
  for (std::size_t i = 0; i < profile.lines.size(); ++i) {
    const ProfileLine& line = profile.lines[i];
    const auto tell = [&](const std::string& what) {
      if (findings) findings->push_back("line " + std::to_string(i + 1) + ": " + what);
    };
    if (line.heldNul) tell("NUL characters, as a damaged file holds, were passed over.");
    if (line.kind == ProfileLine::Kind::Section) section = i;
    if (line.kind == ProfileLine::Kind::Other)
      tell("\"" + QuotedExcerpt(line.raw) + "\" is no section header, key or comment: it is not read.");
    if (line.kind != ProfileLine::Kind::Entry) continue;
    if (section == kNoSection) {
      tell("\"" + QuotedExcerpt(line.name) + "\" stands before any section header: it is not read.");
      continue;
    }
    const auto [first, added] = profile.entryLines.try_emplace(EntryIndexKey(profile.lines[section].name, line.name), i);
    if (!added && findings)
      findings->push_back(RepeatedEntryMessage(static_cast<int>(i) + 1, QuotedExcerpt(line.name), static_cast<int>(first->second) + 1));
  }
  profile.indexed = true;
}

ProfileFile UnreadableProfile(std::string reason) {
  ProfileFile profile;
  profile.unreadable = true;
  profile.unreadableReason = std::move(reason);
  return profile;
}

// The line end of the file's first line, which the writer keeps.
std::string FirstLineEnd(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return "\n";
  return std::string(text.compare(end, 2, "\r\n") == 0 ? "\r\n" : text.substr(end, 1));
}

ProfileFile ReadProfile(const std::filesystem::path& file) {
  ProfileFile profile;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return profile;  // missing
  if (error) return UnreadableProfile(error.message());
  std::string refusal;
  const std::optional<std::string> text = ReadUserFile(file, kLargestSettingsFile, &refusal);
  if (!text) return UnreadableProfile(refusal);
  // Counted before any line is parsed: a file of line ends only would fill the memory.
  if (CountLineEnds(*text) > kMostSettingsFileLines)
    return UnreadableProfile("It holds more than the " + std::to_string(kMostSettingsFileLines) +
                             " lines such a file can hold: it is not read.");
  profile.newline = FirstLineEnd(*text);
  FileLines lines(*text);
  for (std::string raw; lines.Next(raw);) profile.lines.push_back(ParseLine(std::move(raw)));
  IndexEntries(profile, &profile.findings);
  return profile;
}

bool WriteProfile(const std::filesystem::path& file, const ProfileFile& profile) {
  if (profile.unreadable) {
    NoteWriteFailure(file, std::string(kUnreadableSettingsReason));
    return false;
  }
  std::string text;
  for (const ProfileLine& line : profile.lines) text += line.raw + profile.newline;
  return WriteFileAtomically(file, text);
}

const ProfileLine* FindEntry(const ProfileFile& profile, std::string_view section, std::string_view key) {
  if (!profile.indexed) IndexEntries(profile, nullptr);
  const auto found = profile.entryLines.find(EntryIndexKey(section, key));
  return found == profile.entryLines.end() ? nullptr : &profile.lines[found->second];
}

// Whether the line is the header of the section, or stands in it.
bool InSection(const ProfileFile& profile, std::size_t header, std::string_view section) {
  return header != kNoSection && EqualIgnoringCase(profile.lines[header].name, section);
}

void EraseLines(ProfileFile& profile, const std::vector<std::size_t>& indices) {
  for (auto i = indices.rbegin(); i != indices.rend(); ++i)
    profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(*i));
  profile.indexed = false;
}

bool BreaksProfileLine(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A section name the reader finds again: one line, without the "]" that would end it early.
bool IsStorableSectionName(std::string_view section) {
  return !BreaksProfileLine(section) && section.find(']') == std::string_view::npos;
}

// A key the reader finds again: one line, without "=" (which would end it early), not empty and
// neither begun by "[" (a section header) nor by a comment mark once trimmed.
bool IsStorableKeyName(std::string_view key) {
  const std::string_view trimmed = Trim(key);
  return !BreaksProfileLine(key) && key.find('=') == std::string_view::npos && !trimmed.empty() &&
         trimmed.front() != '[' && !IsCommentMark(trimmed.front()) && !trimmed.starts_with(kByteOrderMark) &&
         key.find('\0') == std::string_view::npos;
}

// The value as written: a value in quotes of its own goes in one more pair of double quotes,
// which the reader takes away, so that it keeps its own.
std::string ProfileValueText(std::string_view value) {
  const bool enclosedInQuotes = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                                value.back() == value.front();
  if (enclosedInQuotes) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

// Sets, adds or (with no value) removes one entry; false when nothing changed. The caller has
// made sure that section, key and value are storable. The key's line that is read is set; the
// later lines of the key, which the reader passed over (and told), go, so that the file as
// written says what the program holds.
bool SetEntry(ProfileFile& profile, std::string_view section, std::string_view key,
              std::optional<std::string_view> value) {
  const std::string newLine = std::string(key) + "=" + ProfileValueText(value.value_or(""));
  const std::vector<std::size_t> sections = SectionsOfLines(profile);
  std::vector<std::size_t> keyLines;
  std::size_t firstHeader = kNoSection;
  for (std::size_t i = 0; i < profile.lines.size(); ++i) {
    const ProfileLine& line = profile.lines[i];
    if (!InSection(profile, sections[i], section)) continue;
    if (firstHeader == kNoSection) firstHeader = i;
    if (line.kind == ProfileLine::Kind::Entry && EqualIgnoringCase(line.name, key)) keyLines.push_back(i);
  }
  profile.indexed = false;
  if (!keyLines.empty()) {
    if (value) {
      profile.lines[keyLines.front()] = ParseLine(newLine);
      keyLines.erase(keyLines.begin());
    }
    EraseLines(profile, keyLines);
    return true;
  }
  if (!value) return false;  // nothing to remove
  if (firstHeader == kNoSection) {
    if (!profile.lines.empty() && !Trim(profile.lines.back().raw).empty())
      profile.lines.push_back(ParseLine(""));
    profile.lines.push_back(ParseLine("[" + std::string(section) + "]"));
    profile.lines.push_back(ParseLine(newLine));
    return true;
  }
  // A new key goes after the last line that is not blank of the section's first place.
  std::size_t lastContent = firstHeader;
  for (std::size_t i = firstHeader + 1; i < profile.lines.size() && sections[i] == firstHeader; ++i)
    if (!Trim(profile.lines[i].raw).empty()) lastContent = i;
  profile.lines.insert(profile.lines.begin() + static_cast<std::ptrdiff_t>(lastContent + 1), ParseLine(newLine));
  return true;
}

std::string CutToBuffer(std::string value, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
  return value;
}

int LeadingInteger(const std::string& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  long long number = 0;
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
    number = std::min<long long>(number * 10 + (value[i] - '0'), INT_MAX);
  return static_cast<int>(negative ? -number : number);
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::filesystem::path& file) {
  return ProfileAsItStands(file).GetString(section, key, defaultValue, bufferSize);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::filesystem::path& file) {
  return ProfileAsItStands(file).GetInt(section, key, defaultValue);
}

bool IsStorableEntry(std::string_view section, std::string_view key, std::string_view value) {
  return IsStorableSectionName(section) && IsStorableKeyName(key) && !BreaksProfileLine(value);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file) {
  if (!IsStorableEntry(section, key, value.value_or(""))) {
    NoteWriteFailure(file, std::string(kUnstorableEntryReason));
    return false;
  }
  ProfileFile profile = ReadProfile(file);
  if (profile.unreadable) return false;
  if (!SetEntry(profile, section, key, value)) return true;
  return WriteProfile(file, profile);
}

bool DeletePrivateProfileSection(std::string_view section, const std::filesystem::path& file) {
  ProfileFile profile = ReadProfile(file);
  if (profile.unreadable) return false;
  // Every place the section is given.
  const std::vector<std::size_t> sections = SectionsOfLines(profile);
  std::vector<std::size_t> sectionLines;
  for (std::size_t i = 0; i < profile.lines.size(); ++i)
    if (InSection(profile, sections[i], section)) sectionLines.push_back(i);
  if (sectionLines.empty()) return true;
  EraseLines(profile, sectionLines);
  return WriteProfile(file, profile);
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const ProfileLine& line : ReadProfile(file).lines)
    if (line.kind == ProfileLine::Kind::Section && seen.insert(LowerCase(line.name)).second) names.push_back(line.name);
  return names;
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section,
                                                   const std::filesystem::path& file) {
  const ProfileFile profile = ReadProfile(file);
  const std::vector<std::size_t> sections = SectionsOfLines(profile);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < profile.lines.size(); ++i) {
    const ProfileLine& line = profile.lines[i];
    // Each key once, where it is read.
    if (line.kind == ProfileLine::Kind::Entry && InSection(profile, sections[i], section) &&
        FindEntry(profile, section, line.name) == &line)
      names.push_back(line.name);
  }
  return names;
}

struct ProfileContents {
  ProfileFile file;
};

Profile::Profile(const std::filesystem::path& file)
    : file_(file), contents_(std::make_unique<ProfileContents>(ProfileContents{ReadProfile(file)})) {}

Profile::~Profile() = default;

std::string Profile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue, std::size_t bufferSize) const {
  const ProfileLine* entry = FindEntry(contents_->file, section, key);
  return CutToBuffer(entry ? entry->value : std::string(Trim(defaultValue)), bufferSize);
}

int Profile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  const ProfileLine* entry = FindEntry(contents_->file, section, key);
  return entry ? LeadingInteger(entry->value) : defaultValue;
}

std::optional<std::string> Profile::Value(std::string_view section, std::string_view key) const {
  const ProfileLine* entry = FindEntry(contents_->file, section, key);
  if (!entry) return std::nullopt;
  return entry->value;
}

bool Profile::HasKey(std::string_view section, std::string_view key) const {
  return FindEntry(contents_->file, section, key) != nullptr;
}

int Profile::LineOf(std::string_view section, std::string_view key) const {
  const ProfileLine* entry = FindEntry(contents_->file, section, key);
  return entry ? static_cast<int>(entry - contents_->file.lines.data()) + 1 : 0;
}

bool Profile::SetString(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsStorableEntry(section, key, value)) return false;
  if (SetEntry(contents_->file, section, key, value)) modified_ = true;
  return true;
}

const std::vector<std::string>& Profile::Findings() const { return contents_->file.findings; }

bool Profile::Unreadable() const { return contents_->file.unreadable; }

const std::string& Profile::UnreadableReason() const { return contents_->file.unreadableReason; }

void Profile::Clear() {
  contents_->file.lines.clear();
  contents_->file.indexed = false;
  modified_ = true;
}

bool Profile::Save() {
  if (!modified_) return true;
  if (!WriteProfile(file_, contents_->file)) return false;
  modified_ = false;
  return true;
}

}  // namespace win
