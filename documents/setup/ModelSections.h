#pragma once
// The global sections of the reaction and transport models ("mechanism" to "evapauto",
// "sec_reactions", "abrasion_fission"). Most entries stand for the same setting as a key of
// the option file and are bound to that key's field; the others to their own records.

#include <string>
#include <vector>

#include "documents/setup/SetupEntry.h"

// "mechanism", "fission", "charge_suppression", "convolution", "evaporation",
// "fission_barrier", "excitation_energy", "evapauto", in file order.
SetupSectionList ModelSections();
SetupSection SecondaryReactionsSection();
SetupSection AbrasionFissionSection();
// The six sections another document lends to the abrasion-fission settings: "fission",
// "evaporation", "fission_barrier", "excitation_energy", "evapauto", "abrasion_fission".
SetupSectionList ReducedModelSections();

// The model values a document always sets, whether or not its file holds their lines.
void ResetModelSettingsBeforeDocumentRead();
// The mass model code read from the three mass entries comes into force.
void ApplyModelSettingsAfterRead();
// The abrasion-fission regions just read were made for the beam and target of the document: their
// beam state becomes the line's (projectile and production target as read), so that no later
// refresh takes them for stale and resets them.
void TakeRegionsForTheBeamRead();

// "section/key" of the entries whose option-file key has no row in the option key table
// (empty when every entry is bound).
std::vector<std::string> UnboundModelEntries();
