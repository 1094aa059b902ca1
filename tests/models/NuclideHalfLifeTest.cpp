#include "models/NuclideHalfLife.h"

#include <gtest/gtest.h>

#include <string>

#include "models/DecayModeCodes.h"
#include "physics/HalfLifeFromDb.h"
#include "physics/reactions/NuclideProperties.h"
#include "tests/models/HalfLifeTestSupport.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr double kYear_s = 365.2422 * 86400;  // NUBASE2020's year, the database's units too

const Celement U238(92, 146);
const Celement O16(8, 8);
const Celement Tl207(81, 126);  // beta- decay only (mass-model code 9)
const Celement Bi212(83, 129);  // alpha and beta- open (code 809)
const Celement He5(2, 3);       // neutron unbound (code 1)
const Celement Zr120(40, 80);   // beyond the database's half-lives, beta- open

using NuclideHalfLifeTest = HalfLifeData;

TEST_F(NuclideHalfLifeTest, DatabaseValueFirst) {
  double error = 0;
  for (int type : {0, 2, 3}) {
    SCOPED_TRACE(type);
    // NUBASE2020: 4.463e9 y
    EXPECT_NEAR(NuclideHalfLife(U238, type, nullptr, error) / (4.463e9 * kYear_s), 1.0, 1e-9);
    EXPECT_GT(error, 0);
  }
  EXPECT_EQ(NuclideHalfLife(U238, 4, nullptr, error), -777);
}

// A nucleus the database does not hold: no value from the database alone, the smallest
// estimate otherwise; with beta- decay open and no beta-table value that is the short default.
TEST_F(NuclideHalfLifeTest, AbsentNucleusIsEstimated) {
  ASSERT_EQ(GetDecayModeText(Zr120, nullptr, nullptr), kDecayBetaMinus);
  double error = 0;
  EXPECT_EQ(NuclideHalfLife(Zr120, kHalfLifeDatabaseOnly, nullptr, error), -777);
  EXPECT_EQ(error, -777);
  EXPECT_EQ(NuclideHalfLife(Zr120, kHalfLifeDatabaseOrSystematics, nullptr, error),
            kOpenBetaDecayHalfLife_s);
  EXPECT_EQ(NuclideHalfLife(Zr120, kHalfLifeDatabaseOrPrivateEstimate, nullptr, error), -777);
  // A beta-table value shorter than the other estimates is the answer.
  BetaHalfLifeTable->SetForNuclide(Zr120, 0.02, 0.001);
  EXPECT_NEAR(NuclideHalfLife(Zr120, kHalfLifeSystematicsOnly, nullptr, error), 0.02, 1e-9);
}

// Systematics only, for a neutron-unbound nucleus without a beta-table value: no value.
TEST_F(NuclideHalfLifeTest, NeutronUnboundHasNoEstimate) {
  ASSERT_EQ(GetDecayModeText(He5, nullptr, nullptr), kUnbound1n);
  double error = 0;
  EXPECT_EQ(NuclideHalfLife(He5, kHalfLifeSystematicsOnly, nullptr, error), -777);
}

// The beta-table estimate adjusted by the decay code: open beta decay without a value is
// short; a bound stable nucleus is stable; unadjusted, a missing value stays missing.
TEST_F(NuclideHalfLifeTest, AdjustedBetaEstimate) {
  ASSERT_EQ(GetDecayModeText(Tl207, nullptr, nullptr), kDecayBetaMinus);
  double error = 0;
  EXPECT_EQ(EstimatedHalfLife(Tl207, kEstimateBetaTable, true, error), 1e-4);
  EXPECT_EQ(EstimatedHalfLife(Tl207, kEstimateBetaTable, false, error), -777);
  EXPECT_EQ(EstimatedHalfLife(O16, kEstimateBetaTable, true, error), 1e20);
  EXPECT_EQ(EstimatedHalfLife(O16, 9, true, error), -777);
}

// A cell of an open decay without a value says so and names the time put in for it, which a
// bare number would pass off as the half-life; the database's panel stars that time.
TEST(StandInHalfLife, NamesTheTimeUsedForAMissingValue) {
  EXPECT_EQ(StandInHalfLifeText(kOpenBetaDecayHalfLife_s), "none (1e-4 s used)");
  EXPECT_EQ(StandInHalfLifeText(kOpenAlphaDecayHalfLife_s), "none (1e-5 s used)");
  EXPECT_EQ(StandInHalfLifeText(5e11), "none (5e+11 s used)");
  EXPECT_EQ(StarredStandInHalfLifeText(kOpenBetaDecayHalfLife_s), "* 1e-4 *");
  EXPECT_EQ(StarredStandInHalfLifeText(kOpenAlphaDecayHalfLife_s), "* 1e-5 *");
}

// The alpha estimate adjusted: without a model value, Q-alpha from 6 MeV on gives the short
// default, below it stable.
TEST_F(NuclideHalfLifeTest, AdjustedAlphaEstimate) {
  double error = 0;
  SetQAlpha(84, 128, 8.9);  // model 0 without the alpha table: no value
  EXPECT_EQ(EstimatedHalfLife(Celement(84, 128), kEstimateAlphaDecay, true, error), 1e-5);
  EXPECT_EQ(EstimatedHalfLife(Celement(84, 128), kEstimateAlphaDecay, false, error), -777);
}

TEST_F(NuclideHalfLifeTest, SourceOfTheHalfLife) {
  EXPECT_EQ(HalfLifeSourceOf(U238), 1);  // database value
  // Outside the database, with the beta decay's value in the table.
  BetaHalfLifeTable->SetForNuclide(Zr120, 0.02, 0.001);
  EXPECT_EQ(HalfLifeSourceOf(Zr120), 2);
  SetIsoTableCode(Zr120, kModeBetaMinus);
  EXPECT_EQ(HalfLifeSourceOf(Zr120), 1);
}

struct ModeCase {
  const char* name;
  int Z, N;
  int massModelCode;  // precondition
  int codeIn, codeOut;
};
PRINT_CASE_AS_NAME(ModeCase)

class DecayModeFound : public HalfLifeDataWithParam<ModeCase> {};

// Code 16 ("Unknown") is replaced by the mode the masses give.
TEST_P(DecayModeFound, FromTheMasses) {
  const ModeCase& c = GetParam();
  ASSERT_EQ(GetDecayModeText(Celement(c.Z, c.N), nullptr, nullptr), c.massModelCode);
  int code = c.codeIn;
  HalfLifeAndDecayMode(c.Z, c.N, code);
  EXPECT_EQ(code, c.codeOut);
}

INSTANTIATE_TEST_SUITE_P(
    Nuclei, DecayModeFound,
    testing::Values(ModeCase{"boundStable", 8, 8, kDecayStable, kModeUnknown, kModeStable},
                    ModeCase{"alphaAndBetaMinus", 83, 129, 809, kModeUnknown, kModeAlphaBetaMinus},
                    ModeCase{"alphaAndBetaPlus", 82, 104, 810, kModeUnknown, kModeAlphaBetaPlus},
                    ModeCase{"betaMinus", 81, 126, kDecayBetaMinus, kModeUnknown, kModeBetaMinus},
                    ModeCase{"protonEmitter", 79, 98, kProtonEmitter, kModeUnknown,
                             kModeProtonBetaPlus},
                    ModeCase{"definiteCodeKept", 81, 126, kDecayBetaMinus, kModeAlpha,
                             kModeAlpha}),
    CaseName());

TEST_F(NuclideHalfLifeTest, HalfLifeOfTheDecayMode) {
  int code = kModeUnknown;
  EXPECT_EQ(HalfLifeAndDecayMode(8, 8, code), 1e20);
  code = kModeUnknown;
  EXPECT_EQ(HalfLifeAndDecayMode(2, 3, code), 0.0);
  EXPECT_EQ(code, kModeDoesntExist);
  // The database value when there is one.
  code = kModeUnknown;
  EXPECT_NEAR(HalfLifeAndDecayMode(83, 129, code) / (60.55 * 60), 1.0, 0.01);
}

// A definite code reads the decay energies of its own nucleus, whatever was looked up before:
// a nucleus beyond the database given as "Stable" still decays by beta- (no table: 1e-4 s).
TEST_F(NuclideHalfLifeTest, DefiniteCodeUsesItsOwnDecayEnergies) {
  GetDecayModeText(O16, nullptr, nullptr);
  int code = kModeStable;
  EXPECT_EQ(HalfLifeAndDecayMode(40, 80, code), 1e-4);
  EXPECT_EQ(code, kModeStable);
  GetDecayModeText(Zr120, nullptr, nullptr);
  code = kModeStable;
  EXPECT_EQ(HalfLifeAndDecayMode(8, 8, code), 1e20);
}

TEST(DecayModeCodes, ComponentsOfTheCodes) {
  EXPECT_EQ(DecayModeComponents(kModeStable), 0u);
  EXPECT_EQ(DecayModeComponents(kModeAlphaBetaMinus), kComponentAlpha | kComponentBetaMinus);
  EXPECT_EQ(DecayModeComponents(kModeProtonBetaPlus), kComponentProton | kComponentBetaPlus);
  EXPECT_EQ(DecayModeComponents(kModeFissionAlpha), kComponentFission | kComponentAlpha);
  EXPECT_EQ(DecayModeComponents(kModeBetaMinusNeutron), kComponentBetaMinus);
  EXPECT_EQ(DecayModeComponents(19), 0u);
  EXPECT_STREQ(DecayClassKey(kModeProtonAlpha), "Proton_Alpha");
}

// A database holding a "private" entry (a note instead of a value) for tritium, no masses, and
// a beta-table value: type 2 estimates and clears the flag, type 3 estimates, gives the note
// and leaves the flag set, type 0 has no value.
class PrivateEntry : public FreshNuclearData {
 protected:
  void SetUp() override {
    FreshNuclearData::SetUp();
    ResetHalfLifeState();
    WriteNuclideDatabase(
        folder_ / "nuclides.dbf",
        {{.Z = 1, .N = 2, .halfLife = "*see the note", .halfLifeUnit = "private"}});
    OpenDatabase(NuclideDatabase, folder_ / "nuclides.dbf");
    CreateDecayTables();
    BetaHalfLifeTable->SetForNuclide(tritium_, 3.888e8, 1e5);
  }
  void TearDown() override {
    ResetHalfLifeState();
    FreshNuclearData::TearDown();
  }
  const Celement tritium_{1, 2};
  TemporaryFolder folder_;
};

TEST_F(PrivateEntry, EstimatedByTypesTwoAndThree) {
  double error = 0;
  std::string text;
  EXPECT_EQ(NuclideHalfLife(tritium_, kHalfLifeDatabaseOnly, &text, error), -777);
  EXPECT_FALSE(PrivateHalfLifeFlag);
  EXPECT_DOUBLE_EQ(NuclideHalfLife(tritium_, kHalfLifeDatabaseOrSystematics, &text, error),
                   3.888e8);
  EXPECT_FALSE(PrivateHalfLifeFlag);
  EXPECT_DOUBLE_EQ(NuclideHalfLife(tritium_, kHalfLifeDatabaseOrPrivateEstimate, &text, error),
                   3.888e8);
  EXPECT_TRUE(PrivateHalfLifeFlag);
  EXPECT_EQ(text, "see the note");
  // The proton model has nothing for hydrogen, whose only estimate is then 1e20 s: no source.
  EXPECT_EQ(HalfLifeSourceOf(Celement(1, 3)), 0);
  EXPECT_EQ(HalfLifeSourceOf(tritium_), 2);
}

}  // namespace
