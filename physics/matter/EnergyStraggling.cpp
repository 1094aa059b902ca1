#include "physics/matter/EnergyStraggling.h"

#include <algorithm>
#include <cmath>

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/RangeTables.h"
#include "physics/matter/StoppingPower.h"
#include "physics/matter/StragglingPerThickness.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kLowestEnergy_MeVu = 0.001;

double StoppingWithOption(const Celement& ion, const Compound& material, double E) {
  return StoppingPower(ion, material, E, MechanismOptions.energyLossMethod);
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
  if (mode == -1) mode = MechanismOptions.energyStragglingMethod;
  if (method == -1) method = MechanismOptions.energyStragglingModel;
  if (mode == 0) {
    const double fromTables = EnergyStragglingFromTables(ion, E, material, t);
    if (fromTables >= 0) return fromTables;
  }
  return EnergyStragglingBySlices(ion, E, material, t, method);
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
  const int slices = NP;
  const double dt = t / slices;
  if (method == -1) method = MechanismOptions.energyStragglingModel;
  // An energy spread made at a depth where the stopping power is S reaches the exit multiplied
  // by S_out / S, so the exit variance is S_out^2 times the sum of the slices' variances over
  // their S^2 (trapezoidal rule over each slice).
  const auto varianceOverStoppingSquared = [&](double energy) {
    const double s = StoppingWithOption(ion, material, energy);
    return s > 0 ? StragglingVarianceOfSlice(ion, energy, material, dt, method) / (s * s) : 0.0;
  };
  double sum = 0.0, current = E, next = E;
  double atEntry = varianceOverStoppingSquared(E);
  for (int k = 0; k < slices; ++k) {
    next = EnergyAfterThickness(ion, current, material, dt);
    if (next <= 0) break;
    const double atExit = varianceOverStoppingSquared(next);
    sum += 0.5 * (atEntry + atExit);
    atEntry = atExit;
    current = next;
  }
  const double exitEnergy = next > kLowestEnergy_MeVu ? next : kLowestEnergy_MeVu;
  const double exitStopping = StoppingWithOption(ion, material, exitEnergy);
  return exitStopping * std::sqrt(sum) / ion.GetBareIonMass();
}

double StragglingVarianceOfSlice(const Celement& ion, double E, const Compound& material, double dt,
                                 int method) {
  return StragglingPerThickness(ion, E, material, method) * dt;
}
