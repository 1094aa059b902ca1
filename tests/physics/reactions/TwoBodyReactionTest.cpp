#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "physics/Compound.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/LineTarget.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

constexpr double kPi = 3.14159265358979;

const Celement C12(6, 6);
const Celement O16(8, 8);
const Celement Ca48(20, 28);
const Celement Pb208(82, 126);
const Celement U238(92, 146);

}  // namespace

using TwoBodyReaction = EvaluatedMasses;

TEST_F(TwoBodyReaction, EntranceChannelOfCalciumOnLead) {
  const ReactionNew r(Ca48, Pb208, 4.5, true);
  EXPECT_EQ(r.compound->GetZ(), 102);
  EXPECT_EQ(r.compound->GetN(), 154);
  // AME2020 mass excesses: 48Ca -44224.868, 208Pb -21748.519, 256No 87823.046 keV.
  EXPECT_NEAR(r.Q, -153.796433, 2e-5);
  EXPECT_NEAR(r.excitation, r.cmEnergy + r.Q, 1e-12);
  EXPECT_DOUBLE_EQ(r.cmEnergy, 4.5 * r.mu);
  EXPECT_DOUBLE_EQ(r.labEnergy, 4.5 * Ca48.GetBareIonMass());
  EXPECT_TRUE(r.targetIsElement);
  // Bass 1974 interaction barrier from its own radii.
  const double RbP = 1.12 * std::cbrt(48.0) - 0.94 / std::cbrt(48.0);
  const double RbT = 1.12 * std::cbrt(208.0) - 0.94 / std::cbrt(208.0);
  EXPECT_NEAR(r.bassBarrier, 1.438 * 1640 / (RbP + RbT + 3.2) - RbP * RbT / (RbP + RbT), 1e-9);
  EXPECT_NEAR(r.coulombBarrier, CoulombBarrier(Ca48, Pb208), 1e-12);
  EXPECT_NEAR(r.hindrance, 1 / (1 + std::exp((1640.0 - 1760) / 45)), 1e-12);
}

// The fissility of the compound, not of the projectile. 48Ca + 9Be -> 57Cr by hand:
// Z^2/A = 576/57 = 10.105, I = 9/57, (10.105 / 50.13) (1 - 7.826 I^2) = 0.1623 (the asymmetry
// coefficient is the program's 7.826; 48Ca alone would give 0.130). Tolerance 1e-3.
TEST_F(TwoBodyReaction, FissilityIsTheCompoundsOwn) {
  const ReactionNew r(Ca48, Celement(4, 5), 140, true);
  ASSERT_EQ(r.compound->GetZ(), 24);
  EXPECT_NEAR(r.fissilityCn, 0.1623, 1e-3);
}

// Kox et al., Phys. Rev. C 35 (1987) 1678, Table I: 12C + 12C 1316 +- 40 mb at 30 MeV/u and
// 965 +- 30 mb at 83 MeV/u. The formula with the fitted c(E) reproduces them to 5 %.
TEST_F(TwoBodyReaction, KoxCrossSectionOfCarbonOnCarbon) {
  struct Row {
    double E;
    double measured;
  };
  for (const Row& row : {Row{30, 1316}, Row{83, 965}}) {
    const ReactionNew r(C12, C12, row.E, true);
    EXPECT_NEAR(r.sigmaKox / row.measured, 1.0, 0.05) << row.E;
    const Compound carbon(6, 100, kMgCm2);
    EXPECT_NEAR(KoxCrossSectionInMaterial(C12, carbon, row.E) / row.measured, 1.0, 0.05) << row.E;
  }
}

TEST_F(TwoBodyReaction, KoxSurfaceTermIsConstantFrom200MeVPerNucleon) {
  const double at200 = KoxCrossSection(12, 6, 208, 82, 200, 2000, 50);
  EXPECT_DOUBLE_EQ(KoxCrossSection(12, 6, 208, 82, 500, 2000, 50), at200);
  EXPECT_NEAR(KoxCrossSection(12, 6, 208, 82, 199.99, 2000, 50) / at200, 1.0, 1e-3);
  EXPECT_NE(KoxCrossSection(12, 6, 208, 82, 199.99, 2000, 50), at200);
  EXPECT_EQ(KoxCrossSection(12, 6, 208, 82, 100, 50, 50), 0.0);
}

TEST_F(TwoBodyReaction, BelowTheBarrierNothingReacts) {
  const ReactionNew r(O16, Pb208, 3.0, true);  // Ecm 45 MeV, barrier about 78 MeV
  ASSERT_LT(r.cmEnergy, r.coulombAtRB);
  EXPECT_EQ(r.grazingAngle, 180);
  EXPECT_EQ(r.lGrazing, 0);
  EXPECT_EQ(r.sigmaGrazing, 0);
  EXPECT_EQ(r.sigmaKox, 0);
  EXPECT_EQ(r.sigmaGeometric, 0);
  EXPECT_EQ(r.closestApproach, 0);
}

// The grazing orbit is the Coulomb orbit whose distance of closest approach is RB:
// a (1 + 1 / sin(theta / 2)) = RB, and pi (l + 1/2)^2 / k^2 is nearly pi RB^2 (1 - V(RB) / E).
TEST_F(TwoBodyReaction, GrazingOrbitTouchesTheBarrierRadius) {
  const ReactionNew r(O16, Pb208, 10, true);
  EXPECT_NEAR(r.closestApproach / r.barrierRadius, 1.0, 2e-3);
  EXPECT_NEAR(r.sigmaGrazing / r.sigmaGeometric, 1.0, 0.03);
  EXPECT_NEAR(r.lGrazing, r.eta / std::tan(r.grazingAngle / 2 * kPi / 180), 1e-9);
  EXPECT_NEAR(r.grazingAngleCheck, r.grazingAngle, 1e-6);
  EXPECT_GT(r.lTouch, 0);
  EXPECT_NEAR(r.sigmaTouch, 10 * kPi * (r.lTouch + 0.5) * (r.lTouch + 0.5) / (r.k * r.k), 1e-9);
  EXPECT_LE(r.sigmaKox, r.sigmaGrazing);
}

TEST_F(TwoBodyReaction, EnergyFloorsAndCentreOfMassEnergy) {
  ReactionNew r(O16, Pb208, 0, true);
  EXPECT_EQ(r.energyPerNucleon, 0.0001);
  r.SetCmEnergy(90);
  EXPECT_EQ(r.cmEnergy, 90);
  EXPECT_DOUBLE_EQ(r.energyPerNucleon, 90 / r.mu);
  r.SetCmEnergy(-1);
  EXPECT_EQ(r.cmEnergy, 0.0001);
}

TEST_F(TwoBodyReaction, ReactionOnlyLeavesTheFusionFieldsAlone) {
  const ReactionNew r(O16, Pb208, 10, true);
  EXPECT_EQ(r.bassBarrierHeight, 0);
  EXPECT_EQ(r.sigmaFusion[0], 0);
  EXPECT_EQ(r.compoundProbability, 1.0);
  EXPECT_EQ(r.lCritical, 0);
}

TEST_F(TwoBodyReaction, FusionAboveTheBarrier) {
  const ReactionNew r(O16, Pb208, 6.25, false);  // Ecm about 93 MeV
  EXPECT_NEAR(r.bassBarrierHeight, 76.9, 0.1);
  EXPECT_GT(r.sigmaFusion[kFusionSelected], 0);
  EXPECT_EQ(r.sigmaFusion[kFusionSelected], r.sigmaFusion[kFusionWong]);  // "BarrierShape" 1
  EXPECT_GT(r.sigmaBassSimple, 0);
  EXPECT_GT(r.lMaxFusion, 0);
  EXPECT_GT(r.lCritical, r.lMaxFusion);
  EXPECT_GT(r.lContact, 0);
  EXPECT_GT(r.barrierL0, 60);
  EXPECT_LT(r.barrierL0, 90);
  EXPECT_EQ(r.compoundProbability, 1.0);  // "P_CN" 0
  EXPECT_GE(r.GetMaxAngularMomentum(), r.lGrazing);
}

TEST_F(TwoBodyReaction, MissingQValueClosesFusion) {
  const ReactionNew known(O16, Pb208, 6.25, false);
  GlobalMass.reset();  // no mass table: no mass excess is known
  const ReactionNew r(O16, Pb208, 6.25, false);
  EXPECT_EQ(r.Q, -777);
  EXPECT_EQ(r.excitation, -777);
  for (double s : r.sigmaFusion) EXPECT_EQ(s, 0);
  EXPECT_GT(r.bassBarrierHeight, 0);
  // The reaction cross sections do not depend on Q (the ion masses, now without mass
  // excesses, move them by 0.3 %).
  EXPECT_NEAR(r.sigmaKox / known.sigmaKox, 1.0, 5e-3);
}

TEST_F(TwoBodyReaction, CompoundFormationProbabilityWhenAsked) {
  MechanismOptions.compoundFormationProbability = 1;
  const ReactionNew r(Ca48, Pb208, 5, false);
  ASSERT_GT(r.sigmaFusion[0], 0);
  EXPECT_DOUBLE_EQ(r.compoundProbability, r.CompoundFormationProbability(0));
  EXPECT_LT(r.compoundProbability, 1.0);
}

TEST_F(TwoBodyReaction, PotentialPieces) {
  ReactionNew r(O16, Pb208, 6, false);
  const double K = 1.438 * 8 * 82;
  EXPECT_DOUBLE_EQ(r.CoulombPotential(20), K / 20);
  // Inside the charged sphere the potential is that of a uniform charge, continuous at Rc.
  EXPECT_NEAR(r.CoulombPotential(r.coulombRadius * (1 - 1e-9)), K / r.coulombRadius, 1e-6);
  EXPECT_DOUBLE_EQ(r.CoulombPotential(0), 0);
  EXPECT_DOUBLE_EQ(r.CentrifugalPotential(10, 20), 20.831 * 420 / (r.mu * 100));
  EXPECT_EQ(r.CentrifugalPotential(10, -3), 0);
  // Woods-Saxon at its radius R0 sumA13: half the depth.
  EXPECT_NEAR(r.NuclearPotential(1.12 * r.sumA13, 1), -105.0 / 2, 1e-9);
  // Bass 1977 at contact of the central radii: -reducedCs / (0.03 + 0.0061).
  EXPECT_NEAR(r.NuclearPotential(r.sumCs, 0), -r.reducedCs / 0.0361, 1e-9);
  EXPECT_EQ(r.NuclearPotential(10, 7), 0);
  EXPECT_DOUBLE_EQ(r.TotalPotential(12, 5, 0), r.CoulombPotential(12) + r.NuclearPotential(12, 0) +
                                                   r.CentrifugalPotential(12, 5));
}

// The critical angular momentum is the first partial wave without a pocket: its potential
// rises all the way in from RB + 2 to the contact distance, while the wave below it still has
// a barrier top.
TEST_F(TwoBodyReaction, CriticalWaveHasNoBarrierLeft) {
  for (int model : {0, 1}) {
    ReactionNew r(O16, Pb208, 6.25, false);
    const int lc = r.CriticalAngularMomentum(model);
    ASSERT_GT(lc, 0);
    auto hasTop = [&](int l) {
      const double rEnd = 0.999 * r.sumCs;
      double radius = r.barrierRadius + 2;
      const double dr = 0.002 * (radius - rEnd);
      double previous = r.TotalPotential(radius, l, model);
      for (radius -= dr; radius > rEnd; radius -= dr) {
        const double v = r.TotalPotential(radius, l, model);
        if (v < previous) return true;
        previous = v;
      }
      return false;
    };
    EXPECT_FALSE(hasTop(lc)) << model;
    EXPECT_TRUE(hasTop(lc - 1)) << model;
  }
}

// Hill and Wheeler, Phys. Rev. 89 (1953) 1102: T = 1 / (1 + exp(2 pi (V - E) / hbar omega)).
TEST_F(TwoBodyReaction, TransmissionThroughTheBarrierOfAWave) {
  ReactionNew r(O16, Pb208, 6.25, false);
  EXPECT_EQ(r.TransmissionCoefficient(0, 0), 1.0);
  r.BarrierForL(0, 0, -1);
  r.SetCmEnergy(r.barrierAtL - 1.5);
  EXPECT_NEAR(r.TransmissionCoefficient(0, 0), 1 / (1 + std::exp(2 * kPi * 1.5 / 3.0)), 1e-9);
  // The searched barrier of a wave lies at or above the value read at RB.
  const double radius = r.BarrierForL(10, 1, -1);
  const double top = r.barrierAtL;
  EXPECT_EQ(r.barrierRadiusAtL, radius);
  r.BarrierForL(10, 0, -1);
  EXPECT_GE(top, r.barrierAtL - 1e-9);
  EXPECT_EQ(r.barrierRadiusAtL, r.barrierRadius);
}

TEST_F(TwoBodyReaction, MaximumFusionWaveSitsWhereTheBarrierMeetsTheEnergy) {
  ReactionNew r(O16, Pb208, 7, false);
  const double lmax = r.MaxFusionAngularMomentum();
  ASSERT_GT(lmax, 1);
  const int below = static_cast<int>(lmax);
  EXPECT_GE(r.EnergyAboveBarrierL(below, 0), 0);
  EXPECT_LT(r.EnergyAboveBarrierL(below + 1, 0), 0);
  r.SetCmEnergy(40);  // below every barrier
  EXPECT_EQ(r.MaxFusionAngularMomentum(), 0);
}

// A mistyped beam energy leaves every wave above its barrier: the scans over waves stop at
// their highest wave instead of counting on forever.
TEST_F(TwoBodyReaction, AbsurdEnergyKeepsTheWaveScansFinite) {
  for (double energy : {1e12, 1e300}) {
    ReactionNew r(O16, Pb208, energy, false);
    r.ComputeAngularMomenta();
    EXPECT_EQ(r.lMaxFusion, 1e5) << energy;
    EXPECT_GT(r.lCritical, 0) << energy;
    EXPECT_LE(r.lContact, 1e5 + 1) << energy;
  }
}

TEST_F(TwoBodyReaction, MaterialCrossSectionsWeighTheIngredients) {
  Compound carbon(6, 100, kMgCm2);
  const ReactionNew onCarbon(O16, carbon.GetIngredient(0), 50, true);
  EXPECT_DOUBLE_EQ(ReactionCrossSectionInMaterial(O16, carbon, 50),
                   std::max(onCarbon.sigmaTouch, onCarbon.sigmaKox));
  // Two ingredients of one atom each: half the sum of the two nuclei.
  Compound mixture(6, 100, kMgCm2);
  mixture.SetIngredientUsed(1, true, true);
  mixture.SetIngredientZ(1, 82, true);
  ASSERT_NEAR(mixture.GetIngredientAtomShare(1), 0.5, 1e-12);
  const ReactionNew onLead(O16, mixture.GetIngredient(1), 50, true);
  EXPECT_NEAR(ReactionCrossSectionInMaterial(O16, mixture, 50),
              0.5 * (std::max(onCarbon.sigmaTouch, onCarbon.sigmaKox) +
                     std::max(onLead.sigmaTouch, onLead.sigmaKox)),
              1e-9);
  const ReactionNew fromMixture(O16, mixture, 50, true);
  EXPECT_FALSE(fromMixture.targetIsElement);
  EXPECT_EQ(fromMixture.target->GetZ(), 6);
}

// A walk through a layer, energies up and down, repeated, below the smallest energy and over
// two ingredients: each value is the one-off sum's to the last bit.
TEST_F(TwoBodyReaction, MaterialCrossSectionWalkGivesTheOneOffValues) {
  Compound mixture(6, 100, kMgCm2);
  mixture.SetIngredientUsed(1, true, true);
  mixture.SetIngredientZ(1, 82, true);
  MaterialReactionCrossSection walk(O16, mixture, 80);
  for (const double E : {80.0, 79.5, 12.0, 12.0, 300.0, 1e-6, 0.0, 45.25, 80.0}) {
    EXPECT_EQ(walk.At(E), ReactionCrossSectionInMaterial(O16, mixture, E)) << E;
  }
}

TEST_F(TwoBodyReaction, BarrierFactorAndRadii) {
  const Compound lead(82, 100, kMgCm2);
  const Celement target(lead);
  const double Ecm = 16.0 * target.GetAReal() * 10 / (16 + target.GetAReal());
  EXPECT_DOUBLE_EQ(CoulombBarrierFactor(O16, lead, 10), 1 - CoulombBarrier(O16, target) / Ecm);
  EXPECT_EQ(CoulombBarrierFactor(O16, lead, 1), 0);
  EXPECT_DOUBLE_EQ(SharpRadius(Pb208), 1.28 * std::cbrt(208.0) - 0.76 + 0.8 / std::cbrt(208.0));
  EXPECT_DOUBLE_EQ(DeformedRadius(27, 0.75, 1.2), 1.5 * 3 * 1.2);
}

TEST_F(TwoBodyReaction, ScissionEnergyOfAnOddCompound) {
  // 16O + 209Bi -> 225Pa (Z 91, N 134): halves (45, 67) and (46, 67).
  const ReactionNew r(O16, Celement(83, 126), 6, true);
  const double R1 = DeformedRadius(112, 0.625, 1.16);
  const double R2 = DeformedRadius(113, 0.625, 1.16);
  EXPECT_DOUBLE_EQ(r.SymmetricFissionTke(), 1.44 * 45 * 46 / (R1 + R2 + 2.0));
  EXPECT_EQ(ScissionCoulombEnergy(Celement(0, 1), Pb208), 0);
}

TEST_F(TwoBodyReaction, GlobalProjectileOnTheLineTarget) {
  EXPECT_THROW(ReactionNew{0}, std::logic_error);
  Compound mixture(4, 100, kMgCm2);
  mixture.SetIngredientUsed(1, true, true);
  mixture.SetIngredientZ(1, 6, true);
  SetLineTargetLookup([&] { return &mixture; });
  const ReactionNew onCarbon(1);
  EXPECT_EQ(onCarbon.projectile->GetZ(), 20);  // 48Ca at 140 MeV/u in a fresh start
  EXPECT_EQ(onCarbon.energyPerNucleon, 140);
  EXPECT_EQ(onCarbon.target->GetZ(), 6);
  EXPECT_FALSE(onCarbon.targetIsElement);
  EXPECT_FALSE(onCarbon.reactionOnly);
  EXPECT_EQ(ReactionNew(4).target->GetZ(), 4);  // an unused slot: slot 0
  SetLineTargetLookup({});
}
