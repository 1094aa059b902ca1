/*
 * Checks the Monte Carlo of the ISOL catcher: the tables made when a plot is constructed, the
 * points that TraceIsolParticle gives event by event, and the statistics drawn from its counters.
 * Most tests replace the cross sections by constants and switch straggling off, so that ranges,
 * exit energies and loss fractions can be computed independently and compared. The settings are
 * filled in before the plot is constructed, events are traced next, and CatcherStatistics is
 * called before the efficiency, survival or rate is read. The run with the program's own models
 * also checks that the line's global state is restored.
 */
#include "montecarlo/catcher/MonteCarloIsolPlot.h"

#include <cmath>

#include "montecarlo/MonteCarloSettings.h"
#include "models/ProductionTarget.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"

namespace {

class IsolCatcherRun : public MonteCarloLine {
 protected:
  // The base sets up the line first; the switches come after it, so that they hold whatever it has
  // set. Without straggling an ion's energy loss and direction follow from its start values, which
  // the range and exit tests below rely on.
  void SetUp() override {
    MonteCarloLine::SetUp();
    MonteCarloOptions.energyStraggling = 0;
    MonteCarloOptions.angularStraggling = 0;
    MonteCarloOptions.lateralStraggling = 0;
  }
  // A pencil beam without momentum spread.
  void PencilBeam() {
    // Only the first entry of each beam coordinate, its spread, is cleared. The tests that expect
    // exactly 0 for x or r need this.
    for (int i = 0; i < BEAM::kSize; ++i) settings.emittance[i][0] = 0.0;
  }
  // Physics with a reaction cross section that does not depend on energy.
  static IsolCatcherPhysics ConstantReactions(double sigmaMb) {
    IsolCatcherPhysics physics = IsolCatcherPhysics::Models();
    // The value is captured by copy, because the function is called long after sigmaMb has gone
    // out of scope.
    physics.reactionCrossSection = [sigmaMb](const Celement&, const Compound&, double) { return sigmaMb; };
    physics.productionCrossSection = [](const o_isol_catcher&, double) { return 10.0; };
    return physics;
  }

  o_isol_catcher settings;
};

// The limits 1, 10 and 100 belong to the lower class: a path of exactly 10 takes 15 steps, while
// 10.1 takes 150. No path, however short, takes fewer than 5 in these cases.
TEST(IsolLayerSteps, StepsGrowWithThePath) {
  const struct {
    double path;
    int steps;
  } cases[] = {{100.1, 500}, {100, 150}, {10.1, 150}, {10, 15}, {1.1, 15}, {1, 5}, {0.01, 5}};
  for (const auto& c : cases) EXPECT_EQ(IsolLayerStepCount(c.path), c.steps) << c.path;
}

TEST_F(IsolCatcherRun, RateAndSurvivalTablesSpanTheFrontEnergy) {
  settings.layerInUse[0] = 1;
  settings.layers[0] = Compound(13, 50.0, kMgCm2AlongBeam);
  const MonteCarloIsolPlot plot(settings, ConstantReactions(1000.0));
  // The expected front energy is computed apart from the plot, by sending the 35 MeV/u beam
  // through the one layer in use.
  const double front = EnergyAfterThickness(settings.projectile, 35.0, settings.layers[0], 50.0);
  EXPECT_NEAR(plot.FrontEnergy(), front, 1e-12) << "the front layers in use slow the beam";
  EXPECT_LT(plot.FrontEnergy(), 35.0);
  for (const distribution* table : {plot.RateTable(), plot.SurvivalTable()}) {
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetLastIndex() + 1, kIsolRatePoints);
    EXPECT_DOUBLE_EQ(table->GetXMin(), 0.1);
    // The tables reach half as far again as the front energy, which leaves room for beam particles
    // above the mean energy.
    EXPECT_DOUBLE_EQ(table->GetXmax(), 1.5 * front);
  }
  // Survival falls towards low energies; the rate per MeV grows as the stopping power falls.
  EXPECT_NEAR(plot.SurvivalTable()->GetValue(kIsolRatePoints - 1), 1.0, 1e-12);
  // Survival is 1 at the upper end of the table and drops as the ion slows down, since more matter
  // has then been crossed.
  EXPECT_LT(plot.SurvivalTable()->GetValue(0), plot.SurvivalTable()->GetValue(64));
  EXPECT_LT(plot.RateTable()->GetValue(64), plot.RateTable()->GetValue(128));
  EXPECT_DOUBLE_EQ(plot.CrossSection(), 10.0);

  settings.mode = kCatcherProjectileStop;
  const MonteCarloIsolPlot beamOnly(settings, ConstantReactions(1000.0));
  EXPECT_EQ(beamOnly.RateTable(), nullptr) << "mode 2 needs no tables";
}

TEST_F(IsolCatcherRun, ThickTargetReactsDownToTheLowestEnergy) {
  settings.target = Compound(4, 50.0, kMillimetre);  // far beyond the range of 35 MeV/u 7Li
  const MonteCarloIsolPlot thick(settings, ConstantReactions(0.0));
  // The beam stops inside this target, so the answer is the tables' lower end, 0.1 MeV/u, and not
  // 0.
  EXPECT_DOUBLE_EQ(thick.LowestReactionEnergy(35.0), 0.1);
  settings.target = Compound(4, 0.1, kMillimetre);
  const MonteCarloIsolPlot thin(settings, ConstantReactions(0.0));
  // In a thin target the ion can react no lower than the energy at which it leaves, so the exit
  // energy is the limit, met here to one part in a thousand.
  const double exit = EnergyAfterThickness(settings.projectile, 35.0, settings.target, settings.target.GetBeamThicknessMgCm2());
  EXPECT_NEAR(thin.LowestReactionEnergy(35.0), exit, 1e-3 * exit) << "the exit energy of a thin target";
}

// Mode 0 without layers: every point lies in the target, on the axis for a pencil beam.
TEST_F(IsolCatcherRun, ReactionPlacesLieInTheTarget) {
  settings.mode = kCatcherReactionPlace;
  settings.plotOption = 2;  // Z and X
  PencilBeam();
  MonteCarloIsolPlot plot(settings, ConstantReactions(0.0));
  const double front = settings.sourceTargetDistance;
  // With the default geometry the target runs from 20 to 22 mm.
  const double back = front + settings.target.GetThicknessInUnit(kMillimetre);
  int points = 0;
  for (int event = 0; event < 200; ++event) {
    double z = 0, x = 0;
    if (plot.TraceIsolParticle(z, x) != kIsolPoint) continue;
    ++points;
    EXPECT_GE(z, front - 1e-9);
    EXPECT_LE(z, back + 1e-9);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(plot.Position().y, 0.0);
  }
  // Every event must give a point, so the skip in the loop can't hide a lost one.
  EXPECT_EQ(points, 200);
  EXPECT_GT(plot.WeightSum(), 0.0);
}

TEST_F(IsolCatcherRun, SpreadBeamStaysInsideTheTargetInterval) {
  settings.mode = kCatcherReactionPlace;
  MonteCarloOptions.energyStraggling = 1;
  MonteCarloOptions.angularStraggling = 1;
  MonteCarloIsolPlot plot(settings, ConstantReactions(0.0));
  const double front = settings.sourceTargetDistance;
  const double back = front + settings.target.GetThicknessInUnit(kMillimetre);
  for (int event = 0; event < 100; ++event) {
    double z = 0, r = 0;
    if (plot.TraceIsolParticle(z, r) != kIsolPoint) continue;
    EXPECT_GE(z, front - 1e-6);
    // A tilted path may end slightly behind the nominal back face, hence the wider margin here
    // than at the front.
    EXPECT_LE(z, back + 0.05) << "within the tilt of the path";
    EXPECT_LE(r, settings.targetRadius);
  }
}

// Mode 2, a catcher thicker than the range, no reactions: the beam stops at its range.
TEST_F(IsolCatcherRun, ProjectileStopsAtItsRangeInTheCatcher) {
  settings.mode = kCatcherProjectileStop;
  PencilBeam();
  MonteCarloIsolPlot plot(settings, ConstantReactions(0.0));
  const Cproj& p = settings.projectile;
  // The beam reaches the catcher with the energy left after the target, so the range has to be
  // taken from this energy and not from 35 MeV/u.
  const double entry = EnergyAfterThickness(p, 35.0, settings.target, settings.target.GetBeamThicknessMgCm2());
  // Ranges come in mg/cm2 but positions in mm; the catcher's thickness in both units gives the
  // factor.
  const double mmPerMg = settings.catcher.GetThicknessInUnit(kMillimetre) / settings.catcher.GetBeamThicknessMgCm2();
  const double range = RangeFromEnergy(p, entry, settings.catcher) * mmPerMg;
  // The premise of the test: a beam that outran the catcher would give its exit and not its range.
  ASSERT_LT(range, settings.catcher.GetThicknessInUnit(kMillimetre));
  for (int event = 0; event < 20; ++event) {
    double z = 0, r = 0;
    ASSERT_EQ(plot.TraceIsolParticle(z, r), kIsolPoint);
    EXPECT_NEAR(z - plot.CatcherZ(), range, 1e-3 * range + 1e-4) << event;
    EXPECT_EQ(r, 0.0);
  }
  // Stopped() counts ions lost before the catcher. One that comes to rest in the catcher has
  // arrived and adds to neither counter.
  EXPECT_EQ(plot.Stopped(), 0) << "the catcher is the end of the beam";
  EXPECT_EQ(plot.Geometric(), 0);
}

TEST_F(IsolCatcherRun, ProjectileThroughTheCatcherCountsAsGeometricAndShowsItsExit) {
  settings.mode = kCatcherProjectileStop;
  settings.catcher = Compound(6, 0.5, kMillimetre);
  MonteCarloIsolPlot plot(settings, ConstantReactions(0.0));
  // The shown point is the back face of the 0.5 mm catcher, measured from the catcher's front.
  const double exitZ = plot.CatcherZ() + 0.5;
  for (int event = 0; event < 50; ++event) {
    double z = 0, r = 0;
    if (plot.TraceIsolParticle(z, r) != kIsolPoint) continue;
    EXPECT_NEAR(z, exitZ, 0.01);
  }
  EXPECT_EQ(plot.Geometric(), plot.Events());
  plot.CatcherStatistics();
  EXPECT_EQ(plot.Efficiency(), 0.0);
  // Geometric losses lower the efficiency but not the survival: with all 50 events geometric, the
  // efficiency is 100 * (50 - 50) / 50 = 0, while the survival stays at 100.
  EXPECT_EQ(plot.Survival(), 100.0);
}

// Reactions with a cross section that does not depend on energy remove exp(-N sigma t) of the
// beam in a layer (three binomial standard deviations).
TEST_F(IsolCatcherRun, ReactionLossesFollowTheExponentialLaw) {
  settings.mode = kCatcherProjectileStop;
  PencilBeam();
  settings.catcher = Compound(6, 0.0, kMillimetre);  // no catcher: only the target reacts
  const double sigma = 3000.0;                        // [mb]
  MonteCarloIsolPlot plot(settings, ConstantReactions(sigma));
  const int events = 3000;
  double x = 0, y = 0;
  for (int event = 0; event < events; ++event) plot.TraceIsolParticle(x, y);
  // Atoms per millibarn times a cross section in millibarn has no unit, so the product can go
  // straight into the exponent.
  const double kept = std::exp(-settings.target.GetAtomsPerMillibarn() * sigma);
  const double lost = 1.0 - kept;
  const double measured = static_cast<double>(plot.Reactions()) / events;
  // The tolerance is three times sqrt(p(1 - p)/n). For a loss of 0.1 in 3000 events, one deviation
  // is 0.0055 and the tolerance 0.016.
  EXPECT_NEAR(measured, lost, 3.0 * std::sqrt(lost * kept / events)) << "expected " << lost;
  // A loss near zero would agree with almost any result, so the target must remove a noticeable
  // part of the beam.
  EXPECT_GT(lost, 0.05);
}

TEST_F(IsolCatcherRun, StatisticsFollowTheCountersAndAreZeroBeforeTheFirstEvent) {
  MonteCarloIsolPlot plot(settings, ConstantReactions(0.0));
  // With no events the ratios would divide by zero; the plot has to give 0 instead.
  plot.CatcherStatistics();
  EXPECT_EQ(plot.Efficiency(), 0.0);
  EXPECT_EQ(plot.Survival(), 0.0);
  EXPECT_EQ(plot.FragmentRate(), 0.0);
  double x = 0, y = 0;
  for (int event = 0; event < 100; ++event) plot.TraceIsolParticle(x, y);
  plot.CatcherStatistics();
  const double n = plot.Events();
  // Of 100 events with 10 reactions, 20 geometric losses and 5 stopped, 65 are left: efficiency
  // 65%, and survival 85% because it leaves out the geometric losses.
  const double efficiency = 100.0 * (n - plot.Reactions() - plot.Geometric() - plot.Stopped()) / n;
  EXPECT_DOUBLE_EQ(plot.Efficiency(), efficiency);
  EXPECT_DOUBLE_EQ(plot.Survival(), 100.0 * (n - plot.Reactions() - plot.Stopped()) / n);
  // The factor 0.01 turns the percentage back into a fraction; the rest is the mean weight per
  // event.
  EXPECT_DOUBLE_EQ(plot.FragmentRate(), 0.01 * plot.WeightSum() * efficiency / n);
}

TEST_F(IsolCatcherRun, FragmentsStopBehindTheTargetAndTheLineIsLeftAsItWas) {
  // Copies, not references, so that a change made to the globals during construction or tracing
  // would show.
  const Cproj beamBefore(GlobalProjectile);
  const int mechanismBefore = MechanismOptions.reaction;
  ASSERT_NE(ProductionTargetMaterial(), nullptr);
  settings.target = Compound(6, 1.0, kMillimetre);
  const Compound targetBefore(*ProductionTargetMaterial());
  // If both targets were of one material, a target left swapped would go unnoticed below.
  ASSERT_FALSE(targetBefore.IsSameMaterial(settings.target)) << "a catcher target unlike the line's";
  MonteCarloIsolPlot plot(settings);  // the program's models
  EXPECT_GT(plot.CrossSection(), 0.0);
  EXPECT_TRUE(ProductionTargetMaterial()->IsSameMaterial(targetBefore)) << "the line's target is back";
  EXPECT_EQ(ProductionTargetMaterial()->GetBeamThicknessMgCm2(), targetBefore.GetBeamThicknessMgCm2());
  EXPECT_EQ(GlobalProjectile.GetCode(), beamBefore.GetCode());
  EXPECT_EQ(GlobalProjectile.GetEnergy(), beamBefore.GetEnergy());
  EXPECT_EQ(MechanismOptions.reaction, mechanismBefore);
  int points = 0;
  for (int event = 0; event < 100; ++event) {
    double z = 0, r = 0;
    if (plot.TraceIsolParticle(z, r) != kIsolPoint) continue;
    ++points;
    EXPECT_GE(z, settings.sourceTargetDistance);
  }
  EXPECT_GT(points, 0);
  // Checked again after the events, since tracing could disturb the globals as well as the
  // constructor.
  EXPECT_EQ(GlobalProjectile.GetCode(), beamBefore.GetCode());
  EXPECT_EQ(MechanismOptions.reaction, mechanismBefore);
}

TEST_F(IsolCatcherRun, AxisRangesFollowThePlotOption) {
  // Distance, gap, target and catcher give 62 mm, so the z axis ends at 64 and the catcher begins
  // at 52.
  const double Ltot = 20 + 30 + 2 + 10;
  const double Rmax = 30;
  const struct {
    int option;
    double xmin, xmax, ymin, ymax;
  } cases[] = {
      {0, -0.01, Ltot + 2, -0.01, Rmax + 1},
      {1, -0.01, Ltot + 2, -0.01, std::hypot(Ltot, Rmax) + 1},
      {2, -0.01, Ltot + 2, -Rmax - 1, Rmax + 1},
      {4, -Rmax - 1, Rmax + 1, -Rmax - 1, Rmax + 1},
  };
  for (const auto& c : cases) {
    settings.plotOption = c.option;
    const MonteCarloIsolPlot plot(settings, ConstantReactions(0.0));
    EXPECT_NEAR(plot.XMin(), c.xmin, 1e-9) << c.option;
    EXPECT_NEAR(plot.XMax(), c.xmax, 1e-9) << c.option;
    EXPECT_NEAR(plot.YMin(), c.ymin, 1e-9) << c.option;
    EXPECT_NEAR(plot.YMax(), c.ymax, 1e-9) << c.option;
    EXPECT_NEAR(plot.CatcherZ(), Ltot - 10, 1e-9);
  }
}

}  // namespace
