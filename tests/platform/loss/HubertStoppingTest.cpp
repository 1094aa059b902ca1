#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "platform/loss/HubertStopping.h"
#include "platform/loss/NuclearStopping.h"
#include "platform/loss/StoppingData.h"
#include "platform/loss/ZieglerStopping.h"

namespace {

double AtomicWeight(int z) { return LoadedStoppingData().zbl[z].atomicWeight_u; }

double ElectronicPart(int ionZ, int targetZ, double energy_MeVu) {
  const double mass = 2.0 * ionZ;
  return HubertStopping(ionZ, mass, targetZ, AtomicWeight(targetZ), energy_MeVu, false) -
         NuclearStopping(ionZ, mass, targetZ, AtomicWeight(targetZ), energy_MeVu);
}

// Reference values computed from the Hubert-Bimbot-Gauvin tables at their own grid points
// (At. Data Nucl. Data Tables 46 (1990) 1; file effective_charge_examples.csv of the data set):
// the model must reproduce gamma and S_HI = s (gamma Z1)^2 there.
TEST(HubertStopping, ReproducesTheTablesAtTheirGridPoints) {
  std::ifstream in(std::filesystem::path(ORSO_SHARED_DATA_DIR) / "hbg1990" / "effective_charge_examples.csv");
  ASSERT_TRUE(in) << "data set hbg1990 missing";
  std::string line;
  std::getline(in, line);
  int rows = 0;
  while (std::getline(in, line)) {
    for (char& c : line)
      if (c == ',') c = ' ';
    std::istringstream fields(line);
    int z1, z2;
    double energy, gamma, s, stopping;
    if (!(fields >> z1 >> z2 >> energy >> gamma >> s >> stopping)) continue;
    EXPECT_NEAR(HubertEffectiveChargeFraction(z1, z2, energy, false), gamma, 1e-5) << line;
    EXPECT_NEAR(ElectronicPart(z1, z2, energy) / stopping, 1.0, 1e-4) << line;
    ++rows;
  }
  EXPECT_GT(rows, 100);
}

TEST(HubertStopping, IsContinuousAtTheJoinsAndPositiveUpTo50GeVPerNucleon) {
  for (int ionZ : {1, 2, 6, 54, 92})
    for (int targetZ : {1, 4, 13, 47, 79}) {
      for (double join : {2.5, 10.0, 500.0}) {
        const double below =
            HubertStopping(ionZ, 2.0 * ionZ, targetZ, AtomicWeight(targetZ), join * 0.99999, false);
        const double above =
            HubertStopping(ionZ, 2.0 * ionZ, targetZ, AtomicWeight(targetZ), join * 1.00001, false);
        EXPECT_NEAR(above / below, 1.0, 1e-3) << ionZ << " in " << targetZ << " at " << join;
      }
      EXPECT_GT(HubertStopping(ionZ, 2.0 * ionZ, targetZ, AtomicWeight(targetZ), 50000, false),
                0.0);
    }
}

TEST(HubertStopping, GasCoefficientsGiveALowerChargeForSlowHeavyIons) {
  // Heavy ions carry fewer electrons' worth of charge in gases (HBG gas set).
  EXPECT_LT(HubertEffectiveChargeFraction(54, 18, 5, true),
            HubertEffectiveChargeFraction(54, 18, 5, false));
  EXPECT_NEAR(HubertEffectiveChargeFraction(92, 13, 500, false), 0.990, 0.002);  // tends to 1
}

TEST(HubertStopping, ScalesWithTheTargetAtomicWeightPassedIn) {
  // An enriched target of the same element: the electronic stopping per mg/cm2 goes as 1/At
  // (the nuclear part, 0.01 % here, also depends on the target mass).
  const double natural = HubertStopping(6, 12, 3, 6.94, 20, false);
  EXPECT_NEAR(HubertStopping(6, 12, 3, 6.0, 20, false) / natural, 6.94 / 6.0, 1e-4);
}

}  // namespace
