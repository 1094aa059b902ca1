#pragma once
// The "Calculations" section of a set-up document: one line per result record, the record's
// name (nuclide and the charge of each charge-changing stage, then the words that say what its
// row does not: "secondary", "unreached" and a column, "incomplete") and its result columns. A
// record reads back as it was stored: the statistics window and the chart show it as before.
// Documents only; written last.

#include "documents/setup/SetupFileText.h"

inline constexpr const char* kCalculationsSectionName = "Calculations";

// Sorts the result list, then writes the banner, the header and one line per record;
// nothing at all when the list is empty.
void WriteCalculationsSection(SetupFileWriter& out);

// What ReadCalculationsSection kept.
struct CalculationsReadResult {
  int stored = 0;   // records added to the result list
  int dropped = 0;  // records beyond the list's capacity, not kept
};

// Adds the section's records to the result list (nothing is recalculated). The list keeps at
// most its capacity; the records beyond it are counted and reported to the user in one
// message.
CalculationsReadResult ReadCalculationsSection(SetupFileReader& in);
