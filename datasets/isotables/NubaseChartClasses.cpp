#include "datasets/isotables/NubaseChartClasses.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "datasets/NubaseTable.h"
#include "datasets/SourceFile.h"

namespace {

// Groups of decay modes as the classes see them.
enum class ModeGroup { BetaPlus, BetaMinus, Alpha, Proton, Neutron, Fission, DelayedProton,
                       DelayedNeutron, Other };

ModeGroup GroupOf(std::string_view mode) {
  static const std::map<std::string_view, ModeGroup> kGroups = {
      {"B+", ModeGroup::BetaPlus},       {"EC", ModeGroup::BetaPlus},
      {"e+", ModeGroup::BetaPlus},       {"EC+B+", ModeGroup::BetaPlus},
      {"2B+", ModeGroup::BetaPlus},      {"2EC", ModeGroup::BetaPlus},
      {"B-", ModeGroup::BetaMinus},      {"2B-", ModeGroup::BetaMinus},
      {"A", ModeGroup::Alpha},           {"p", ModeGroup::Proton},
      {"2p", ModeGroup::Proton},         {"3p", ModeGroup::Proton},
      {"n", ModeGroup::Neutron},         {"2n", ModeGroup::Neutron},
      {"3n", ModeGroup::Neutron},        {"4n", ModeGroup::Neutron},
      {"SF", ModeGroup::Fission},        {"B+p", ModeGroup::DelayedProton},
      {"B+2p", ModeGroup::DelayedProton}, {"B+3p", ModeGroup::DelayedProton},
      {"B-n", ModeGroup::DelayedNeutron}, {"B-2n", ModeGroup::DelayedNeutron},
      {"B-3n", ModeGroup::DelayedNeutron}, {"B-4n", ModeGroup::DelayedNeutron},
  };
  const auto found = kGroups.find(mode);
  return found != kGroups.end() ? found->second : ModeGroup::Other;
}

bool IsPrimary(ModeGroup g) {
  return g != ModeGroup::DelayedProton && g != ModeGroup::DelayedNeutron && g != ModeGroup::Other;
}

struct Branch {
  ModeGroup group;
  double percent;  // 0 when not given ("?")
};

// "B-=100;B-n=86.3 9;B-2n ?": the share of each mode in per cent; "?" and NUBASE's estimates
// ("#") give none. Abundances ("IS") are not decays.
std::vector<Branch> ReadBranches(std::string_view modes) {
  std::vector<Branch> branches;
  for (const NubaseDecayMode& decay : ReadNubaseDecayModes(modes))
    branches.push_back({GroupOf(decay.mode), decay.estimated ? 0.0 : decay.percent});
  return branches;
}

bool IsWidthUnit(std::string_view unit) { return unit == "ys" || unit == "zs" || unit == "as"; }

// The class of a main mode group and the strongest other significant group.
int ClassOfGroups(ModeGroup main, std::optional<ModeGroup> second, double delayedProton,
                  double delayedNeutron) {
  using G = ModeGroup;
  auto with = [&second](G g) { return second && *second == g; };
  switch (main) {
    case G::BetaPlus:
      if (with(G::BetaMinus)) return kClassBetaPlusBetaMinus;
      if (with(G::Alpha)) return kClassAlphaBetaPlus;
      if (with(G::Proton)) return kClassProtonBetaPlus;
      if (with(G::Fission)) return kClassFissionBetaPlus;
      return delayedProton >= kSignificantBranch ? kClassBetaPlusProton : kClassBetaPlus;
    case G::BetaMinus:
      if (with(G::BetaPlus)) return kClassBetaPlusBetaMinus;
      if (with(G::Alpha)) return kClassAlphaBetaMinus;
      if (with(G::Fission)) return kClassFissionBetaMinus;
      return delayedNeutron >= kSignificantBranch ? kClassBetaMinusNeutron : kClassBetaMinus;
    case G::Alpha:
      if (with(G::BetaPlus)) return kClassAlphaBetaPlus;
      if (with(G::BetaMinus)) return kClassAlphaBetaMinus;
      if (with(G::Proton)) return kClassProtonAlpha;
      if (with(G::Fission)) return kClassFissionAlpha;
      return kClassAlpha;
    case G::Proton:
      if (with(G::BetaPlus)) return kClassProtonBetaPlus;
      if (with(G::Alpha)) return kClassProtonAlpha;
      return kClassProton;
    case G::Fission:
      if (with(G::BetaPlus)) return kClassFissionBetaPlus;
      if (with(G::BetaMinus)) return kClassFissionBetaMinus;
      if (with(G::Alpha)) return kClassFissionAlpha;
      return kClassFission;
    case G::Neutron:
      return kClassUnbound;
    default:
      return kClassUnknown;
  }
}

}  // namespace

int ChartClassOf(const NubaseDecayRecord& record) {
  if (record.halfLife == "p-unst") return kClassUnbound;
  const std::vector<Branch> branches = ReadBranches(record.decayModes);
  const auto first = std::find_if(branches.begin(), branches.end(),
                                  [](const Branch& b) { return IsPrimary(b.group); });
  if (first != branches.end()) {
    // Particle emitters whose lifetime is a resonance width.
    if (first->group == ModeGroup::Neutron) return kClassUnbound;
    if (first->group == ModeGroup::Proton && IsWidthUnit(record.halfLifeUnit)) return kClassUnbound;
  }
  if (record.discoveryYear == 0) return kClassUnknown;
  if (record.halfLife == "stbl") return kClassStable;
  if (first == branches.end()) return kClassUnknown;

  std::map<ModeGroup, double> shares;
  for (const Branch& b : branches) shares[b.group] += b.percent;
  std::optional<ModeGroup> second;
  double secondShare = 0.0;
  for (const auto& [group, share] : shares) {
    if (!IsPrimary(group) || group == first->group || share < kSignificantBranch) continue;
    if (!second || share > secondShare) {
      second = group;
      secondShare = share;
    }
  }
  return ClassOfGroups(first->group, second, shares[ModeGroup::DelayedProton],
                       shares[ModeGroup::DelayedNeutron]);
}

double FirstBranchShareOf(const NubaseDecayRecord& record, int chartClass) {
  using G = ModeGroup;
  std::map<ModeGroup, double> shares;
  for (const Branch& b : ReadBranches(record.decayModes)) shares[b.group] += b.percent;
  const auto delayedShare = [&shares](G beta, G delayed) {
    const double total = shares[beta] > 0 ? shares[beta] : 100.0;
    return shares[delayed] > 0 ? std::clamp((total - shares[delayed]) / total, 0.0, 1.0) : -1.0;
  };
  const auto pairShare = [&shares](G first, G second) {
    const double sum = shares[first] + shares[second];
    return sum > 0 ? shares[first] / sum : -1.0;
  };
  switch (chartClass) {
    case kClassBetaPlusBetaMinus: return pairShare(G::BetaPlus, G::BetaMinus);
    case kClassAlphaBetaPlus: return pairShare(G::Alpha, G::BetaPlus);
    case kClassAlphaBetaMinus: return pairShare(G::Alpha, G::BetaMinus);
    case kClassProtonBetaPlus: return pairShare(G::Proton, G::BetaPlus);
    case kClassProtonAlpha: return pairShare(G::Proton, G::Alpha);
    case kClassFissionBetaPlus: return pairShare(G::Fission, G::BetaPlus);
    case kClassFissionBetaMinus: return pairShare(G::Fission, G::BetaMinus);
    case kClassFissionAlpha: return pairShare(G::Fission, G::Alpha);
    case kClassBetaMinusNeutron: return delayedShare(G::BetaMinus, G::DelayedNeutron);
    case kClassBetaPlusProton: return delayedShare(G::BetaPlus, G::DelayedProton);
    default: return -1.0;
  }
}

int DiscoveryEpochOf(int year) {
  if (year <= 0) return 0;
  return std::clamp(1 + (year - 1890) / 10, 1, 18);
}

std::vector<NubaseChartEntry> ReadNubaseChartEntries(const std::filesystem::path& path) {
  const SourceFile file(path, true);
  std::vector<NubaseChartEntry> entries;
  for (const SourceLine& line : file.Lines()) {
    if (line.text.empty() || line.text[0] == '#') continue;
    int a = 0;
    int zState = 0;
    if (!ParseInteger(Columns(line.text, 1, 3), a) || !ParseInteger(Columns(line.text, 5, 8), zState)) {
      file.Fail(line, "mass number (columns 1-3) or Z and state (columns 5-8) is not a number");
    }
    if (zState % 10 != 0) continue;  // isomers, levels, resonances
    NubaseDecayRecord record;
    record.halfLife = Columns(line.text, 70, 78);
    record.halfLifeUnit = Columns(line.text, 79, 80);
    record.decayModes = Columns(line.text, 120, 209);
    const std::string_view year = Columns(line.text, 115, 118);
    if (!year.empty() && !ParseInteger(year, record.discoveryYear)) {
      file.Fail(line, "discovery year (columns 115-118) \"" + std::string(year) + "\" is not a number");
    }
    const int z = zState / 10;
    const int chartClass = ChartClassOf(record);
    entries.push_back(
        {z, a - z, chartClass, DiscoveryEpochOf(record.discoveryYear), FirstBranchShareOf(record, chartClass)});
  }
  return entries;
}
