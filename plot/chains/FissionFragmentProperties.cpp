/*
 * Calculates energies and particle emission of fission fragments, averaged over several fission
 * models with the fission yield as weight, and prepares them as chain plots. AddFragmentPoint
 * obtains one model's value and weight for a nucleus, FragmentPointOf sums these over the models,
 * and BuildFissionFragmentPlot hands the result to the general chain plot as callbacks. For chain
 * types the callbacks return finished means; for the summary types they return the weighted sum
 * and the weight apart, and the division is made later per chain. The remaining functions compose
 * titles and header lines from the same item table and the global fission settings.
 */
#include "plot/chains/FissionFragmentProperties.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "models/FissionCS.h"
#include "models/FissionFragmentKinematics.h"
#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/EscapeKeyCheck.h"
#include "plot/chains/ChainScheme.h"
#include "settings/MechanismOptions.h"

FissionFragmentPlotMemoryRecord FissionFragmentPlotMemory;

void ResetFissionFragmentPlotMemory() { FissionFragmentPlotMemory = {}; }

namespace {

constexpr double kSmallestChargeChange = 1e-9;

}  // namespace

// Rows follow the item codes, and an unknown code gets row 0. The last field is passed to
// FissionYield to choose the weight.
const FragmentItemInfo& FragmentItemOf(int item) {
  static constexpr std::array<FragmentItemInfo, 8> kItems = {{
      {"Kinetic Energy of fragment(s)", "TKE", "MeV", false},
      {"Excitation Energy of fragment(s)", "TXE", "MeV", true},
      {"Number of emitted nucleons (dA_in)", "dA_in", "nucl", false},
      {"Number of emitted neutrons (dN_in)", "dN_in", "neut", false},
      {"Charge change (dZ_in)", "dZ_in", "dZ", false},
      {"Number of emitted nucleons from excited fragment (dA_out)", "dA_out", "nucl", true},
      {"Number of emitted neutrons from excited fragment (dN_out)", "dN_out", "neut", true},
      {"Charge change of excited fragment (dZ_out)", "dZ_out", "dZ", true},
  }};
  return kItems[item >= 0 && item < 8 ? static_cast<std::size_t>(item) : 0];
}

double EmissionItemValue(int item, double nucleons, double neutrons) {
  switch (item) {
    case kItemNucleonsToFinal:
    case kItemNucleonsFromExcited: return nucleons;
    case kItemNeutronsToFinal:
    case kItemNeutronsFromExcited: return neutrons;
    // Nucleons minus neutrons leaves the protons: 3.2 and 2.9 give 0.3. The small floor keeps the
    // result positive when the two are equal or rounding makes the difference negative.
    default: return nucleons - neutrons > kSmallestChargeChange ? nucleons - neutrons : kSmallestChargeChange;
  }
}

// A model without a positive value adds no weight, so it does not pull the mean down. Values 2 and
// 0 with weights 3 and 5 give 6 / 3 = 2, not 6 / 8.
void WeightedPoint::Add(double value, double w) {
  weightedValue += value * w;
  if (value > 0) weight += w;
}

// Outside the chain types the undivided sum is returned, because the caller adds up a whole chain
// before dividing by its weights.
double WeightedPoint::Value(bool chainType) const {
  if (weight <= 1e-99) return 0;
  if (!chainType) return weightedValue;
  return weight > 1e-100 ? weightedValue / weight : 0;
}

std::string FragmentAxisTitle(const char* axisTitle, int item) {
  return std::string(axisTitle) + "   -- " + (item >= kItemNucleonsFromExcited ? "excited" : "final") + " --";
}

// Angle brackets mark the averaged quantity of the summary types.
std::string FragmentValueTitle(int item, bool chainType) {
  const FragmentItemInfo& info = FragmentItemOf(item);
  const std::string name = chainType ? info.shortName : std::string("<") + info.shortName + ">";
  return name + " (" + info.unit + ")";
}

// From mode 3 on the result mixes several models, so no single nucleus or excitation energy is
// named.
std::string FragmentModelText(int mode, const std::string& nucleus, double excitation) {
  if (mode >= 3) return "\"Average weighted\" mode;";
  char text[160];
  std::snprintf(text, sizeof text, "%s*   Ex.Energy: %.1f MeV;", nucleus.c_str(), excitation);
  return text;
}

std::string FragmentCountText(bool bothFragments) {
  return std::string("--- ") + (bothFragments ? "sum of BOTH fragments" : "just ONE fragment") + " ---      ";
}

namespace {

int Nearest(double value) { return static_cast<int>(std::lround(value)); }

// The two tables of an emission item: nucleons and neutrons on the way to the final fragment
// (indexed by the final fragment) or from the excited one (indexed by the excited fragment).
std::pair<const FissionCSmatrix*, const FissionCSmatrix*> EmissionTables(const FissionCS& model, int item) {
  if (item >= kItemNucleonsFromExcited) return {model.GetCascadeNucleonTable(), model.GetCascadeNeutronTable()};
  return {model.GetEmittedNucleonTable(), model.GetEmittedNeutronTable()};
}

double EmissionAt(const FissionCS& model, int item, int Z, int N) {
  const auto [nucleons, neutrons] = EmissionTables(model, item);
  // A model lacking either table contributes zero emission.
  if (!nucleons || !neutrons) return 0;
  return EmissionItemValue(item, nucleons->Get(Z, N, true), neutrons->Get(Z, N, true));
}

// Also changes the weight: when the kinematics fail, or when both fragments are wanted and the
// partner has no yield, it is set to 0 so that the model drops out of the mean.
double KineticEnergyOf(FissionCS& model, double excitation, int Z, int N, const FragmentPointSetup& setup,
                       double& weight) {
  const Celement fragment(Z, N);
  FissionFragmentMotion motion;
  if (FissionFragmentKinematics(fragment, setup.beamEnergy, excitation, model, motion) <= 0) {
    weight = 0;
    return 0;
  }
  // The motion gives energies per nucleon, hence the factor of the mass number.
  double value = (Z + N) * motion.fragmentEnergy;
  if (!setup.bothFragments) return value;
  const int Zp = motion.partner.GetZ();
  const int Np = motion.partner.GetN();
  const FissionCSmatrix* emitted = model.GetCascadeNucleonTable();
  // The partner's mass is reduced by the nucleons it evaporates. They are all taken off N because
  // only the sum Zp + finalN is used: with Zp = 40, Np = 60 and 3.4 emitted, finalN is 57 and the
  // mass 97.
  const int finalN = Np - Nearest(emitted ? emitted->Get(Zp, Np, true) : 0.0);
  value += (Zp + finalN) * motion.partnerEnergy;
  if (model.FissionYield(Zp, Np, false) <= 0) {
    weight = 0;
    return 0;
  }
  return value;
}

// For both fragments the partner is found by charge and mass balance with the excited fragment.
// For a projectile of Z = 92, A = 238 and a final fragment of Z = 50, N = 80 that emitted 4
// neutrons, the excited fragment has A = 134, which leaves a partner of Z = 42, N = 62. Items
// indexed by the excited fragment need no such step back.
double EmissionOf(const FissionCS& model, int Z, int N, const FragmentPointSetup& setup) {
  const int item = setup.item;
  double value = EmissionAt(model, item, Z, N);
  // A negative table value is passed on unchanged; AddFragmentPoint turns it into 0.
  if (!setup.bothFragments || value < 0) return value;
  int excitedZ = Z, excitedA = Z + N;
  if (item < kItemNucleonsFromExcited) {
    const auto [nucleons, neutrons] = EmissionTables(model, item);
    const double a = nucleons ? nucleons->Get(Z, N, true) : 0;
    const double d = EmissionItemValue(kItemChargeToFinal, a, neutrons ? neutrons->Get(Z, N, true) : 0);
    excitedZ = Nearest(Z + d);
    excitedA = Nearest(Z + N + a);
  }
  const int partnerZ = setup.projectileZ - excitedZ;
  const int partnerN = setup.projectileA - excitedA - partnerZ;
  return value + EmissionAt(model, item, partnerZ, partnerN);
}

// A missing curve sums to 0, and points that are not positive are ignored.
double PositiveSum(const distribution* d) {
  double sum = 0;
  if (d)
    for (int i = 0; i <= d->GetLastIndex(); ++i)
      if (d->GetValue(i) > 0) sum += d->GetValue(i);
  return sum;
}

}  // namespace

double KineticEnergyFloor(const FissionCS& model, const FragmentPointSetup& setup) {
  return model.GetCrossSection() * setup.tkeSuppression;
}

void AddFragmentPoint(FissionCS& model, double excitation, int Z, int N, const FragmentPointSetup& setup,
                      WeightedPoint& point) {
  const FragmentItemInfo& info = FragmentItemOf(setup.item);
  double weight = model.FissionYield(Z, N, info.primaryWeight);
  double value = 0;
  switch (setup.item) {
    case kItemKineticEnergy:
      // KineticEnergyOf receives the weight by reference, so the weight added at the end may
      // differ from the yield read above. Without a yield the kinematics are not run.
      if (weight > 0) value = KineticEnergyOf(model, excitation, Z, N, setup, weight);
      break;
    case kItemExcitation: {
      const Celement fragment(Z, N);
      double fragmentE = 0, partnerE = 0;
      model.FragmentExcitationEnergies(&fragment, &fragmentE, &partnerE);
      // A negative fragment energy is not combined with the partner's, so a valid partner value
      // cannot hide it.
      value = setup.bothFragments && fragmentE >= 0 ? fragmentE + partnerE : fragmentE;
      break;
    }
    default: value = EmissionOf(model, Z, N, setup); break;
  }
  // Setting a value to 0 has a double effect: it removes the contribution and, through
  // WeightedPoint::Add, the weight as well.
  if (value < kSmallestCrossSection) value = 0;
  if (setup.item == kItemKineticEnergy && value <= KineticEnergyFloor(model, setup)) value = 0;
  point.Add(value, weight);
}

WeightedPoint FragmentPointOf(const std::vector<FragmentModel>& models, int Z, int N, const FragmentPointSetup& setup) {
  WeightedPoint point;
  for (const FragmentModel& m : models)
    if (m.model) AddFragmentPoint(*m.model, m.excitation, Z, N, setup, point);
  // A point with practically no weight is cleared completely, so that no weighted value remains
  // without a weight to divide by.
  if (point.weight <= 1e-99) point = {};
  return point;
}

// The request is taken by value because its unit and methods are replaced here.
ChainPlot BuildFissionFragmentPlot(ChainPlotRequest request, const std::vector<FragmentModel>& models,
                                   const FragmentPointSetup& setup) {
  const bool chainType = IsChainType(request.plotType);
  // The summary types need both sums of a point: the last point is kept for the weight method.
  auto last = std::make_shared<std::pair<int, WeightedPoint>>(-1, WeightedPoint{});
  // The callback copies the list but not the models it points to, so these must live as long as
  // the callback is used. Both summary methods share the cached point through the shared pointer;
  // asking them in turn about one nucleus computes it once, and another order just costs time.
  auto pointAt = [models, setup, last](const Celement& nucleus) {
    // Unique while N stays below 1000: Z = 50, N = 82 gives 50082. The initial -1 matches no
    // nucleus.
    const int code = nucleus.GetZ() * 1000 + nucleus.GetN();
    if (last->first != code) {
      *last = {code, FragmentPointOf(models, nucleus.GetZ(), nucleus.GetN(), setup)};
      StopRequested = false;  // a stop request during the points completes the plot
    }
    return last->second;
  };
  request.unit = FragmentItemOf(setup.item).unit;
  request.methods.clear();
  if (chainType) {
    request.methods.push_back({"", [pointAt](const Celement& n) { return pointAt(n).Value(true); }, {}, false});
  } else {
    // The order matters: the values come first and the weights second, which the pairing of curves
    // 2j and 2j + 1 below relies on.
    request.methods.push_back({"", [pointAt](const Celement& n) { return pointAt(n).Value(false); }, {}, false});
    request.methods.push_back({"", [pointAt](const Celement& n) { return pointAt(n).weight; }, {}, false});
  }
  ChainPlot plot = BuildChainPlot(request);
  if (plot.stopped) return plot;
  // Chain-type curves already hold means, and without chains there is nothing to average, so
  // trimming is enough.
  if (chainType || plot.chains.empty()) {
    for (ChainCurve& curve : plot.curves)
      if (curve.values) curve.values->TrimZeroEnds();
    return plot;
  }
  // One curve: the weighted values of each chain over its weights.
  // The chains' sums mix the models: the TKE threshold is the last model's floor.
  const FissionCS* lastModel = models.empty() ? nullptr : models.back().model;
  const double threshold =
      setup.item == kItemKineticEnergy ? (lastModel ? KineticEnergyFloor(*lastModel, setup) : 0.0) : 1e-20;
  const int chains = static_cast<int>(plot.chains.size());
  auto mean = std::make_unique<distribution>(plot.chains.front(), plot.chains.back(), chains - 1, request.unit,
                                             "CS fit");
  // The totals gathered by BuildChainPlot belong to the undivided sums and are replaced by those
  // of the means.
  plot.sumValues = {};
  for (int j = 0; j < chains; ++j) {
    const double values = PositiveSum(plot.curves[static_cast<std::size_t>(2 * j)].values.get());
    const double weights = PositiveSum(plot.curves[static_cast<std::size_t>(2 * j + 1)].values.get());
    // A chain whose weights do not exceed the threshold becomes 0, which also avoids dividing by
    // zero. Sums of 600 and 4 give a mean of 150.
    const double value = weights > threshold ? values / weights : 0;
    mean->SetValue(j, value);
    plot.sumValues.Add(plot.chains[static_cast<std::size_t>(j)], value);
  }
  // Must follow the loop, once the empty chains at both ends are known.
  mean->TrimZeroEnds();
  plot.sums.clear();
  plot.sums.push_back(std::move(mean));
  plot.sumNames = {std::string("<") + FragmentItemOf(setup.item).shortName + ">"};
  return plot;
}

std::array<std::string, 3> FissionFragmentHeader(const CSPlotChoice& choice, const CSPlotRequest& request,
                                                 int lastChain, const std::string& nucleus, double excitation) {
  std::array<std::string, 3> header;
  const Compound* target = ProductionTargetMaterial();
  header[0] = FragmentCountText(request[kRequestBothFragments] != 0) + GlobalProjectile.GetNameWithEnergy(0) + " + " +
              (target ? target->GetName(3) : std::string()) + " ->  " + ChainShortName(choice[kChoiceType]) + "=" +
              std::to_string(lastChain);
  const int lower = request[kRequestLower], upper = request[kRequestUpper];
  // Several chains selected by the limits and parity are shown as a range; a single one keeps the
  // text with lastChain.
  if (CountRangeValues({request[kRequestParity], lower, upper}) > 1)
    header[0] = WithChainRange(header[0], lower, upper, request[kRequestParity]);

  const FissionSettings& f = MechanismOptions.fission;
  // The factor f is printed for method 1 alone; other methods end with the plain semicolon.
  char txe[32] = ";";
  if (f.txeMethod == 1) std::snprintf(txe, sizeof txe, " (f=%.4f);", f.fractionF);
  char settings[256];
  std::snprintf(settings, sizeof settings, "    TXEmethod: %1d%s    Shells: N1={%d,%.2f,%.2f},  N2={%d,%.2f,%.2f}",
                f.txeMethod, txe, f.shells[0].N, f.shells[0].dU, f.shells[0].C, f.shells[1].N, f.shells[1].dU,
                f.shells[1].C);
  header[1] = FragmentModelText(request[kRequestMode], nucleus, excitation) + settings;

  header[2] = std::string("Fission =>  Odd-Even corrections: ") + (f.oddEvenCorrections ? "Yes" : "No") +
              ";     Post-scission evaporation: " + (f.postScissionEvaporation ? "Yes" : "No");
  return header;
}
