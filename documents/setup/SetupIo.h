#pragma once
// State of the set-up reader and writer while one of them runs, and the section lists it
// walks.

#include "documents/setup/SetupEntry.h"

enum SetupMode {
  kSetupModeDocument = 0,       // the whole experiment
  kSetupModeConfiguration = 1,  // the separator only: the sections of kind 1
};

enum SectionListPurpose {
  kPurposeDocument = 0,       // every global section
  kPurposeConfiguration = 1,  // "general" alone
  kPurposeReduced = 2,        // the reaction-model sections
};

struct SetupIoState {
  int mode = kSetupModeDocument;
  const char* access = "Read";   // "Read" or "Write"
  int crossSectionsIndex = -1;   // index of "cross sections" in the current list, -1 none
  int calculationsIndex = -1;    // index of "Calculations" in the current list, -1 none
  int highOrderLinesToRead = 0;  // "ThirdOrder" of the block being read
  int userDifferentialCount = 0;  // "UserDiffCS": differential sections to read
};

extern SetupIoState SetupIo;

void ResetSetupIo();

// The global sections of a purpose, bound to the program's values, in file order.
SetupSectionList BuildSectionTable(int purpose);
