#pragma once
// State of the set-up reader and writer while one of them runs, and the section lists it
// walks.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/setup/SetupEntry.h"
#include "platform/win/MessageText.h"
#include "platform/win/RefusedValues.h"

enum SetupMode {
  kSetupModeDocument = 0,       // the whole experiment
  kSetupModeConfiguration = 1,  // the separator only: the sections of kind 1
};

enum SectionListPurpose {
  kPurposeDocument = 0,       // every global section
  kPurposeConfiguration = 1,  // "general" alone
  kPurposeReduced = 2,        // the reaction-model sections
};

// A refused value the message lists, and the entry whose line held it (valid while the section
// list being read lives).
struct RefusedEntry {
  const SetupEntry* entry = nullptr;
  std::size_t refusal = 0;  // its place among the file's refused values, from 0
};

// What a reader tells of a file beside its refused values, each in words that name the line or
// the setting: lines not read (a key that names no setting, a section given again, of which the
// first holds), values replaced (a key given again, whose later line holds; the left side of a
// joint slit, which mirrors its right side) or settings the file does not give. Told with the
// refused values in one message, which lists the first of each kind.
using SetupFileNotes = win::MessageList;

// What a layer's thickness line sets (ParseThickness): the thickness in its unit, the density,
// the tilt and the state.
struct LayerThicknessLine {
  double thickness = 0;  // in `unit`
  int unit = 0;
  double density = 0;
  double angle = 0;  // [deg]
  bool gas = false;
};

// A thickness that the line of a wedge or a material block gave: taken, and refused with its line
// afterwards unless the block, read whole, may hold it (BackwardLayers.h: crossed forwards or
// backwards, as its "DirectReverse" says).
struct BackwardThicknessLine {
  Ctarget* layer = nullptr;
  const SetupEntry* entry = nullptr;  // valid while the section list being read lives
  int lineNumber = 0;
  std::string value;
  LayerThicknessLine before;  // what the layer held before the line
};

struct SetupIoState {
  int mode = kSetupModeDocument;
  const char* access = "Read";   // "Read" or "Write"
  int crossSectionsIndex = -1;   // index of "cross sections" in the current list, -1 none
  int calculationsIndex = -1;    // index of "Calculations" in the current list, -1 none
  int highOrderLinesToRead = 0;  // "ThirdOrder" of the block being read
  int userDifferentialCount = 0;  // "UserDiffCS": differential sections to read
  int lineNumber = 0;             // of the line being read (from 1)
  std::string entryKey;           // of the entry whose value is being parsed
  std::string entryUnit;          // and its unit, which may follow the number (NumberField.h)
  win::RefusedValues refused;     // values of the file being read that were not taken
  SetupFileNotes linesNotRead;    // its lines that were not read
  SetupFileNotes valuesReplaced;  // its values that the program holds otherwise
  SetupFileNotes notGiven;        // the settings it does not give
  SetupFileNotes keysReadAs;      // its keys read as the settings' keys they hold (older forms)
  SetupFileNotes namesGivenTwice;  // block names that more than one block carries, and what names them
  std::vector<RefusedEntry> refusedEntries;  // of the section list being read
  std::vector<Compound*> refusedLayers;      // material layers one of whose lines was refused
  std::optional<BackwardThicknessLine> backwardThickness;  // of the block being read
  bool backwardThicknessDeferred = false;                  // DeferBackwardThickness
  bool reverseModeGiven = false;  // the material block being read gave its "DirectReverse"
  std::size_t toldOfLastRead = 0;  // how many refused values and notes the file read last gave
};

extern SetupIoState SetupIo;

void ResetSetupIo();

// Every reader starts so: the mode, access "Read" and no value refused yet.
void StartSetupRead(int mode);

// Refuses a value of the line being read: nothing is stored, and the value is reported with its
// key and line when the reader shows SetupIo.refused at the end of the file; `fault` says what
// is wrong with the value's text (win::NumberFaultText), when that is known.
void RefuseSetupValue(std::string_view key, std::string_view value, std::string_view expected,
                      std::string_view fault = {});
// The same for a line read before the one being read.
void RefuseSetupValueOfLine(int lineNumber, std::string_view key, std::string_view value,
                            std::string_view expected, std::string_view fault = {});

// Notes that the entry's value was refused (as the refusal-th of the file), for what the reader
// does and tells once its section list is read (SettleRefusedEntries).
void NoteRefusedEntry(const SetupEntry& entry, std::size_t refusal);

// Tells the refused values, the lines not read, the values replaced, the keys read as older forms,
// the settings not given and the block names given twice of a file in one message, and counts
// them but the names (toldOfLastRead: what the document written again would give otherwise); a
// document (`document`) is read over a new document's values, which its refused settings keep.
void TellRefusedValues(const std::string& file, bool document);
// The headings of the lines not read, the values replaced, the keys read as older forms, the
// settings not given and the block names given twice in that message.
inline constexpr const char* kLinesNotReadHeading = "These lines of the file were not read:";
inline constexpr const char* kValuesReplacedHeading = "These values of the file were replaced:";
inline constexpr const char* kKeysReadAsHeading = "These keys were read as the setting whose key they hold:";
inline constexpr const char* kSettingsNotGivenHeading = "These settings are not in the file:";
inline constexpr const char* kNamesGivenTwiceHeading =
    "These block names are given to more than one block; a block that calculates for one of them may take either:";

// The global sections of a purpose, bound to the program's values, in file order.
SetupSectionList BuildSectionTable(int purpose);
// Those of them that hold the two blocks at the head of the line (the target's slits, the
// target and the stripper behind it).
SetupSectionList BuildHeadBlockSections();
