#pragma once
// Set-up files of the older program generation (versions 4 and 5). They describe a fixed
// separator: target, stripper, first dipole, wedge, second dipole, Wien filter and seven
// materials. Reading one rebuilds that line behind the target and the stripper and fills the
// blocks, the beam, the settings and the model options from the old keys.

#include "documents/setup/OldFormatTables.h"
#include "documents/setup/SetupFileText.h"

inline constexpr const char* kOldFormatCaption = "Converting old format file";

// Reads an old file whose version line the caller has read; mode 0 (SetupMode) reads the whole
// document, 1 only the sections of the spectrometer. The reading does not depend on the major
// version (4 or 5). Shows a message when the momentum acceptance of the rebuilt line is more
// than twice the old one. Returns 1.
int ReadOldFormatFile(SetupFileReader& in, int mode, int majorVersion);

// Reads the sections of a table in order, each wherever it stands in the file (a missing section
// is passed over); in mode 1 the sections of kind kSectionDocument are skipped. Entry lines go to
// the first row whose key occurs in the text before "=", in any case (KeyRule::kOldFormat); lines
// without "=", without a value or without a matching row are ignored, and a row given again is
// read and told (the later line holds).
void ReadOldFormatSections(SetupFileReader& in, SetupSectionList& list, OldFormatState& state);
