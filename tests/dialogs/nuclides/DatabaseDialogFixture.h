#pragma once
// Shared ground of the database dialog tests: a small nuclide database in a temporary folder
// (opened for writing), the mass tables built from it with their user file beside it, scripted
// message boxes and the main window's commands recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "physics/DatabaseSearch.h"
#include "physics/Globals.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/physics/NuclearDataFixtures.h"
#include "tests/support/TemporaryFolder.h"

// One record of 22 fields: key, A, symbol, Z, mass excess, binding energy, then "*" except
// the half-life fields 13 to 15 and the mass-excess error 16.
inline DatabaseRow NuclideRecord(int Z, int N, const char* symbol, const char* massExcess, const char* halfLife,
                                 const char* unit, const char* halfLifeError) {
  DatabaseRow row(22, "*");
  row[0] = std::to_string(Z * 1000 + N);
  row[1] = std::to_string(Z + N);
  row[2] = symbol;
  row[3] = std::to_string(Z);
  row[4] = massExcess;
  row[5] = "100.0";
  row[12] = halfLife;
  row[13] = unit;
  row[14] = halfLifeError;
  row[15] = "0.0020";
  return row;
}

class DatabaseDialogTest : public FreshNuclearData {
 protected:
  void SetUp() override {
    FreshNuclearData::SetUp();
    WriteDatabaseFile(DatabasePath(), 22,
                      {NuclideRecord(8, 8, "O", "-4.7370", "99.757", "stable", "0.016"),
                       NuclideRecord(20, 28, "Ca", "-44.2237", "5.6", "Ey", "0.2"),
                       NuclideRecord(20, 30, "Ca", "-39.5714", "*", "unbound", "0.5"),
                       NuclideRecord(50, 82, "Sn", "-76.5479", "*half a day", "private", "*my comment"),
                       NuclideRecord(82, 126, "Pb", "-21.7485", "52.4", "stable", "0.7"),
                       NuclideRecord(92, 146, "U", "47.3070", "4.468", "Gy", "0.003")});
    OpenDatabase(NuclideDatabase, DatabasePath());
    MakeMassTables(kMassDataBaseEvaluated);
  }

  // The mass tables with the given database choice, the user file beside the database.
  void MakeMassTables(int dataBase) {
    GlobalMass = std::make_unique<s_mass>(0, dataBase, 2, folder_ / "user.vur");
    GlobalMass->ReadDatabaseMasses();
    GlobalMass->RebuildActiveTable();
  }

  std::filesystem::path DatabasePath() const { return folder_ / "nuclides.dbf"; }

  // A field of the record of (Z, N) as the file holds it.
  static std::string StoredField(int Z, int N, int field) {
    if (!FindNuclideRecord(Celement(Z, N))) return "(no record)";
    return ReadDbFieldText(NuclideDatabase, field);
  }

  // Every key of the file in record order.
  static std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (std::uint32_t r = 1; r <= NuclideDatabase.record_count; ++r) {
      d_getrec(NuclideDatabase, r);
      keys.push_back(ReadDbFieldText(NuclideDatabase, 1));
    }
    return keys;
  }

  std::string FileBytes() const {
    std::ifstream in(DatabasePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
  CommandRecorder commands_;
};
