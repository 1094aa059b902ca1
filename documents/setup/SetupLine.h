#pragma once
// The line syntax of set-up documents and configurations.
//
// An entry line is key, "=", value, optional unit and optional comment in fixed columns
// (counted from 1): the key right-aligned to column 24, "=" in column 26, the value from
// column 28, the unit from column 49 and "; comment" from column 66.
//
// Reading: a line is cut at its first ";" (a comment) or line break; the key text left of
// "=" names the entry whose key equals it without blanks, else the first entry whose key
// occurs in it. Blanks after "=" are skipped and the entry type's parser reads the rest; a
// number is the value's first word (or comma list) and nothing else, what follows a blank is
// the unit column (platform/win/NumberField.h).

#include <string>

#include "documents/setup/SetupEntry.h"
#include "documents/setup/SetupValues.h"

inline constexpr std::size_t kSetupLineCapacity = 4096;  // characters of a read line, NUL included
inline constexpr int kKeyLastColumn = 24;
inline constexpr int kValueColumn = 28;
inline constexpr int kUnitColumn = 49;
inline constexpr int kCommentColumn = 66;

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

// The entry of the section that a key text names, or null.
SetupEntry* FindEntryForKey(SetupSection& section, const std::string& keyText);

// Reads one line of a section into its entry; false when the line names no entry. A line
// with text but no "=" is refused (told with the file's other refused values).
// packedVersion is the version of the file being read (FileVersion::Pack).
bool ReadEntryLine(SetupSection& section, const std::string& line, int packedVersion);

// Runs the entry type's parser on a value text (the text after "=" and its blanks, cut
// before any comment), then the entry's after-read action; a value holding a NUL byte is
// refused.
void ParseEntryValue(SetupEntry& entry, const std::string& value, int packedVersion);
