// The separator tuned on the setting fragment, single blocks retuned, and the primary beam for
// the first section's rigidity.

#include <cmath>

#include <gtest/gtest.h>

#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/LineOptics.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "separator/TransportServices.h"
#include "transport/InstalledServices.h"
#include "transport/RunState.h"
#include "transport/SettingFragmentTuning.h"
#include "tests/support/ParamCases.h"

namespace {

class Tuning : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    SettingFragment.AssignFullyStripped(Celement(18, 26));
  }
  static int Charge() { return SettingFragment.GetStageCharge(0); }
};

TEST_F(Tuning, FirstDipoleTakesTheRigidityOfTheFragmentBehindTheStripper) {
  BLOCK_D* first = Dipole(1.0);
  Drift();
  BLOCK_M* wedge = Material(300.0);
  BLOCK_D* second = Dipole(1.0);
  FaradayCup();
  Finish();
  ASSERT_EQ(CalcSettingFragmentTransport(), 1);
  // No matter between the stripper and the first dipole: Brho = p / q behind the stripper.
  const double p = CalcSettingFragmentMomentum();
  ASSERT_GT(p, 0.0);
  EXPECT_NEAR(first->GetBrho(), BrhoFromMomentum(p, Charge()), 1e-9 * first->GetBrho());
  // Behind the layer the fragment is slower.
  const double E = EnergyAfterThickness(SettingFragment, EnergyFromMomentum(SettingFragment, p, 0),
                                        wedge->GetMaterial(), 300.0);
  EXPECT_NEAR(second->GetBrho(), BrhoFromMomentum(MomentumFromEnergy(SettingFragment, E, 0), Charge()),
              1e-6 * second->GetBrho());
  EXPECT_LT(second->GetBrho(), first->GetBrho());
}

struct BeamMechanismCase {
  const char* name;
  int mechanism;
};
PRINT_CASE_AS_NAME(BeamMechanismCase)

class TuningOnTheBeam : public Tuning, public ::testing::WithParamInterface<BeamMechanismCase> {};

// "Tune spectrometer for the primary beam" flags the setting fragment as the beam under every
// mechanism: the line is tuned for the beam itself, not for a fusion residue or fission
// fragment of the same nuclide.
TEST_P(TuningOnTheBeam, IsTunedOnItsEnergyBehindTargetAndStripper) {
  BLOCK_D* first = Dipole(1.0);
  Finish();
  MechanismOptions.reaction = GetParam().mechanism;
  SettingFragment.AssignFullyStripped(GlobalProjectile);
  SettingFragment.SetBeamFlag(1);
  ASSERT_EQ(CalcSettingFragmentTransport(), 1);
  // The beam's energy behind the whole target and the stripper, from the range tables.
  const double behindTarget =
      EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(),
                           BlockLine.target->GetMaterial(), BlockLine.target->GetThickness());
  const double behindStripper = EnergyAfterThickness(
      GlobalProjectile, behindTarget, BlockLine.stripper->GetMaterial(), BlockLine.stripper->GetThickness());
  const double p = MomentumFromEnergy(GlobalProjectile, behindStripper, 0);
  // Within one step of the stripper's momentum distribution.
  const double step = std::fabs(LineStripper()->GetExitMomentum()->GetBinWidth());
  EXPECT_NEAR(MomentumFromBrho(first->GetBrho(), Charge()), p, step);
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, TuningOnTheBeam,
                         ::testing::Values(BeamMechanismCase{"Fragmentation", 0},
                                           BeamMechanismCase{"FusionResidue", 1},
                                           BeamMechanismCase{"AbrasionFission", 4},
                                           BeamMechanismCase{"TwoBody", 7}),
                         CaseName());

TEST_F(Tuning, InstalledServicesRunTheSettingFragment) {
  Dipole(1.0);
  BLOCK_Drift* drift = Drift();
  Finish();
  InstallTransportServices();
  ASSERT_EQ(CalcSettingFragmentTransport(), 1);
  EXPECT_DOUBLE_EQ(TransportSettingFragment(), CalcSettingFragmentMomentum());
  const std::optional<BeamAtBlock> beam = TransportServices.settingFragmentBeamAt(drift);
  ASSERT_TRUE(beam.has_value());
  // No matter behind the stripper: the fragment reaches the drift at its tuned energy.
  const double E = EnergyFromMomentum(SettingFragment, CalcSettingFragmentMomentum(), 0);
  EXPECT_NEAR(beam->energy.energy, E, 0.01 * E);
  EXPECT_GT(beam->energy.spread, 0.0);
  EXPECT_GT(beam->width[0], 0.0);
  EXPECT_GT(beam->width[1], 0.0);
}

TEST_F(Tuning, LayerThatStopsTheFragmentLeavesLaterBlocksUntuned) {
  BLOCK_D* first = Dipole(1.0);
  Material(1e6);
  BLOCK_D* second = Dipole(1.0);
  Finish();
  ASSERT_EQ(CalcSettingFragmentTransport(), 1);
  EXPECT_GT(first->GetBrho(), 0.0);
  EXPECT_EQ(second->GetBrho(), 0.0);
}

TEST_F(Tuning, NoSettingFragmentOrBeam) {
  Dipole(1.0);
  Finish();
  SettingFragment.AssignFullyStripped(Celement(0, 1));
  EXPECT_EQ(CalcSettingFragmentTransport(), kNoBeamOrFragment);
}

TEST_F(Tuning, RetuningFromTheNeighbouringDispersiveBlocks) {
  BLOCK_D* first = Dipole(1.0);
  BLOCK_M* layer = Material(300.0);
  BLOCK_D* second = Dipole(1.0);
  Finish();
  ASSERT_EQ(CalcSettingFragmentTransport(), 1);
  const double firstBrho = first->GetBrho();
  const double secondBrho = second->GetBrho();
  (void)layer;
  // Detuned blocks find their tuning again from either neighbour.
  second->SetBrho(0.5);
  EXPECT_NEAR(TuneBlockFromPreviousDispersive(second), secondBrho, 1e-6 * secondBrho);
  first->SetBrho(0.5);
  EXPECT_NEAR(TuneBlockFromNextDispersive(first), firstBrho, 1e-4 * firstBrho);
}

TEST_F(Tuning, MiddleOfSlits) {
  BLOCK_D* dipole = Dipole(3.0);
  BLOCK_Drift* drift = Drift();
  FaradayCup();
  Finish();
  RecomputeLineOptics();
  ScratchCalc.AssignState(SettingFragment);
  dipole->SetDispersion(0, false, 2.0);  // [mm/%]
  dipole->SetDispersion(1, false, 0.0);
  // The fragment at +3 mm; the dipole's own slit spans 4 .. 10 mm, the drift's -4 .. 8 mm.
  dipole->GetComponentX().ou_S->SetGaussian(-7, 13, 3, 1);
  dipole->GetComponentX().slit.SetInterval(4, 10, false, 0);
  drift->GetComponentX().slit.SetInterval(-4, 8, false, 0);
  struct Row {
    const char* name;
    bool dipoleSlit;
    bool driftSlit;
    double centre;  // of the window [mm]
  };
  const Row rows[] = {
      {"drift's slit only", false, true, 2.0},
      {"both slits", true, true, 6.0},
      {"no slit in use", false, false, 0.0},
  };
  for (const Row& row : rows) {
    dipole->SetBrho(3.0);
    dipole->GetComponentX().slit.SetUse(row.dipoleSlit);
    drift->GetComponentX().slit.SetUse(row.driftSlit);
    const double p0 = dipole->ReferenceMomentum2(ScratchCalc, 100.0, false);
    EXPECT_TRUE(TuneAtMiddleOfSlits(dipole));
    const double shift = (row.centre - dipole->GetComponentX().ou_S->GetMean()) / 2.0;  // [%]
    EXPECT_NEAR(dipole->ReferenceMomentum2(ScratchCalc, 100.0, false), (1 - 0.01 * shift) * p0,
                1e-9 * p0)
        << row.name;
  }
  // A block without dispersion is left alone.
  dipole->SetDispersion(0, false, 0.5e-4);
  dipole->SetBrho(3.0);
  EXPECT_TRUE(TuneAtMiddleOfSlits(dipole));
  EXPECT_EQ(dipole->GetBrho(), 3.0);
}

// The rigidity a tuning gives depends on the fragment alone, not on the tuning the line had
// before nor on its slits. 42S from 48Ca at 140 MeV/u behind 1800 mg/cm2 of beryllium, the
// first dipole dispersive (17.3 mm/%) with slits of +-40 or +-2 mm, tuned from a rigidity far
// off (1 T m) and from its own. Fault this caught: the target step tabulated the fragment's
// energies out to the momentum window that the slits had at the old tuning, and the mean of the
// coarser table moved the tuning: here by 2.8e-6 from 1 T m, on the shipped example by 1.2e-5
// from the default line's 2.2 T m (0.9e-5 with +-2 mm slits). A line read from its document and
// the same line tuned again differed by that much, and a Monte Carlo run with the same seed
// through +-2 mm slits at the first dipole, a different random experiment from the first ion
// whose fate changed, by 5 % (its statistical error there: 4 %).
TEST_F(Tuning, RigidityDependsNeitherOnTheOldTuningNorOnTheSlits) {
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(140.0);
  BlockLine.target->SetThicknessInUnit(1800.0, kMgCm2);
  BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
  SettingFragment.AssignFullyStripped(Celement(16, 26));
  BLOCK_D* dipole = Dipole(1.0);
  dipole->OwnMatrix()[0][5] = 17.3;  // [mm/%]
  Finish();
  struct Row {
    const char* name;
    double slit;       // half-width of the dipole's horizontal slits [mm]
    double fromBrho;   // the rigidity before the tuning [T m]
  };
  const Row rows[] = {
      {"wide slits, far off", 40.0, 1.0},
      {"narrow slits, far off", 2.0, 1.0},
      {"narrow slits, from a tuning", 2.0, 0.0},
  };
  ASSERT_EQ(CalcSettingFragmentTransport(), 1);
  const double tuned = dipole->GetBrho();
  for (const Row& row : rows) {
    dipole->GetComponentX().slit.SetHalfWidth(row.slit, kEdgeExchange);
    if (row.fromBrho > 0) dipole->SetBrho(row.fromBrho);
    RecomputeLineOptics();
    ASSERT_EQ(CalcSettingFragmentTransport(), 1) << row.name;
    EXPECT_NEAR(dipole->GetBrho(), tuned, 1e-9 * tuned) << row.name;
  }
}

TEST_F(Tuning, BeamForTheFirstSectionRigidity) {
  BLOCK_D* dipole = Dipole(1.0);
  Finish();
  const int q = GlobalProjectile.GetZ();
  const double E = GlobalProjectile.GetEnergy();
  const double beamBrho = BrhoFromEnergy(E, GlobalProjectile.GetIonMass(q), q);
  const Compound& target = BlockLine.target->GetMaterial();

  // A rigidity below the beam's: the thickness that slows the beam down to it.
  dipole->SetBrho(0.9 * beamBrho);
  const double EB = EnergyFromBrho(0.9 * beamBrho, GlobalProjectile.GetIonMass(q), q);
  const double t = TargetThicknessForFirstSectionBrho(q);
  ASSERT_GT(t, 0.0);
  EXPECT_NEAR(EnergyAfterThickness(GlobalProjectile, E, target, t), EB, 1e-4 * EB);
  // The beam energy that leaves the target at E_B.
  const double before = BeamEnergyForFirstSectionBrho(q);
  EXPECT_NEAR(EnergyAfterThickness(GlobalProjectile, before, target, BlockLine.target->GetThickness()),
              EB, 1e-4 * EB);

  // A rigidity above the beam's cannot be reached.
  dipole->SetBrho(1.1 * beamBrho);
  EXPECT_EQ(TargetThicknessForFirstSectionBrho(q), -1.0);
}

}  // namespace
