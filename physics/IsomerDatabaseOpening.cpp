#include "physics/IsomerDatabaseOpening.h"

#include "physics/NuclideDatabase.h"
#include "platform/dbf/Dbf.h"

namespace {

// Opens the file into the table and checks its structure; a table of another structure is
// closed again.
int OpenChecked(DBF& table, const std::string& path, int access) {
  table.filename = path;
  const int opened = d_open(table, access);
  if (opened != kDbfOk) return opened;
  if (table.field_count == kIsomerDatabaseFieldCount) return 0;
  d_close(table);
  return kIsomerDatabaseWrongStructure;
}

}  // namespace

int CheckIsomerDatabaseFile(const std::string& path) {
  DBF probe;
  const int code = OpenChecked(probe, path, kDbfAccessReadOnly);
  if (code == 0) d_close(probe);
  return code;
}

int OpenIsomerDatabaseFile(const std::string& path, win::HWND owner, int access) {
  const std::string file = path;  // the path may be the database's own name, which closing may clear
  if (IsomerDatabase.handle) d_close(IsomerDatabase);
  const int code = OpenChecked(IsomerDatabase, file, access);
  if (code != 0) ReportIsomerDatabaseFailure(file, code, owner);
  return code;
}

void ReportIsomerDatabaseFailure(const std::string& path, int code, win::HWND owner,
                                 const std::string& note) {
  if (code == kIsomerDatabaseWrongStructure)
    win::MessageBox(owner, path + note, "Wrong database structure!", win::MB_OK | win::MB_ICONSTOP);
  else
    win::MessageBox(owner, path + note, "Isomer database error! [code=" + std::to_string(code) + "]",
                    win::MB_OK | win::MB_ICONINFORMATION);
}
