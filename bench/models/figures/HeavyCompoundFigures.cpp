#include "bench/models/figures/HeavyCompoundFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "bench/models/BenchMasses.h"
#include "models/AbraAbla.h"
#include "models/CascadeRun.h"
#include "models/ManagementAbrationAblation.h"
#include "models/ProductionTarget.h"
#include "models/ReactionModelObjects.h"
#include "models/SCelement.h"
#include "models/fusion/FusionTable.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "physics/MassFormula.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/FissionBarrier.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kCompoundZ = 102, kCompoundN = 154;  // 256No
constexpr double kWantedExcitation = 22.0;        // [MeV] in the target's middle
constexpr double kTargetThickness = 0.1;          // [mg/cm2] of 208Pb
constexpr double kLead208Weight = 207.976652;     // [u]
// The residues below Cf are not followed (the run's lowest Z, as the last-Z dialog gives it).
constexpr int kLowestZ = 98;
// The measured barrier of 254No at spin 0 (G. Henning et al., Phys. Rev. Lett. 113 (2014)
// 262505: 6.6 +- 0.9 MeV; 6.0 +- 0.5 MeV at spin 15) that the factor is chosen to give 256No.
constexpr double kMeasuredBarrier = 6.0;  // [MeV]

// x as "2.9e-3": two significant digits, the exponent without its leading zeros and plus sign.
std::string Short(double x) {
  if (x == 0) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.1e", x);
  std::string s = text;
  const std::size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  return s.substr(0, e) + "e" + std::to_string(exponent);
}

// x with the digits given; what rounds to 0 prints as "0.00", never "-0.00".
std::string Fixed(double x, int digits) {
  if (std::round(x * std::pow(10, digits)) == 0) x = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, x);
  return text;
}

std::string Name(int Z, int N) { return Celement(Z, N).GetName(0); }

// --- The reaction

void SetBeamEnergy(double energyPerNucleon) {
  GlobalProjectile.SetEnergy(energyPerNucleon);
  ComputeFusionThroughTarget();
}

double MiddleExcitation() { return FusionTableRows[kFusionMiddle][kFusionExcitationEnergy]; }

// 48Ca on 0.1 mg/cm2 of 208Pb at the energy [MeV/u] that forms 256No at 22 MeV in the middle.
double SetReaction() {
  GlobalProjectile.SetNuclide(20, 28, 20);
  BLOCK_Cible* target = BlockLine.target;
  target->SetIngredientZ(0, 82, true);
  target->SetIngredientWeight(0, kLead208Weight);
  target->SetThicknessInUnit(kTargetThickness, kMgCm2);
  double low = 4.0, high = 5.5;
  for (int step = 0; step < 60; ++step) {
    const double middle = (low + high) / 2;
    SetBeamEnergy(middle);
    (MiddleExcitation() < kWantedExcitation ? low : high) = middle;
  }
  const double energy = std::round((low + high) / 2 * 1000) / 1000;
  SetBeamEnergy(energy);
  return energy;
}

// --- Barriers

struct BarrierParts {
  double barrier, liquidDrop, shell, oddEven;  // [MeV]
};

BarrierParts BarrierOf(int Z, int N, int L) {
  const int A = Z + N;
  const Celement nucleus(Z, N);
  return {FissionBarrier(A, Z, L, -1, -1, false), CohenBarrier(A, Z, L), -ShellCorrectionEnergy(nucleus),
          OddEvenBarrierTerm(nucleus)};
}

// The factor times the liquid drop's barrier at L: the barrier without its shell and odd-even
// terms.
double LiquidDropPart(int A, int Z, int L) {
  const ScopedValue<MechanismOptionsRecord> keep(MechanismOptions);
  MechanismOptions.fissionBarrierShell = MechanismOptions.fissionBarrierOddEven = 0;
  return FissionBarrier(A, Z, L, -1, -1, false);
}

// The barrier as earlier versions had it: the shell and odd-even terms added whole as long as
// the liquid drop's barrier lasts, whatever the spin.
double BarrierWithWholeTerms(int Z, int N, int L) {
  const int A = Z + N;
  const double terms = FissionBarrier(A, Z, 0, -1, -1, false) - LiquidDropPart(A, Z, 0);
  const double liquidDrop = LiquidDropPart(A, Z, L);
  return liquidDrop > 0 ? std::max(liquidDrop + terms, 0.0) : 0;
}

double BarrierAsNow(int Z, int N, int L) { return FissionBarrier(Z + N, Z, L, -1, -1, false); }

// --- Cascades

// The residues [mb] of a cascade by nucleus key, and its initial cross section [mb].
struct Residues {
  std::map<int, double> byKey;
  double initial = 0;
  double Sum() const {
    double sum = 0;
    for (const auto& [key, sigma] : byKey) sum += sigma;
    return sum;
  }
  double Of(int key) const {
    const auto found = byKey.find(key);
    return found != byKey.end() ? found->second : 0;
  }
  void AddWeighted(const Residues& r, double weight) {
    initial += weight * r.initial;
    for (const auto& [key, sigma] : r.byKey) byKey[key] += weight * sigma;
  }
  // The keys of the residues, the largest first.
  std::vector<int> Ranked() const {
    std::vector<std::pair<double, int>> order;
    for (const auto& [key, sigma] : byKey) order.emplace_back(sigma, key);
    std::sort(order.rbegin(), order.rend());
    std::vector<int> keys;
    for (const auto& [sigma, key] : order) keys.push_back(key);
    return keys;
  }
};

template <typename Nodes>
Residues ResiduesOfNodes(const Nodes& nodes, double initial) {
  Residues residues;
  residues.initial = initial;
  for (const auto& [key, node] : nodes)
    if (node->residualCrossSection > 0) residues.byKey[key] = node->residualCrossSection;
  return residues;
}

// The compound nucleus's cascade at L as the fusion-evaporation mechanism runs it (its state
// from the fusion of the beam in the target).
Residues CascadeAsTheMechanismRunsIt(int L) {
  const ManagementAbrationAblation run(FusionCompoundNucleus(), {.angularMomentum = L,
                                                                 .runMode = kRunFusion,
                                                                 .lowestZ = kLowestZ,
                                                                 .initialCrossSection = kInitialStateFromFusion});
  return ResiduesOfNodes(run.Nodes(), run.FirstInitialCrossSection());
}

// The same cascade, each nucleus's barrier as the given rule has it at the run's L. With the
// program's barrier (BarrierAsNow) it gives the mechanism's residues to the last bit.
class CascadeWithBarrierRule : public CascadeRun {
 public:
  using Rule = std::function<double(int Z, int N, int L)>;
  CascadeWithBarrierRule(int L, Rule rule) : CascadeRun(kRunFusion, 0, L), rule_(std::move(rule)) {}

  AbraAbla* FindFragment(int Z, int N, bool add) override {
    if (Z < kLowestZ) return nullptr;
    const bool known = Node(Z, N) != nullptr;
    AbraAbla* node = CascadeRun::FindFragment(Z, N, add);
    if (node != nullptr && !known) SetBarrier(*node);
    return node;
  }
  void Start(int Z, int N) {
    SetBarrier(*AddNode(std::make_unique<AbraAbla>(*this, Z, N, angularMomentum, 0, 0, kInitialStateFromFusion, 0)));
  }

 private:
  // The barrier enters the decay through the fission channel's threshold alone.
  void SetBarrier(SCelement& nucleus) const {
    const double barrier = rule_(nucleus.GetZ(), nucleus.GetN(), angularMomentum);
    nucleus.separation[kChannelFission] = barrier;
    nucleus.lowestThreshold = std::min(nucleus.lowestParticleThreshold, barrier);
  }
  Rule rule_;
};

Residues CascadeWithRule(int L, const CascadeWithBarrierRule::Rule& rule) {
  CascadeWithBarrierRule run(L, rule);
  const Celement compound = FusionCompoundNucleus();
  run.Start(compound.GetZ(), compound.GetN());
  run.ProcessAll();
  return ResiduesOfNodes(run.Nodes(), run.Node(compound.GetZ(), compound.GetN())->initialCrossSection);
}

// A cross section given in mb, in µb: "4.4", or "9.8e-9" below 0.1 µb.
std::string Microbarn(double mb) {
  const double microbarn = mb * 1000;
  if (microbarn < 0.1) return Short(microbarn);
  char text[32];
  std::snprintf(text, sizeof text, "%.2g", microbarn);
  return text;
}

// The survival of a cascade and its largest few residues, keyed "<prefix>:survival" and
// "<prefix>:251Fm", each with its share of the compound nuclei and, for a cascade of one
// reaction, "<prefix>:251Fm:ub" its cross section.
void AddSurvival(FigureLines& lines, const std::string& prefix, const std::string& what, const Residues& r,
                 int shown, bool crossSections = true) {
  lines.push_back({prefix + ":survival", Short(r.Sum() / r.initial), "of the compound nuclei survive, " + what});
  int n = 0;
  for (int key : r.Ranked()) {
    if (n++ == shown) break;
    const std::string name = Name(key / 1000, key % 1000);
    lines.push_back({prefix + ":" + name, Short(r.Of(key) / r.initial),
                     "of them end as " + name + " (residue " + std::to_string(n) + "), " + what});
    if (crossSections) lines.push_back({prefix + ":" + name + ":ub", Microbarn(r.Of(key)), "µb of " + name + ", " + what});
  }
}

}  // namespace

bool StartHeavyCompoundModel() {
  LoadBenchMasses("models_figures_user.vur");
  LoadBenchChartClasses();
  CreateLineHead();
  CreateReactionModelObjects();
  return BlockLine.target != nullptr;
}

FigureLines HeavyCompoundFigureLines() {
  FigureLines lines;
  const std::string compound = Name(kCompoundZ, kCompoundN);

  // The barriers of the compound nucleus, of the 2n residue and of 238U, an actinide.
  for (const auto& [Z, N] : {std::pair{kCompoundZ, kCompoundN}, std::pair{102, 152}, std::pair{92, 146}}) {
    const BarrierParts b = BarrierOf(Z, N, 0);
    const std::string name = Name(Z, N);
    lines.push_back({name + ":barrier", Fixed(b.barrier, 2), "MeV, the fission barrier of " + name + " at L = 0"});
    lines.push_back({name + ":FisRot", Fixed(b.liquidDrop, 2), "MeV of it the rotating liquid drop's (FisRot)"});
    lines.push_back({name + ":shell", Fixed(b.shell, 2), "MeV of it the shell term"});
    lines.push_back({name + ":odd-even", Fixed(b.oddEven, 2), "MeV of it the odd-even term"});
  }

  // The first step at 22 MeV.
  {
    SCelement nucleus(kCompoundZ, kCompoundN, 0);
    nucleus.ChannelWidths(kWantedExcitation, kWidthsAsSwitched);
    const auto threshold = [&](int c) { return nucleus.separation[c] + nucleus.coulombBarrier[c]; };
    const std::string at = compound + " at E* = " + Fixed(kWantedExcitation, 1) + " MeV, L = 0";
    for (const auto& [channel, name] : {std::pair{kChannel1n, "n"}, {kChannelAlpha, "alpha"}, {kChannel1p, "p"}})
      lines.push_back({"22MeV:" + std::string(name), Short(nucleus.branchingRatio[channel]),
                       std::string("of the decays of ") + at + " emit " + name});
    lines.push_back({"22MeV:fission", Fixed(nucleus.branchingRatio[kChannelFission], 3), "of them fission"});
    for (const auto& [channel, name] : {std::pair{kChannel1n, "n"}, {kChannelAlpha, "alpha"}, {kChannel1p, "p"}}) {
      lines.push_back({"22MeV:threshold:" + std::string(name), Fixed(threshold(channel), 2),
                       std::string("MeV, the threshold of ") + name + " emission, its Coulomb barrier included"});
      if (channel != kChannel1n)
        lines.push_back({"22MeV:coulomb:" + std::string(name), Fixed(nucleus.coulombBarrier[channel], 2),
                         std::string("MeV of it the Coulomb barrier of ") + name + " (tunnelling, the automatic mode)"});
    }
  }

  // The reaction and its residues at L = 0, as the mechanism gives them.
  const double energy = SetReaction();
  const FusionTableValues& middle = FusionTableRows[kFusionMiddle];
  const std::string reaction = "48Ca + 208Pb (" + Fixed(kTargetThickness, 1) + " mg/cm2)";
  lines.push_back({"reaction:energy", Fixed(energy, 3), "MeV/u of " + reaction + " form " + compound + " at E* " +
                                                            Fixed(kWantedExcitation, 1) + " MeV in the middle"});
  lines.push_back({"reaction:E*-exit", Fixed(FusionTableRows[kFusionExit][kFusionExcitationEnergy], 1),
                   "MeV, E* of " + compound + " formed at the target's exit"});
  lines.push_back({"reaction:E*-entrance", Fixed(FusionTableRows[kFusionEntrance][kFusionExcitationEnergy], 1),
                   "MeV, ... at its entrance"});
  lines.push_back({"reaction:E*-middle", Fixed(middle[kFusionExcitationEnergy], 1), "MeV, ... in its middle"});
  lines.push_back({"reaction:fusion", Fixed(middle[kFusionFusionCS], 1), "mb, the fusion cross section"});
  const Residues atRest = CascadeAsTheMechanismRunsIt(0);
  AddSurvival(lines, "default", "default settings, L = 0", atRest, 4);

  // The barrier raised to the measured one, and the charged particles' plain Coulomb barriers.
  {
    const ScopedValue<MechanismOptionsRecord> keepOptions(MechanismOptions);
    const ScopedValue<EvaporationSettingsRecord> keepSettings(EvaporationSettings);
    const BarrierParts b = BarrierOf(kCompoundZ, kCompoundN, 0);
    const double factor = std::round((kMeasuredBarrier - b.shell - b.oddEven) / b.liquidDrop * 100) / 100;
    MechanismOptions.fissionBarrierFactor = factor;
    lines.push_back({"factor", Fixed(factor, 2),
                     "the barrier's Factor that gives " + compound + " the measured barrier of 254No"});
    lines.push_back({"factor:" + compound + ":barrier", Fixed(FissionBarrier(256, kCompoundZ, 0, -1, -1, false), 2),
                     "MeV, the barrier of " + compound + " with that factor"});
    lines.push_back({"factor:254No:barrier", Fixed(FissionBarrier(254, 102, 0, -1, -1, false), 2),
                     "MeV, the barrier of 254No with that factor"});
    AddSurvival(lines, "factor", "that factor, L = 0", CascadeAsTheMechanismRunsIt(0), 3);
    EvaporationSettings.modeManual = 1;
    EvaporationSettings.tunnelling = 0;
    const SCelement plain(kCompoundZ, kCompoundN, 0);
    lines.push_back({"plain:coulomb:p", Fixed(plain.coulombBarrier[kChannel1p], 2),
                     "MeV, the plain Coulomb barrier of p (manual mode, no tunnelling)"});
    lines.push_back({"plain:coulomb:alpha", Fixed(plain.coulombBarrier[kChannelAlpha], 2),
                     "MeV, ... of alpha"});
    AddSurvival(lines, "plain", "that factor and plain Coulomb barriers, L = 0", CascadeAsTheMechanismRunsIt(0), 3);
  }

  // Spin: cascades per L, weighted by 2L + 1 from L = 0 to the compound nucleus's vanishing
  // barrier, with the barrier's terms falling with spin (as now) and added whole (as before).
  {
    const int vanishing = FissionBarrierVanishingL(kCompoundZ + kCompoundN, kCompoundZ, -1, -1);
    Residues now, before;
    for (int L = 0; L <= vanishing; ++L) {
      now.AddWeighted(CascadeWithRule(L, BarrierAsNow), 2 * L + 1);
      before.AddWeighted(CascadeWithRule(L, BarrierWithWholeTerms), 2 * L + 1);
    }
    const std::string weighted = "(2L+1)-weighted over L = 0 to " + std::to_string(vanishing);
    lines.push_back({"spin:vanishing-L", std::to_string(vanishing), "the L at which the barrier of " + compound +
                                                                         " vanishes"});
    lines.push_back({"spin:falling/whole:all", Fixed(now.Sum() / before.Sum(), 2),
                     "the residues " + weighted + " with the terms falling with spin over added whole"});
    int n = 0;
    for (int key : atRest.Ranked()) {
      if (n++ == 4) break;
      const std::string name = Name(key / 1000, key % 1000);
      lines.push_back({"spin:falling/whole:" + name, Fixed(now.Of(key) / before.Of(key), 2), "... of " + name});
    }
    AddSurvival(lines, "spin", weighted, now, 3, false);
    lines.push_back({"spin:of-L0", Fixed(now.Sum() / now.initial / (atRest.Sum() / atRest.initial), 2),
                     "the survival " + weighted + " over the survival at L = 0"});
  }
  return lines;
}

FigureLines FissionBarrierFigureLines() {
  FigureLines lines;
  for (const auto& [Z, N] : {std::pair{82, 126}, {80, 120}, {92, 146}, {80, 100}}) {
    const std::string name = Name(Z, N);
    lines.push_back({"shell-term:" + name, Fixed(-ShellCorrectionEnergy(Celement(Z, N)), 2),
                     "MeV, the shell term of " + name + " at L = 0 (the mass formula's shell correction)"});
  }
  // 208Pb with the terms added whole: its barrier at the last L its liquid drop's barrier lasts,
  // and at the next L.
  int last = 0;
  while (LiquidDropPart(208, 82, last + 1) > 0) ++last;
  lines.push_back({"whole-terms:208Pb:last", Fixed(BarrierWithWholeTerms(82, 126, last), 2),
                   "MeV, the barrier of 208Pb with the terms added whole at L = " + std::to_string(last) +
                       ", the last L of its liquid drop's barrier"});
  lines.push_back({"whole-terms:208Pb:next", Fixed(BarrierWithWholeTerms(82, 126, last + 1), 2),
                   "MeV, ... at L = " + std::to_string(last + 1)});
  return lines;
}
