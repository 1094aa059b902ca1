#pragma once
// The lists of a set-up document that belong to the user cross sections: the rows of the
// "cross sections" section and the "[DiffCS%04d]" sections of the rows that carry a user
// differential cross section. Documents only.

#include "documents/setup/SetupEntry.h"
#include "documents/setup/SetupFileText.h"

class CSfile;

inline constexpr const char* kCrossSectionsSectionName = "cross sections";

// Section "cs_file": the list's switches, its file and the count of differential sections.
SetupSection CrossSectionFileSection();
// Section "cross sections": no entries, its lines are the list's rows.
SetupSection CrossSectionRowsSection();

// The row lines "%-5d %s  = %g %g %d", numbered from 1, when the list is stored inside the
// document; nothing otherwise.
void WriteCrossSectionRows(SetupFileWriter& out, const CSfile& list);
// Reads row lines up to the next section header (or the end of the file). Lines that do not
// begin with a positive number are passed over.
void ReadCrossSectionRows(SetupFileReader& in, CSfile& list);

// Rows of the list that carry a user differential cross section.
int CountUserDifferentialRows(const CSfile& list);
// The banner and one "[DiffCS%04d]" section per such row, in row order; nothing when there
// are none.
void WriteUserDifferentialSections(SetupFileWriter& out, const CSfile& list);
// Reads the sections "DiffCS0000" to count - 1 and attaches each complete one to its row.
// A section that is missing, cut short or names no row of the list is passed over. Returns
// the number of records attached.
int ReadUserDifferentialSections(SetupFileReader& in, CSfile& list, int count);
