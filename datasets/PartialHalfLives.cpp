#include "datasets/PartialHalfLives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "datasets/MassExcessFile.h"
#include "datasets/RoyerAlphaFormula.h"
#include "datasets/SourceFile.h"
#include "platform/win/FileReplacement.h"

namespace {

// The modes whose intensities make the branching of the decay.
std::set<std::string> BranchModes(const NubaseGroundState& state, PartialDecay decay) {
  if (decay == PartialDecay::Alpha) return {"A"};
  const bool betaPlusListed = std::any_of(state.decayModes.begin(), state.decayModes.end(), [](const NubaseDecayMode& m) {
    return m.mode == "B+" || m.mode == "EC+B+";
  });
  if (betaPlusListed) return {"B-", "B+", "EC+B+"};
  return {"B-", "EC", "e+"};
}

// Whether a mode is part of the decay: one of its branch modes or, for beta decay, a
// beta-delayed mode ("B-n", "B+p", ...) or a part of beta+ decay ("EC", "e+").
bool IsPartOf(const std::string& mode, PartialDecay decay) {
  if (decay == PartialDecay::Alpha) return mode == "A";
  return mode.rfind("B-", 0) == 0 || mode.rfind("B+", 0) == 0 || mode == "EC" || mode == "e+" || mode == "EC+B+";
}

struct Branching {
  double fraction = 0;                   // 0..1
  std::optional<double> relativeError;  // none for a limit or an assumed 100 %
};

std::optional<Branching> BranchingOf(const NubaseGroundState& state, PartialDecay decay) {
  const std::set<std::string> modes = BranchModes(state, decay);
  double percent = 0, variance = 0;
  bool counted = false, limit = false, listed = false, othersListed = false;
  for (const NubaseDecayMode& m : state.decayModes) {
    if (!IsPartOf(m.mode, decay)) {
      othersListed = true;
      continue;
    }
    listed = true;
    if (!modes.contains(m.mode) || m.estimated || m.relation == '<' || m.relation == '?') continue;
    percent += m.percent;
    variance += m.uncertainty * m.uncertainty;
    counted = true;
    limit = limit || m.relation == '>';
  }
  if (!counted) {
    // "B- ?" alone: the only decay the nucleus has.
    if (listed && !othersListed) return Branching{1.0, std::nullopt};
    return std::nullopt;
  }
  if (percent <= 0) return std::nullopt;
  Branching branching{std::min(percent / 100, 1.0), std::nullopt};
  if (!limit) branching.relativeError = std::sqrt(variance) / percent;
  return branching;
}

std::optional<PartialHalfLife> MeasuredPartialHalfLife(const NubaseGroundState& state, PartialDecay decay) {
  if (state.z < 1 || state.halfLifeEstimated || (state.halfLifeRelation != 0 && state.halfLifeRelation != '~'))
    return std::nullopt;
  const std::optional<double> halfLife_s = HalfLifeSeconds(state);
  if (!halfLife_s || *halfLife_s <= 0) return std::nullopt;
  const std::optional<Branching> branching = BranchingOf(state, decay);
  if (!branching) return std::nullopt;
  PartialHalfLife partial{state.z, state.a - state.z, *halfLife_s / branching->fraction, std::nullopt, false};
  double halfLife = 0, halfLifeError = 0;  // in the unit of the table
  if (branching->relativeError && ParseReal(state.halfLife, halfLife) && halfLife > 0 &&
      ParseReal(state.halfLifeError, halfLifeError))
    partial.error_s = partial.value_s * std::hypot(halfLifeError / halfLife, *branching->relativeError);
  return partial;
}

void SortByZThenA(std::vector<PartialHalfLife>& entries) {
  std::sort(entries.begin(), entries.end(), [](const PartialHalfLife& a, const PartialHalfLife& b) {
    return a.z != b.z ? a.z < b.z : a.n < b.n;
  });
}

double MassExcess_MeV(const AmeNuclide& nuclide) {
  double keV = 0;
  ParseReal(nuclide.massExcess_keV, keV);
  return keV * 1e-3;
}

}  // namespace

std::vector<PartialHalfLife> MeasuredPartialHalfLives(const std::vector<NubaseGroundState>& nubase,
                                                      PartialDecay decay) {
  std::vector<PartialHalfLife> entries;
  for (const NubaseGroundState& state : nubase)
    if (const std::optional<PartialHalfLife> partial = MeasuredPartialHalfLife(state, decay))
      entries.push_back(*partial);
  SortByZThenA(entries);
  return entries;
}

std::vector<AlphaDecayEnergy> AlphaDecayEnergies(const std::vector<AmeNuclide>& ame) {
  std::map<std::pair<int, int>, double> massExcess_MeV;
  for (const AmeNuclide& nuclide : ame) massExcess_MeV[{nuclide.z, nuclide.a}] = MassExcess_MeV(nuclide);
  const auto helium = massExcess_MeV.find({2, 4});
  std::vector<AlphaDecayEnergy> energies;
  if (helium == massExcess_MeV.end()) return energies;
  for (const auto& [za, parent] : massExcess_MeV) {
    const auto daughter = massExcess_MeV.find({za.first - 2, za.second - 4});
    if (za.first < 3 || daughter == massExcess_MeV.end()) continue;
    energies.push_back({za.first, za.second, parent - daughter->second - helium->second});
  }
  return energies;
}

std::vector<PartialHalfLife> AlphaHalfLifeTableEntries(const std::vector<NubaseGroundState>& nubase,
                                                       const std::vector<AmeNuclide>& ame) {
  std::vector<PartialHalfLife> entries = MeasuredPartialHalfLives(nubase, PartialDecay::Alpha);
  std::set<std::pair<int, int>> measured;
  for (const PartialHalfLife& entry : entries) measured.insert({entry.z, entry.n});
  for (const AlphaDecayEnergy& e : AlphaDecayEnergies(ame)) {
    if (e.q_MeV < kCalculatedAlphaFrom_MeV || measured.contains({e.z, e.a - e.z})) continue;
    entries.push_back({e.z, e.a - e.z, std::pow(10.0, RoyerAlphaLogHalfLife(e.z, e.a, e.q_MeV)), std::nullopt, true});
  }
  SortByZThenA(entries);
  return entries;
}

std::string PartialHalfLifeFileText(PartialDecay decay, const std::vector<PartialHalfLife>& entries) {
  const auto calculated = std::count_if(entries.begin(), entries.end(), [](const PartialHalfLife& e) { return e.calculated; });
  const auto measured = static_cast<long>(entries.size()) - calculated;
  // Comment lines stay below 79 characters: the reader takes lines of at most 79.
  std::string text = decay == PartialDecay::Alpha ? "! Partial alpha-decay half-lives [s] and their errors [s]\n"
                                                  : "! Partial beta-decay half-lives [s] (beta-, beta+ and EC) and errors [s]\n";
  text += "! " + std::to_string(measured) + " measured: NUBASE2020 half-life / branching, F.G. Kondev et al.,\n";
  text += "!   Chinese Phys. C 45 (2021) 030001\n";
  if (decay == PartialDecay::Alpha) {
    text += "! " + std::to_string(calculated) + " calculated (no error): G. Royer, J. Phys. G 26 (2000) 1149,\n";
    text += "!   from Q-alpha >= 6 MeV of AME2020, M. Wang et al., Chinese Phys. C 45\n";
    text += "!   (2021) 030003\n";
  }
  text += "! key = Z*1000+N, half-life, error\n";
  for (const PartialHalfLife& e : entries) text += MassTableFileLine(e.z, e.n, e.value_s, e.error_s);
  return text;
}

void WritePartialHalfLifeFiles(const std::filesystem::path& nubaseFile, const std::filesystem::path& ameFile,
                               const std::filesystem::path& betaFile, const std::filesystem::path& alphaFile) {
  const std::vector<NubaseGroundState> nubase = ReadNubaseGroundStates(nubaseFile);
  const std::vector<AmeNuclide> ame = ReadAmeMassTable(ameFile);
  const std::string beta = PartialHalfLifeFileText(PartialDecay::Beta, MeasuredPartialHalfLives(nubase, PartialDecay::Beta));
  const std::string alpha = PartialHalfLifeFileText(PartialDecay::Alpha, AlphaHalfLifeTableEntries(nubase, ame));
  if (!win::WriteFileAtomically(betaFile, beta)) throw std::runtime_error("cannot write " + betaFile.string());
  if (!win::WriteFileAtomically(alphaFile, alpha)) throw std::runtime_error("cannot write " + alphaFile.string());
}
