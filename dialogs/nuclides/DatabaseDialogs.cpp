#include "dialogs/nuclides/DatabaseDialogs.h"

#include <filesystem>
#include <system_error>

#include "dialogs/nuclides/DBDlg.h"
#include "dialogs/nuclides/DIDlg.h"
#include "documents/startup/FileNameTable.h"
#include "physics/DatabaseSearch.h"
#include "physics/LineParsing.h"
#include "physics/NuclideDatabase.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/TextFileViewer.h"
#include "platform/win/WriteFailure.h"

namespace {

// Runs the dialog when the database is open, else tells the user.
template <class Dialog>
void RunWhenOpen(TWindow* parent, const DBF& db, const char* notOpen) {
  if (db.handle) {
    Dialog(parent).Execute();
    return;
  }
  const unsigned style = win::MB_OK | win::MB_ICONERROR;
  if (parent)
    parent->MessageBox(notOpen, "Error!", style);
  else
    win::MessageBox(nullptr, notOpen, "Error!", style);
}

}  // namespace

void RunNuclideDatabaseDialog(TWindow* parent) {
  RunWhenOpen<TDBDlg>(parent, NuclideDatabase, "Database is not opened!");
}

void RunIsomerDatabaseDialog(TWindow* parent) {
  RunWhenOpen<TDIDlg>(parent, IsomerDatabase, "Isomer Database is not opened!");
}

void ShowDatabaseListing(TWindow* owner, const DBF& db, const char* listingName) {
  const std::filesystem::path workBin = WorkFolderPath("bin");
  std::error_code error;
  std::filesystem::create_directories(workBin, error);
  const std::filesystem::path listing = workBin / listingName;
  if (d_stat(db, listing) < 0) {
    if (owner) owner->MessageBox(win::WriteFailureText("The database structure could not be written to", listing), "Error!",
                                 win::MB_OK | win::MB_ICONERROR);
    return;
  }
  ShowTextFileWindow(owner, listing.string());
}

std::string FieldTextWithoutBlanks(const DBF& db, int field) {
  std::string text = ReadDbFieldText(db, field);
  TrimSpaces(text, true);
  return text;
}

void PlaceDatabaseNucleusControls(TWindow* dialog, bool elementName) {
  constexpr int kUpPicture = 13398, kDownPicture = 13399;
  const int g = kDatabaseNucleusGroup;
  PlaceLabel(dialog, "A", {g, 0, 0});
  PlaceLabel(dialog, "Element", {g, 0, 1});
  PlaceLabel(dialog, "Z", {g, 0, 2});
  PlaceLabel(dialog, "N", {g, 0, 3});
  Place(new TStatic(dialog, IDC_DB_A, ""), g, 1, 0);
  Place(new TStatic(dialog, IDC_DB_SYMBOL, ""), g, 1, 1);
  Place(new TStatic(dialog, IDC_DB_Z, ""), g, 1, 2);
  Place(new TStatic(dialog, IDC_DB_N, ""), g, 1, 3);
  if (elementName) Place(new TStatic(dialog, IDC_DB_ELEMENT_NAME, ""), g, 2, 0, 2);
  Place(new TStatic(dialog, IDC_DB_STATE, ""), g, 2, elementName ? 2 : 0, elementName ? 2 : 4);
  Place(new TGlyphButton(dialog, IDC_DB_Z_DOWN, "Z -", kDownPicture), g, 3, 0);
  Place(new TGlyphButton(dialog, IDC_DB_Z_UP, "Z +", kUpPicture), g, 3, 1);
  Place(new TGlyphButton(dialog, IDC_DB_N_DOWN, "N -", kDownPicture), g, 3, 2);
  Place(new TGlyphButton(dialog, IDC_DB_N_UP, "N +", kUpPicture), g, 3, 3);
  PlaceLabel(dialog, "Database Index", {g, 4, 0, 1, 2});
  Place(new TStatic(dialog, IDC_DB_KEY, ""), g, 4, 2);
  Place(new TGlyphButton(dialog, IDC_DB_FIND, "Find", 0), g, 4, 3);
  Place(new TGlyphButton(dialog, IDC_DB_PREVIOUS_RECORD, "<< record", kDownPicture), g, 5, 0);
  Place(new TStatic(dialog, IDC_DB_RECORD_NUMBER, ""), g, 5, 1);
  Place(new TGlyphButton(dialog, IDC_DB_NEXT_RECORD, "record >>", kUpPicture), g, 5, 2);
}
