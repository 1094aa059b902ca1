#pragma once
// The settings keys of the program INI file (ProgramSettingsFile.h): the file names, each with its
// slot of the file-name table and the folder it is kept relative to, and the keys that hold a
// number (the display switches, the decay models, the cell-label styles and the colours), each
// with its field, default, written form and the codes it takes.

#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "documents/startup/FileNameTable.h"
#include "physics/FileNameEntries.h"

// Where a file key's name is relative to.
enum class FileFolder { kWorkConfig, kWorkOptions, kWorkFiles, kWorkBin, kInstallationBin };

struct FileKey {
  const char* section;
  const char* key;
  int slot;
  FileFolder folder;
  bool relativeOnWrite;  // the writer makes the slot relative first; the others go out as read
};

// In the order of reading; the writer writes the "DefaultFiles" keys in this order.
inline constexpr FileKey kFileKeys[] = {
    {"DefaultFiles", "Configuration", kSlotDefaultConfiguration, FileFolder::kWorkConfig, true},
    {"DefaultFiles", "OptionFile", kSlotDefaultOptions, FileFolder::kWorkOptions, true},
    {"DefaultFiles", "TwinsolFile", kSlotTwinsolFile, FileFolder::kWorkFiles, true},
    {"DefaultFiles", "IsolCatcherFile", kSlotIsolCatcherFile, FileFolder::kWorkFiles, false},
    {"DefaultFiles", "TableIso25File", kSlotIsoTableFile, FileFolder::kWorkBin, false},
    {"DefaultFiles", "TableIso25ListFile", kSlotDecayModeListFile, FileFolder::kWorkBin, false},
    {"DefaultFiles", "UserDBFFile", kSlotUserDatabaseFile, FileFolder::kWorkBin, false},
    {"Mechanism", "MassExcessFile", kSlotMassExcessFile, FileFolder::kWorkBin, true},
    {"Mechanism", "IsomerDatabaseFile", kSlotIsomerDatabaseFile, FileFolder::kInstallationBin, true},
};

enum class ValueKind {
  kInteger,      // read as a whole number
  kRealInteger,  // read as a real that must be whole, kept as an integer
  kReal,
  kColour,       // a whole number, with or without the letter "l" written after it ("8302127l")
};

struct ValueKey {
  const char* section;
  const char* key;
  ValueKind kind;
  std::variant<int*, double*, std::uint32_t*> target;
  double defaultValue;
  const char* format;
  // The codes a choice or switch takes (integer kinds); other values are refused.
  int lowest = std::numeric_limits<int>::min();
  int highest = std::numeric_limits<int>::max();

  bool HasCodes() const {
    return lowest != std::numeric_limits<int>::min() || highest != std::numeric_limits<int>::max();
  }
};

// Every value key, in the order of writing.
std::vector<ValueKey> ValueKeys();
