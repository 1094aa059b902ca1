#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "platform/loss/HubertStopping.h"
#include "platform/loss/RangeBins.h"
#include "platform/loss/StoppingData.h"

namespace {

TEST(GetRangeBinMass, IsTheMainIsotopeUpToUraniumAndTheStabilityLineBeyond) {
  EXPECT_EQ(GetRangeBinMass(1), 1);
  EXPECT_EQ(GetRangeBinMass(2), 4);
  EXPECT_EQ(GetRangeBinMass(6), 12);
  EXPECT_EQ(GetRangeBinMass(82), 208);
  EXPECT_EQ(GetRangeBinMass(92), 238);
  EXPECT_EQ(GetRangeBinMass(43), 99);          // no stable isotope: rounded atomic weight
  EXPECT_NEAR(GetRangeBinMass(118), 310, 15);  // beta-stability line, neutron-richer than 294Og
  int previous = GetRangeBinMass(92);
  for (int z = 93; z <= 200; ++z) {
    EXPECT_GT(GetRangeBinMass(z), previous) << z;
    previous = GetRangeBinMass(z);
  }
  EXPECT_EQ(GetRangeBinMass(0), 1);  // clamped to 1..200
  EXPECT_EQ(GetRangeBinMass(250), GetRangeBinMass(200));
}

struct CsdaRow {
  const char* name;
  int targetZ;
  double range_mgcm2;
};

// CSDA ranges of 2.518 MeV protons (2.5 MeV/u), interpolated in ICRU Report 49 (NIST PSTAR;
// graphite for carbon); 3 % covers the ZBL-ICRU differences below 2.5 MeV.
const CsdaRow kProtonRanges[] = {
    {"Al", 13, 16.61}, {"C", 6, 12.54}, {"Au", 79, 43.56}, {"U", 92, 45.1}};

void PrintTo(const CsdaRow& row, std::ostream* out) { *out << row.name; }

class ProtonRangeAtAnchor : public testing::TestWithParam<CsdaRow> {};

TEST_P(ProtonRangeAtAnchor, AgreesWithIcru49) {
  EXPECT_NEAR(GetRangeBinR(1, GetParam().targetZ) / GetParam().range_mgcm2, 1.0, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Icru49, ProtonRangeAtAnchor, testing::ValuesIn(kProtonRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Range fits of the VEDALOSS tables (Northcliffe-Schilling below, Hubert-Bimbot-Gauvin above
// 2.5 MeV/u): ln R = sum c_k (ln E)^k, R in mg/cm2 for the reference mass number.
struct RangeFit {
  double referenceMass = 0;
  double c[6] = {};
  double RangeAt(double energy_MeVu) const {
    const double l = std::log(energy_MeVu);
    double sum = 0, power = 1;
    for (double ck : c) {
      sum += ck * power;
      power *= l;
    }
    return std::exp(sum);
  }
};

std::map<std::string, std::map<int, RangeFit>> ReadRangeFits() {
  std::ifstream in(std::filesystem::path(ORSO_SHARED_DATA_DIR) / "kaliveda-vedaloss" / "kvloss.data");
  std::map<std::string, std::map<int, RangeFit>> fits;
  std::string line, absorber;
  while (std::getline(in, line)) {
    if (line.rfind("//", 0) == 0 || line.empty()) continue;
    if (line[0] == '+') {
      std::istringstream(line.substr(1)) >> absorber;
      continue;
    }
    std::istringstream fields(line);
    double z = 0;
    RangeFit fit;
    if (!(fields >> z >> fit.referenceMass)) continue;
    bool complete = true;
    for (double& c : fit.c) complete = complete && static_cast<bool>(fields >> c);
    if (complete && z >= 1 && z <= 100) fits[absorber][static_cast<int>(z)] = fit;
  }
  return fits;
}

// Range gained from 2.5 MeV/u to E by the Hubert stopping [mg/cm2]; Simpson's rule in ln E.
double HubertRangeAbove2p5(int ionZ, double mass, int targetZ, double energy_MeVu) {
  const double at = LoadedStoppingData().zbl[targetZ].atomicWeight_u;
  constexpr int kIntervals = 400;
  const double lnLow = std::log(2.5), step = (std::log(energy_MeVu) - lnLow) / kIntervals;
  double sum = 0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double e = std::exp(lnLow + i * step);
    const double weight = (i == 0 || i == kIntervals) ? 1 : (i % 2 ? 4 : 2);
    sum += weight * e / HubertStopping(ionZ, mass, targetZ, at, e, false);
  }
  return mass * sum * step / 3.0;
}

// The Hubert model against the VEDALOSS range fits, range gained above 2.5 MeV/u: within 4 %
// from 10 to 150 MeV/u (the fits of Z >= 3 bend away above 200 MeV/u, at their validity limit of
// 250 MeV/u), and up to 500 MeV/u for Z = 1, 2 (validity limit 400 MeV/u).
TEST(HubertRanges, AgreeWithTheVedalossRangeFits) {
  const auto fits = ReadRangeFits();
  ASSERT_FALSE(fits.empty()) << "data set kaliveda-vedaloss missing";
  const std::pair<const char*, int> absorbers[] = {{"C", 6},   {"Al", 13}, {"Si", 14}, {"Ni", 28},
                                                   {"Ag", 47}, {"Ta", 73}, {"Au", 79}, {"U", 92}};
  for (const auto& [name, targetZ] : absorbers)
    for (int ionZ : {1, 2, 6, 10, 18, 36, 54, 82, 92}) {
      const RangeFit& fit = fits.at(name).at(ionZ);
      for (double energy : {10.0, 25.0, 50.0, 100.0, 150.0, 250.0, 400.0}) {
        if (ionZ > 2 && energy > 150) continue;
        const double reference = fit.RangeAt(energy) - fit.RangeAt(2.5);
        EXPECT_NEAR(HubertRangeAbove2p5(ionZ, fit.referenceMass, targetZ, energy) / reference, 1.0,
                    0.04)
            << "Z=" << ionZ << " in " << name << " at " << energy << " MeV/u";
      }
    }
}

TEST(GetRangeBinR, GrowsWithTheTargetForLightIonsAndIsComputedOnce) {
  EXPECT_LT(GetRangeBinR(1, 6), GetRangeBinR(1, 79));
  EXPECT_EQ(GetRangeBinR(18, 13), GetRangeBinR(18, 13));
  EXPECT_EQ(GetRangeBinR(18, 0), GetRangeBinR(18, 1));  // target clamped to 1..92
  EXPECT_EQ(GetRangeBinR(18, 100), GetRangeBinR(18, 92));
}

}  // namespace
