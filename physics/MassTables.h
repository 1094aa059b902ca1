#pragma once
// The mass object: every mass the physics uses comes from its active table, built from the
// database table (the nuclide database's mass excesses), from the user table (the user's
// "*.vur" file) or from a mass formula. Mass excesses in MeV.
//
// Mass-model settings (options file section "Mechanism"): method ("MassMethod": 0 database
// plus calculation, 1 calculation only), database ("MassDataBase": 0 evaluated database
// table, 1 user mass-excess file), formula ("MassFormula": 0..2, MassFormula.h).

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "physics/MassTable.h"

inline constexpr int kMassMethodDatabase = 0;
inline constexpr int kMassMethodCalculationOnly = 1;
inline constexpr int kMassDataBaseEvaluated = 0;
inline constexpr int kMassDataBaseUserFile = 1;

class s_mass {
 public:
  // Stores the settings and creates the three tables (empty); userFilePath is the user's
  // mass-excess file (in the "bin" folder of the user's work folder).
  s_mass(int method, int dataBase, int formula, std::filesystem::path userFilePath);
  s_mass(const s_mass&) = delete;
  s_mass& operator=(const s_mass&) = delete;

  int GetMassMethod() const { return method_; }
  int GetMassDataBase() const { return dataBase_; }
  int GetMassFormula() const { return formula_; }
  int GetModelCode() const;
  bool IsModelCode(int method, int dataBase, int formula) const;

  // Stores the settings, ReadDatabaseMasses, RebuildActiveTable; true.
  bool SetModel(int method, int dataBase, int formula);
  // Builds the code waiting to be applied from the three parts; -1 keeps that part of the
  // waiting code. Returns the waiting code.
  int SetModelCode(int method, int dataBase, int formula);
  // false when the waiting code is the current one; else takes its method and database and,
  // when the formula differs, the formula with ReadDatabaseMasses; then RebuildActiveTable.
  bool ApplyModelCode();

  // Fills the database table from the nuclide database (NuclideDatabase.h), then reads the
  // user table from the user file, whose refused lines are told once for each state of the file.
  // Without that file, the user table becomes a marked copy of the database table and is written
  // to it (UserFileCreated tells the success; a failed write is reported with a message). No file
  // is created from an empty database table.
  void ReadDatabaseMasses();
  // Method 0: the active table becomes a copy of the database (database 0) or user table.
  // Method 1: the active table holds the formula masses of the nuclides the global nuclide
  // table lists (SetNuclideTableCodeLookup); the others are computed when asked for.
  void RebuildActiveTable();

  // Get of the active (0), database (1) or user (2) table; any other type means 0.
  double GetFromTable(int A, int Z, double& error, int tableType);
  double GetMassExcess(const Celement& nuclide, double& error, int tableType);
  int GetMarker(int A, int Z, int tableType) const;
  int GetMarkerOf(const Celement& nuclide, int tableType) const;
  s_me_table& Table(int tableType);
  const s_me_table& Table(int tableType) const;

  // SetMarked on the user table (in memory).
  bool SetUserValue(int A, int Z, double value, double error, std::int8_t mark);
  // Writes the marked entries of the user table to the user file; on success, with method 0
  // and database 1, the active table becomes a copy of the user table. false when the file
  // could not be written (any old file is then unchanged).
  bool SaveUserTable();

  const std::filesystem::path& GetUserFilePath() const { return userFilePath_; }
  // Set when ReadDatabaseMasses created the user file; the setup panel reads and clears it.
  bool UserFileCreated() const { return userFileCreated_; }
  void ClearUserFileCreated() { userFileCreated_ = false; }

 private:
  bool userFileCreated_ = false;
  s_me_table active_;
  s_me_table user_;
  s_me_table database_;
  int method_ = kMassMethodDatabase;
  int dataBase_ = kMassDataBaseEvaluated;
  int formula_ = 2;
  int pendingCode_ = 0;
  std::filesystem::path userFilePath_;
  // The user file as it stood when its lines were told: read again unchanged (a new formula
  // reads it again), its lines are not told again.
  struct FileStamp {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
  };
  std::optional<FileStamp> toldUserFile_;
};

// Whether the file can be opened and holds at least one mass excess (a user's mass-excess file
// to switch to).
bool IsReadableMassExcessFile(const std::filesystem::path& file);

// The global mass object: created when the program settings are read at start-up, replaced
// when the user changes the mass settings; null before (every mass excess is then 0).
extern std::unique_ptr<s_mass> GlobalMass;

// The code of (Z, N) in the global nuclide table, above 0 for a nuclide the chart lists; the
// owner of that table installs it (an empty function: no nuclide listed).
using NuclideTableCodeLookup = std::function<int(int Z, int N)>;
void SetNuclideTableCodeLookup(NuclideTableCodeLookup lookup);
