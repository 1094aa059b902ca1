#pragma once
// What the database dialogs share: the main window's openers, each running its dialog modally
// while its database is open and otherwise telling the user that it is not, and the listing of
// a database's structure.

#include <string>

struct DBF;
class TWindow;

// The group box of both database dialogs' nucleus (controls of the nuclide database dialog's
// ids), in rows 0 to 5 of the box `group`: A, element, Z and N, the element's name (when
// elementName) and the state, the Z and N steps, the database index with Find, the record steps.
inline constexpr int kDatabaseNucleusGroup = 16700;
void PlaceDatabaseNucleusControls(TWindow* dialog, bool elementName);

// The nuclide database dialog on the current nucleus ("Database is not opened!" otherwise).
void RunNuclideDatabaseDialog(TWindow* parent);
// The isomer database dialog on the current nucleus ("Isomer Database is not opened!").
void RunIsomerDatabaseDialog(TWindow* parent);

// Writes the structure of the database (d_stat) into listingName in the work folder's bin
// folder (the installation is never written) and shows the file; a listing that cannot be
// written is reported.
void ShowDatabaseListing(TWindow* owner, const DBF& db, const char* listingName);

// A field of the current record with every blank removed (numbers, keys, units).
std::string FieldTextWithoutBlanks(const DBF& db, int field);
