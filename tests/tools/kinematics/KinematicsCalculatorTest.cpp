// The kinematics calculator's reaction state: participants by reaction kind, residual
// composition, Q values against AME2020, the kinematics object and the display states.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "physics/Angles.h"
#include "settings/MechanismOptions.h"
#include "tests/tools/kinematics/KinematicsTestSupport.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"

namespace {

using Kinematics = KinematicsLine;

Celement Isotope(int Z, int N) { return Celement(Z, N, Z, 0); }

TEST_F(Kinematics, OpeningTakesTheReactionKindFromTheMechanism) {
  struct Case {
    int mechanism;
    int kind;
    bool fragmentIsSetting;
  };
  for (const Case& c : {Case{7, kKindTwoBody, true}, Case{3, kKindBreakup, true},
                        Case{0, kKindScattering, false}}) {
    SCOPED_TRACE(c.mechanism);
    KinematicsCalculator& k = Open(c.mechanism);
    EXPECT_EQ(KinematicsSettings.reactionKind, c.kind);
    EXPECT_TRUE(view.IsChecked(kIdKindRadio[c.kind], false));
    if (c.fragmentIsSetting) {
      EXPECT_TRUE(k.fragment.IsSameNuclide(SettingFragment));
    } else {
      EXPECT_TRUE(k.fragment.IsSameNuclide(GlobalProjectile));
    }
  }
}

TEST_F(Kinematics, SecondOpeningKeepsAnglesAndChoicesButNotTheKind) {
  Open(0);
  KinematicsSettings.cmAngle[0] = 33;
  KinematicsSettings.monitorDistance[1] = 250;
  KinematicsSettings.reactionPlace = kPlaceExit;
  KinematicsSettings.angleInput = kInputLabC;
  Open(7);
  EXPECT_EQ(view.texts[0].text, "33");  // the first text: CM angle of C
  EXPECT_EQ(view.LastText(kIdMonitorDistance[1]), "250");
  EXPECT_TRUE(view.IsChecked(kIdPlaceRadio[kPlaceExit], false));
  EXPECT_EQ(KinematicsSettings.reactionKind, kKindTwoBody);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(view.IsWritable(kIdAngle[i], true), i == kInputLabC);
}

// Q = mass-excess balance (AME2020): 12C(d,p)13C +2.722 MeV, 16O(p,alpha)13N -5.218 MeV; an
// excitation of C lowers Q by exactly that amount.
TEST_F(Kinematics, QValuesFollowTheMassExcessBalance) {
  struct Case {
    Celement beam;
    int Zb, Nb;
    Celement fragment;
    Celement residual;
    double q;
  };
  for (const Case& c : {Case{Isotope(1, 1), 6, 6, Isotope(1, 0), Isotope(6, 7), 2.722},
                        Case{Isotope(1, 0), 8, 8, Isotope(2, 2), Isotope(7, 6), -5.218}}) {
    SCOPED_TRACE(c.q);
    KinematicsCalculator& k = Reaction(c.beam, 20, c.Zb, c.Nb, c.fragment, kKindTwoBody);
    EXPECT_TRUE(k.residual.IsSameNuclide(c.residual));
    EXPECT_NEAR(k.qValue, c.q, 0.002);
    const double q0 = k.qValue;
    k.excitation[2] = 1.5;
    k.RebuildKinematics(view);
    EXPECT_DOUBLE_EQ(k.qValue, q0 - 1.5);
    EXPECT_NEAR(k.kinematics->GetQValue(), q0 - 1.5, 1e-3);
  }
}

// Elastic scattering of a heavier beam: sin(theta_max) = m_B / m_A at every energy.
TEST_F(Kinematics, ElasticMaximumLabAngleIsTheMassRatio) {
  for (double energy : {5.0, 140.0, 1000.0}) {
    SCOPED_TRACE(energy);
    KinematicsCalculator& k = Reaction(Isotope(20, 28), energy, 4, 5, Isotope(20, 28),
                                       kKindScattering);
    const double ratio = k.target.GetBareIonMass() / k.beam.GetBareIonMass();
    EXPECT_NEAR(k.maxLabAngle[0], RadToDeg(std::asin(ratio)), 0.01);
  }
}

TEST_F(Kinematics, ScatteringKeepsBeamAndTargetAndQIsTheExcitationBalance) {
  KinematicsCalculator& k = Open(0);
  k.excitation = {0.5, 0.25, 0.125, 2};
  k.RebuildKinematics(view);
  EXPECT_TRUE(k.fragment.IsSameNuclide(k.beam));
  EXPECT_TRUE(k.residual.IsSameNuclide(k.target));
  EXPECT_NEAR(k.qValue, 0.5 + 0.25 - 0.125 - 2, 1e-12);
}

TEST_F(Kinematics, BreakupWithFragmentEqualToBeam) {
  KinematicsCalculator& k = Open(0);
  // Chosen right after another kind: C loses a neutron, D is a neutron.
  view = {};
  k.SetReactionKind(kKindBreakup, view);
  EXPECT_TRUE(k.fragment.IsSameNuclide(Isotope(20, 27)));
  EXPECT_TRUE(k.residual.IsSameNuclide(Isotope(0, 1)));
  // C chosen equal to A afterwards: D is a gamma carrying Q.
  view = {};
  k.SetFragment(k.beam, view);
  EXPECT_TRUE(k.residual.IsEmpty());
  EXPECT_EQ(view.LastText(kIdMassExcess[3]), "energy=");
  EXPECT_EQ(view.LastText(kIdLabDeltaTheta[1]).empty(), false);
  EXPECT_GE(k.excitation[0], 0.0009);
  EXPECT_EQ(view.LastText(kIdExcitation[3]), "0.001");
  EXPECT_TRUE(view.IsShown(kIdMsgGammaZero, false));
  EXPECT_FALSE(view.IsShown(kIdMsgNegativeQ, true)) << "Q is 0.0009 MeV, not below 0";
  EXPECT_FALSE(view.IsEnabled(kIdKinematicsPlots, true));
  // A gamma of 5 MeV.
  k.excitation[0] = 5;
  view = {};
  k.RebuildKinematics(view);
  EXPECT_EQ(view.LastText(kIdExcitation[3]), "5.000");
  EXPECT_FALSE(view.IsShown(kIdMsgGammaZero, true));
  EXPECT_TRUE(view.IsEnabled(kIdKinematicsPlots, false));
}

TEST_F(Kinematics, GammaBeamForcesTwoBody) {
  KinematicsCalculator& k = Open(3);
  view = {};
  k.SetBeamParticle(kBeamGamma, view);
  EXPECT_EQ(KinematicsSettings.reactionKind, kKindTwoBody);
  EXPECT_FALSE(view.IsEnabled(kIdKindRadio[kKindBreakup], true));
  EXPECT_TRUE(view.IsChecked(kIdKindRadio[kKindTwoBody], false));
  EXPECT_EQ(view.LastText(kIdName[0]), "gamma");
  EXPECT_EQ(FindCellText(view.captions, kIdBeamEnergyButton), "g-energy (MeV) =");
  EXPECT_EQ(view.LastText(kIdLightBeamEnergy), "10");
  EXPECT_EQ(view.LastText(kIdLightBeamIntensity), "1.00e+10");
  EXPECT_DOUBLE_EQ(k.reactionEnergy, 10);
}

// A neutron or gamma beam kept from the last opening is the beam at the next one: A is that
// particle at its own energy, named so, with its energy cells filled, the Beam button off and
// BREAKUP replaced by TWO BODY.
TEST_F(Kinematics, ReopenedWithALightBeamStoredCalculatesThatBeam) {
  struct Case {
    int particle;
    int N;
  };
  for (const Case& c : {Case{kBeamNeutron, 1}, Case{kBeamGamma, 0}}) {
    SCOPED_TRACE(c.particle);
    KinematicsSettings.beamParticle = c.particle;
    KinematicsCalculator& k = Open(3);
    EXPECT_EQ(k.beam.GetZ(), 0);
    EXPECT_EQ(k.beam.GetN(), c.N);
    EXPECT_EQ(view.LastText(kIdName[0]), c.particle == kBeamGamma ? "gamma" : k.beam.GetName(0));
    EXPECT_EQ(view.LastText(kIdLightBeamEnergy), "10");
    EXPECT_EQ(view.LastText(kIdLightBeamIntensity), "1.00e+10");
    EXPECT_TRUE(view.IsWritable(kIdLightBeamEnergy, false));
    EXPECT_FALSE(view.IsEnabled(kIdBeamButton, true));
    EXPECT_EQ(KinematicsSettings.reactionKind, kKindTwoBody);
    EXPECT_FALSE(view.IsEnabled(kIdKindRadio[kKindBreakup], true));
    EXPECT_DOUBLE_EQ(k.reactionEnergy, 10);
  }
}

TEST_F(Kinematics, MottBoxFollowsIdenticalNuclei) {
  KinematicsCalculator& k = Reaction(Isotope(6, 6), 5, 6, 6, Isotope(6, 6), kKindScattering);
  EXPECT_TRUE(view.IsEnabled(kIdMott, false));
  k.mott = true;
  view = {};
  k.RebuildKinematics(view);
  EXPECT_TRUE(view.IsShown(kIdSpinInteger, false));
  EXPECT_FALSE(view.IsShown(kIdSpinHalfInteger, true));
  // Another target: the box is disabled and cleared, and so is the kinematics' Mott correction.
  view = {};
  k.SetTargetMaterial(Compound(4, 0.1, kMicron), view);
  EXPECT_FALSE(view.IsEnabled(kIdMott, true));
  EXPECT_FALSE(k.mott);
  const double cleared = k.kinematics->RutherfordCmCrossSectionDeg(90);
  k.RebuildKinematics(view);
  EXPECT_DOUBLE_EQ(cleared, k.kinematics->RutherfordCmCrossSectionDeg(90));
}

// Mott scattering at 90 degrees: identical spin-0 nuclei give four times the Rutherford value,
// spin-1/2 nuclei the Rutherford value (within the 1 % of the relativistic correction at
// 5 MeV/u).
TEST_F(Kinematics, MottCrossSectionAtNinetyDegrees) {
  KinematicsCalculator& k = Reaction(Isotope(6, 6), 5, 6, 6, Isotope(6, 6), kKindScattering);
  const double rutherford = k.kinematics->RutherfordCmCrossSectionDeg(90);
  k.mott = true;
  k.RebuildKinematics(view);
  for (auto [spin, factor] : {std::pair{0.0, 4.0}, std::pair{0.5, 1.0}}) {
    SCOPED_TRACE(spin);
    k.SetBeamSpin(spin, view);
    EXPECT_NEAR(k.kinematics->RutherfordCmCrossSectionDeg(90) / rutherford, factor,
                0.01 * factor);
  }
}

TEST_F(Kinematics, ThickTargetStopsTheBeamBeforeTheMiddle) {
  KinematicsCalculator& k = Open(7);
  k.material.SetThicknessInUnit(1e5, kMgCm2);
  view = {};
  k.RebuildKinematics(view);
  EXPECT_TRUE(k.projectileStopped);
  EXPECT_TRUE(view.IsShown(kIdMsgStopped, false));
  EXPECT_EQ(view.LastText(kIdAngle[kInputLabC]), "Error!");
}

TEST_F(Kinematics, SplitWithExcitationBelowOptimumWritesZeros) {
  KinematicsCalculator& k = Open(7);
  ASSERT_TRUE(k.qOptimumVisible);
  k.excessOverOptimum = -3;
  view = {};
  k.SplitExcitation(view);
  EXPECT_EQ(view.LastText(kIdExcitation[2]), "0.000");
  EXPECT_EQ(view.LastText(kIdExcitation[3]), "0.000");
}

}  // namespace
