#pragma once
// The row tables of set-up files of the older program generation (versions 4 and 5): the
// "options" table of the first pass and the section table of the second, bound to the settings
// records and to the blocks of the fixed line that the reader rebuilds.

#include <array>

#include "documents/setup/SetupEntry.h"

class BLOCK;
class BLOCK_D;
class BLOCK_Wedge;
class BLOCK_Wien;
class BLOCK_M;

inline constexpr int kOldMaterialBlocks = 7;
inline constexpr int kOldValueNotGiven = -1;

// What the old reader keeps between its passes.
struct OldFormatState {
  int mode = 0;                          // 0 whole document, 1 configuration only
  int targetQ = kOldValueNotGiven;       // "Target Q": Z minus Q of the first dipole
  int wedgeQ = kOldValueNotGiven;        // "Wedge  Q": of the second dipole and the Wien filter
  int dipole2Used = 1;                   // "Dipole2": 0 makes the second dipole unavailable
  double maximalMomentumAccept = 100.0;  // "Maximal momentum accept" [%]
  bool slitsRead = false;                // the "slits" section was found
  // The rebuilt line behind the target and the stripper.
  BLOCK_D* dipole1 = nullptr;
  BLOCK_Wedge* wedge = nullptr;
  BLOCK_D* dipole2 = nullptr;
  BLOCK_Wien* wien = nullptr;
  std::array<BLOCK_M*, kOldMaterialBlocks> materials{};
};

// Section name of the user cross sections, whose lines are no entry lines.
inline constexpr const char* kOldCrossSections = "cross sections";
inline constexpr const char* kOldMaterials = "materials";

// Pass 1: the "options" section.
SetupSectionList BuildOldOptionsTable(OldFormatState& state);
// Pass 2: the sections in reading order; "materials" has its rows added when it is reached
// (BuildOldMaterialRows). Sections of kind kSectionDocument are read only for a whole document.
SetupSectionList BuildOldSectionTable(OldFormatState& state);
// The 49 rows of "materials": element slots, thickness and defect of material blocks 1 to 7.
void BuildOldMaterialRows(SetupSection& section, OldFormatState& state);
