// The decay classes and discovery epochs that the isotope table converter gives the ground
// states of NUBASE2020, by the rules of datasets/isotables/README.md.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "BuildPaths.h"
#include "datasets/isotables/NubaseChartClasses.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "physics/MassTable.h"
#include "tests/support/ParamCases.h"

namespace {

// The record holds the half-life, its unit, the decay modes and the year of discovery, in that
// order; a year of 0 stands for not observed.
struct ClassCase {
  const char* name;
  NubaseDecayRecord record;
  int chartClass;
};
PRINT_CASE_AS_NAME(ClassCase)

class ChartClassRules : public testing::TestWithParam<ClassCase> {};

// The cases come in near pairs that pin the limits. A proton emitter of 91 ys is unbound, one of
// 85 ms is not. Delayed neutrons of 86.3 % change the class, 2 % do not. Fission of 3.1 % beside
// alpha is ignored, while alpha of 8.1 % beside fission counts.
TEST_P(ChartClassRules, ClassOfTheRecord) {
  EXPECT_EQ(ChartClassOf(GetParam().record), GetParam().chartClass);
}

// Decay fields as NUBASE2020 writes them.
const ClassCase kClassCases[] = {
    {"stable", {"stbl", "", "IS=99.9855 78", 1920}, kClassStable},
    {"particle unstable", {"p-unst", "", "p ?", 0}, kClassUnbound},
    {"neutron emitter with a width", {"139", "ys", "n=100", 1981}, kClassUnbound},
    {"two-neutron emitter", {"86", "ys", "2n=100", 1987}, kClassUnbound},
    {"proton emitter with a width", {"91", "ys", "p=100", 1965}, kClassUnbound},
    {"proton emitter with a lifetime", {"85", "ms", "p=70.9 9;B+=29.1 9", 1982},
     kClassProtonBetaPlus},
    {"never observed", {"2", "s", "B+ ?", 0}, kClassUnknown},
    {"beta minus", {"5.70", "ky", "B-=100", 1936}, kClassBetaMinus},
    {"beta minus, delayed neutrons", {"8.75", "ms", "B-=100;B-n=86.3 9;B-2n=4.1 4", 1966},
     kClassBetaMinusNeutron},
    {"beta minus, few delayed neutrons", {"1", "s", "B-=100;B-n=2 1", 1990}, kClassBetaMinus},
    {"beta plus, delayed protons", {"126.5", "ms", "B+=100;B+p=7.5 6;B+A=38.4 16", 1964},
     kClassBetaPlusProton},
    {"both betas", {"1.248", "Gy", "B-=89.28 11;EC=10.72 11", 1935}, kClassBetaPlusBetaMinus},
    {"alpha", {"4.468", "Gy", "A=100;SF=5.44e-5 17", 1896}, kClassAlpha},
    {"alpha and beta plus", {"1", "m", "A=60;B+=40", 1970}, kClassAlphaBetaPlus},
    {"beta minus with alpha", {"1", "m", "B-=80;A=20", 1970}, kClassAlphaBetaMinus},
    {"alpha with a small fission branch", {"2.645", "y", "A=96.8972 27;SF=3.1028 27", 1954},
     kClassAlpha},
    {"fission with alpha", {"2.6", "h", "SF=91.9 3;A=8.1 3", 1954}, kClassFissionAlpha},
    {"fission", {"1.2", "ms", "SF=100", 1980}, kClassFission},
    {"proton with alpha", {"1", "ms", "p=50;A=50", 1990}, kClassProtonAlpha},
    {"observed, no decay known", {"", "", "", 2010}, kClassUnknown},
    {"unknown branches: the first mode", {"1", "s", "B- ?;B-n ?", 2012}, kClassBetaMinus},
};
INSTANTIATE_TEST_SUITE_P(Nubase, ChartClassRules, testing::ValuesIn(kClassCases),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "beta minus, delayed neutrons" becomes
                           // beta_minus__delayed_neutrons. Names that differ only in punctuation
                           // would collide.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The share of the first branch of a two-branch class (the branch names of the code).
TEST(FirstBranchShares, OfTheTwoBranchClasses) {
  struct Case {
    NubaseDecayRecord record;
    double share;
  };
  // The first branch is that of the class, not of the text: electron capture stands second for the
  // first case but gives the share. Delayed neutrons are taken off the beta- share, 100 - 86.3 -
  // 4.1 = 9.6 %; for beta+ only the protons are, 100 - 7.5 = 92.5 %, not the alphas. Without two
  // measured branches the result is -1.
  const Case cases[] = {
      {{"1.248", "Gy", "B-=89.28 11;EC=10.72 11", 1935}, 0.1072},  // beta+ of beta+ and beta-
      {{"1", "m", "A=60;B+=40", 1970}, 0.6},
      {{"2.6", "h", "SF=91.9 3;A=8.1 3", 1954}, 0.919},
      {{"8.75", "ms", "B-=100;B-n=86.3 9;B-2n=4.1 4", 1966}, 0.096},  // beta- without neutrons
      {{"126.5", "ms", "B+=100;B+p=7.5 6;B+A=38.4 16", 1964}, 0.925},
      {{"4.468", "Gy", "A=100;SF=5.44e-5 17", 1896}, -1},  // one branch
      {{"1", "s", "B- ?;B-n ?", 2012}, -1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FirstBranchShareOf(c.record, ChartClassOf(c.record)), c.share, 1e-9) << c.record.decayModes;
}

TEST(DiscoveryEpochs, DecadesFrom1890) {
  // Year 0 gives 0; otherwise the epoch is the whole decades since 1890 plus one: 2021 gives 131 /
  // 10 = 13, then 14. The year 2400 would give 52 and is held at 18.
  EXPECT_EQ(DiscoveryEpochOf(0), 0);
  EXPECT_EQ(DiscoveryEpochOf(1896), 1);
  EXPECT_EQ(DiscoveryEpochOf(1900), 2);
  EXPECT_EQ(DiscoveryEpochOf(1919), 3);
  EXPECT_EQ(DiscoveryEpochOf(2021), 14);
  EXPECT_EQ(DiscoveryEpochOf(2400), 18);
}

// The published file: a few well-known ground states.
TEST(NubaseChartEntries, KnownGroundStates) {
  const auto entries =
      ReadNubaseChartEntries(std::filesystem::path(ORSO_SHARED_DATA_DIR) / "nubase2020" /
                             "nubase_4.mas20.txt");
  std::map<int, NubaseChartEntry> byCode;
  // The key is unique while N stays below 1000: 238U is 92 x 1000 + 146 = 92146.
  for (const auto& e : entries) byCode[e.z * 1000 + e.n] = e;
  EXPECT_EQ(entries.size(), 3558u);
  struct Known {
    const char* name;
    int Z;
    int N;
    int chartClass;
    int epoch;
  };
  // An epoch of 0 means that the case leaves the epoch unchecked, not that 0 is expected.
  const Known known[] = {
      {"1H", 1, 0, kClassStable, 4},          {"208Pb", 82, 126, kClassStable, 0},
      {"11Li", 3, 8, kClassBetaMinusNeutron, 8}, {"238U", 92, 146, kClassAlpha, 1},
      {"4H", 1, 3, kClassUnbound, 10},        {"3Li", 3, 0, kClassUnbound, 0},
      {"8Be", 4, 4, kClassAlpha, 5},          {"258No", 102, 156, kClassFission, 0},
  };
  for (const Known& k : known) {
    // Asserted before the lookup, since operator[] would insert an empty entry for a missing
    // nuclide and compare that.
    ASSERT_EQ(byCode.count(k.Z * 1000 + k.N), 1u) << k.name;
    const NubaseChartEntry& e = byCode[k.Z * 1000 + k.N];
    EXPECT_EQ(e.chartClass, k.chartClass) << k.name;
    if (k.epoch > 0) {
      EXPECT_EQ(e.discoveryEpoch, k.epoch) << k.name;
    }
  }
}

// The tables the build wrote into the bin folder read as full tables.
TEST(BuiltIsotopeTables, ReadAsFullTables) {
  NuclideCodeTable table;
  const std::filesystem::path bin = ORSO_BIN_DIR;
  // The reader returns the number of codes it took; a full table has 201 x 501 = 100701.
  EXPECT_EQ(ReadCodeTableFile(bin / kIsoTableFileName, table), 201 * 501);
  // Cells hold characters, not numbers, hence the '0' added to the class.
  EXPECT_EQ(table.At(1, 0), '0' + kClassStable);
  EXPECT_EQ(table.At(92, 146), '0' + kClassAlpha);
  // The same table object is filled again, so from here its cells are epochs: 238U, found in 1896,
  // has '1'.
  EXPECT_EQ(ReadCodeTableFile(bin / kDiscoveryFileName, table), 201 * 501);
  EXPECT_EQ(table.At(92, 146), '1');
  // 40K: 89.28 % beta-, 10.72 % electron capture (NUBASE2020); 238U has one branch.
  const int stage = StartupStage;
  StartupStage = 10;
  s_me_table branching(nullptr, 0, false);
  ASSERT_TRUE(branching.Read(bin / "branching_ratio.lbase"));
  double error = 0;
  // These calls take the mass number and then Z, unlike At() above, which takes Z and then N. The
  // value is the beta+ share, the first branch of the class.
  EXPECT_NEAR(branching.Get(40, 19, error), 0.1072, 1e-6);
  EXPECT_FALSE(branching.HasValue(238, 92));
  StartupStage = stage;
}

}  // namespace
