#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <string>

#include "platform/global/GlobalExtern.h"

namespace {

using namespace globalcode;

constexpr double kUnset = -123.0;

struct Ion {
  double A, Z;
};
struct Target {
  const char* name;
  double At, Zt;
};
constexpr Ion kUranium{238.0, 92.0};
constexpr Ion kXenon{136.0, 54.0};
constexpr Target kCarbon{"C", 12.011, 6.0};
constexpr Target kAluminium{"Al", 26.982, 13.0};
constexpr Target kCopper{"Cu", 63.546, 29.0};
constexpr Target kGold{"Au", 196.97, 79.0};

struct Outcome {
  int status = 0;
  std::array<double, 200> fractions{};
  std::array<double, kResultSize> result{};
};

Outcome Equilibrium(Ion ion, Target target, double energy) {
  Outcome out;
  out.fractions.fill(kUnset);
  out.status = GlobalExtern(out.fractions.data(), out.result.data(), 1, ion.A, ion.Z, target.At, target.Zt,
                            0.0, energy, 0, kModeEquilibrium);
  return out;
}

// Layer mode; `incomingElectrons` < 0 lets the ion enter fully stripped through code 0.
Outcome BehindLayer(Ion ion, Target target, double energy, double thickness, int incomingElectrons) {
  Outcome out;
  int code = 0;
  if (incomingElectrons >= 0) {
    out.fractions[static_cast<std::size_t>(incomingElectrons)] = 1.0;
    code = kCodeIncomingInBuffer;
  }
  out.status = GlobalExtern(out.fractions.data(), out.result.data(), 1, ion.A, ion.Z, target.At, target.Zt,
                            thickness, energy, code, kModeLayer);
  return out;
}

struct ArgumentCase {
  const char* name;
  int targetCount;
  double Z, Zt, thickness, energy;
  int mode;
  int expected;
};

void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

class GlobalExternArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(GlobalExternArguments, GiveTheirStatus) {
  const ArgumentCase& c = GetParam();
  std::array<double, 200> fractions{};
  std::array<double, kResultSize> result{};
  EXPECT_EQ(GlobalExtern(fractions.data(), result.data(), c.targetCount, 238.0, c.Z, 12.0, c.Zt, c.thickness,
                         c.energy, 777, c.mode),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalExternArguments,
    testing::Values(ArgumentCase{"valid", 1, 92, 6, 10, 500, kModeLayer, kStatusDone},
                    ArgumentCase{"twoTargets", 2, 92, 6, 10, 500, kModeLayer, kStatusBadArgument},
                    ArgumentCase{"ionZeroZ", 1, 0, 6, 10, 500, kModeLayer, kStatusBadArgument},
                    ArgumentCase{"ionBeyond96", 1, 97, 6, 10, 500, kModeLayer, kStatusBadArgument},
                    ArgumentCase{"targetZeroZ", 1, 92, 0, 10, 500, kModeLayer, kStatusBadArgument},
                    ArgumentCase{"negativeThickness", 1, 92, 6, -1, 500, kModeLayer, kStatusBadArgument},
                    ArgumentCase{"negativeThicknessIgnoredAtEquilibrium", 1, 92, 6, -1, 500, kModeEquilibrium,
                                 kStatusDone},
                    ArgumentCase{"tooSlow", 1, 92, 6, 10, 5, kModeLayer, kStatusEnergyOutOfRange},
                    ArgumentCase{"tooFast", 1, 92, 6, 10, 2e4, kModeLayer, kStatusEnergyOutOfRange},
                    ArgumentCase{"notANumber", 1, 92, 6, 10, std::nan(""), kModeLayer,
                                 kStatusEnergyOutOfRange},
                    ArgumentCase{"modeTwo", 1, 92, 6, 10, 500, 2, kStatusUnknownMode}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalExtern, RefusesNullBuffers) {
  std::array<double, kResultSize> result{};
  std::array<double, 200> fractions{};
  EXPECT_EQ(GlobalExtern(nullptr, result.data(), 1, 238, 92, 12, 6, 0, 500, 0, kModeEquilibrium),
            kStatusBadArgument);
  EXPECT_EQ(GlobalExtern(fractions.data(), nullptr, 1, 238, 92, 12, 6, 0, 500, 0, kModeEquilibrium),
            kStatusBadArgument);
}

TEST(GlobalExtern, WritesAtMost28ElectronsAndNeverTheNeutralAtom) {
  const Outcome uranium = Equilibrium(kUranium, kCarbon, 50.0);
  ASSERT_EQ(uranium.status, kStatusDone);
  EXPECT_NE(uranium.fractions[28], kUnset);
  EXPECT_EQ(uranium.fractions[29], kUnset);
  const Outcome neon = Equilibrium({20.0, 10.0}, kCarbon, 50.0);
  ASSERT_EQ(neon.status, kStatusDone);
  EXPECT_NE(neon.fractions[9], kUnset);
  EXPECT_EQ(neon.fractions[10], kUnset);
}

TEST(GlobalExtern, ResultRecordDescribesTheFractions) {
  const Outcome out = Equilibrium(kUranium, kCopper, 300.0);
  ASSERT_EQ(out.status, kStatusDone);
  double sum = 0.0, mean = 0.0, square = 0.0;
  for (int n = 0; n <= 28; ++n) {
    sum += out.fractions[n];
    mean += (92 - n) * out.fractions[n];
    square += (92 - n) * (92 - n) * out.fractions[n];
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
  EXPECT_NEAR(out.result[kResultMeanCharge], mean, 1e-9);
  EXPECT_NEAR(out.result[kResultEquilibriumCharge], mean, 1e-9);
  EXPECT_NEAR(out.result[kResultChargeWidth], std::sqrt(square - mean * mean), 1e-6);
  EXPECT_GT(out.result[kResultEquilibriumThickness], 0.0);
}

TEST(GlobalExtern, LayerModeStartsFromTheBufferOnlyWithCode777) {
  const Outcome fromBuffer = BehindLayer(kUranium, kCarbon, 500.0, 0.0, 2);
  EXPECT_EQ(fromBuffer.status, kStatusDone);
  EXPECT_DOUBLE_EQ(fromBuffer.fractions[2], 1.0);
  EXPECT_DOUBLE_EQ(fromBuffer.result[kResultMeanCharge], 90.0);
  const Outcome bare = BehindLayer(kUranium, kCarbon, 500.0, 0.0, -1);
  EXPECT_DOUBLE_EQ(bare.fractions[0], 1.0);
  EXPECT_DOUBLE_EQ(bare.result[kResultMeanCharge], 92.0);
}

// A bare ion and one carrying 20 electrons approach the same equilibrium, from both sides;
// beyond the equilibrium thickness (1 % of the slowest mode left) the mean charge is within
// 2 % of its initial distance from equilibrium (the slowest mode may hold a little more of the
// mean-charge departure than the departure itself).
TEST(GlobalExtern, MeanChargeApproachesEquilibriumPastTheEquilibriumThickness) {
  const Outcome equilibrium = Equilibrium(kUranium, kCarbon, 500.0);
  const double qEquilibrium = equilibrium.result[kResultMeanCharge];
  const double dEquilibrium = equilibrium.result[kResultEquilibriumThickness];
  for (int incoming : {0, 20}) {
    double previousDistance = std::abs(92.0 - incoming - qEquilibrium);
    for (double share : {0.01, 0.1, 0.3, 1.0, 3.0}) {
      const Outcome layer = BehindLayer(kUranium, kCarbon, 500.0, share * dEquilibrium, incoming);
      ASSERT_EQ(layer.status, kStatusDone);
      EXPECT_NEAR(layer.result[kResultEquilibriumCharge], qEquilibrium, 1e-9);
      const double distance = std::abs(layer.result[kResultMeanCharge] - qEquilibrium);
      EXPECT_LT(distance, previousDistance) << "incoming " << incoming << ", share " << share;
      if (share >= 1.0) {
        EXPECT_LT(distance, 0.02 * std::abs(92.0 - incoming - qEquilibrium)) << "incoming " << incoming;
      }
      previousDistance = distance;
    }
  }
}

TEST(GlobalExtern, UraniumBehindCarbonStripsFurtherAsTheEnergyRises) {
  double previousBare = 0.0, previousMean = 0.0;
  for (double energy : {100.0, 200.0, 300.0, 500.0, 700.0, 1000.0}) {
    const Outcome out = Equilibrium(kUranium, kCarbon, energy);
    EXPECT_GT(out.fractions[0], previousBare) << energy;
    EXPECT_GT(out.result[kResultMeanCharge], previousMean) << energy;
    previousBare = out.fractions[0];
    previousMean = out.result[kResultMeanCharge];
  }
}

// At about 1 GeV/u radiative capture grows as Zt, ionisation as Zt^2 and non-radiative
// capture as Zt^5, so medium-Z strippers leave the most bare uranium (Scheidenberger et al.,
// NIM B 142 (1998) 441); heavy targets slow the stripping less with rising energy.
TEST(GlobalExtern, MediumZTargetsStripUraniumBestAtOneGeVPerNucleon) {
  const double carbon = Equilibrium(kUranium, kCarbon, 1000.0).fractions[0];
  const double copper = Equilibrium(kUranium, kCopper, 1000.0).fractions[0];
  const double gold = Equilibrium(kUranium, kGold, 1000.0).fractions[0];
  EXPECT_GT(copper, carbon);
  EXPECT_GT(copper, gold);
  EXPECT_GT(Equilibrium(kUranium, kCarbon, 100.0).result[kResultMeanCharge],
            Equilibrium(kUranium, kGold, 100.0).result[kResultMeanCharge]);
}

// Cross-check (a fit to measurements, not a measurement): equilibrium mean charges from the
// mean-charge formula of C. Leon et al., At. Data Nucl. Data Tables 69 (1998) 217, fitted to
// equilibrium distributions of heavy ions behind solid targets at intermediate energies (tens of
// MeV/u), evaluated at 40 MeV/u apart from this code. The rate equations stay within 1 charge
// of it, except for uranium in light targets, where they lie 2 to 3 charges above.
struct LeonCase {
  const char* name;
  Ion ion;
  Target target;
  double meanCharge;
  double tolerance;
};

void PrintTo(const LeonCase& c, std::ostream* out) { *out << c.name; }

class LeonSystematics : public testing::TestWithParam<LeonCase> {};

TEST_P(LeonSystematics, AgreeAtFortyMeVPerNucleon) {
  const LeonCase& c = GetParam();
  EXPECT_NEAR(Equilibrium(c.ion, c.target, 40.0).result[kResultMeanCharge], c.meanCharge, c.tolerance);
}

constexpr Ion kKrypton{86.0, 36.0};
constexpr Target kBeryllium{"Be", 9.0122, 4.0};

INSTANTIATE_TEST_SUITE_P(Cases, LeonSystematics,
                         testing::Values(LeonCase{"uraniumBeryllium", kUranium, kBeryllium, 85.97, 3.0},
                                         LeonCase{"uraniumCarbon", kUranium, kCarbon, 85.41, 3.0},
                                         LeonCase{"uraniumCopper", kUranium, kCopper, 79.96, 1.0},
                                         LeonCase{"uraniumGold", kUranium, kGold, 79.75, 1.0},
                                         LeonCase{"xenonCarbon", kXenon, kCarbon, 52.79, 1.0},
                                         LeonCase{"xenonAluminium", kXenon, kAluminium, 51.32, 1.0},
                                         LeonCase{"xenonCopper", kXenon, kCopper, 49.95, 1.0},
                                         LeonCase{"xenonGold", kXenon, kGold, 49.82, 1.0},
                                         LeonCase{"kryptonCarbon", kKrypton, kCarbon, 35.83, 1.0},
                                         LeonCase{"kryptonGold", kKrypton, kGold, 34.15, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
