#include "platform/win/Profile.h"
#include "platform/win/FileLines.h"
#include "platform/win/NumberField.h"
#include "platform/win/ProfileCache.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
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

constexpr std::size_t kNone = std::string::npos;

// One parsed line of the file; the raw text is kept so unchanged lines are written back as read.
// The lines are linked in file order, so that a line added or removed moves no other line.
struct ProfileLine {
  std::string raw;
  // Other: a line that is none of the rest, which the reader cannot place.
  enum class Kind { Blank, Comment, Section, Entry, Other } kind = Kind::Blank;
  std::string name;  // section name or key
  std::string value;
  bool heldNul = false;  // NUL characters (of a damaged file) were passed over
  bool givenAgain = false;  // a later line of a key given again in its section, not yet dropped
  std::size_t previous = kNone, next = kNone;  // neighbours in the file
  std::size_t header = kNone;                  // the header of the section the line stands in
  mutable int number = 0;                      // from 1, as the file stands (ProfileFile::numbered)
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

// Where a section stands first: its header, and its last line there that is not blank, after
// which a new key of the section goes.
struct SectionPlace {
  std::size_t header = kNone;
  std::size_t lastContent = kNone;
};

struct ProfileFile {
  std::vector<ProfileLine> lines;  // every line held, linked in file order from `first`
  std::size_t first = kNone, last = kNone;
  std::string newline = "\n";  // kept as found, so files from other systems stay in their form
  // The file exists but could not be read (no permission, not a file, read error, too large):
  // it reads as empty and must never be written over, which would lose its keys.
  bool unreadable = false;
  std::string unreadableReason;
  // What the reading could not place, by line (see Profile::Findings): a text in words, or a
  // line of a key given again (`repeatedLine`), told with the line whose value holds.
  struct Finding {
    std::string text;
    std::size_t repeatedLine = kNone;
  };
  std::vector<Finding> findings;
  // The index, kept up to date by every change. A section given twice is one section, and of a
  // key given twice in a section the first line holds (or the line a checking reader took,
  // `heldLines`); the later lines are kept for the write that drops them.
  std::unordered_map<std::string, std::size_t> entryLines;  // EntryIndexKey -> the line read
  std::unordered_map<std::string, std::vector<std::size_t>> laterLines;
  // Of a key given again whose first value a reader refused: the line it took, kNone for none.
  mutable std::unordered_map<std::string, std::size_t> heldLines;
  std::unordered_map<std::string, SectionPlace> sections;  // lower-case name -> first place
  mutable bool numbered = true;  // the lines' numbers are those of the file as it stands
};

// Every line in file order.
template <class Visit>
void ForEachLine(const ProfileFile& profile, Visit visit) {
  for (std::size_t i = profile.first; i != kNone; i = profile.lines[i].next) visit(i, profile.lines[i]);
}

void NumberLines(const ProfileFile& profile) {
  if (profile.numbered) return;
  int number = 0;
  ForEachLine(profile, [&number](std::size_t, const ProfileLine& line) { line.number = ++number; });
  profile.numbered = true;
}

// Links a new line after line `at` (kNone: at the end); gives its index.
std::size_t LinkAfter(ProfileFile& profile, std::size_t at, ProfileLine line) {
  if (at == kNone) at = profile.last;
  const std::size_t added = profile.lines.size();
  const std::size_t next = at == kNone ? profile.first : profile.lines[at].next;
  line.previous = at;
  line.next = next;
  profile.lines.push_back(std::move(line));
  (at == kNone ? profile.first : profile.lines[at].next) = added;
  (next == kNone ? profile.last : profile.lines[next].previous) = added;
  profile.numbered = false;
  return added;
}

bool IsBlank(const ProfileLine& line) { return Trim(line.raw).empty(); }

// Takes the line out of the file (its slot stays, unlinked); a section whose new keys went after
// it now takes them after its last line before it that is not blank.
void Unlink(ProfileFile& profile, std::size_t i) {
  ProfileLine& line = profile.lines[i];
  if (line.header != kNone) {
    const auto found = profile.sections.find(LowerCase(profile.lines[line.header].name));
    if (found != profile.sections.end() && found->second.lastContent == i) {
      SectionPlace& place = found->second;
      std::size_t before = line.previous;
      while (before != kNone && before != place.header && IsBlank(profile.lines[before]))
        before = profile.lines[before].previous;
      place.lastContent = before;
    }
  }
  (line.previous == kNone ? profile.first : profile.lines[line.previous].next) = line.next;
  (line.next == kNone ? profile.last : profile.lines[line.next].previous) = line.previous;
  line.previous = line.next = kNone;
  profile.numbered = false;
}

// A line quoted in a finding.
std::string QuotedLine(std::string_view text) {
  std::string quoted = ShownInMessage(text);
  std::erase(quoted, '\0');
  return "\"" + quoted + "\"";
}

// Makes the index anew from the lines; with findings, also notes what the reading could not
// place: a key before any section header, a key given again in its section, a line that is no
// section header, key or comment, NUL characters.
void IndexEntries(ProfileFile& profile, std::vector<ProfileFile::Finding>* findings) {
  profile.entryLines.clear();
  profile.laterLines.clear();
  profile.heldLines.clear();
  profile.sections.clear();
  NumberLines(profile);
  std::size_t header = kNone;
  SectionPlace* place = nullptr;  // the section's first place while the walk is in it
  for (std::size_t i = profile.first; i != kNone; i = profile.lines[i].next) {
    ProfileLine& line = profile.lines[i];
    const auto tell = [&](const std::string& what) {
      if (findings) findings->push_back({"line " + std::to_string(line.number) + ": " + what});
    };
    if (line.heldNul) tell("NUL characters, as a damaged file holds, were passed over.");
    if (line.kind == ProfileLine::Kind::Section) {
      header = i;
      const auto [found, first] = profile.sections.try_emplace(LowerCase(line.name), SectionPlace{i, i});
      place = first ? &found->second : nullptr;
    } else if (place && !IsBlank(line)) {
      place->lastContent = i;
    }
    line.header = line.kind == ProfileLine::Kind::Section ? kNone : header;
    if (line.kind == ProfileLine::Kind::Other)
      tell(QuotedLine(line.raw) + " is no section header, key or comment: it is not read.");
    if (line.kind != ProfileLine::Kind::Entry) continue;
    if (header == kNone) {
      tell(QuotedLine(line.name) + " stands before any section header: it is not read.");
      continue;
    }
    const std::string key = EntryIndexKey(profile.lines[header].name, line.name);
    const auto [first, added] = profile.entryLines.try_emplace(key, i);
    if (added) continue;
    profile.laterLines[key].push_back(i);
    line.givenAgain = true;
    if (findings) findings->push_back({{}, i});
  }
}

// The key's index (EntryIndexKey) of an entry line that stands in a section.
std::string EntryIndexKeyOf(const ProfileFile& profile, const ProfileLine& line) {
  return EntryIndexKey(profile.lines[line.header].name, line.name);
}

// The telling of a later line of a key given again: which line's value holds, the first line's
// unless a checking reader refused it and took a later one, or none.
std::string RepeatedLineText(const ProfileFile& profile, std::size_t repeated) {
  const ProfileLine& line = profile.lines[repeated];
  const std::string key = EntryIndexKeyOf(profile, line);
  const int first = profile.lines[profile.entryLines.at(key)].number;
  const std::string name = ShownInMessage(line.name);
  const auto held = profile.heldLines.find(key);
  if (held == profile.heldLines.end()) return RepeatedEntryMessage(line.number, name, first);
  if (held->second == kNone) return RepeatedEntryMessage(line.number, name, first, 0, true);
  const int heldNumber = profile.lines[held->second].number;
  // The lines before the one taken were read and refused; those after it are not read.
  return RepeatedEntryMessage(line.number, name, first, heldNumber, line.number < heldNumber);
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
  for (std::string raw; lines.Next(raw);) LinkAfter(profile, kNone, ParseLine(std::move(raw)));
  profile.numbered = false;
  IndexEntries(profile, &profile.findings);
  return profile;
}

bool WriteProfile(const std::filesystem::path& file, const ProfileFile& profile) {
  if (profile.unreadable) {
    NoteWriteFailure(file, UnreadableSettingsReason(profile.unreadableReason));
    return false;
  }
  std::string text;
  ForEachLine(profile, [&](std::size_t, const ProfileLine& line) { text += line.raw + profile.newline; });
  // A file the reader would refuse is no settings file: the next start would read none of it.
  if (text.size() > kLargestSettingsFile || CountLineEnds(text) > kMostSettingsFileLines) {
    NoteWriteFailure(file, "The file would grow beyond the " + std::to_string(kLargestSettingsFile) + " bytes or " +
                               std::to_string(kMostSettingsFileLines) +
                               " lines a settings file may hold, and would not be read again: it is kept as it was.");
    return false;
  }
  return WriteFileAtomically(file, text);
}

const ProfileLine* FindEntry(const ProfileFile& profile, std::string_view section, std::string_view key) {
  const auto found = profile.entryLines.find(EntryIndexKey(section, key));
  return found == profile.entryLines.end() ? nullptr : &profile.lines[found->second];
}

// Whether the text holds what would end its line, or a NUL character, which the reader passes over.
bool BreaksProfileLine(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; }

// A section name the reader finds again: one line, without the "]" that would end it early.
bool IsStorableSectionName(std::string_view section) {
  return !BreaksProfileLine(section) && section.find(']') == std::string_view::npos;
}

// A key the reader finds again: one line, without "=" (which would end it early), not empty and
// neither begun by "[" (a section header) nor by a comment mark once trimmed.
bool IsStorableKeyName(std::string_view key) {
  const std::string_view trimmed = Trim(key);
  return !BreaksProfileLine(key) && key.find('=') == std::string_view::npos && !trimmed.empty() &&
         trimmed.front() != '[' && !IsCommentMark(trimmed.front()) && !trimmed.starts_with(kByteOrderMark);
}

// The value as written: a value in quotes of its own, or with a blank at an end (which the reader
// trims), goes in one more pair of double quotes, which the reader takes away.
std::string ProfileValueText(std::string_view value) {
  const bool enclosedInQuotes = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                                value.back() == value.front();
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  const bool blankAtAnEnd = !value.empty() && (isBlank(value.front()) || isBlank(value.back()));
  if (enclosedInQuotes || blankAtAnEnd) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

// Sets, adds or (with no value) removes one entry; false when nothing changed. The caller has
// made sure that section, key and value are storable. The key's line that is read is set; the
// later lines of the key, which the reader passed over (and told), go, so that the file as
// written says what the program holds. Each call takes a time of its own, whatever the file's
// length.
bool SetEntry(ProfileFile& profile, std::string_view section, std::string_view key,
              std::optional<std::string_view> value) {
  const std::string index = EntryIndexKey(section, key);
  const std::string newLine = std::string(key) + "=" + ProfileValueText(value.value_or(""));
  if (const auto found = profile.entryLines.find(index); found != profile.entryLines.end()) {
    const std::size_t line = found->second;
    profile.heldLines.erase(index);
    if (const auto later = profile.laterLines.find(index); later != profile.laterLines.end()) {
      for (const std::size_t i : later->second) {
        profile.lines[i].givenAgain = false;
        Unlink(profile, i);
      }
      profile.laterLines.erase(later);
    }
    if (value) {
      ProfileLine& kept = profile.lines[line];
      ProfileLine replaced = ParseLine(newLine);
      replaced.previous = kept.previous;
      replaced.next = kept.next;
      replaced.header = kept.header;
      replaced.number = kept.number;
      kept = std::move(replaced);
    } else {
      Unlink(profile, line);
      profile.entryLines.erase(found);
    }
    return true;
  }
  if (!value) return false;  // nothing to remove
  const std::string sectionIndex = LowerCase(section);
  auto place = profile.sections.find(sectionIndex);
  if (place == profile.sections.end()) {
    if (profile.last != kNone && !IsBlank(profile.lines[profile.last])) LinkAfter(profile, kNone, ParseLine(""));
    const std::size_t header = LinkAfter(profile, kNone, ParseLine("[" + std::string(section) + "]"));
    place = profile.sections.emplace(sectionIndex, SectionPlace{header, header}).first;
  }
  // A new key goes after the last line that is not blank of the section's first place.
  ProfileLine entry = ParseLine(newLine);
  entry.header = place->second.header;
  const std::size_t added = LinkAfter(profile, place->second.lastContent, std::move(entry));
  place->second.lastContent = added;
  profile.entryLines.emplace(index, added);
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

void ProfileKeys::Add(std::string_view section, std::string_view key) {
  sections_.insert(LowerCase(section));
  keys_.insert(EntryIndexKey(section, key));
}

bool ProfileKeys::HasSection(std::string_view section) const { return sections_.count(LowerCase(section)) > 0; }

bool ProfileKeys::Has(std::string_view section, std::string_view key) const {
  return keys_.count(EntryIndexKey(section, key)) > 0;
}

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
  // Every place the section is given: its headers and their lines.
  std::vector<std::size_t> sectionLines;
  ForEachLine(profile, [&](std::size_t i, const ProfileLine& line) {
    const std::size_t header = line.kind == ProfileLine::Kind::Section ? i : line.header;
    if (header != kNone && EqualIgnoringCase(profile.lines[header].name, section)) sectionLines.push_back(i);
  });
  if (sectionLines.empty()) return true;
  for (const std::size_t i : sectionLines) Unlink(profile, i);
  return WriteProfile(file, profile);
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  const ProfileFile profile = ReadProfile(file);
  ForEachLine(profile, [&](std::size_t, const ProfileLine& line) {
    if (line.kind == ProfileLine::Kind::Section && seen.insert(LowerCase(line.name)).second) names.push_back(line.name);
  });
  return names;
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section,
                                                   const std::filesystem::path& file) {
  const ProfileFile profile = ReadProfile(file);
  std::vector<std::string> names;
  ForEachLine(profile, [&](std::size_t, const ProfileLine& line) {
    // Each key once, where it is read.
    if (line.kind == ProfileLine::Kind::Entry && line.header != kNone &&
        EqualIgnoringCase(profile.lines[line.header].name, section) && FindEntry(profile, section, line.name) == &line)
      names.push_back(line.name);
  });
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
  if (!entry) return 0;
  NumberLines(contents_->file);
  return entry->number;
}

bool Profile::SetString(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsStorableEntry(section, key, value)) return false;
  if (SetEntry(contents_->file, section, key, value)) modified_ = true;
  return true;
}

int Profile::TakeValue(std::string_view section, std::string_view key,
                       const std::function<bool(const EntryLine&)>& take) const {
  const ProfileFile& profile = contents_->file;
  const std::string index = EntryIndexKey(section, key);
  const auto first = profile.entryLines.find(index);
  if (first == profile.entryLines.end()) return 0;
  NumberLines(profile);
  std::vector<std::size_t> lines = {first->second};
  if (const auto later = profile.laterLines.find(index); later != profile.laterLines.end())
    lines.insert(lines.end(), later->second.begin(), later->second.end());
  profile.heldLines.erase(index);
  for (const std::size_t i : lines) {
    const ProfileLine& line = profile.lines[i];
    if (!take(EntryLine{line.number, line.value})) continue;
    if (i != first->second) profile.heldLines[index] = i;
    return line.number;
  }
  if (lines.size() > 1) profile.heldLines[index] = kNone;
  return 0;
}

std::vector<std::string> Profile::Findings() const {
  const ProfileFile& profile = contents_->file;
  NumberLines(profile);
  std::vector<std::string> texts;
  for (const ProfileFile::Finding& finding : profile.findings) {
    if (finding.repeatedLine == kNone)
      texts.push_back(finding.text);
    else if (profile.lines[finding.repeatedLine].givenAgain)  // not dropped by a write since
      texts.push_back(RepeatedLineText(profile, finding.repeatedLine));
  }
  return texts;
}

std::vector<std::string> Profile::UnknownEntries(const ProfileKeys& known) const {
  const ProfileFile& profile = contents_->file;
  NumberLines(profile);
  std::vector<std::string> unknown;
  ForEachLine(profile, [&](std::size_t, const ProfileLine& line) {
    const std::string at = "line " + std::to_string(line.number) + ": ";
    if (line.kind == ProfileLine::Kind::Section && !known.HasSection(line.name))
      unknown.push_back(at + QuotedLine("[" + line.name + "]") + " names no section of this file: its lines are not read.");
    if (line.kind != ProfileLine::Kind::Entry || line.header == kNone) return;
    const std::string& section = profile.lines[line.header].name;
    // Keys of an unknown section are told with it; a key given again, as such.
    if (!known.HasSection(section) || known.Has(section, line.name) || FindEntry(profile, section, line.name) != &line)
      return;
    unknown.push_back(at + QuotedLine(line.name) + " names no setting of [" + ShownInMessage(section) + "].");
  });
  return unknown;
}

bool Profile::Unreadable() const { return contents_->file.unreadable; }

const std::string& Profile::UnreadableReason() const { return contents_->file.unreadableReason; }

void Profile::Clear() {
  ProfileFile& profile = contents_->file;
  profile.lines.clear();
  profile.findings.clear();
  profile.first = profile.last = kNone;
  IndexEntries(profile, nullptr);
  modified_ = true;
}

bool Profile::Save() {
  if (!modified_) return true;
  if (!WriteProfile(file_, contents_->file)) return false;
  modified_ = false;
  return true;
}

}  // namespace win
