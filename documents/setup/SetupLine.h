#pragma once
// The line syntax of set-up documents and configurations.
//
// An entry line is key, "=", value, optional unit and optional comment in fixed columns
// (counted from 1): the key right-aligned to column 24, "=" in column 26, the value from
// column 28, the unit from column 49 and "; comment" from column 66.
//
// Reading: a line is cut at its first ";" (a comment) or line break, a quoted text's own ";" apart
// (SetupValues.h); the key text left of "=" names the entry whose key it is (in any case, blanks
// and tabs one blank), else the first entry whose key occurs in it (an older form of the key:
// "Beam energy" for "Energy"), which is told with the key it was read as. A setting that the
// section gives by its own key is never taken from a key that only holds it ("Energy spread"
// pasted above "Energy"), whatever their order: that line is told and not read. Blanks after "="
// are skipped and the entry type's parser reads the rest; a number is the value's first word (or
// comma list) and nothing else, what follows a blank is the unit column
// (platform/win/NumberField.h). A key given again in a section is read and told with both lines
// and the line that holds: the later one, as the lines are read one after the other, unless its
// value is refused. A key that names no entry is told and its line not read. The bare lines below
// a comment's line are the comment's further lines, and so are the lines there that hold "=" but
// give no key of the section (IsFurtherCommentLine).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "documents/setup/SetupEntry.h"
#include "documents/setup/SetupValues.h"

inline constexpr std::size_t kSetupLineCapacity = 4096;  // characters of a read line, NUL included
inline constexpr int kKeyLastColumn = 24;
inline constexpr int kValueColumn = 28;
inline constexpr int kUnitColumn = 49;
inline constexpr int kCommentColumn = 66;
// The banners that part a file: "{===== Main Part =====}", "{===== BLOCK D1 - Dipole =====}".
inline constexpr const char* kBannerStart = "{============================= ";
inline constexpr const char* kBannerEnd = " ======================================}";

// Results of FormatEntry.
enum FormatEntryCode {
  kFormatLine = 1,           // line holds the line to write
  kFormatCurvedProfile = 5,  // the caller writes the wedge's curved-profile data instead
  kFormatCustomShape = 6,    // the caller writes the wedge's custom-shape data instead
  kFormatNoLine = -7,        // nothing is written for this entry
};

// Fills line (without line break) for the entry; returns a FormatEntryCode. For the codes of
// the wedge profiles line receives the profile's text, line breaks included.
int FormatEntry(const SetupEntry& entry, std::string& line);

// A key text as keys are compared: without its leading and trailing blanks, each run of blanks
// and tabs inside it one blank, in lower case ("Target\tcontents" and "target  contents" are
// "target contents").
std::string NormalKey(std::string_view keyText);

// How the key text of a line names an entry of its section.
enum class KeyRule {
  // The entry whose key it is (NormalKey), else the first entry whose key occurs in it (an
  // older form of the key, told), unless a line of the section gives that entry by its own key.
  // A key that names no entry is told.
  kDocument,
  // Files of the older program generation: the first row whose key occurs in it, in any case and
  // with the blanks as written ("Wedge  Q" is a key of its own). A key of no row is passed over in
  // silence: the converter takes only some of the old keys.
  kOldFormat,
};

// What a line sets: its entry's key (as the table spells it) and, for the element lines of a
// layer, which share their key, the ingredient slot that the value names; -1 for the lines of
// other entries.
using EntryPlace = std::pair<std::string, int>;
// The place of an entry as the writer writes it (an element line's slot is the entry's own).
EntryPlace PlaceOfEntry(const SetupEntry& entry);

// The keys of one section of a file being read, and what its lines gave.
class SectionKeys {
 public:
  SectionKeys(SetupSection& section, KeyRule rule);

  // The section's lines (with their numbers) before they are read, so that an entry they give by
  // its own key is taken from that line, not from an older form above it (KeyRule::kDocument).
  void NoteOwnKeys(const std::vector<std::pair<int, std::string_view>>& lines);
  // The entry into which the line (its number SetupIo.lineNumber) of this key text and value
  // text is read; null when the key names no entry (told, KeyRule::kDocument). A place the section
  // was given before is read again: the later line holds when its value is taken.
  SetupEntry* EntryOfLine(std::string_view keyText, std::string_view value);
  // Whether the value of the line EntryOfLine gave an entry for was taken (ParseEntryValue).
  void NoteValueTaken(bool taken);
  // Once the section's lines are read: tells each line that gave a place given before, with the
  // line whose value the setting holds (SetupIo.valuesReplaced).
  void TellPlacesGivenAgain();
  // The places the lines gave, each with the number of the line that gave it.
  const std::map<EntryPlace, int>& Given() const { return given_; }
  // Whether the line gives an entry of the section by the entry's own key (NormalKey), not by a
  // key text that only holds it (KeyRule::kDocument).
  bool GivesOwnKey(std::string_view line) const;
  const std::string& SectionName() const { return section_.name; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The index of the first key (in table order) that the key text holds; kNone when it holds none.
  static std::size_t FirstHeldIn(std::string_view keyText, const std::vector<std::string>& keys);
  // The index of the entry that the key text names by the rule, and whether it names it by an
  // older form of its key (KeyRule::kDocument); kNone when it names none.
  std::pair<std::size_t, bool> Lookup(std::string_view keyText) const;
  // The place a line of the entry sets: an element line's slot is the one its value names.
  static EntryPlace PlaceOfLine(const SetupEntry& entry, std::string_view value);

  SetupSection& section_;
  KeyRule rule_;
  std::vector<std::string> keys_;       // of the entries: NormalKey, or as written (old files)
  std::vector<std::string> lowerKeys_;  // of the old files' rows, in lower case
  std::unordered_map<std::string, std::size_t> firstEntryOfKey_;  // of keys_
  // A line that gave a place given before, as it is told.
  struct LineGivenAgain {
    int line;
    int firstLine;
    std::string named;  // the key as the line gives it, with the ingredient or the key read as
    EntryPlace place;
    const SetupEntry* entry;
    bool refused = false;
  };

  std::map<EntryPlace, int> given_;
  std::map<EntryPlace, int> ownKeyLines_;  // the places lines give by their entry's own key
  std::map<EntryPlace, int> heldLines_;    // the line whose value each place holds
  std::vector<LineGivenAgain> givenAgain_;
  // The line EntryOfLine gave an entry for last.
  struct LastLine {
    EntryPlace place;
    int number;
    bool givenAgain;
  };
  std::optional<LastLine> lastLine_;
};

// Whether a line below a comment's line (TakesBareLines) is one of the comment's further lines: a
// line without "=", or one with "=" that is no banner and gives no entry of the section by its own
// key. Older writers wrote a comment's lines as they were typed, "Brho = 3.2 Tm" among them; the
// section's own keys after the comment ("BlockStructure") are read as keys.
bool IsFurtherCommentLine(const SectionKeys& keys, std::string_view line);

// Reads one line of a section into its entry, which it returns; null when the line sets no entry.
// A banner is passed over; a line with text but no "=" is refused (told with the file's other
// refused values). packedVersion is the version of the file being read (FileVersion::Pack).
SetupEntry* ReadEntryLine(SectionKeys& keys, const std::string& line, int packedVersion);

// Runs the entry type's parser on a value text (the text after "=" and its blanks, cut
// before any comment), then the entry's after-read action; a value holding a NUL byte is
// refused. Whether the value was taken (none of it refused).
bool ParseEntryValue(SetupEntry& entry, const std::string& value, int packedVersion);
