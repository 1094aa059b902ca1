#include "platform/win/Profile.h"
#include "platform/win/NumberField.h"
#include "platform/win/ProfileCache.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace win {
namespace {

std::string_view Trim(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// One parsed line of the file; the raw text is kept so unchanged lines are written back as read.
struct ProfileLine {
  std::string raw;
  enum class Kind { Other, Section, Entry } kind = Kind::Other;
  std::string name;  // section name or key
  std::string value;
};

ProfileLine ParseLine(std::string raw) {
  ProfileLine line;
  line.raw = std::move(raw);
  const std::string_view text = Trim(line.raw);
  if (text.empty() || text.front() == ';') return line;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    line.kind = ProfileLine::Kind::Section;
    line.name = std::string(Trim(text.substr(1, close == std::string_view::npos ? text.npos : close - 1)));
    return line;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = ProfileLine::Kind::Entry;
  line.name = std::string(Trim(text.substr(0, equals)));
  std::string_view value = Trim(text.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  line.value = std::string(value);
  return line;
}

struct ProfileFile {
  std::vector<ProfileLine> lines;
  std::string newline = "\n";  // kept as found, so files from other systems stay in their form
  // The file exists but could not be read (no permission, not a file, read error, too large):
  // it reads as empty and must never be written over, which would lose its keys.
  bool unreadable = false;
  std::string unreadableReason;
};

ProfileFile UnreadableProfile(std::string reason) {
  ProfileFile profile;
  profile.unreadable = true;
  profile.unreadableReason = std::move(reason);
  return profile;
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
  if (static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) > kMostSettingsFileLines)
    return UnreadableProfile("It holds more than the " + std::to_string(kMostSettingsFileLines) +
                             " lines such a file can hold: it is not read.");
  for (std::size_t start = 0; start < text->size();) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string raw = text->substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') {
      raw.pop_back();
      if (start == 0) profile.newline = "\r\n";
    }
    profile.lines.push_back(ParseLine(std::move(raw)));
    start = end + 1;
  }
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

// Index range [begin, end) of the section's body lines; begin == npos when it is missing.
struct SectionRange {
  std::size_t header = std::string::npos;
  std::size_t end = 0;
};

SectionRange FindSection(const ProfileFile& profile, std::string_view section) {
  SectionRange range;
  for (std::size_t i = 0; i < profile.lines.size(); ++i) {
    const ProfileLine& line = profile.lines[i];
    if (line.kind != ProfileLine::Kind::Section) continue;
    if (range.header != std::string::npos) {
      range.end = i;
      return range;
    }
    if (EqualIgnoringCase(line.name, section)) range.header = i;
  }
  range.end = profile.lines.size();
  return range;
}

const ProfileLine* FindEntry(const ProfileFile& profile, std::string_view section, std::string_view key) {
  const SectionRange range = FindSection(profile, section);
  if (range.header == std::string::npos) return nullptr;
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const ProfileLine& line = profile.lines[i];
    if (line.kind == ProfileLine::Kind::Entry && EqualIgnoringCase(line.name, key)) return &line;
  }
  return nullptr;
}

bool BreaksProfileLine(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A section name the reader finds again: one line, without the "]" that would end it early.
bool IsStorableSectionName(std::string_view section) {
  return !BreaksProfileLine(section) && section.find(']') == std::string_view::npos;
}

// A key the reader finds again: one line, without "=" (which would end it early), not empty and
// neither begun by "[" (a section header) nor by ";" (a comment) once trimmed.
bool IsStorableKeyName(std::string_view key) {
  const std::string_view trimmed = Trim(key);
  return !BreaksProfileLine(key) && key.find('=') == std::string_view::npos && !trimmed.empty() &&
         trimmed.front() != '[' && trimmed.front() != ';';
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
// made sure that section, key and value are storable.
bool SetEntry(ProfileFile& profile, std::string_view section, std::string_view key,
              std::optional<std::string_view> value) {
  const std::string newLine = std::string(key) + "=" + ProfileValueText(value.value_or(""));
  SectionRange range = FindSection(profile, section);
  if (range.header == std::string::npos) {
    if (!value) return false;  // nothing to remove
    if (!profile.lines.empty() && !Trim(profile.lines.back().raw).empty())
      profile.lines.push_back(ParseLine(""));
    profile.lines.push_back(ParseLine("[" + std::string(section) + "]"));
    profile.lines.push_back(ParseLine(newLine));
    return true;
  }
  std::size_t lastContent = range.header;
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    ProfileLine& line = profile.lines[i];
    if (line.kind == ProfileLine::Kind::Entry && EqualIgnoringCase(line.name, key)) {
      if (value)
        line = ParseLine(newLine);
      else
        profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    if (!Trim(line.raw).empty()) lastContent = i;
  }
  if (!value) return false;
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
  const SectionRange range = FindSection(profile, section);
  if (range.header == std::string::npos) return true;
  profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                      profile.lines.begin() + static_cast<std::ptrdiff_t>(range.end));
  return WriteProfile(file, profile);
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  for (const ProfileLine& line : ReadProfile(file).lines)
    if (line.kind == ProfileLine::Kind::Section) names.push_back(line.name);
  return names;
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section,
                                                   const std::filesystem::path& file) {
  const ProfileFile profile = ReadProfile(file);
  const SectionRange range = FindSection(profile, section);
  std::vector<std::string> names;
  if (range.header == std::string::npos) return names;
  for (std::size_t i = range.header + 1; i < range.end; ++i)
    if (profile.lines[i].kind == ProfileLine::Kind::Entry) names.push_back(profile.lines[i].name);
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

bool Profile::Unreadable() const { return contents_->file.unreadable; }

const std::string& Profile::UnreadableReason() const { return contents_->file.unreadableReason; }

void Profile::Clear() {
  contents_->file.lines.clear();
  modified_ = true;
}

bool Profile::Save() {
  if (!modified_) return true;
  if (!WriteProfile(file_, contents_->file)) return false;
  modified_ = false;
  return true;
}

}  // namespace win
