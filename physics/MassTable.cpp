#include "physics/MassTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "numerics/Extrapolation.h"
#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "physics/Globals.h"
#include "physics/MassModel.h"
#include "physics/MassTables.h"

namespace {

constexpr int kStageOfMassTables = 2;  // start-up stage from which the tables answer
constexpr int kReferenceIsotopes = 4;
constexpr double kLargestExtrapolationError = 1000.0;  // [MeV]

}  // namespace

s_me_table::s_me_table(s_mass* owner, int tableType, bool hasMarkers)
    : owner_(owner),
      tableType_(tableType),
      values_(kMassTableEntries),
      errors_(kMassTableEntries),
      markers_(hasMarkers ? kMassTableEntries : 0) {
  Clear();
}

void s_me_table::Clear() {
  std::fill(values_.begin(), values_.end(), static_cast<float>(kNoValue));
  std::fill(errors_.begin(), errors_.end(), static_cast<float>(kNoValue));
  std::fill(markers_.begin(), markers_.end(), 0);
  maxA_.fill(kNoValue);
  minA_.fill(kNoValue);
}

int s_me_table::IndexOf(int A, int Z) {
  const int N = A - Z;
  if (A < 1 || A > kMassTableMaxA || Z < 0 || Z > kMassTableMaxZ || N < 0 || N > kMassTableMaxN)
    return -1;
  return N + (kMassTableMaxN + 1) * Z;
}

void s_me_table::StoreEntry(int index, int A, int Z, double value, double error) {
  if (value != kNoValue) {
    if (maxA_[Z] == kNoValue || A > maxA_[Z]) maxA_[Z] = A;
    if (minA_[Z] == kNoValue || A < minA_[Z]) minA_[Z] = A;
  }
  values_[index] = static_cast<float>(value);
  errors_[index] = static_cast<float>(error);
}

bool s_me_table::Store(int A, int Z, double value, double error) {
  const int index = IndexOf(A, Z);
  if (index < 0) return false;
  StoreEntry(index, A, Z, value, error);
  return true;
}

bool s_me_table::Set(int A, int Z, double value, double error) {
  const int index = IndexOf(A, Z);
  if (index < 0) return false;
  if (value == kNoValue) value = ExtrapolateMassExcess(A, Z, error);
  StoreEntry(index, A, Z, value, error);
  return true;
}

bool s_me_table::SetMarked(int A, int Z, double value, double error, std::int8_t mark) {
  if (!Set(A, Z, value, error)) return false;
  if (HasMarkers() && mark >= 0) markers_[IndexOf(A, Z)] = mark;
  return true;
}

bool s_me_table::SetForNuclide(const Celement& nuclide, double value, double error) {
  return Set(nuclide.GetAInt(), nuclide.GetZ(), value, error);
}

double s_me_table::Get(int A, int Z, double& error) {
  if (Z == 0) return (A - Z) * kNeutronMassExcessMeV;
  if (StartupStage < kStageOfMassTables) return A;
  const int index = IndexOf(A, Z);
  if (index < 0) {
    error = kNoValue;
    return kNoValue;
  }
  if (values_[index] == kNoValue && fillOnDemand_) Set(A, Z, kNoValue, kNoValue);
  error = errors_[index];
  return values_[index];
}

double s_me_table::GetForNuclide(const Celement& nuclide, double& error) {
  return Get(nuclide.GetAInt(), nuclide.GetZ(), error);
}

bool s_me_table::HasValue(int A, int Z) const {
  const int index = IndexOf(A, Z);
  return index >= 0 && values_[index] != kNoValue;
}

int s_me_table::GetMarker(int A, int Z) const {
  const int index = IndexOf(A, Z);
  if (!HasMarkers() || index < 0) return kNoValue;
  return markers_[index];
}

int s_me_table::GetMarkerOf(const Celement& nuclide) const {
  return GetMarker(nuclide.GetAInt(), nuclide.GetZ());
}

void s_me_table::CopyFrom(const s_me_table& other) {
  maxA_ = other.maxA_;
  minA_ = other.minA_;
  values_ = other.values_;
  errors_ = other.errors_;
  if (HasMarkers()) {
    for (int i = 0; i < kMassTableEntries; ++i) markers_[i] = values_[i] != kNoValue ? 1 : 0;
  }
}

double s_me_table::ExtrapolateMassExcess(int A, int Z, double& error) {
  error = kNoValue;
  if (!owner_) return kNoValue;
  if (owner_->GetMassMethod() == kMassMethodCalculationOnly)
    return MassExcessByModel(A, Z, error, owner_->GetModelCode());

  // The element with values nearest at or below Z.
  int z = Z;
  while (z >= 0 && maxA_[z] == kNoValue) --z;
  if (z < 1) return kNoValue;

  // Up to four isotopes of z nearest in N to the nuclide; the lower A first on a tie.
  const int N = A - Z;
  std::array<int, kReferenceIsotopes> references{};
  int n = 0;  // references found
  for (int pass = 0; pass < kReferenceIsotopes; ++pass) {
    int best = kNoValue;
    for (int a = minA_[z]; a <= maxA_[z]; ++a) {
      const auto referencesEnd = references.begin() + n;
      if (!HasValue(a, z) || std::find(references.begin(), referencesEnd, a) != referencesEnd) continue;
      if (best == kNoValue || std::abs((a - z) - N) < std::abs((best - z) - N)) best = a;
    }
    if (best == kNoValue) break;
    references[n++] = best;
  }

  // Differences formula - table at the references, with the table's errors as weights.
  const int formulaCode = MakeMassModelCode(1, 0, owner_->GetMassFormula());
  std::array<double, kReferenceIsotopes> massNumbers{}, differences{}, weightErrors{};
  double sum = 0.0;
  double sumOfSquares = 0.0;
  for (int r = 0; r < n; ++r) {
    const int a = references[r];
    double formulaError = 0.0;
    const double formula = MassExcessByModel(a, z, formulaError, formulaCode);
    const int index = IndexOf(a, z);
    const double tableError = errors_[index];
    const double difference = formula - values_[index];
    sum += difference;
    if (tableError != kNoValue && sumOfSquares != kNoValue) {
      sumOfSquares += tableError * tableError;
    } else {
      sumOfSquares = kNoValue;
    }
    massNumbers[r] = a;
    differences[r] = difference;
    weightErrors[r] = tableError;
  }
  const double meanDifference = sum / std::max(n, 1);

  bool fitted = false;
  if (n >= 2 && sumOfSquares != kNoValue) {
    Extrapolation line(n, massNumbers.data(), differences.data(), weightErrors.data());
    if (line.Solve() == 1) {
      double lineError = kNoValue;
      line.Evaluate(A, lineError);  // only its error is used
      error = std::min(lineError, kLargestExtrapolationError);
      fitted = true;
    }
  }
  if (!fitted && sumOfSquares != kNoValue && n > 0) error = std::sqrt(sumOfSquares / n);

  double formulaError = 0.0;
  const double formula = MassExcessByModel(A, Z, formulaError, formulaCode);
  if (formula == kNoValue) {
    error = kNoValue;
    return kNoValue;
  }
  return formula - meanDifference;
}
