// Fragments of 48Ca far on the neutron-rich side, where the cascade must evaporate the
// excitation of the prefragments, and the spectra of what it emits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "distributions/distribution2.h"
#include "models/DecayChannels.h"
#include "models/Epax215.h"
#include "models/LevelDensity.h"
#include "models/ManagementAbrationAblation.h"
#include "physics/Globals.h"
#include "settings/EvaporationSettings.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"

namespace {

class NeutronRichFragments : public AbrasionRunTest {
 protected:
  void SetUp() override {
    AbrasionRunTest::SetUp();
    EvaporationSettings.pointCount = 32;  // the option file's default
  }
  // The fragmentation of the beam down to lowestZ, keeping the distributions of hot 43S.
  std::unique_ptr<ManagementAbrationAblation> RunInspectingSulfur43(int lowestZ) {
    return std::make_unique<ManagementAbrationAblation>(
        GlobalProjectile, AbrasionAblationRunArguments{.runMode = kRunPrefragments, .lowestZ = lowestZ,
                                                       .inspected = &sulfur43_});
  }

 private:
  const Celement sulfur43_{16, 27};
};

struct Fragment {
  int Z, A;
};

// Cross-check against EPAX 2.15 (K. Suemmerer and B. Blank, Phys. Rev. C 61 (2000) 034607),
// not a measurement: for fragments a few nucleons from 48Ca both models follow the measured
// cross sections of 48Ca + 9Be at 140 MeV/u within their known accuracy, a factor of a few;
// a factor of 5 between them catches a cascade that lets prefragments keep their excitation
// (42S once came out at 6.3 mb, 120 times the EPAX value).
TEST_F(NeutronRichFragments, FollowTheEmpiricalSystematicsWithinAFactorOfFive) {
  const ManagementAbrationAblation run(GlobalProjectile,
                                       {.runMode = kRunPrefragments, .lowestZ = 16});
  for (const Fragment f : {Fragment{16, 42}, {16, 40}, {16, 41}, {17, 43}, {17, 44}, {18, 44}}) {
    const double abrasionAblation = run.FragmentCrossSection(f.A, f.Z);
    const double epax = Epax215Formula(48, 20, 9, 4, f.A, f.Z, 0);
    EXPECT_LT(std::fabs(std::log(abrasionAblation / epax)), std::log(5.0))
        << f.Z << " " << f.A << ": " << abrasionAblation << " mb against " << epax << " mb";
  }
}

// The mean of a distribution's content [its unit].
double MeanOf(const distribution2& d) {
  double sum = 0;
  double weighted = 0;
  for (int i = 0; i < d.GetLastIndex(); ++i) {
    double mean;
    const double content = d.IntervalIntegral(i, mean);
    sum += content;
    weighted += content * mean;
  }
  return sum > 0 ? weighted / sum : 0;
}

// The abscissa of the largest value.
double PeakOf(const distribution2& d) {
  int best = 0;
  for (int i = 1; i <= d.GetLastIndex(); ++i)
    if (d.GetValue(i) > d.GetValue(best)) best = i;
  return d.GetX(best);
}

// A neutron takes its separation energy and about two temperatures from the excitation: the
// daughter keeps the rest (43S, about 60 MeV on average, hands 42S about 50 MeV).
TEST_F(NeutronRichFragments, ANeutronLeavesTheDaughterTheRestOfTheExcitation) {
  const auto run = RunInspectingSulfur43(16);
  const distribution2* own = run->InspectionCopy(kInspectOwnAxis, kChannel1n);
  const distribution2* daughter = run->InspectionCopy(kInspectDaughterAxis, kChannel1n);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(daughter, nullptr);
  const double parentMean = MeanOf(*own);
  EXPECT_GT(parentMean, 30.0);
  EXPECT_GT(MeanOf(*daughter), parentMean - 15.0);
  EXPECT_LT(MeanOf(*daughter), parentMean);
}

// The emitted neutrons of hot 43S have an evaporation spectrum, e exp(-e / T) for a daughter
// at temperature T (V. Weisskopf, Phys. Rev. 52 (1937) 295): largest about one temperature
// above zero, mean about two temperatures, a tail to many temperatures; in mb/MeV with the
// channel's cross section as content.
TEST_F(NeutronRichFragments, EmittedNeutronsHaveAnEvaporationSpectrum) {
  const auto run = RunInspectingSulfur43(16);
  const distribution2* neutrons = run->InspectionCopy(kInspectParticleEnergy, kChannel1n);
  const distribution2* own = run->InspectionCopy(kInspectOwnAxis, kChannel1n);
  ASSERT_NE(neutrons, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_NEAR(neutrons->Integral(), own->Integral(), 0.01 * own->Integral());

  const double T = NuclearTemperature(Celement(16, 26), MeanOf(*own) - 10, false);  // [MeV]
  const double mean = MeanOf(*neutrons);
  EXPECT_NEAR(mean, 2 * T, 0.5 * T);
  EXPECT_LT(PeakOf(*neutrons), mean);
  EXPECT_GT(PeakOf(*neutrons), 0.2 * T);
  EXPECT_LT(neutrons->GetX(0), 0.01);  // from zero kinetic energy
  EXPECT_GT(neutrons->GetX(neutrons->GetLastIndex()), 6 * T);
}

// Protons leave over the Coulomb barrier: none below it.
TEST_F(NeutronRichFragments, EmittedProtonsStartAtTheBarrier) {
  const auto run = RunInspectingSulfur43(15);
  const distribution2* protons = run->InspectionCopy(kInspectParticleEnergy, kChannel1p);
  ASSERT_NE(protons, nullptr);
  EXPECT_GT(protons->GetX(0), 2.0);  // the barrier of a proton on 42P [MeV]
  EXPECT_LT(protons->GetX(0), 6.0);
  EXPECT_GT(PeakOf(*protons), protons->GetX(0));
}

}  // namespace
