#include "dialogs/nuclides/DatabaseDialogs.h"

#include <filesystem>
#include <system_error>

#include "dialogs/nuclides/DBDlg.h"
#include "dialogs/nuclides/DIDlg.h"
#include "documents/startup/FileNameTable.h"
#include "physics/DatabaseSearch.h"
#include "physics/LineParsing.h"
#include "physics/NuclideDatabase.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/owl/TextFileViewer.h"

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
  std::filesystem::path listing = ProgramBinFolder() / listingName;
  if (d_stat(db, listing) < 0) {
    const std::filesystem::path workBin = WorkFolderPath("bin");
    std::error_code error;
    std::filesystem::create_directories(workBin, error);
    listing = workBin / listingName;
    if (d_stat(db, listing) < 0) return;
  }
  ShowTextFileWindow(owner, listing.string());
}

std::string FieldTextWithoutBlanks(const DBF& db, int field) {
  std::string text = ReadDbFieldText(db, field);
  TrimSpaces(text, true);
  return text;
}
