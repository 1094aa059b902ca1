// Decay-mode classification of a nuclide from its separation and decay energies.
#include <array>
#include <string>

#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "physics/MassTables.h"
#include "physics/reactions/NuclideProperties.h"
#include "physics/reactions/ReactionCrossSections.h"

namespace {

constexpr int kDecayValueCount = 10;

const char* const kUnboundNames[] = {"", "1n", "2n", "1p+CB", "2p+CB", "1p", "2p", "alpha+CB"};

// An energy the masses do not give (-777) is unknown, not negative: a nuclide beyond the mass
// tables is not called unbound (nor a 1n or proton emitter) for the want of a neighbour's mass.
bool IsNegative(double value) { return value != kNoValue && value < 0; }
bool IsPositive(double value) { return value != kNoValue && value > 0; }

}  // namespace

int GetDecayModeText(const Celement& nuclide, std::string* text, double* values) {
  // The current formula under the active table: model code = formula number.
  const int model = GlobalMass ? GlobalMass->GetMassFormula() : 0;
  auto property = [&](int code) {
    double error = 0;
    return GetNuclideProperty(nuclide, code, error, model, false);
  };
  const int Z = nuclide.GetZ();
  const int N = nuclide.GetN();
  std::array<double, kDecayValueCount> v;
  v.fill(kNoValue);

  const double qBetaMinus = property(kQBetaMinus);
  const double qBetaPlus = property(kQBetaPlus);
  v[5] = property(kSn);
  v[6] = property(kS2n);
  v[7] = qBetaMinus;
  v[8] = qBetaPlus;

  int code = kDecayStable;
  if (IsNegative(v[5]) && N >= 1) {
    code = kUnbound1n;
  } else if (IsNegative(v[6]) && N >= 2) {
    code = kUnbound2n;
  }
  if (Z >= 2) {
    const double barrier = CoulombBarrier(Celement(1, 0), Celement(Z - 1, N));
    v[0] = property(kSp);
    if (v[0] != kNoValue) v[2] = v[0] + barrier;
    if (code == kDecayStable && IsNegative(v[2])) code = kUnbound1pOverBarrier;
  }
  if (Z >= 3) {
    const double barrier = CoulombBarrier(Celement(2, 0), Celement(Z - 2, N));
    v[1] = property(kS2p);
    if (v[1] != kNoValue) v[3] = v[1] + barrier;
    if (code == kDecayStable && IsNegative(v[3])) code = kUnbound2pOverBarrier;
  }
  double qAlpha = kNoValue;
  if (Z >= 3 && N >= 3) {
    const double barrier = CoulombBarrier(Celement(Z - 2, N - 2), Celement(2, 2));
    qAlpha = v[4] = property(kQAlpha);
    v[5] = qAlpha != kNoValue ? qAlpha - barrier : kNoValue;
    if (code == kDecayStable && IsPositive(v[5])) code = kUnboundAlphaOverBarrier;
  }
  if (code == kDecayStable && Z >= 2 && IsNegative(v[0])) code = kProtonEmitter;
  if (code == kDecayStable && Z >= 3 && IsNegative(v[1])) code = kTwoProtonEmitter;

  if (values)
    for (int i = 0; i < kDecayValueCount; ++i) values[i] = v[static_cast<std::size_t>(i)];

  if (code != kDecayStable) {
    if (text) *text = std::string(kUnboundNames[code]) + "  unbound";
    return code;
  }
  std::string list;
  auto add = [&](int decay, const char* name) {
    code = code == kDecayStable ? decay : code * 100 + decay;
    list += list.empty() ? "Decays: " : ", ";
    list += name;
  };
  if (IsPositive(qAlpha)) add(kDecayAlpha, "Alpha");
  if (IsPositive(qBetaMinus)) add(kDecayBetaMinus, "Beta-");
  if (IsPositive(qBetaPlus)) add(kDecayBetaPlus, "Beta+");
  if (text) *text = list.empty() ? "stable" : list;
  return code;
}

bool IsParticleUnbound(const Celement& nuclide, int* code) {
  const int mode = GetDecayModeText(nuclide, nullptr, nullptr);
  if (code) *code = mode;
  return mode == kUnbound1n || mode == kUnbound2n || mode == kUnbound1pOverBarrier ||
         mode == kUnbound2pOverBarrier || mode == kUnboundAlphaOverBarrier;
}
