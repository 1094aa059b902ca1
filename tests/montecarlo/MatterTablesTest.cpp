#include "montecarlo/MatterTables.h"

#include <cmath>

#include "numerics/RandomNumbers.h"
#include "physics/Compound.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"

namespace {

using MatterTablesTest = MonteCarloLine;

// The survival of nuclear reactions along t mg/cm2 from E, in ten steps of the entry cross
// section of each.
double SurvivalInTenSteps(const Celement& ion, const Compound& material, double t, double E) {
  Compound layer = material;
  layer.SetThicknessInUnit(t, kMgCm2AlongBeam);
  const double atoms = layer.GetAtomsPerMillibarn();
  double survival = 1.0;
  for (int step = 0; step < 10; ++step) {
    survival *= std::exp(-0.1 * atoms * ReactionCrossSectionInMaterial(ion, material, E));
    E = EnergyAfterThickness(ion, E, material, 0.1 * t);
  }
  return survival;
}

// Between its nodes a table gives the physics functions' values within 1e-4 (the lateral width
// within 1e-3); once the layers'
// nodes exist, further ions of the same passages make no new node.
TEST_F(MatterTablesTest, TablesAgreeWithThePhysicsAndStopGrowing) {
  const Celement ion(16, 18, 16);
  const Compound carbon(6, 0.0, kMgCm2AlongBeam);
  MatterTables tables;
  auto near = [](double table, double direct) {
    return std::fabs(table - direct) <= 1e-4 * std::fabs(direct) + 1e-12;
  };
  // Every node of the passages below.
  for (double E = 80.0; E <= 90.0; E += 0.1)
    for (double t = 100.0; t <= 105.0; t += 0.25) {
      tables.EnergyStraggling(ion, E, carbon, t);
      tables.AngularStraggling(ion, E, carbon, t);
      tables.LateralStraggling(ion, E, carbon, t);
      tables.RangeStraggling(ion, E, carbon);
      tables.ReactionCrossSection(ion, carbon, E);
      tables.ReactionSurvival(ion, carbon, t, E);
    }
  const std::size_t nodes = tables.NodeCount();
  for (int i = 0; i < 400; ++i) {
    const double E = 80.0 + 10.0 * UniformRandom();  // [MeV/u]
    const double t = 100.0 * (1.0 + 0.05 * UniformRandom());  // [mg/cm2]
    EXPECT_TRUE(near(tables.EnergyStraggling(ion, E, carbon, t),
                     EnergyStragglingAfterThickness(ion, E, carbon, t, -1, -1))) << E << " " << t;
    EXPECT_TRUE(near(tables.AngularStraggling(ion, E, carbon, t), AngularStraggling(ion, E, carbon, t, -1)));
    // The lateral width is itself a sum over slices and smooth only to a few 1e-4.
    const double lateral = LateralStraggling(ion, E, carbon, t, -1);
    EXPECT_NEAR(tables.LateralStraggling(ion, E, carbon, t), lateral, 1e-3 * lateral);
    EXPECT_TRUE(near(tables.RangeStraggling(ion, E, carbon), RangeStraggling(ion, E, carbon)));
    EXPECT_TRUE(near(tables.ReactionCrossSection(ion, carbon, E),
                     ReactionCrossSectionInMaterial(ion, carbon, E)));
    EXPECT_TRUE(near(tables.ReactionSurvival(ion, carbon, t, E), SurvivalInTenSteps(ion, carbon, t, E)));
  }
  EXPECT_EQ(tables.NodeCount(), nodes);
}

// Passages thinner than the thinnest node follow the power of t of the two thinnest nodes: the
// energy straggling within 1e-3, the angular and lateral widths within 2 %; the survival is the
// one of the entry cross section (the reacted share within 1e-4). They make no node of their own.
TEST_F(MatterTablesTest, ThinPassagesFollowTheThinnestNodes) {
  const Celement ion(16, 18, 16);
  const Compound carbon(6, 0.0, kMgCm2AlongBeam);
  MatterTables tables;
  const double E = 85.0;
  tables.EnergyStraggling(ion, E, carbon, 1.0);
  tables.AngularStraggling(ion, E, carbon, 1.0);
  tables.LateralStraggling(ion, E, carbon, 1.0);
  const std::size_t nodes = tables.NodeCount();
  for (double t : {0.9, 0.3, 0.05, 0.01}) {
    const double energy = EnergyStragglingAfterThickness(ion, E, carbon, t, -1, -1);
    const double angular = AngularStraggling(ion, E, carbon, t, -1);
    const double lateral = LateralStraggling(ion, E, carbon, t, -1);
    EXPECT_NEAR(tables.EnergyStraggling(ion, E, carbon, t), energy, 1e-3 * energy) << t;
    EXPECT_NEAR(tables.AngularStraggling(ion, E, carbon, t), angular, 0.02 * angular) << t;
    EXPECT_NEAR(tables.LateralStraggling(ion, E, carbon, t), lateral, 0.02 * lateral) << t;
    const double reacted = 1.0 - SurvivalInTenSteps(ion, carbon, t, E);
    EXPECT_NEAR(1.0 - tables.ReactionSurvival(ion, carbon, t, E), reacted, 1e-4 * reacted) << t;
  }
  EXPECT_EQ(tables.NodeCount(), nodes + 2);  // the reaction cross section's two nodes
}

}  // namespace

// The range's lower bound lies below the range and within the growth of one node (1 % in E)
// of it, from below the range table's first energy to above its last, for light and heavy
// ions in a light and a heavy material.
TEST_F(MatterTablesTest, RangeLowerBoundStaysJustBelowTheRange) {
  const Celement ions[] = {Celement(2, 2, 2), Celement(18, 26, 18), Celement(92, 146, 92)};
  const Compound materials[] = {Compound(4, 0.0, kMgCm2AlongBeam), Compound(79, 0.0, kMgCm2AlongBeam)};
  MatterTables tables;
  for (const Celement& ion : ions)
    for (const Compound& material : materials)
      for (double E = 0.001; E < 5000.0; E *= 1.037) {
        const double range = RangeFromEnergy(ion, E, material);
        const double bound = tables.RangeLowerBound(ion, material, E);
        EXPECT_LE(bound, range) << ion.GetZ() << " in " << material.GetIngredientZ(0) << " at " << E;
        EXPECT_GE(bound, 0.97 * range) << ion.GetZ() << " in " << material.GetIngredientZ(0) << " at " << E;
      }
  EXPECT_EQ(tables.RangeLowerBound(ions[0], materials[0], 0.0), 0.0);
}
