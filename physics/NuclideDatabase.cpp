#include "physics/NuclideDatabase.h"

#include <array>

#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "physics/DatabaseSearch.h"
#include "physics/HalfLifeFromDb.h"
#include "physics/NuclideRecordTable.h"

DBF NuclideDatabase;
DBF IsomerDatabase;

void CloseNuclearDatabases() {
  d_close(NuclideDatabase);
  d_close(IsomerDatabase);
}

namespace {

constexpr int kFirstZOutsideDatabase = 130;
constexpr int kLargestKeyN = 999;
constexpr int kNoField = 0;

struct PropertyFields {
  int value;
  int error;  // kNoField: the code has no error
};

// Value and error fields of codes 0..20 (code 7, the half-life, is read elsewhere). The record
// holds only the beta-minus energy: the codes of beta plus read it from the daughter's record.
constexpr std::array<PropertyFields, kPropertyLastCode + 1> kPropertyFields{{
    {kDbFieldSn, 21},
    {kDbFieldS2n, 18},
    {kDbFieldSp, 22},
    {kDbFieldS2p, 19},
    {kDbFieldQAlpha, 20},
    {kDbFieldBetaDecayEnergy, 17},
    {kDbFieldBetaDecayEnergy, 17},
    {kDbFieldHalfLife, kDbFieldHalfLifeError},
    {kDbFieldMassExcess, kDbFieldMassExcessError},
    {kDbFieldBindingEnergy, kDbFieldMassExcessError},
    {kDbFieldBindingEnergy, kNoField},
    // The raw error fields; code 18, the half-life error, has no field of its own.
    {21, kNoField},
    {18, kNoField},
    {22, kNoField},
    {19, kNoField},
    {20, kNoField},
    {17, kNoField},
    {17, kNoField},
    {kNoField, kNoField},
    {kDbFieldMassExcessError, kNoField},
    {kDbFieldMassExcessError, kNoField},
}};

bool IsPerNucleonCode(int code) { return code == 10 || code == 20; }

constexpr int kBetaPlusErrorCode = kPropertyBetaPlusEnergy + 11;

bool IsBetaPlusCode(int code) { return code == kPropertyBetaPlusEnergy || code == kBetaPlusErrorCode; }

// The record whose field answers the code: for beta plus that of the daughter (Z - 1, N + 1),
// whose beta-minus energy ME(Z - 1, N + 1) - ME(Z, N) is the parent's beta-plus energy with
// the opposite sign.
const NuclideRecordRow* RowOfCode(const Celement& nuclide, int code) {
  if (!IsBetaPlusCode(code)) return FindNuclideRow(nuclide);
  if (nuclide.GetZ() < 1) return nullptr;
  return FindNuclideRow(Celement(nuclide.GetZ() - 1, nuclide.GetN() + 1));
}

}  // namespace

bool FindNuclideRecord(const Celement& nuclide) {
  // A key Z x 1000 + N names another nuclide when N is outside 0..999.
  if (nuclide.GetZ() >= kFirstZOutsideDatabase || nuclide.GetZ() < 0 || nuclide.GetN() < 0 ||
      nuclide.GetN() > kLargestKeyN)
    return false;
  const auto key = static_cast<std::uint64_t>(nuclide.GetCode());
  const std::int64_t record = FindFirstRecordNotBelow(NuclideDatabase, key, true);
  // Found, the record is the current one.
  return record > 0 && record == NuclideDatabase.current_record &&
         CurrentRecordKey(NuclideDatabase) == key;
}

double GetNuclidePropertyFromDb(const Celement& nuclide, int code, double& error) {
  error = kNoValue;
  if (code < 0 || code > kPropertyLastCode) return kNoValue;
  if (code == kPropertyHalfLife) return GetHalfLifeFromDb(nuclide, error, nullptr);
  // A nuclide missing from the database has no value, whatever its neighbours hold.
  if (!FindNuclideRow(nuclide)) return kNoValue;
  const NuclideRecordRow* record = RowOfCode(nuclide, code);
  if (!record) return kNoValue;
  const PropertyFields fields = kPropertyFields[code];
  double value = fields.value == kNoField ? kNoValue : record->Value(fields.value);
  if (value == kNoValue) return kNoValue;
  if (code == kPropertyBetaPlusEnergy) value = -value;
  if (fields.error != kNoField) error = record->Value(fields.error);
  if (IsPerNucleonCode(code) && nuclide.GetAInt() > 0) {
    value /= nuclide.GetAReal();
    if (error != kNoValue) error /= nuclide.GetAReal();
  }
  return value;
}
