#include <cmath>
#include <numbers>
#include <set>

#include "distributions/distribution2P.h"
#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/ParameterKinds.h"
#include "montecarlo/TraceParticle.h"
#include "models/AbrasionFissionRegion.h"
#include "models/MomentumWidthModels.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/PhysicalConstants.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/FusionCompound.h"
#include "physics/reactions/ReactionKinematics.h"
#include "settings/MechanismOptions.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"

namespace {

// 36Ar at 100 MeV/u on the line's beryllium target and carbon stripper; the fragment 34S by
// projectile fragmentation, its energy measured at the stripper.
class ReactionBirthTest : public MonteCarloLine {
 protected:
  void SetUp() override {
    MonteCarloLine::SetUp();
    GlobalProjectile.SetNuclide(18, 18, 18);
    GlobalProjectile.SetEnergy(100.0);
    BlockLine.target->SetThicknessInUnit(200.0, kMgCm2AlongBeam);
    BlockLine.stripper->SetThicknessInUnit(50.0, kMgCm2AlongBeam);
    MonteCarloOptions.reactionLosses = 0;
  }

  static std::unique_ptr<MC_TransPlot> Record(int Z, int N, int mechanism) {
    TransPlot_component e;
    InitTransPlotComponent(e, kKindEnergy, LineStripper(), LineStripper(), LineStripper());
    return std::make_unique<MC_TransPlot>(Ccalc(Z, N), mechanism, e, e, nullptr, false, false);
  }

  // The codes of n traced events.
  static std::set<int> TraceCodes(MC_TransPlot& r, int n) {
    std::set<int> codes;
    double x = 0, y = 0;
    for (int i = 0; i < n; ++i) codes.insert(TraceParticle(r, x, y));
    return codes;
  }
};

TEST_F(ReactionBirthTest, InitIsotopeTellsWhatTheRecordIs) {
  const struct {
    int Z, N, mechanism;
    int result;
    bool ready;
  } cases[] = {
      {16, 18, 0, kInitReady, true},       // fragmentation: depth, velocity and angle tables
      {18, 18, 0, kInitBeamItself, true},  // the beam itself: no reaction tables
      {16, 18, 8, kInitReady, false},   // ISOL has no Monte Carlo birth
      {16, 18, 9, kInitReady, false},   // a secondary product that no target made
  };
  for (const auto& c : cases) {
    auto r = Record(c.Z, c.N, c.mechanism);
    EXPECT_EQ(r->InitIsotope(), c.result) << c.Z << " " << c.mechanism;
    EXPECT_EQ(r->ready, c.ready) << c.Z << " " << c.mechanism;
    EXPECT_EQ(r->depthTable != nullptr, c.result == kInitReady && c.ready) << c.Z;
  }
  auto notReady = Record(16, 18, 8);
  notReady->InitIsotope();
  double x = 1, y = 1;
  EXPECT_EQ(TraceParticle(*notReady, x, y), kTraceNotReady);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
}

// A fragment is born at the velocity of its momentum model from the beam at the reaction
// point: on average it leaves the stripper with the energy of a reaction at mid-target, within
// the spread of the reaction depth and of its momentum width.
TEST_F(ReactionBirthTest, AFragmentIsBornFromTheTables) {
  auto r = Record(16, 18, 0);
  ASSERT_EQ(r->InitIsotope(), kInitReady);
  EXPECT_GT(r->setupMomentumWidth, 10.0);  // [MeV/c], a Goldhaber width of two nucleons
  EXPECT_LT(r->setupMomentumWidth, 300.0);
  const Compound& target = BlockLine.target->GetMaterial();
  EXPECT_NEAR(r->setupEnergy, EnergyAfterThickness(GlobalProjectile, 100.0, target, 100.0), 1e-9);
  const double expected = EnergyAfterThickness(
      r->nucleus, EnergyAfterThickness(r->nucleus, r->E, target, 100.0),
      BlockLine.stripper->GetMaterial(), 50.0);
  double x = 0, y = 0;
  std::vector<double> energies;
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(TraceParticle(*r, x, y), kTracePassed);
    EXPECT_EQ(x, y);
    energies.push_back(x);
  }
  // Mean within 0.5 MeV/u (about five standard errors), spread of a few MeV/u.
  EXPECT_NEAR(Mean(energies), expected, 0.5);
  EXPECT_GT(Spread(energies), 0.5);
  EXPECT_LT(Spread(energies), 4.0);
}

// Without stripper every reaction lies in the target; with a target of no thickness every
// birth lies in the stripper. Ions too slow to leave a thick layer show where they were born.
TEST_F(ReactionBirthTest, TheReactionLiesWhereTheLayersAre) {
  GlobalProjectile.SetEnergy(20.0);
  struct {
    double target, stripper;
    std::set<int> allowed;
  } cases[] = {
      {2000.0, 0.0, {kTraceBeamBeforeReaction, kTraceFragmentInTarget}},
      {0.0, 2000.0, {kTraceBeamInStripperBeforeReaction, kTraceFragmentAfterStripperReaction}},
  };
  for (const auto& c : cases) {
    BlockLine.target->SetThicknessInUnit(c.target, kMgCm2AlongBeam);
    BlockLine.stripper->SetThicknessInUnit(c.stripper, kMgCm2AlongBeam);
    auto r = Record(16, 18, 0);
    ASSERT_EQ(r->InitIsotope(), kInitReady);
    for (int i = 0; i < 200; ++i) {
      const double d = r->depthTable->Sample();
      EXPECT_GE(d, c.target > 0.0 ? 0.0 : 1e-12);
      EXPECT_LE(d, c.target + c.stripper + 1e-9);
    }
    EXPECT_EQ(TraceCodes(*r, 300), c.allowed) << c.target;
  }
}

// The beam's survival to the depth of the reaction is counted once, by the tracer that loses
// the beam to its reactions on the way there (the target's transmission then holds it, as in
// the transport): the depths are drawn evenly over the target. Weighted by the survival too,
// the mean depth in 2 g/cm2 of beryllium lay 1.9 % of the target short of the middle (nine
// standard errors of the mean).
TEST_F(ReactionBirthTest, TheBeamSurvivesToTheReactionOnce) {
  MonteCarloOptions.reactionLosses = 1;
  GlobalProjectile.SetEnergy(300.0);  // a range of several g/cm2
  const double t = 2000.0;
  BlockLine.target->SetThicknessInUnit(t, kMgCm2AlongBeam);
  BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2AlongBeam);
  auto r = Record(16, 18, 0);
  ASSERT_EQ(r->InitIsotope(), kInitReady);
  std::vector<double> depths;
  for (int i = 0; i < 20000; ++i) depths.push_back(r->depthTable->Sample());
  EXPECT_NEAR(Mean(depths) / t, 0.5, 0.005);
  int beamLost = 0;
  double x = 0, y = 0;
  for (int i = 0; i < 2000; ++i) beamLost += TraceParticle(*r, x, y) == kTraceBeamBeforeReaction;
  EXPECT_GT(beamLost, 100);  // about a tenth of the beam reacts before the depth drawn
}

// A two-body product leaving beyond 0.49 pi in the laboratory is lost; the others fly at the
// laboratory angle of the kinematics.
TEST_F(ReactionBirthTest, ATwoBodyProductBeyondTheLargestAngleIsLost) {
  const Celement alpha(2, 2);
  const Celement carbon(6, 6);
  auto r = Record(2, 2, 7);
  r->kinematics = std::make_unique<ReactionCinematique>(5.0, alpha, 0.0, carbon, 0.0, alpha, 0.0,
                                                        carbon, 0.0, false);
  int lost = 0;
  int kept = 0;
  for (int i = 0; i < 500; ++i) {
    r->E = 5.0;
    r->velocity = {0.0, 0.0, 0.0};
    r->SetSpeedFromEnergy();
    ReactInTarget(*r, false);
    if (r->E == 0.0) {
      ++lost;
      EXPECT_GT(static_cast<double>(r->kinematics->GetFragment().GetAngle()), 0.49 * 180.0);
      continue;
    }
    ++kept;
    const double theta = std::acos(r->velocity.z / r->velocity.Length());
    EXPECT_LE(theta, 0.49 * std::numbers::pi);
    EXPECT_NEAR(theta * 180.0 / std::numbers::pi,
                static_cast<double>(r->kinematics->GetFragment().GetAngle()), 1e-6);
  }
  EXPECT_GT(lost, 50);
  EXPECT_GT(kept, 50);
}

// The program's fusion compound is made at start-up (here with 48Ca); a run of fusion then
// fission after the beam became 36Ar moves the compound at the speed of 36Ar + 9Be.
TEST_F(ReactionBirthTest, FusionFissionTakesTheCompoundOfTheBeamOfTheRun) {
  Cproj calcium(GlobalProjectile);
  calcium.SetNuclide(20, 28, 20);
  const Compound& target = BlockLine.target->GetMaterial();
  GlobalFusionCompound = std::make_unique<C_fusion_compound>(calcium, target);
  auto r = Record(2, 2, 2);
  r->kinematics = std::make_unique<ReactionCinematique>(5.0, Celement(2, 2), 0.0, Celement(6, 6), 0.0,
                                                        Celement(2, 2), 0.0, Celement(6, 6), 0.0, false);
  r->InitIsotope();
  const double argon = CompoundSpeedFactor(C_fusion_compound(GlobalProjectile, target));
  EXPECT_NE(argon, CompoundSpeedFactor(C_fusion_compound(calcium, target)));
  EXPECT_DOUBLE_EQ(r->compoundSpeedFactor, argon);
  GlobalFusionCompound.reset();
}

// The product angles of an event come from the tables kept at nodes of the beam energy; their
// distribution is the one of the angle table built at the event's own energy: the mean polar
// angles agree within 4 % (about three standard errors of the difference).
TEST_F(ReactionBirthTest, ProductAnglesFromTheNodesFollowTheDirectTable) {
  auto r = Record(16, 18, 0);
  ASSERT_EQ(r->InitIsotope(), kInitReady);
  constexpr int kEvents = 4000;
  double fromNodes = 0.0;
  double direct = 0.0;
  for (int i = 0; i < kEvents; ++i) {
    r->E = r->setupEnergy;
    r->velocity = {0.0, 0.0, 0.0};
    r->SetSpeedFromEnergy();
    ReactInTarget(*r, false);
    fromNodes += std::acos(r->velocity.z / r->velocity.Length());
    direct += SampleReactionAngle(*r, r->E, r->momentumTerms);
  }
  EXPECT_GT(fromNodes, 0.0);
  EXPECT_NEAR(fromNodes / direct, 1.0, 0.04);
  EXPECT_FALSE(r->momentumNodes.empty());
}

// A fragment is born with the widths of the momentum model: along the beam the intrinsic width
// x gamma, across it the total width (intrinsic and orbital terms), which sets the angles,
// sigma per plane = w_t / sqrt(2 m T). Both within 5 % (about three standard errors), the
// angles within 8 % (the angle density is written in the non-relativistic momentum). Swapped,
// the momentum spread of 34S came out 1.8 times too wide and its angles 0.6 times.
TEST_F(ReactionBirthTest, AFragmentIsBornWithTheParallelAndTransverseWidths) {
  const struct {
    int Z, N;
  } fragments[] = {{16, 18}, {12, 12}};
  constexpr int kEvents = 4000;
  for (const auto& f : fragments) {
    auto r = Record(f.Z, f.N, 0);
    ASSERT_EQ(r->InitIsotope(), kInitReady);
    double intrinsic = 0.0;
    const double transverse = FragmentMomentumWidth(r->nucleus, false, &intrinsic);
    ASSERT_GT(transverse, 1.1 * intrinsic) << f.Z;  // the orbital term counts
    const double Ebeam = r->setupEnergy;
    std::vector<double> momenta;
    std::vector<double> anglesX;
    std::vector<double> energies;
    for (int i = 0; i < kEvents; ++i) {
      r->E = Ebeam;
      r->velocity = {0.0, 0.0, 0.0};
      r->SetSpeedFromEnergy();
      ReactInTarget(*r, false);
      ASSERT_GT(r->E, 0.0);
      energies.push_back(r->E);
      momenta.push_back(MomentumFromEnergy(r->nucleus, r->E, 0.0));
      anglesX.push_back(std::atan(r->velocity.x / r->velocity.z));
    }
    const double T = r->nucleus.GetBareIonMass() * Mean(energies);  // [MeV]
    const double mc2 = r->nucleus.GetBareIonMass() * kAtomicMassUnitMeV;
    EXPECT_NEAR(Spread(momenta) / (intrinsic * GammaFromEnergy(Ebeam)), 1.0, 0.05) << f.Z;
    EXPECT_NEAR(Spread(anglesX) * std::sqrt(2 * mc2 * T) / transverse, 1.0, 0.08) << f.Z;
  }
}

// With "reaction_ang" every event draws its angle from the table built at the set-up.
TEST_F(ReactionBirthTest, WithMidTargetAnglesTheSetUpTableStays) {
  MonteCarloOptions.reactionMiddleAngles = 1;
  auto r = Record(16, 18, 0);
  ASSERT_EQ(r->InitIsotope(), kInitReady);
  const double median = r->angleTable->SampleAt(0.5);
  double x = 0, y = 0;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(TraceParticle(*r, x, y), kTracePassed);
  EXPECT_EQ(r->angleTable->SampleAt(0.5), median);
}

// A record of abrasion-fission region k (mechanism 4 + k) takes the fragment energy of its own
// region, whatever the settings' mechanism, so that a run over several regions stays right.
TEST_F(ReactionBirthTest, AnAbrasionFissionRecordTakesItsOwnRegion) {
  const bool made = !AbrasionFissionRegions;
  if (made) CreateAbrasionFissionRegions();
  const double E0 = 500.0;
  ASSERT_NE(FissionFragmentEnergy(AbrasionFissionRegions.get(), 0, E0),
            FissionFragmentEnergy(AbrasionFissionRegions.get(), 2, E0));
  MechanismOptions.abrasionFissionVelocity = 1;
  MechanismOptions.reaction = 4;
  const Celement fragment(40, 55);
  const Celement partner(38, 50);
  for (int region : {0, 2}) {
    auto r = Record(40, 55, 4 + region);
    r->kinematics = std::make_unique<ReactionCinematique>(E0, Celement(92, 146), 0.0, Celement(0, 0), 0.0,
                                                          fragment, 0.0, partner, 0.0, true);
    r->E = E0;
    r->SetSpeedFromEnergy();
    ReactInTarget(*r, false);
    EXPECT_NEAR(static_cast<double>(r->kinematics->GetBeam().GetEnergyPerNucleon()),
                FissionFragmentEnergy(AbrasionFissionRegions.get(), region, E0), 1e-6)
        << region;
  }
  if (made) ReleaseAbrasionFissionRegions();
}

}  // namespace
