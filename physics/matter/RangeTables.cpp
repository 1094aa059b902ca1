#include "physics/matter/RangeTables.h"

#include <algorithm>

#include "distributions/distribution.h"
#include "numerics/Interpolation.h"
#include "physics/Compound.h"
#include "physics/matter/StoppingPower.h"
#include "physics/matter/StragglingPerThickness.h"
#include "platform/loss/RangeBins.h"
#include "settings/MechanismOptions.h"
#include "settings/StragglingSettings.h"

std::array<RangeTableSlot, kRangeTableSlotCount> RangeTableStore;
int NextSlot = 0;
int CurrentSlot = 0;

namespace {

constexpr int kMaximumIonZ = 200;
constexpr int kPointsPerInterval = 11;  // 10 Simpson steps
constexpr int kStoreMaterialZ = 14;

unsigned long long generation = 0;

int ClampedIonZ(const Celement& ion) { return std::clamp(ion.GetZ(), 1, kMaximumIonZ); }

int CurrentMethodKey() {
  return MechanismOptions.energyLossMethod + 10 * MechanismOptions.energyStragglingModel;
}

bool SlotMatches(const RangeTableSlot& slot, int ionZ, const Compound& material) {
  return slot.IonZ == ionZ && slot.MethodKey == CurrentMethodKey() &&
         slot.StragglingK1 == CoefStraggK1 && slot.StragglingK2 == CoefStraggK2 && slot.Material &&
         slot.Material->IsSameMaterial(material);
}

void EnsureStoreExists() {
  if (!RangeTableStore[0].Material) CreateRangeTableStore();
}

}  // namespace

unsigned long long RangeTablesGeneration() { return generation; }

void CreateRangeTableStore() {
  ++generation;
  for (RangeTableSlot& slot : RangeTableStore) {
    slot = RangeTableSlot{};
    slot.Material = std::make_unique<Compound>(kStoreMaterialZ, 0.0, kMgCm2AlongBeam);
  }
  NextSlot = 0;
  CurrentSlot = 0;
}

void ReleaseRangeTableStore() {
  ++generation;
  for (RangeTableSlot& slot : RangeTableStore) slot = RangeTableSlot{};
  NextSlot = 0;
  CurrentSlot = 0;
}

const RangeTableSlot& CurrentRangeTableSlot() { return RangeTableStore[CurrentSlot]; }

void FindRangeTableSlot(const Celement& ion, const Compound& material) {
  EnsureStoreExists();
  const int ionZ = ClampedIonZ(ion);
  // A key is built only when no slot holds it, so at most one slot matches: the current slot
  // is tried first, which gives the same slot as a scan from slot 0.
  if (SlotMatches(RangeTableStore[CurrentSlot], ionZ, material)) return;
  for (int s = 0; s < kRangeTableSlotCount; ++s) {
    if (SlotMatches(RangeTableStore[s], ionZ, material)) {
      CurrentSlot = s;
      return;
    }
  }
  NextSlot = (NextSlot + 1) % kRangeTableSlotCount;
  BuildRangeTable(ion, material);
  CurrentSlot = NextSlot;
}

double BuildRangeBinIncrement(const Celement& ion, int row, const Compound& material) {
  const auto& grid = RangeEnergyGrid();
  distribution inverseStopping(grid[row - 1], grid[row], kPointsPerInterval - 1);
  distribution stragglingTerm(grid[row - 1], grid[row], kPointsPerInterval - 1);
  for (int k = 0; k < kPointsPerInterval; ++k) {
    const double e = inverseStopping.GetBinX(k);
    double s = StoppingPower(ion, material, e, MechanismOptions.energyLossMethod);
    if (s == 0.0) s = 1.0;
    const double f1 = 1.0 / s;
    inverseStopping.SetBinValue(k, f1);
    stragglingTerm.SetBinValue(k, f1 * f1 * f1 * StragglingPerThickness(ion, e, material, -1));
  }
  RangeTableSlot& slot = RangeTableStore[NextSlot];
  slot.RangeVariance[row] = slot.ReferenceMass * stragglingTerm.Integral();
  return slot.ReferenceMass * inverseStopping.Integral();
}

void BuildRangeTable(const Celement& ion, const Compound& material) {
  EnsureStoreExists();
  ++generation;
  RangeTableSlot& slot = RangeTableStore[NextSlot];
  const auto& grid = RangeEnergyGrid();
  const int z = ClampedIonZ(ion);
  slot.ReferenceMass = GetRangeBinMass(z);
  slot.MethodKey = CurrentMethodKey();
  slot.StragglingK1 = CoefStraggK1;
  slot.StragglingK2 = CoefStraggK2;
  // The columns belong to the reference isotope, whatever isotope asked first, so that every
  // isotope of this Z gets the same ranges scaled by its mass.
  const Celement referenceIon(z, slot.ReferenceMass - z, z);
  auto& range = slot.Range;

  // Range at 0.001 MeV/u, taking the range proportional to the energy below the first interval.
  std::array<double, kRangeGridRows> increment{};
  for (int i = 1; i < kRangeGridRows; ++i)
    increment[i] = BuildRangeBinIncrement(referenceIon, i, material);
  const double r0 = increment[1] * grid[0] / (grid[1] - grid[0]);

  if (MechanismOptions.energyLossMethod != kHubertModel || material.IsGas()) {
    range[0] = r0;
    for (int i = 1; i < kRangeGridRows; ++i) range[i] = range[i - 1] + increment[i];
  } else {
    // Hubert in a solid: anchored at 2.5 MeV/u on the library's range, the rows below scaled
    // so that row 0 keeps the proportional-law range.
    constexpr int anchor = kRangeGridAnchorRow;
    range[anchor] = 0.0;
    for (int k = 0; k < kIngredientSlots; ++k) {
      if (!material.IsIngredientUsed(k)) continue;
      const int zt = std::clamp(material.GetIngredientZ(k), 1, 92);
      range[anchor] += material.GetIngredientMassShare(k) * GetRangeBinR(z, zt);
    }
    for (int i = anchor + 1; i < kRangeGridRows; ++i) range[i] = range[i - 1] + increment[i];
    for (int i = anchor; i >= 1; --i) range[i - 1] = range[i] - increment[i];
    const std::array<double, kRangeGridRows> old = range;
    const double f = (r0 - old[0]) / (old[anchor] - old[1]);
    range[0] = r0;
    for (int i = 1; i < anchor; ++i) range[i] = range[i - 1] + (1.0 - f) * (old[i] - old[i - 1]);
  }

  slot.IonZ = z;
  if (!slot.Material) slot.Material = std::make_unique<Compound>(material);
  slot.Material->Assign(material);

  const double s =
      StoppingPower(referenceIon, material, grid[0], MechanismOptions.energyLossMethod);
  slot.RangeVariance[0] =
      s != 0.0 ? StragglingPerThickness(referenceIon, grid[0], material, -1) * r0 / (s * s) : 0.0;
  for (int i = 1; i < kRangeGridRows; ++i) slot.RangeVariance[i] += slot.RangeVariance[i - 1];
}

double InterpolateRangeColumns(const std::array<double, kRangeGridRows>& xs,
                               const std::array<double, kRangeGridRows>& ys, double x, int* row) {
  const int b =
      std::clamp(static_cast<int>(std::lower_bound(xs.begin() + 1, xs.end(), x) - xs.begin()), 1,
                 kRangeGridLastRow);
  if (row) *row = b;
  if (b == 1) return InterpolateLinear(xs[0], ys[0], xs[1], ys[1], x);
  return InterpolateThreePoints(xs[b - 2], ys[b - 2], xs[b - 1], ys[b - 1], xs[b], ys[b], x);
}
