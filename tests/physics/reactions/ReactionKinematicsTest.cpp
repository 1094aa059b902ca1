#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics/PhysicalConstants.h"
#include "physics/reactions/ReactionKinematics.h"
#include "physics/reactions/ReactionProducts.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

constexpr long double kRadPerDeg = 0.017453292519943295769L;

const Celement Pb208(82, 126);
const Celement C12(6, 6);
const Celement He4(2, 2);
const Celement Be8(4, 4);
const Celement Ca48(20, 28);
const Celement Ca47(20, 27);
const Celement Ca49(20, 29);
const Celement Be9(4, 5);
const Celement Be10(4, 6);
const Celement Be8gs(4, 4);
const Celement Gamma(0, 0);
const Celement No256(102, 154);

// Energy and momentum of the two laboratory products against the entrance channel: the
// largest of the three relative differences (energy against the entrance total energy,
// both momentum components against the beam momentum).
long double ConservationDefect(const ReactionCinematique& r) {
  const RelativElement& f = r.GetFragment();
  const RelativElement& res = r.GetResidue();
  const long double energy = f.GetTotalEnergy() + res.GetTotalEnergy() - r.GetLabTotalEnergy();
  const long double pBeam = r.GetBeam().GetMomentum();
  const long double longitudinal = f.GetMomentum() * std::cos(f.GetAngle() * kRadPerDeg) +
                                   res.GetMomentum() * std::cos(res.GetAngle() * kRadPerDeg) -
                                   pBeam;
  const long double transverse = f.GetMomentum() * std::sin(f.GetAngle() * kRadPerDeg) -
                                 res.GetMomentum() * std::sin(res.GetAngle() * kRadPerDeg);
  return std::max({std::fabs(energy) / r.GetLabTotalEnergy(), std::fabs(longitudinal) / pBeam,
                   std::fabs(transverse) / pBeam});
}

}  // namespace

using TwoBodyKinematics = EvaluatedMasses;

struct ChannelCase {
  const char* name;
  Celement beam, target, fragment, residue;
  double fragmentExcitation;
};

class KinematicSolutions : public EvaluatedMassesWithParam<ChannelCase> {};

// Exact relativistic two-body kinematics conserves energy and momentum in every solution, for
// every centre-of-mass angle and beam energy: 1e-9 relative.
TEST_P(KinematicSolutions, ConserveEnergyAndMomentum) {
  const ChannelCase& c = GetParam();
  for (double E : {0.5, 5.0, 50.0, 500.0, 5000.0}) {
    ReactionCinematique r(E, c.beam, 0, c.target, 0, c.fragment, c.fragmentExcitation, c.residue, 0,
                          false);
    // The Q value holds the excitation: the channel is open.
    ASSERT_GT(r.GetCmKineticEnergy() + r.GetQValue(), 0) << E;
    for (double theta : {0.0, 1.0, 15.0, 45.0, 90.0, 137.0, 179.0, 180.0}) {
      r.SetCmAngle(theta);
      EXPECT_LT(ConservationDefect(r), 1e-9) << "E " << E << " theta " << theta;
    }
    // The invariant mass: s = (sum of the entrance rest energies)^2 + 2 M0(t) T(beam).
    const long double Mb = r.GetBeam().GetRestEnergy();
    const long double Mt = r.GetTarget().GetRestEnergy();
    const long double s = (Mb + Mt) * (Mb + Mt) + 2 * Mt * r.GetBeam().GetKineticEnergy();
    EXPECT_NEAR(r.GetSqrtS() / std::sqrt(s), 1.0, 1e-12) << E;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, KinematicSolutions,
    testing::Values(ChannelCase{"ElasticPbOnPb", Pb208, Pb208, Pb208, Pb208, 0},
                    ChannelCase{"ElasticPbOnC", Pb208, C12, Pb208, C12, 0},
                    ChannelCase{"InelasticCOnPb", C12, Pb208, C12, Pb208, 4.44},
                    ChannelCase{"NeutronPickup", Ca48, Be9, Ca49, Be8, 2.0},
                    ChannelCase{"NeutronStripping", Ca48, Be9, Ca47, Be10, 0}),
    CaseName());

// Non-relativistic elastic scattering of equal masses: the two laboratory angles add up to
// 90 degrees. Relativistically tan(theta1) tan(theta2) = 2 / (gamma + 1) with gamma the beam's
// Lorentz factor (e.g. Hagedorn, "Relativistic Kinematics", Benjamin 1963, ch. 7).
TEST_F(TwoBodyKinematics, EqualMassesAtNinetyDegreesShareNinetyDegrees) {
  for (double E : {0.001, 1.0, 100.0, 1000.0}) {
    ReactionCinematique r(E, C12, 0, C12, 0, C12, 0, C12, 0, false);
    r.SetCmAngle(90);
    const long double t1 = r.GetFragment().GetAngle();
    const long double t2 = r.GetResidue().GetAngle();
    EXPECT_NEAR(static_cast<double>(t1), static_cast<double>(t2), 1e-9);
    const long double gamma = r.GetBeam().GetGamma();
    EXPECT_NEAR(static_cast<double>(std::tan(t1 * kRadPerDeg) * std::tan(t2 * kRadPerDeg) *
                                    (gamma + 1) / 2),
                1.0, 1e-9)
        << E;
    if (E <= 1.0) {
      EXPECT_NEAR(static_cast<double>(t1 + t2), 90.0, 0.06 * E + 1e-6) << E;
    }
  }
}

// Classical elastic scattering of m1 on m2 at rest (any mechanics text):
// E1 = E0 (m1^2 / (m1 + m2)^2) (cos t + sqrt((m2 / m1)^2 - sin^2 t))^2 at laboratory angle t.
TEST_F(TwoBodyKinematics, LowEnergiesFollowClassicalElasticScattering) {
  const double E = 0.01;  // MeV/u
  ReactionCinematique r(E, He4, 0, Pb208, 0, He4, 0, Pb208, 0, false);
  const double m1 = He4.GetBareIonMass();
  const double m2 = Pb208.GetBareIonMass();
  for (double theta : {10.0, 60.0, 120.0, 170.0}) {
    r.SetCmAngle(theta);
    const double t = static_cast<double>(r.GetFragment().GetAngle() * kRadPerDeg);
    const double root = std::cos(t) + std::sqrt((m2 / m1) * (m2 / m1) - std::sin(t) * std::sin(t));
    const double expected = E * m1 * m1 * m1 / ((m1 + m2) * (m1 + m2)) * root * root;
    EXPECT_NEAR(static_cast<double>(r.GetFragment().GetKineticEnergy()) / expected, 1.0, 1e-5)
        << theta;
    // And the classical angle relation tan t = sin T / (cos T + m1 / m2).
    const double T = theta * 0.017453292519943295;
    EXPECT_NEAR(std::tan(t), std::sin(T) / (std::cos(T) + m1 / m2), 1e-5) << theta;
  }
}

TEST_F(TwoBodyKinematics, CentreOfMassAngleSignAndLimits) {
  ReactionCinematique r(20, Ca48, 0, Be9, 0, Ca47, 0, Be10, 0, false);
  r.SetCmAngle(-30);
  const long double negative = r.GetFragment().GetAngle();
  r.SetCmAngle(30);
  EXPECT_EQ(r.GetFragment().GetAngle(), negative);
  EXPECT_EQ(r.GetFragmentCm().GetAngle(), 30);
  EXPECT_EQ(r.GetResidueCm().GetAngle(), 150);
  r.SetCmAngle(0);
  EXPECT_EQ(r.GetFragmentCm().GetAngle(), static_cast<long double>(1e-08));
  r.SetCmAngle(400);
  EXPECT_NEAR(static_cast<double>(r.GetFragmentCm().GetAngle()), 179.99999999, 1e-12);
}

TEST_F(TwoBodyKinematics, EntranceChannelAndQValue) {
  ReactionCinematique r(10, Ca48, 0, Pb208, 0, Ca48, 0, Pb208, 0, false);
  EXPECT_EQ(r.EntranceCharge(), 102);
  EXPECT_EQ(r.EntranceNeutrons(), 154);
  EXPECT_EQ(r.EntranceMassNumber(), 256);
  EXPECT_NEAR(r.AvailableEnergy(), 0.0, 1e-6);
  // Fusion Q value from AME2020 (mass excesses of 48Ca -44224.868, 208Pb -21748.519 and 256No
  // 87823.046 keV): -153.796 MeV. Without the ionisation table the electrons balance exactly.
  EXPECT_NEAR(r.CompoundQValue(), -153.796433, 2e-5);
  // Beam decaying in flight: the target is left out.
  ReactionCinematique decay(10, Be8, 0.1, Pb208, 0, He4, 0, He4, 0, true);
  EXPECT_EQ(decay.EntranceCharge(), 4);
  EXPECT_NEAR(decay.EntranceEnergy(), static_cast<double>(decay.GetBeam().GetRestEnergy()), 1e-9);
  // 8Be -> 2 alpha releases 91.84 keV (AME2020) plus the 0.1 MeV excitation.
  EXPECT_NEAR(decay.AvailableEnergy(), 0.09184 + 0.1, 2e-5);
  decay.SetCmAngle(90);
  EXPECT_LT(ConservationDefect(decay), 1e-9);
}

TEST_F(TwoBodyKinematics, CompoundExcitationIsTheCentreOfMassEnergyPlusTheFusionQValue) {
  ReactionCinematique r(10, Ca48, 0, Pb208, 0, Ca48, 0, Pb208, 0, false);
  EXPECT_NEAR(r.CompoundExcitation(), r.GetCmKineticEnergy() + r.CompoundQValue(), 1e-6);
  ReactionCinematique decay(10, Be8, 0.1, Pb208, 0, He4, 0, He4, 0, true);
  EXPECT_NEAR(decay.CompoundExcitation(), 0.1, 1e-6) << "a beam decaying in flight keeps its own excitation";
}

TEST_F(TwoBodyKinematics, ExcitedProductsStillConserveEnergyAndMomentum) {
  ReactionCinematique r(50, Ca48, 0, Be9, 0, Ca47, 0, Be10, 0, false);
  r.SetProductExcitations(5, 3);
  r.SetBeamEnergy(50);
  EXPECT_NEAR(static_cast<double>(r.GetFragmentCm().GetMomentum()), static_cast<double>(r.GetResidueCm().GetMomentum()),
              1e-9 * static_cast<double>(r.GetBeam().GetMomentum()))
      << "back to back in the centre of mass";
  r.SetCmAngle(30);
  EXPECT_LT(ConservationDefect(r), 1e-9);
}

TEST_F(TwoBodyKinematics, MasslessProductCarriesItsEnergy) {
  // Radiative capture 4He + 208Pb -> 212Po + gamma.
  ReactionCinematique r(5, He4, 0, Pb208, 0, Celement(84, 128), 0, Gamma, 0, false);
  const RelativElement& gamma = r.GetResidueCm();
  EXPECT_EQ(gamma.GetRestEnergy(), 0);
  EXPECT_EQ(gamma.GetBeta(), 1);
  EXPECT_NEAR(static_cast<double>(gamma.GetEnergyPerNucleon()),
              static_cast<double>(gamma.GetKineticEnergy()), 1e-12);
  r.SetCmAngle(70);
  EXPECT_LT(ConservationDefect(r), 1e-9);
  RelativElement photon(Gamma, 2.5, 0);
  EXPECT_EQ(photon.GetEnergyPerNucleon(), 2.5);
  EXPECT_EQ(photon.GetTotalEnergy(), 2.5);
  EXPECT_EQ(photon.GetMomentum(), 2.5);
}

TEST_F(TwoBodyKinematics, BelowThresholdTheProductsStayAtRest) {
  // 12C + 12C -> 12C + 12C(20 MeV) needs 40 MeV in the laboratory; at 1 MeV/u it is closed.
  ReactionCinematique r(1, C12, 0, C12, 0, C12, 0, C12, 20, false);
  EXPECT_GT(r.GetCmKineticEnergy(), 0);
  EXPECT_EQ(r.GetFragmentCm().GetKineticEnergy(), 0);
  EXPECT_EQ(r.GetFragmentCm().GetBeta(), 0);
  EXPECT_EQ(r.GetFragmentCm().GetCmRatio(), 0);
}

TEST_F(TwoBodyKinematics, SommerfeldParameterOfTheEntranceChannel) {
  // eta = Z1 Z2 alpha / v_rel; non-relativistically alpha c sqrt(mu / 2 Ecm).
  ReactionCinematique r(1, He4, 0, Pb208, 0, He4, 0, Pb208, 0, false);
  const double mu = He4.GetBareIonMass() * Pb208.GetBareIonMass() /
                    (He4.GetBareIonMass() + Pb208.GetBareIonMass()) * kAtomicMassUnitMeV;
  EXPECT_NEAR(r.GetEta(), 164 * 0.007297352521 * std::sqrt(mu / (2 * r.GetCmKineticEnergy())),
              1e-9);
}

TEST_F(TwoBodyKinematics, CopiesAreDeep) {
  const Compound lead(82, 100, 1);
  ReactionCinematique r(10, Ca48, 0, lead, 0, Ca48, 0, Celement(lead), 0, false);
  ASSERT_NE(r.GetMaterial(), nullptr);
  ReactionCinematique copy(r);
  EXPECT_NE(copy.GetMaterial(), r.GetMaterial());
  EXPECT_EQ(copy.GetMaterial()->GetMainZ(), 82);
  EXPECT_EQ(copy.GetTarget().GetZ(), 82);
  EXPECT_EQ(copy.GetBeam().GetEnergyPerNucleon(), r.GetBeam().GetEnergyPerNucleon());
}

TEST_F(TwoBodyKinematics, VelocityRatioAtZeroDegrees) {
  EXPECT_NEAR(ReactionVelocityRatio(50, Ca48, Be9, Ca48, Be9, 0), 1.0, 1e-9);
  // Pickup slows the fragment, at zero degrees as on the forward branch of the tables.
  const double atZero = ReactionVelocityRatio(50, Ca48, Be9, Ca49, Be8, 0);
  EXPECT_LT(atZero, 1.0);
  EXPECT_NEAR(ReactionVelocityRatio(50, Ca48, Be9, Ca49, Be8, 0.01), atZero, 1e-4);
}
