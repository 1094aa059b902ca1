#include "physics/reactions/NuclideProperties.h"

#include <cmath>
#include <initializer_list>

#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "physics/HalfLifeFromDb.h"
#include "physics/MassModel.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "physics/PhysicalConstants.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/LightParticleMasses.h"

namespace {

constexpr int kHighestZ = 200;
constexpr int kHighestN = 500;
constexpr int kFissionBarrierModels = 7;

// A value with its error, both -777 when unknown.
struct Measured {
  double value = kNoValue;
  double error = kNoValue;
  bool Known() const { return value != kNoValue; }
};

// Mass excess of (z, n) under the model code, with its error.
Measured MassExcess(int z, int n, int massModel) {
  Measured m;
  m.value = MassExcessByModel(z + n, z, m.error, massModel);
  return m;
}

// Root of the sum of squares of the errors, or -777 when any is unknown.
double CombinedError(std::initializer_list<double> errors) {
  double sum = 0;
  for (double e : errors) {
    if (e == kNoValue) return kNoValue;
    sum += e * e;
  }
  return std::sqrt(sum);
}

// Separation-type energy: ME(daughter) - ME0 + particle mass excess, from the nuclide's own
// mass excess me0; the daughter must exist.
Measured Separation(const Measured& me0, int z, int n, int massModel, double particle) {
  if (z < 0 || n < 0 || !me0.Known()) return {};
  const Measured daughter = MassExcess(z, n, massModel);
  if (!daughter.Known()) return {};
  return {daughter.value - me0.value + particle, CombinedError({me0.error, daughter.error})};
}

// ME0 - ME(daughter) - particle: decay energies.
Measured DecayEnergy(const Measured& me0, int z, int n, int massModel, double particle) {
  const Measured s = Separation(me0, z, n, massModel, particle);
  if (!s.Known()) return {};
  return {-s.value, s.error};
}

// One term of a derived property: coefficient times a property of a neighbour.
struct Term {
  double coefficient;
  int code;
  int dz;
  int dn;
};

// sign x sum of the terms; the error combines every term's error times its coefficient.
Measured Combination(const Celement& nuclide, double sign, std::initializer_list<Term> terms,
                     int massModel, bool useDatabase) {
  Measured result{0, 0};
  double variance = 0;
  for (const Term& term : terms) {
    const int z = nuclide.GetZ() + term.dz;
    const int n = nuclide.GetN() + term.dn;
    if (z < 0 || n < 0) return {};
    double error = 0;
    const double value =
        GetNuclideProperty(Celement(z, n), term.code, error, massModel, useDatabase);
    if (value == kNoValue) return {};
    result.value += term.coefficient * value;
    if (error == kNoValue || variance == kNoValue) {
      variance = kNoValue;
    } else {
      variance += term.coefficient * term.coefficient * error * error;
    }
  }
  result.value *= sign;
  result.error = variance == kNoValue ? kNoValue : std::sqrt(variance);
  return result;
}

double OddSign(int count) { return count % 2 != 0 ? 1.0 : -1.0; }

// Lowest emission threshold (the stability plot): the smaller of the neutron and proton
// thresholds, or the fission barrier less 1 MeV when that is lower (its error doubled).
Measured LowestThreshold(const Celement& nuclide, const Measured& me0, int massModel,
                         bool useDatabase) {
  Measured s[4];
  for (int code = kSn; code <= kS2p; ++code) {
    s[code].value = GetNuclideProperty(nuclide, code, s[code].error, massModel, useDatabase);
    if (!s[code].Known()) return {};
  }
  double fission = -10;
  for (int k = 0; k < kFissionBarrierModels; ++k)
    fission = std::max(fission, FissionBarrierOf(nuclide, 0, 1.0, k, false) - 1);

  const int Z = nuclide.GetZ();
  const int N = nuclide.GetN();
  Measured neutron;
  if (s[kSn].value >= 0 && s[kS2n].value >= 0) {
    neutron = {s[kS2n].value / 2, s[kS2n].error};
  } else if (s[kSn].value < s[kS2n].value) {
    neutron = s[kSn];
  } else {
    neutron = s[kS2n];
    if (N % 2 == 0) {
      const Measured above = MassExcess(Z, N + 1, massModel);
      const Measured below1 = MassExcess(Z, N - 1, massModel);
      const Measured below2 = MassExcess(Z, N - 2, massModel);
      if (above.Known() && below1.Known() && below2.Known() && me0.Known()) {
        const double pair =
            (below2.value - below1.value + me0.value - above.value + kTwoNeutronMassExcess) / 2;
        neutron.value = std::min(neutron.value, pair);
      }
    }
  }
  Measured proton;
  if (s[kSp].value >= 0 && s[kS2p].value >= 0) {
    proton = {s[kS2p].value / 2, s[kS2p].error};
  } else if (s[kSp].value < s[kS2p].value) {
    proton = s[kSp];
  } else {
    proton = s[kS2p];
  }
  Measured lowest = proton.value < neutron.value ? proton : neutron;
  if (fission < lowest.value) {
    lowest.value = fission;
    if (lowest.error != kNoValue) lowest.error *= 2;
  }
  return lowest;
}

}  // namespace

double GetNuclideProperty(const Celement& nuclide, int code, double& error, int massModel,
                          bool useDatabase) {
  if (nuclide.GetAInt() < 1) {
    error = 0;
    return 0.0;
  }
  error = kNoValue;
  if (code == kHalfLife) return GetHalfLifeFromDb(nuclide, error, nullptr);
  if (massModel < 0) massModel = 0;
  const int table = massModel / 10000 != 0 ? -1 : massModel / 100;

  if (useDatabase && (table == 1 || massModel == 0)) {
    if (code <= kBindingPerNucleon) return GetNuclidePropertyFromDb(nuclide, code, error);
    if (GetNuclidePropertyFromDb(nuclide, kBindingEnergy, error) == kNoValue) return kNoValue;
  } else if (useDatabase && table == 2) {
    if (!GlobalMass || GlobalMass->GetMarkerOf(nuclide, kUserMassTable) <= 0) return kNoValue;
  }

  const int Z = nuclide.GetZ();
  const int N = nuclide.GetN();
  Measured me0;
  me0.value = GetNuclideMassExcess(nuclide, me0.error, massModel);
  const int c = massModel;
  const bool db = useDatabase;
  Measured result;
  switch (code) {
    case kSn:
      result = Separation(me0, Z, N - 1, c, kNeutronMassExcess);
      break;
    case kS2n:
      result = Separation(me0, Z, N - 2, c, kTwoNeutronMassExcess);
      break;
    case kSp:
      result = Separation(me0, Z - 1, N, c, kHydrogenMassExcess);
      break;
    case kS2p:
      result = Separation(me0, Z - 2, N, c, kTwoHydrogenMassExcess);
      break;
    case kQAlpha:
      result = DecayEnergy(me0, Z - 2, N - 2, c, kAlphaMassExcess);
      break;
    case kQBetaMinus:
      if (Z + 1 <= kHighestZ) result = DecayEnergy(me0, Z + 1, N - 1, c, 0);
      break;
    case kQBetaPlus:
      if (N + 1 <= kHighestN) result = DecayEnergy(me0, Z - 1, N + 1, c, 0);
      break;
    case kMassExcessProperty:
      result = me0;
      break;
    case kBindingEnergy:
    case kBindingPerNucleon: {
      result.value = GetNuclideBindingEnergy(nuclide, result.error, c);
      if (code == kBindingPerNucleon && result.Known()) {
        result.value /= nuclide.GetAReal();
        if (result.error != kNoValue) result.error /= nuclide.GetAReal();
      }
      break;
    }
    case kSd:
      result = Separation(me0, Z - 1, N - 1, c, kDeuteronMassExcess);
      break;
    case kSHelion:
      result = Separation(me0, Z - 2, N - 1, c, kHelionMassExcess);
      break;
    case kSt:
      result = Separation(me0, Z - 1, N - 2, c, kTritonMassExcess);
      break;
    case kLowestThreshold:
      result = LowestThreshold(nuclide, me0, c, db);
      break;
    case kDn:
      result = Combination(nuclide, OddSign(N), {{1, kSn, 0, 1}, {-1, kSn, 0, 0}}, c, db);
      break;
    case kDnOddN:
      if (N % 2 != 0) result = Combination(nuclide, 1, {{1, kDn, 0, 0}}, c, db);
      break;
    case kDnEvenN:
      if (N % 2 == 0) result = Combination(nuclide, 1, {{1, kDn, 0, 0}}, c, db);
      break;
    case kDnA:
      if (N % 2 == 0)
        result = Combination(nuclide, 1, {{0.5, kDnOddN, 0, -1}, {0.5, kDnEvenN, 0, 0}}, c, db);
      break;
    case kDnB:
      if (N % 2 == 0)
        result = Combination(nuclide, 1, {{0.5, kDnEvenN, 0, 0}, {-0.5, kDnOddN, 0, -1}}, c, db);
      break;
    case kDp:
      result = Combination(nuclide, OddSign(Z), {{1, kSp, 1, 0}, {-1, kSp, 0, 0}}, c, db);
      break;
    case kDpOddZ:
      if (Z % 2 != 0) result = Combination(nuclide, 1, {{1, kDp, 0, 0}}, c, db);
      break;
    case kDpEvenZ:
      if (Z % 2 == 0) result = Combination(nuclide, 1, {{1, kDp, 0, 0}}, c, db);
      break;
    case kDpA:
      if (Z % 2 == 0)
        result = Combination(nuclide, 1, {{0.5, kDpOddZ, -1, 0}, {0.5, kDpEvenZ, 0, 0}}, c, db);
      break;
    case kDpB:
      if (Z % 2 == 0)
        result = Combination(nuclide, 1, {{0.5, kDpEvenZ, 0, 0}, {-0.5, kDpOddZ, -1, 0}}, c, db);
      break;
    case kDnpDpb:
      if (Z % 2 == 0 && N % 2 == 0)
        result = Combination(nuclide, 1, {{1, kDnB, 0, 0}, {1, kDpB, 0, 0}}, c, db);
      break;
    case kPn:
      result = Combination(nuclide, OddSign(N),
                           {{0.25, kSn, 0, 1}, {-0.5, kSn, 0, 0}, {0.25, kSn, 0, -1}}, c, db);
      break;
    case kPp:
      result = Combination(nuclide, OddSign(Z),
                           {{0.25, kSp, 1, 0}, {-0.5, kSp, 0, 0}, {0.25, kSp, -1, 0}}, c, db);
      break;
    case kPd:
      result = Combination(nuclide, OddSign(Z),
                           {{0.25, kSd, 1, 1}, {-0.5, kSd, 0, 0}, {0.25, kSd, -1, -1}}, c, db);
      break;
    case kPairingFromMasses:
      // The error takes all four masses, each with its coefficient, as for every other
      // combination: leaving out the fourth (a quarter of the error of ME(Z, N-2)) would
      // understate it.
      result = Combination(nuclide, OddSign(N),
                           {{0.75, kMassExcessProperty, 0, 0},
                            {-0.25, kMassExcessProperty, 0, 1},
                            {-0.75, kMassExcessProperty, 0, -1},
                            {0.25, kMassExcessProperty, 0, -2}},
                           c, db);
      break;
    default:
      break;
  }
  if (result.Known() && result.error != kNoValue) error = result.error;
  return result.value;
}

double PositronEmissionQValue(double electronCaptureQValue) {
  if (electronCaptureQValue == kNoValue) return kNoValue;
  // The positron and the electron the daughter atom sheds both carry their rest energy.
  return electronCaptureQValue - 2.0 * kElectronMassMeV;
}

double ShownNuclideProperty(const Celement& nuclide, int code, double& error, int massModel,
                            bool useDatabase) {
  const double value = GetNuclideProperty(nuclide, code, error, massModel, useDatabase);
  return code == kQBetaPlus ? PositronEmissionQValue(value) : value;
}
