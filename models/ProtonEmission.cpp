#include "models/ProtonEmission.h"

#include <algorithm>
#include <array>

#include "models/DecayCalculators.h"
#include "models/DecayWidths.h"
#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "physics/reactions/NuclideProperties.h"
#include "physics/reactions/ShellLevels.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kNoEmission_s = 1e20;
constexpr double kSmallestWidth_MeV = 1e-50;

// L from a combo index (k > 0: L = k - 1), or the orbital momentum of the level of the Z-th
// proton.
int EmissionL(int comboIndex, int Z) {
  if (comboIndex > 0) return std::min(comboIndex - 1, kDecayWidthMaxL);
  const Sublevel* level = GlobalShell().GetLevelOfNucleon(Z);
  return level ? level->GetLevel().GetL() : 0;
}

// The half-life of one mode: the width of L from a call up to max(lowestLmax, L).
double ModeHalfLife(const Celement& nucleus, int particleZ, int lowestLmax, int L, double Q) {
  const double A = nucleus.GetZ() + nucleus.GetN();
  const double Z = nucleus.GetZ();
  ProtonEmissionWidths(A - particleZ, Z - particleZ, particleZ, particleZ,
                       std::max(lowestLmax, L), MechanismOptions.decayModels.protonRadius, Q);
  const double width = DecayWidthByL[static_cast<std::size_t>(L)];
  if (width == kUnknownWidth) return kNoEmission_s;
  return kHbarLn2MeVs / std::max(width, kSmallestWidth_MeV);
}

}  // namespace

double ProtonEmissionHalfLife(const Celement& nucleus, std::string* text) {
  std::array<double, 10> values;
  GetDecayModeText(nucleus, text, values.data());
  const auto& settings = MechanismOptions.decayModels;
  const int Z = nucleus.GetZ();
  // A mode that needs more protons than the nucleus has cannot happen: not a sign of unbinding.
  const int one = Z >= 2 ? SeparationStateOf(values[0], values[2]) : kEmissionBound;
  const int two = Z >= 3 ? SeparationStateOf(values[1], values[3]) : kEmissionBound;

  double T1 = kNoEmission_s, T2 = kNoEmission_s;
  if (one == kEmissionThroughBarrier && (settings.protonUse == 0 || settings.protonUse == 1))
    T1 = ModeHalfLife(nucleus, 1, 8, EmissionL(settings.protonL1, Z), -values[0]);
  if (two == kEmissionThroughBarrier && (settings.protonUse == 0 || settings.protonUse == 2))
    T2 = ModeHalfLife(nucleus, 2, 3, EmissionL(settings.protonL2, Z), -values[1]);

  if (one == kEmissionUnbound || two == kEmissionUnbound) return kNoValue;
  return T1 < T2 ? T1 : T2;
}
