#pragma once
// The settings sections of each block family, appended to a block's section list after its
// shared sections (documents/setup/BlockSections.h).

#include <string>

#include "documents/setup/SetupEntry.h"

class BLOCK;
class BLOCK_Wedge;

// "WedgeSettings" and, while reading or when the wedge stores them in the file,
// "CurvedProfile" and "CustomShape".
void AddWedgeSections(SetupSectionList& list, BLOCK_Wedge& wedge, const std::string& prefix,
                      bool writing);

// Dipoles, compensating dipole, Wien filter, drift, rotation, shift, electrostatic and
// gas-filled dipoles.
void AddMagneticSections(SetupSectionList& list, BLOCK& block, const std::string& prefix);

// RF separator, RF buncher, solenoid, delay block and fit constraints.
void AddRfAndOtherSections(SetupSectionList& list, BLOCK& block, const std::string& prefix);

// The wedge's profiles read from the "degrader" folder or found broken: the wedge becomes
// homogeneous with a message (WedgeProfiles.cpp).
void ReportBrokenWedgeProfile(BLOCK_Wedge& wedge, int profileKind, const std::string& fileName,
                              int code);
