#pragma once
// A fixture that starts and ends every test of the ions-in-matter code with a fresh program
// state: settings, straggling coefficients, an empty range-table store and filled samplers.

#include <initializer_list>
#include <utility>

#include "physics/Compound.h"
#include "physics/matter/RangeTables.h"
#include "physics/matter/StragglingSamplers.h"
#include "settings/StragglingSettings.h"
#include "tests/physics/FreshPhysicsState.h"

inline void ResetMatterState() {
  ResetPhysicsState();
  ResetStragglingSettings();
  CreateRangeTableStore();
  CreateStragglingSamplers();
}

class FreshMatterState : public testing::Test {
 protected:
  void SetUp() override { ResetMatterState(); }
  void TearDown() override { ResetMatterState(); }
};

// A solid element layer of the given thickness along the beam [mg/cm2].
inline Compound ElementLayer(int z, double thickness_mgcm2 = 0.0) {
  return Compound(z, thickness_mgcm2, kMgCm2AlongBeam);
}

// A solid compound of the given elements and atom numbers, one slot each in order, thickness
// along the beam [mg/cm2].
inline Compound MoleculeLayer(std::initializer_list<std::pair<int, int>> atoms,
                              double thickness_mgcm2 = 0.0) {
  Compound layer(atoms.begin()->first, thickness_mgcm2, kMgCm2AlongBeam);
  int slot = 0;
  for (const auto& [z, count] : atoms) {
    layer.SetIngredientUsed(slot, true, true);
    layer.SetIngredientZ(slot, z, true);
    layer.SetIngredientAtoms(slot, count, true);
    ++slot;
  }
  return layer;
}

// Polyethylene, (CH2)n: C in slot 0, two H in slot 1.
inline Compound Polyethylene(double thickness_mgcm2 = 0.0) {
  return MoleculeLayer({{6, 1}, {1, 2}}, thickness_mgcm2);
}
