#pragma once
// The one walk over the sections of a set-up file, for every reader of them (documents,
// configurations, appended blocks, files of the older program generation): a section is found by
// its name wherever it stands in the file, in any order, and its lines run to the next header or
// to the end of the file. A section the file gives again is told; the first holds.
//
// After a whole file has been read, what the writer would write of its sections and the file
// does not give is told, with the value each setting holds instead: a file that a person edited
// by hand never loses a line without a word. A file of an earlier version is held to the sections
// it gives: its writer may not have written the sections added since.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "documents/setup/SetupEntry.h"
#include "documents/setup/SetupFileText.h"
#include "documents/setup/SetupLine.h"

// Moves after the header of the section; false when the file does not give it. Each later
// header of the same name is told (the section given first holds).
bool EnterSection(SetupFileReader& in, const std::string& name);

// The next line of the section entered, its number in SetupIo.lineNumber; false at the next
// header or at the end of the file.
bool NextSectionLine(SetupFileReader& in, std::string& line);

// The entries a configuration leaves out of its sections: the document's own files and a
// block's field fit.
bool LeftOutOfConfiguration(const SetupSection& section, const SetupEntry& entry);

// What the sections of a file gave: the sections found and the places their lines set.
class SectionsGiven {
 public:
  void AddSection(const std::string& name);
  void Add(const SectionKeys& keys);
  // A setting the reader took from what the file means without its line (an older file's way).
  void AddPlace(const std::string& section, const EntryPlace& place);
  bool HasSection(const std::string& name) const;
  bool Gives(const std::string& section, const EntryPlace& place) const;

 private:
  std::map<std::string, std::set<EntryPlace>> places_;  // by section name in lower case
};

// Whose values the settings of a section hold when the file does not give them.
enum class SettingsNotGiven {
  kNewDocument,  // a document's global sections: read over a new document's values
  kNewBlock,     // the sections of a block made new from the file's line of blocks
  kKept,         // a configuration's global sections: they keep the values in force
};

// Tells each setting that the writer would write of the list's sections now (in the mode of
// SetupIo) and the file of that version (FileVersion::Pack) does not give: a whole section in one
// line (a file of this version), else each setting with the value it holds.
void TellSettingsNotGiven(SetupSectionList& written, const SectionsGiven& given, SettingsNotGiven holding,
                          int packedVersion);
