#include "physics/MassTables.h"

#include <utility>

#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "physics/DatabaseSearch.h"
#include "physics/MassModel.h"
#include "physics/NuclideDatabase.h"
#include "platform/win/Hook.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WriteFailure.h"

std::unique_ptr<s_mass> GlobalMass;

namespace {

Hook<NuclideTableCodeLookup> nuclideTableCodeHook("nuclide table codes");

bool HasAnyValue(const s_me_table& table) {
  for (int Z = 0; Z <= kMassTableMaxZ; ++Z)
    if (table.GetMaxA(Z) != kNoValue) return true;
  return false;
}

}  // namespace

bool IsReadableMassExcessFile(const std::filesystem::path& file) {
  s_me_table table(nullptr, kUserMassTable, false);
  // A check before the file is taken: its lines are told when the tables read it.
  return table.Read(file, false) && HasAnyValue(table);
}

void SetNuclideTableCodeLookup(NuclideTableCodeLookup lookup) { nuclideTableCodeHook.Install(std::move(lookup)); }

s_mass::s_mass(int method, int dataBase, int formula, std::filesystem::path userFilePath)
    : active_(this, kActiveMassTable, false),
      user_(this, kUserMassTable, true),
      database_(this, kDatabaseMassTable, false),
      method_(method),
      dataBase_(dataBase),
      formula_(formula),
      pendingCode_(MakeMassModelCode(method, dataBase, formula)),
      userFilePath_(std::move(userFilePath)) {}

int s_mass::GetModelCode() const { return MakeMassModelCode(method_, dataBase_, formula_); }

bool s_mass::IsModelCode(int method, int dataBase, int formula) const {
  return MakeMassModelCode(method, dataBase, formula) == GetModelCode();
}

bool s_mass::SetModel(int method, int dataBase, int formula) {
  method_ = method;
  dataBase_ = dataBase;
  formula_ = formula;
  ReadDatabaseMasses();
  RebuildActiveTable();
  return true;
}

int s_mass::SetModelCode(int method, int dataBase, int formula) {
  const int pendingMethod = pendingCode_ / 10000;
  const int pendingDataBase = (pendingCode_ - pendingMethod * 10000) / 100;
  const int pendingFormula = pendingCode_ % 100;
  pendingCode_ = MakeMassModelCode(method == -1 ? pendingMethod : method,
                                   dataBase == -1 ? pendingDataBase : dataBase,
                                   formula == -1 ? pendingFormula : formula);
  return pendingCode_;
}

bool s_mass::ApplyModelCode() {
  if (pendingCode_ == GetModelCode()) return false;
  method_ = pendingCode_ / 10000;
  dataBase_ = pendingCode_ % 10000 / 100;
  if (pendingCode_ % 100 != formula_) {
    formula_ = pendingCode_ % 100;
    ReadDatabaseMasses();
  }
  RebuildActiveTable();
  return true;
}

void s_mass::ReadDatabaseMasses() {
  // Cleared first: entries extrapolated with an earlier formula are not kept.
  database_.Clear();
  for (std::uint32_t record = 1; record <= NuclideDatabase.record_count; ++record) {
    if (d_getrec(NuclideDatabase, record) != kDbfOk) break;
    const double value = ReadDbFieldValue(NuclideDatabase, kDbFieldMassExcess);
    if (value == kNoValue) continue;
    const double error = ReadDbFieldValue(NuclideDatabase, kDbFieldMassExcessError);
    const int A = static_cast<int>(ReadDbFieldValue(NuclideDatabase, kDbFieldA));
    const int Z = static_cast<int>(ReadDbFieldValue(NuclideDatabase, kDbFieldZ));
    database_.Set(A, Z, value, error);
  }

  std::error_code error;
  const auto written = std::filesystem::last_write_time(userFilePath_, error);
  const auto size = error ? 0 : std::filesystem::file_size(userFilePath_, error);
  const std::optional<FileStamp> stamp = error ? std::nullopt : std::optional<FileStamp>(FileStamp{written, size});
  if (user_.Read(userFilePath_, !stamp || stamp != toldUserFile_)) {
    toldUserFile_ = stamp;
    return;
  }
  user_.CopyFrom(database_);
  if (!HasAnyValue(database_)) return;
  userFileCreated_ = user_.WriteMarked(userFilePath_);
  if (!userFileCreated_) {
    win::MessageBox(nullptr,
                    win::WriteFailureText("The user's mass-excess file could not be written:", userFilePath_),
                    "Mass tables", win::MB_OK | win::MB_ICONSTOP);
  }
}

void s_mass::RebuildActiveTable() {
  if (method_ == kMassMethodDatabase) {
    active_.CopyFrom(dataBase_ == kMassDataBaseEvaluated ? database_ : user_);
    return;
  }
  active_.Clear();
  const NuclideTableCodeLookup& listed = nuclideTableCodeHook.Get();
  if (!listed) return;
  const int code = GetModelCode();
  for (int Z = 1; Z <= kMassTableMaxZ; ++Z) {
    for (int N = 0; N <= kMassTableMaxN; ++N) {
      if (listed(Z, N) <= 0) continue;
      double error = kNoValue;
      const double value = MassExcessByModel(Z + N, Z, error, code);
      active_.Set(Z + N, Z, value, error);
    }
  }
}

s_me_table& s_mass::Table(int tableType) {
  switch (tableType) {
    case kDatabaseMassTable:
      return database_;
    case kUserMassTable:
      return user_;
    default:
      return active_;
  }
}

const s_me_table& s_mass::Table(int tableType) const {
  return const_cast<s_mass*>(this)->Table(tableType);
}

double s_mass::GetFromTable(int A, int Z, double& error, int tableType) {
  return Table(tableType).Get(A, Z, error);
}

double s_mass::GetMassExcess(const Celement& nuclide, double& error, int tableType) {
  return Table(tableType).GetForNuclide(nuclide, error);
}

int s_mass::GetMarker(int A, int Z, int tableType) const {
  return Table(tableType).GetMarker(A, Z);
}

int s_mass::GetMarkerOf(const Celement& nuclide, int tableType) const {
  return Table(tableType).GetMarkerOf(nuclide);
}

bool s_mass::SetUserValue(int A, int Z, double value, double error, std::int8_t mark) {
  return user_.SetMarked(A, Z, value, error, mark);
}

bool s_mass::SaveUserTable() {
  if (!user_.WriteMarked(userFilePath_)) return false;
  if (method_ == kMassMethodDatabase && dataBase_ == kMassDataBaseUserFile) active_.CopyFrom(user_);
  return true;
}
