// Estimates of the fragment-kinematics plot: the fission splits at the charge density, the
// excitation energies by both methods, the evaporation of the products and its broadening, and
// the TKE scan of a fissioning 238U.

#include <gtest/gtest.h>

#include <cmath>

#include "models/ReactionModelObjects.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "physics/reactions/ReactionKinematics.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"
#include "tools/utilities/fragmentplot/FissionEstimates.h"
#include "tools/utilities/fragmentplot/FissionTkeScan.h"

namespace {

// Celement takes Z and N. The two products share out the whole of 238U, 40 + 52 = 92 protons and
// 63 + 83 = 146 neutrons, so the tests can treat them as one complete split.
const Celement U238(92, 146);
const Celement Be9(4, 5);
const Celement Zr103(40, 63);
const Celement Te135(52, 83);

// The masses are loaded before the model objects and released after them. Several tests write to
// the global MechanismOptions, so TearDown resets it; otherwise a txeMethod or fractionF would
// carry over into the next test.
class FissionEstimates : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    CreateReactionModelObjects();  // the level densities of the evaporation widths
  }
  void TearDown() override {
    ReleaseReactionModelObjects();
    ResetMechanismOptions();
    EvaluatedMasses::TearDown();
  }
  // 238U at 10 MeV/u breaking up in flight into 103Zr and 135Te.
  static ReactionCinematique Breakup(double fragmentExcitation = 0, double residueExcitation = 0) {
    // The last argument makes it a decay in flight, although Be9 is still passed in the target's
    // place.
    return ReactionCinematique(10, U238, 0, Be9, 0, Zr103, fragmentExcitation, Te135, residueExcitation, true);
  }
};

TEST_F(FissionEstimates, SplitsKeepTheChargeDensityRoundingTheLargerPart) {
  struct Case {
    int Z1, Z, N;
  };
  // N follows 146 x Z1 / 92: Z1 = 40 gives 63.48 and so 63, Z1 = 52 gives 82.52 and so 83, Z1 = 46
  // gives exactly 73. The first two are partners, and their neutrons must add up to 146 again.
  for (const Case& c : {Case{40, 40, 63}, Case{52, 52, 83}, Case{46, 46, 73}}) {
    const Celement fragment = FissionSplitFragment(92, 146, c.Z1);
    EXPECT_EQ(fragment.GetZ(), c.Z) << c.Z1;
    EXPECT_EQ(fragment.GetN(), c.N) << c.Z1;
  }
}

TEST_F(FissionEstimates, DissipatedExcitationIsTheCompoundsAboveItsBarrierPlusDeformation) {
  MechanismOptions.fission.txeMethod = 0;
  ReactionCinematique hot(10, U238, 20, Be9, 0, Zr103, 0, Te135, 0, true);
  // 92 x 92 / 238 = 35.563, so the deformation term is 3.53 x 1.313, about 4.6 MeV.
  const double deformation = 3.53 * (92.0 * 92 / 238 - 34.25);
  const double barrier = FissionBarrier(238, 92, 0, -1, -1, false);
  EXPECT_NEAR(FissionTotalExcitation(hot, Zr103, Te135), 20 - barrier + deformation, 1e-6)
      << "a beam decaying in flight brings only its own excitation";
  // With no excitation the part above the barrier would be negative; it has to count as 0, not
  // reduce the deformation energy.
  ReactionCinematique cold = Breakup();
  EXPECT_NEAR(FissionTotalExcitation(cold, Zr103, Te135), deformation, 1e-9) << "below the barrier: deformation only";
}

TEST_F(FissionEstimates, QValueMethodGrowsWithTheSquareOfTheReleasedEnergy) {
  MechanismOptions.fission.txeMethod = 1;
  ReactionCinematique r(10, U238, 5, Be9, 0, Zr103, 0, Te135, 0, true);
  // With f = 0 the released energy contributes nothing, which leaves the 5 MeV of the beam. That
  // offset is subtracted below to isolate the quadratic term.
  MechanismOptions.fission.fractionF = 0;
  EXPECT_NEAR(FissionTotalExcitation(r, Zr103, Te135), 5, 1e-9);
  MechanismOptions.fission.fractionF = 0.0035;
  const double once = FissionTotalExcitation(r, Zr103, Te135) - 5;
  MechanismOptions.fission.fractionF = 0.007;
  EXPECT_NEAR(FissionTotalExcitation(r, Zr103, Te135) - 5, 4 * once, 1e-9 * once);
  // Without this check a term that is 0 for both values of f would pass the comparison above,
  // since 4 x 0 = 0.
  EXPECT_GT(once, 1) << "about 190 MeV released: (0.0035 Q)^2 a is some MeV";
}

TEST_F(FissionEstimates, ColdProductsStayThemselvesWithoutBroadening) {
  ReactionCinematique r = Breakup();
  // With false the two excitations passed in are used as they are, here 0 for both products.
  const FragmentEstimates e = EstimateFragmentExcitations(r, false, 0, 0);
  EXPECT_EQ(e.evaporatedC, 0);
  EXPECT_EQ(e.evaporatedD, 0);
  EXPECT_EQ(FinalNucleusText(r, 0), "103Zr") << "no share follows a certain final nucleus";
  EXPECT_NEAR(e.qValue, r.AvailableEnergy(), 1e-9);
  // Energy per nucleon times mass, summed over both products in the centre of mass, rebuilds the
  // kinetic energy independently of the estimate.
  const double tke = Zr103.GetBareIonMass() * static_cast<double>(r.GetFragmentCm().GetEnergyPerNucleon()) +
                     Te135.GetBareIonMass() * static_cast<double>(r.GetResidueCm().GetEnergyPerNucleon());
  EXPECT_NEAR(e.tke, tke, 1e-9);
  EXPECT_NEAR(e.tke, e.qValue, 0.01 * e.qValue) << "the released energy is the pair's kinetic energy";
  const EvaporationBroadening b = FissionEvaporationBroadening(r, e.excitationC, false);
  EXPECT_EQ(b.energy, 0);
  EXPECT_EQ(b.angle, 0);
}

TEST_F(FissionEstimates, HotFragmentsEvaporateAndBroaden) {
  ReactionCinematique r = Breakup();
  const FragmentEstimates e = EstimateFragmentExcitations(r, false, 30, 30);
  EXPECT_GT(e.evaporatedC, 1);
  EXPECT_GT(e.evaporatedD, 1);
  EXPECT_LT(e.tke, e.qValue) << "the final nuclei are lighter than the primary ones";
  // The 30 + 30 MeV are added back and compared with a fresh Breakup(), because r already carries
  // the excitations.
  EXPECT_NEAR(e.qValue + 60, Breakup().AvailableEnergy(), 1e-6) << "the excitation is taken from the released energy";
  const EvaporationBroadening b = FissionEvaporationBroadening(r, e.excitationC, false);
  EXPECT_GT(b.energy, 0);
  EXPECT_GT(b.angle, 0);
  // 1000 x atan(1) is 45 degrees in mrad, about 785.
  EXPECT_LT(b.angle, 1000 * std::atan(1.0)) << "the evaporation moves the fragment less than the beam";
}

TEST_F(FissionEstimates, SystematicsShareTheTotalExcitation) {
  MechanismOptions.fission.txeMethod = 1;
  ReactionCinematique r = Breakup();
  // With true the shares come from the total excitation; the 99 MeV passed for each product must
  // have no effect.
  const FragmentEstimates e = EstimateFragmentExcitations(r, true, 99, 99);
  EXPECT_NEAR(e.excitationC + e.excitationD, FissionTotalExcitation(Breakup(), Zr103, Te135), 1e-6);
  // The estimate writes the share back into the reaction. The laboratory and the centre-of-mass
  // fragment must hold the same value, or later kinematics would mix two states.
  EXPECT_NEAR(static_cast<double>(r.GetFragment().GetExcitation()), e.excitationC, 1e-9);
  EXPECT_NEAR(static_cast<double>(r.GetFragmentCm().GetExcitation()), e.excitationC, 1e-9);
}

TEST_F(FissionEstimates, TkeScanOfUraniumCoversEverySplit) {
  MechanismOptions.fission.txeMethod = 1;
  const ReactionCinematique r = Breakup();
  int lastPercent = 0;
  const FissionTkeScan scan = BuildFissionTkeScan(r, [&](int percent) {
    lastPercent = percent;
    return true;
  });
  EXPECT_EQ(scan.firstZ, 2);
  EXPECT_EQ(scan.lastZ, 90);
  EXPECT_EQ(lastPercent, 100);
  // Z1 from 2 to 90 makes 89 points, and index i stands for Z1 = i + 2. ASSERT stops here on a
  // short curve, before the lookups below read past its end.
  for (const auto& curve : scan.curves) ASSERT_EQ(curve.size(), 89u);
  const int at40 = 40 - scan.firstZ;
  EXPECT_DOUBLE_EQ(scan.curves[kTkeSystematics][at40], ScissionCoulombEnergy(Zr103, Te135));
  EXPECT_DOUBLE_EQ(scan.curves[kTkeSystematics][at40], scan.curves[kTkeSystematics][52 - scan.firstZ])
      << "Z1 = 40 and 52 are the same pair";
  EXPECT_NEAR(scan.curves[kSumEvaporated][at40],
              scan.curves[kLightEvaporated][at40] + scan.curves[kHeavyEvaporated][at40], 1e-12);
  EXPECT_GE(scan.energyMax, scan.curves[kTkeSystematics][44 - scan.firstZ]);
  EXPECT_EQ(scan.title, "TKE and <d_n> of fissioning nucleus: " + U238.GetName(10) + "*");
  EXPECT_EQ(scan.headers[2], "no shells and pairing corrections for TKE(Wilkins)") << "no target";
  // The test leaves fractionF alone, so the header shows the default 0.0035.
  EXPECT_NE(scan.headers[0].find("TXEmethod: 1 (f=0.0035);"), std::string::npos) << scan.headers[0];
}

}  // namespace
