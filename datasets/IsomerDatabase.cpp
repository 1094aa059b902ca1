#include "datasets/IsomerDatabase.h"

#include "datasets/DatabaseFileWriter.h"

std::vector<DbfFieldSpec> IsomerDatabaseFields() {
  const char* names[kIsomerFieldCount] = {"KEY",    "A",       "Z",       "EGAMMA",   "DEGAMMA",  "RATIO",  "DRATIO",
                                          "T12",    "DT12",    "ELEVEL",  "DELEVEL",  "JPI",      "IGAMMA", "DIGAMMA",
                                          "MGAMMA", "MRATIO",  "DMRATIO", "CONVCOEF", "DCONVCOEF", "SOURCE", "USERNAME"};
  std::vector<DbfFieldSpec> fields;
  for (const char* name : names) fields.push_back({name, 'C', kIsomerFieldWidth, 0});
  return fields;
}

void WriteEmptyIsomerDatabase(const std::filesystem::path& file) {
  WriteDatabaseFile(file, IsomerDatabaseFields(), [](DBF&) { return std::string(); });
}
