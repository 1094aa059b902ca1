#include "physics/ElementTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "physics/ElementNames.h"
#include "platform/loss/Scoef.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

struct CodeCase {
  const char* name;
  int Z;
  const char* code;
};

PRINT_CASE_AS_NAME(CodeCase)

class ElementCodeCases : public testing::TestWithParam<CodeCase> {};

TEST_P(ElementCodeCases, GivesTheTwoCharacterCode) {
  EXPECT_EQ(ElementCode(GetParam().Z), GetParam().code);
}

// Symbols, then the made-up codes 'A' + (Z - 100) / 10 and Z mod 10, and above Z 200 'K' + ...
INSTANTIATE_TEST_SUITE_P(
    Elements, ElementCodeCases,
    testing::Values(CodeCase{"neutron", 0, "n "}, CodeCase{"hydrogen", 1, "H "},
                    CodeCase{"helium", 2, "He"}, CodeCase{"calcium", 20, "Ca"},
                    CodeCase{"iodine", 53, "I "}, CodeCase{"uranium", 92, "U "},
                    CodeCase{"oganesson", 118, "Og"}, CodeCase{"z119", 119, "B9"},
                    CodeCase{"z120", 120, "C0"}, CodeCase{"z126", 126, "C6"},
                    CodeCase{"z160", 160, "G0"}, CodeCase{"z199", 199, "J9"},
                    CodeCase{"z200", 200, "K0"}, CodeCase{"z201", 201, "K1"},
                    CodeCase{"z215", 215, "L5"}),
    CaseName());

TEST(ElementCodes, AreDistinct) {
  std::set<std::string> codes;
  for (int Z = 0; Z <= kMaxElementZ; ++Z) codes.insert(ElementCode(Z));
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(kMaxElementZ + 1));
}

using ElementTables = FreshPhysicsState;

// The series above Z 104 is whole numbers without overflow for every Z: 260 + (Z - 104) * 265 / 96.
TEST_F(ElementTables, WeightsOfTheLargestZ) {
  EXPECT_DOUBLE_EQ(AtomicWeightOf(std::numeric_limits<int>::max()),
                   260.0 + std::floor(((std::numeric_limits<int>::max() - 104.0) * 265 + 48) / 96));
}

TEST_F(ElementTables, BuiltInWeights) {
  const std::pair<int, double> quoted[] = {{0, 1.0},       {1, 1.00797},  {2, 4.0026},
                                           {3, 6.939},     {4, 9.0122},   {5, 10.811},
                                           {6, 12.01115},  {7, 14.0067},  {8, 15.9994},
                                           {92, 238.03},   {100, 257.0},  {104, 260.0},
                                           {200, 525.0}};
  for (const auto& [Z, weight] : quoted) EXPECT_DOUBLE_EQ(AtomicWeightOf(Z), weight) << Z;
  // Mass numbers above bismuth, a whole-number series rising smoothly from Z 104 on past Z 200.
  for (int Z = 84; Z < 220; ++Z) {
    if (Z != 90 && Z != 92) {  // thorium and uranium have standard weights
      EXPECT_EQ(AtomicWeightOf(Z), std::floor(AtomicWeightOf(Z))) << Z;
    }
    if (Z >= 104) {
      EXPECT_LE(AtomicWeightOf(Z), AtomicWeightOf(Z + 1)) << Z;
      EXPECT_LE(AtomicWeightOf(Z + 1) - AtomicWeightOf(Z), 3.0) << Z;
    }
  }
}

TEST_F(ElementTables, GasDensitiesStartAsAThousandthOfTheSolid) {
  EXPECT_DOUBLE_EQ(SolidDensityOf(14), 2.33);
  EXPECT_DOUBLE_EQ(GasDensityOf(14), 2.33e-3);
  EXPECT_DOUBLE_EQ(ElementDensity(26, false), SolidDensityOf(26));
  EXPECT_DOUBLE_EQ(ElementDensity(26, true), GasDensityOf(26));
}

TEST_F(ElementTables, RefreshTakesTheStoppingLibraryValues) {
  RefreshElementTables();
  EXPECT_DOUBLE_EQ(AtomicWeightOf(26), Get_SCOEF(26, 4));
  EXPECT_DOUBLE_EQ(SolidDensityOf(26), Get_SCOEF(26, 5));
  EXPECT_DOUBLE_EQ(GasDensityOf(26), 0.001 * Get_SCOEF(26, 5));
  // Each gas of the library's gas table gets its own density.
  for (int gas = 1; gas <= 8; ++gas) {
    const int Z = static_cast<int>(Get_SCOEFGAS(gas, 1));
    EXPECT_DOUBLE_EQ(GasDensityOf(Z), Get_SCOEFGAS(gas, 2)) << Z;
  }
  // Nitrogen gas at 20 C and 1 atm, NIST material compositions: 1.16528e-3 g/cm3; the
  // library's table holds it to three digits, hence 1 %.
  EXPECT_NEAR(GasDensityOf(7), 1.16528e-3, 0.01 * 1.16528e-3);
  // Without a library value the built-in one stays; above Z 100 nothing changes.
  if (Get_SCOEF(50, 4) <= 0.0) {
    EXPECT_DOUBLE_EQ(AtomicWeightOf(50), 118.69);
  }
  EXPECT_DOUBLE_EQ(AtomicWeightOf(104), 260.0);

  ResetElementTables();
  EXPECT_DOUBLE_EQ(AtomicWeightOf(26), 55.847);
  EXPECT_DOUBLE_EQ(GasDensityOf(7), 1.026e-3);
}

}  // namespace

namespace {

TEST(ElementFullName, NamesFromNeutronToOganesson) {
  EXPECT_EQ(ElementFullName(0), "Neutron");
  EXPECT_EQ(ElementFullName(20), "Calcium");
  EXPECT_EQ(ElementFullName(50), "Tin");
  EXPECT_EQ(ElementFullName(92), "Uranium");
  EXPECT_EQ(ElementFullName(118), "Oganesson");
  EXPECT_EQ(ElementFullName(119), " ");
  EXPECT_EQ(ElementFullName(-1), " ");
}

}  // namespace
