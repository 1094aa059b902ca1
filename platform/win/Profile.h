#pragma once
// INI-form settings files ("profiles") with the semantics the settings code relies on:
//  - section and key names are compared without regard to case;
//  - names and values are trimmed of surrounding blanks, one pair of enclosing quotes
//    is removed from a value;
//  - a value longer than the caller's buffer is cut to bufferSize - 1 characters;
//  - integers are read from the leading digits of the value (with an optional sign);
//  - a write changes the one line in place and keeps every other line and comment,
//    and replaces the file through a temporary file and a rename, so a crash never
//    leaves a half-written file;
//  - every value written reads back as it was given: a value in quotes of its own, or with
//    blanks at an end, is written in one more pair of double quotes; a value, key or section
//    name that would make a line of its own or end the key or name early (a line break, a NUL
//    character, a key with "=", a name with "]") is refused and nothing is written, so that no
//    value can add a key or a section;
//  - reading and writing take time in proportion to the file's length (a write of many keys
//    changes the lines in place, never shifting the rest of the file for each).
// Comment lines begin with ';' (or '#'). Lines end at "\n", "\r\n" or a lone "\r" (FileLines.h);
// a UTF-16 file is read as its text (UserFileReading.h). A section given twice is one section, and
// of a key given twice in a section the first holds, or, where a reader that checks values refuses
// its value, the next line whose value it takes (Profile::TakeValue); a write sets that first line
// and drops the later ones. A key before any section header, a key given again, a line that is no section
// header, key or comment, and NUL characters (passed over) are told to the reader's caller
// (Profile::Findings), which tells the user; so are the keys and sections a reader does not know
// (Profile::UnknownEntries). A missing file reads as empty, and so does a file
// that exists but cannot be read (or holds more bytes or lines than a settings file may); no
// write ever replaces such a file (its keys would be lost), and no write makes one: a write that
// would take the file beyond those limits leaves it as it was.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/win/FileReplacement.h"

namespace win {

// What a settings file (program INI file, option file, a tool's settings) may hold: far beyond
// any the program writes (an option file has some 1000 keys), and small enough that reading one
// takes little memory.
inline constexpr std::uintmax_t kLargestSettingsFile = std::uintmax_t{4} << 20;  // [bytes]
inline constexpr std::size_t kMostSettingsFileLines = 100000;

// The value of key in section, else defaultValue; cut to bufferSize - 1 characters.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::filesystem::path& file);

// The leading integer of the value, 0 when the value does not begin with one,
// defaultValue when the key is missing.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::filesystem::path& file);

// Whether the file can hold the entry so that it reads back as given (see above).
bool IsStorableEntry(std::string_view section, std::string_view key, std::string_view value);

// Why an entry was refused, as the reason of the failed write.
inline constexpr const char* kUnstorableEntryReason =
    "The value holds a line break (or the key a character) that the settings file cannot keep.";

// Sets key in section to value (adding section and key when missing); an empty optional
// removes the key. Returns false when the entry cannot be stored (IsStorableEntry) or the
// file could not be read or written (it is then unchanged).
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file);

// Removes a whole section with its keys. Returns false when the file could not be written.
bool DeletePrivateProfileSection(std::string_view section, const std::filesystem::path& file);

// Names of the sections, and of the keys of one section, in file order.
std::vector<std::string> GetPrivateProfileSectionNames(const std::filesystem::path& file);
std::vector<std::string> GetPrivateProfileKeyNames(std::string_view section,
                                                   const std::filesystem::path& file);

struct ProfileContents;

// The sections and keys that a reader takes from one kind of settings file (compared without
// regard to case, as the file's are): what else a file holds is told (Profile::UnknownEntries).
class ProfileKeys {
 public:
  void Add(std::string_view section, std::string_view key);
  bool HasSection(std::string_view section) const;
  bool Has(std::string_view section, std::string_view key) const;

 private:
  std::unordered_set<std::string> sections_;
  std::unordered_set<std::string> keys_;
};

// One profile file held in memory: many reads and writes with one parse of the file and one
// atomic rewrite (Save), with the same rules as the functions above. Settings files of many
// keys use it, so that a group of keys is stored completely or not at all.
class Profile {
 public:
  // Reads the file; a missing or unreadable file reads as empty.
  explicit Profile(const std::filesystem::path& file);
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  const std::filesystem::path& File() const { return file_; }
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue, std::size_t bufferSize) const;
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
  // The key's whole value (trimmed, one pair of enclosing quotes removed); none when the key is
  // missing. The readers that check a value whole take it so: a cut value could pass as another.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // A line that gives a key: its number in the file (from 1) and its whole value, as Value.
  struct EntryLine {
    int number;
    std::string value;
  };
  // The value a reader that checks values takes of a key: `take` is given the key's lines in file
  // order, the first first, until it takes one (returns true); a value it refuses (returns false,
  // having told why) leaves the key to its next line, of a key given again, as a person who
  // wrote the key twice means. The number of the line taken; 0 when none was (the key missing,
  // every value refused). Findings then say of each later line which line's value holds.
  int TakeValue(std::string_view section, std::string_view key,
                const std::function<bool(const EntryLine&)>& take) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  // The number (from 1) of the key's line in the file; 0 when the key is missing.
  int LineOf(std::string_view section, std::string_view key) const;
  // Changes the copy in memory only (adding section and key when missing); false, and nothing
  // changed, for an entry the file cannot store (IsStorableEntry).
  bool SetString(std::string_view section, std::string_view key, std::string_view value);
  // What the reading could not place, one text a line in file order, each naming its line:
  // `line 2: "NPsimple" stands before any section header: it is not read.`, the words of
  // RepeatedEntryMessage (FileLines.h) for a key given again in its section (which line's value
  // holds: asked once the reader has taken the values, TakeValue),
  // `line 5: "xyz" is no section header, key or comment: it is not read.` and
  // `line 7: NUL characters, as a damaged file holds, were passed over.`
  // Empty for a file the program wrote.
  std::vector<std::string> Findings() const;
  // What the file holds that names nothing `known` holds, one text a line in file order: a section
  // header (`line 4: "[Distributon]" names no section of this file: its lines are not read.`) and
  // a key of a known section (`line 7: "NPsimpel" names no setting of [Distribution].`). Lines
  // that Findings tells (a key before any section, a key given again) are not told twice.
  std::vector<std::string> UnknownEntries(const ProfileKeys& known) const;
  // True when the file exists but could not be read: Save then refuses to write over it.
  bool Unreadable() const;
  // Why, in words ("It is a pipe, ..."); empty when the file was read.
  const std::string& UnreadableReason() const;
  // Empties the copy in memory: the next Save replaces the file by the keys set after it.
  void Clear();
  // Writes the changed copy back (nothing to do without changes). false when the file could
  // not be read or written; it is then unchanged.
  bool Save();

 private:
  std::filesystem::path file_;
  std::unique_ptr<ProfileContents> contents_;
  bool modified_ = false;
};

}  // namespace win
