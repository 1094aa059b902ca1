#include "physics/matter/EnergyStraggling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/RangeTables.h"
#include "physics/matter/StoppingPower.h"
#include "physics/matter/StragglingPerThickness.h"
#include "settings/MechanismOptions.h"
#include "settings/StragglingSettings.h"

namespace {

constexpr double kLowestEnergy_MeVu = 0.001;

double StoppingWithOption(const Celement& ion, const Compound& material, double E) {
  return StoppingPower(ion, material, E, MechanismOptions.energyLossMethod);
}

// The layer cut into NP slices of equal thickness: the variance of the residual range that the
// straggling of the slices makes [mg2/cm4], each slice's variance over its stopping power squared
// (trapezoidal rule over each slice); and the exit energy, that of the last slice the ion
// leaves, at 0.001 MeV/u or above. An ion that stops contributes the slices it crosses.
struct LayerSlices {
  double rangeVariance = 0;
  double exitEnergy = kLowestEnergy_MeVu;
};

LayerSlices SlicesOfLayer(const Celement& ion, double E, const Compound& material, double t, int method) {
  const double dt = t / NP;
  if (method == -1) method = MechanismOptions.energyStragglingModel;
  const auto varianceOverStoppingSquared = [&](double energy) {
    const double s = StoppingWithOption(ion, material, energy);
    return s > 0 ? StragglingVarianceOfSlice(ion, energy, material, dt, method) / (s * s) : 0.0;
  };
  double sum = 0.0, current = E, next = E;
  double atEntry = varianceOverStoppingSquared(E);
  for (int k = 0; k < NP; ++k) {
    next = EnergyAfterThickness(ion, current, material, dt);
    if (next <= 0) break;
    const double atExit = varianceOverStoppingSquared(next);
    sum += 0.5 * (atEntry + atExit);
    atEntry = atExit;
    current = next;
  }
  return {sum, std::max(next, kLowestEnergy_MeVu)};
}

// The energy straggling of a layer is asked again with the same arguments: the projectile's in
// the first half of the target once for every fragment. A few answers are kept with every input
// they are made of, compared exactly: the ion's Z, N and mass, energy and thickness, the layer
// as it is (each ingredient, density, state flags, thickness), the mode and method asked, the
// options the stopping and straggling read (energy-loss method, straggling mode and model, the
// empirical coefficients, the slice count) and the generation of the range tables.
struct StragglingQuery {
  struct Ingredient {
    bool used;
    int Z, N, atoms;
    double weight, atomShare, massShare;
    bool operator==(const Ingredient&) const = default;
  };
  int Z, N;
  double mass, E, t;
  std::array<Ingredient, kIngredientSlots> ingredients;
  double density, layerThickness;
  unsigned flags;
  int mainIngredient;
  int mode, method, lossOption, stragglingModeOption, stragglingModelOption, slices;
  double k1, k2;
  unsigned long long tablesGeneration;
  bool operator==(const StragglingQuery&) const = default;
};

StragglingQuery QueryOf(const Celement& ion, double E, const Compound& material, double t,
                        int method, int mode) {
  StragglingQuery q{};
  q.Z = ion.GetZ();
  q.N = ion.GetN();
  q.mass = ion.GetBareIonMass();
  q.E = E;
  q.t = t;
  for (int k = 0; k < kIngredientSlots; ++k) {
    q.ingredients[static_cast<std::size_t>(k)] = {
        material.IsIngredientUsed(k),     material.GetIngredientZ(k),
        material.GetIngredientN(k),       material.GetIngredientAtoms(k),
        material.GetIngredientWeight(k),  material.GetIngredientAtomShare(k),
        material.GetIngredientMassShare(k)};
  }
  q.density = material.GetDensity();
  q.layerThickness = material.GetThickness();
  q.flags = material.GetFlags();
  q.mainIngredient = material.GetMainIngredient();
  q.mode = mode;
  q.method = method;
  q.lossOption = MechanismOptions.energyLossMethod;
  q.stragglingModeOption = MechanismOptions.energyStragglingMethod;
  q.stragglingModelOption = MechanismOptions.energyStragglingModel;
  q.slices = NP;
  q.k1 = CoefStraggK1;
  q.k2 = CoefStraggK2;
  q.tablesGeneration = RangeTablesGeneration();
  return q;
}

// The last answers, the least recently used one replaced.
class StragglingMemo {
 public:
  const double* Find(const StragglingQuery& query) {
    for (Entry& e : entries_) {
      if (e.filled && e.query == query) {
        e.lastUse = ++clock_;
        return &e.value;
      }
    }
    return nullptr;
  }
  void Keep(const StragglingQuery& query, double value) {
    const auto earlier = [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; };
    Entry& oldest = *std::min_element(entries_.begin(), entries_.end(), earlier);
    oldest = {query, value, ++clock_, true};
  }

 private:
  struct Entry {
    StragglingQuery query{};
    double value = 0;
    unsigned long long lastUse = 0;
    bool filled = false;
  };
  std::array<Entry, 4> entries_{};
  unsigned long long clock_ = 0;
};

StragglingMemo& Memo() {
  static StragglingMemo memo;
  return memo;
}

}  // namespace

double RangeStraggling(const Celement& ion, double E, const Compound& material) {
  if (E <= 0) return 0.0;
  FindRangeTableSlot(ion, material);
  const RangeTableSlot& slot = CurrentRangeTableSlot();
  const auto& grid = RangeEnergyGrid();
  const double q = std::sqrt(ion.GetBareIonMass() / slot.ReferenceMass);
  if (E < grid[0]) return q * std::sqrt(slot.RangeVariance[0]) * E / grid[0];
  if (E > grid[kRangeGridLastRow]) {
    // The range beyond the table's end, straggled by slices and converted to range by the
    // stopping power; both taken for this ion and brought to the reference mass, whose
    // variance scales with the mass (q^2), like the table's.
    const double tableEnd = grid[kRangeGridLastRow];
    const double beyond = RangeFromEnergy(ion, E, material) - q * q * slot.Range[kRangeGridLastRow];
    const double y = EnergyStragglingBySlices(ion, E, material, beyond, -1) * ion.GetBareIonMass();
    const double s = StoppingWithOption(ion, material, tableEnd);
    return q * std::sqrt(slot.RangeVariance[kRangeGridLastRow] + y * y / (s * s * q * q));
  }
  return q * std::sqrt(InterpolateRangeColumns(grid, slot.RangeVariance, E));
}

double EnergyStragglingAfterThickness(const Celement& ion, double E, const Compound& material,
                                      double t, int method, int mode) {
  if (t == 0.0 || ion.GetZ() < 1) return 0.0;
  // Kept only where the calculation looks the ion's table up (its last lookup): a kept answer
  // makes that table current again, so what follows finds the tables as the calculation left
  // them.
  const bool keepable = E > 0 && t > 0 && NP >= 1;
  const StragglingQuery query =
      keepable ? QueryOf(ion, E, material, t, method, mode) : StragglingQuery{};
  if (keepable) {
    if (const double* kept = Memo().Find(query)) {
      FindRangeTableSlot(ion, material);
      return *kept;
    }
  }
  if (mode == -1) mode = MechanismOptions.energyStragglingMethod;
  if (method == -1) method = MechanismOptions.energyStragglingModel;
  double straggling = -1;
  if (mode == 0) straggling = EnergyStragglingFromTables(ion, E, material, t);
  if (!(straggling >= 0)) straggling = EnergyStragglingBySlices(ion, E, material, t, method);
  if (keepable) Memo().Keep(query, straggling);
  return straggling;
}

double RangeStragglingOverThickness(const Celement& ion, double E, const Compound& material, double t) {
  if (t <= 0 || E <= 0 || ion.GetZ() < 1) return 0.0;
  if (MechanismOptions.energyStragglingMethod == 0) {
    const double atEntry = RangeStraggling(ion, E, material);
    const double exitEnergy = EnergyAfterThickness(ion, E, material, t);
    const double atExit = exitEnergy > 0 ? RangeStraggling(ion, exitEnergy, material) : 0.0;
    if (atEntry >= atExit) return std::sqrt(atEntry * atEntry - atExit * atExit);
  }
  return std::sqrt(SlicesOfLayer(ion, E, material, t, MechanismOptions.energyStragglingModel).rangeVariance);
}

double EnergyStragglingFromTables(const Celement& ion, double E, const Compound& material,
                                  double t) {
  if (E <= 0 || t <= 0) return 0.0;
  const double atEntry = RangeStraggling(ion, E, material);
  const double exitEnergy = EnergyAfterThickness(ion, E, material, t);
  const double atExit = exitEnergy > 0 ? RangeStraggling(ion, exitEnergy, material) : 0.0;
  const double s = StoppingWithOption(ion, material, std::max(exitEnergy, kLowestEnergy_MeVu));
  if (atEntry < atExit) return -1.0;
  return std::sqrt((atEntry * atEntry - atExit * atExit) * s * s) / ion.GetBareIonMass();
}

double EnergyStragglingBySlices(const Celement& ion, double E, const Compound& material, double t,
                                int method) {
  if (t <= 0 || E <= 0) return 0.0;
  // An energy spread made at a depth where the stopping power is S reaches the exit multiplied
  // by S_out / S: the exit variance is S_out^2 times the variance of the residual range.
  const LayerSlices slices = SlicesOfLayer(ion, E, material, t, method);
  const double exitStopping = StoppingWithOption(ion, material, slices.exitEnergy);
  return exitStopping * std::sqrt(slices.rangeVariance) / ion.GetBareIonMass();
}

double StragglingVarianceOfSlice(const Celement& ion, double E, const Compound& material, double dt,
                                 int method) {
  return StragglingPerThickness(ion, E, material, method) * dt;
}
