// The partial alpha and beta half-lives of the half-life tables: NUBASE2020 lines with the
// qualifiers of their half-lives and branchings, the Q-alpha of the calculated values, Royer's
// formula against measured half-lives, and the file text.
#include "datasets/PartialHalfLives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "BuildPaths.h"
#include "datasets/RoyerAlphaFormula.h"
#include "tests/support/TemporaryFolder.h"

namespace {

constexpr double kYear_s = 365.2422 * 86400;  // NUBASE2020's year

// Ground states of NUBASE2020 (F.G. Kondev et al., Chinese Phys. C 45 (2021) 030001), as
// published, with the decay fields that each rule of the tables reads.
constexpr const char* kNubaseLines[] = {
    "001 0000   1n       8071.3181     0.0004                              609.8    s 0.6    1/2+*         06          1932 B-=100",
    "014 0060   14C      3019.893      0.004                                 5.70  ky 0.03   0+            01          1936 B-=100",
    "022 0110   22Na    -5181.39       0.13                                  2.6019 y 0.0006 3+*           15          1935 B+=100;e+=90.57 8;EC=9.43 6",
    "037 0120   37Mg    28210        700                                     8     ms 4      (3/2-)        12          1996 B- ?;B-n ?;B-2n ?",
    "048 0200   48Ca   -44224.868      0.018                                56     Ey 10     0+            06          1938 IS=0.187 21;2B-=?;B- ?",
    "054 0250   54Mn   -55558.2        1.0                                 312.081  d 0.032  3+*           14          1938 EC=100;B-=0.93e-4;e+=1.28e-7 25",
    "104 0520   104Te  -49630        320                                    <4     ns        0+                        2018 A=100",
    "182 0810   182Tl  -13327         12                                *&   1.9    s 0.1    (4-)*         10          1991 B+~100;A>0.49;B+SF<3.4e-6",
    "189 0790   189Au  -33582         20                                    28.7    m 0.4    1/2+*         17          1955 B+=100;A<3e-5",
    "194 0840   194Po  -11005         13                                   392     ms 4      0+            06          1967 A~100;B+ ?",
    "212 0840   212Po  -10369.4        1.2                                 294.4   ns 0.8    0+            20          1906 A=100",
    "230 0930   230Np   35240         60                                     4.6    m 0.3    4+#           12          1968 B+<97;A>3",
    "238 0920   238U    47307.7        1.5                                   4.463 Gy 0.003  0+            15          1896 IS=99.2742 10;A=100;SF=5.44e-5 7;2B-=2.2e-10 3",
};

std::vector<NubaseGroundState> FixtureStates() {
  std::string text = "# NUBASE2020 excerpt\n";
  for (const char* line : kNubaseLines) text += std::string(line) + "\n";
  const TemporaryFolder folder;
  return ReadNubaseGroundStates(folder.WriteFile("nubase.txt", text));
}

struct Expected {
  double value_s;
  std::optional<double> error_s;
};

std::map<std::string, Expected> ByName(const std::vector<PartialHalfLife>& entries) {
  static const std::map<int, std::string> kNames = {
      {6008, "14C"},    {11011, "22Na"},  {12025, "37Mg"},  {20028, "48Ca"},  {25029, "54Mn"},
      {52052, "104Te"}, {81101, "182Tl"}, {79110, "189Au"}, {84110, "194Po"}, {84128, "212Po"},
      {93137, "230Np"}, {92146, "238U"}};
  std::map<std::string, Expected> found;
  for (const PartialHalfLife& e : entries) found[kNames.at(e.z * 1000 + e.n)] = {e.value_s, e.error_s};
  return found;
}

struct PartialCase {
  const char* nucleus;
  double value_s;
  double error_s;  // -1: none
};

void ExpectEntries(const std::map<std::string, Expected>& found, std::initializer_list<PartialCase> cases) {
  EXPECT_EQ(found.size(), cases.size());
  for (const PartialCase& c : cases) {
    SCOPED_TRACE(c.nucleus);
    const auto entry = found.find(c.nucleus);
    ASSERT_NE(entry, found.end());
    EXPECT_NEAR(entry->second.value_s / c.value_s, 1.0, 1e-12);
    if (c.error_s < 0) {
      EXPECT_FALSE(entry->second.error_s);
    } else {
      ASSERT_TRUE(entry->second.error_s);
      EXPECT_NEAR(*entry->second.error_s / c.error_s, 1.0, 1e-9);
    }
  }
}

TEST(PartialHalfLives, AlphaFromHalfLifeAndBranching) {
  // Not kept: 104Te (a half-life limit), 189Au (a branching limit "<"), every nucleus
  // without "A".
  ExpectEntries(ByName(MeasuredPartialHalfLives(FixtureStates(), PartialDecay::Alpha)),
                {
                    {"212Po", 294.4e-9, 0.8e-9},
                    {"194Po", 0.392, 0.004},  // "~100" as printed
                    {"238U", 4.463e9 * kYear_s, 0.003e9 * kYear_s},
                    {"182Tl", 1.9 / 0.0049, -1},  // "A>0.49": an upper limit, no error
                    {"230Np", 4.6 * 60 / 0.03, -1},
                });
}

TEST(PartialHalfLives, BetaOfEitherSign) {
  // Not kept: the free neutron (Z = 0 has no place in the table), 48Ca (only double beta decay
  // is measured, "B- ?" beside it), 194Po ("B+ ?" beside alpha decay), 230Np ("B+<97").
  const double mn54Error = 312.081 * 86400 * std::hypot(0.032 / 312.081, 0.25e-7 / (100 + 0.93e-4 + 1.28e-7));
  ExpectEntries(ByName(MeasuredPartialHalfLives(FixtureStates(), PartialDecay::Beta)),
                {
                    {"14C", 5.70e3 * kYear_s, 0.03e3 * kYear_s},
                    {"22Na", 2.6019 * kYear_s, 0.0006 * kYear_s},  // e+ and EC are parts of B+
                    {"37Mg", 8e-3, -1},  // "B- ?" and its delayed modes only: taken as 100 %
                    {"54Mn", 312.081 * 86400, mn54Error},  // EC + B- + e+ above 100 %: 100 %
                    {"182Tl", 1.9, 0.1},
                    {"189Au", 28.7 * 60, 0.4 * 60},
                });
}

AmeNuclide Mass(int z, int a, const char* massExcess_keV) {
  AmeNuclide nuclide;
  nuclide.z = z;
  nuclide.a = a;
  nuclide.n = a - z;
  nuclide.massExcess_keV = massExcess_keV;
  return nuclide;
}

// Q-alpha of AME2020 (M. Wang et al., Chinese Phys. C 45 (2021) 030003) mass excesses: 212Po
// 8.954 MeV and 214Po 7.834 MeV, both at least 6 MeV: 212Po keeps its measured value, 214Po
// (no NUBASE line in the fixture) gets Royer's. 210Po (5.408 MeV) gets none.
TEST(PartialHalfLives, CalculatedAlphaValuesFromSixMeV) {
  const std::vector<AmeNuclide> ame = {
      Mass(2, 4, "2424.91587"),  Mass(82, 206, "-23785.506"), Mass(82, 208, "-21748.519"),
      Mass(82, 210, "-14728.429"), Mass(84, 210, "-15953.060"), Mass(84, 212, "-10369.408"),
      Mass(84, 214, "-4469.972"),
  };
  std::map<int, double> q;
  for (const AlphaDecayEnergy& e : AlphaDecayEnergies(ame)) q[e.a] = e.q_MeV;
  ASSERT_EQ(q.size(), 3u);
  EXPECT_NEAR(q[212], 8.9542, 1e-4);
  EXPECT_NEAR(q[210], 5.4075, 1e-4);

  const std::vector<PartialHalfLife> entries = AlphaHalfLifeTableEntries(FixtureStates(), ame);
  std::map<int, PartialHalfLife> byKey;
  for (const PartialHalfLife& e : entries) byKey[e.z * 1000 + e.n] = e;
  ASSERT_TRUE(byKey.contains(84130));
  EXPECT_TRUE(byKey[84130].calculated);
  EXPECT_FALSE(byKey[84130].error_s);
  EXPECT_NEAR(std::log10(byKey[84130].value_s), RoyerAlphaLogHalfLife(84, 214, q[214]), 1e-12);
  EXPECT_FALSE(byKey[84128].calculated);
  EXPECT_NEAR(byKey[84128].value_s, 294.4e-9, 1e-15);
  EXPECT_FALSE(byKey.contains(84126));
  EXPECT_EQ(entries.size(), 6u);  // the five measured ones and 214Po
}

struct MeasuredAlphaEmitter {
  const char* name;
  int z, a;
  double qAlpha_MeV;   // AME2020 mass excesses (M. Wang et al., Chinese Phys. C 45 (2021) 030003)
  double halfLife_s;   // partial alpha half-life of NUBASE2020 (Kondev et al., 2021)
};

// Royer's formula (G. Royer, J. Phys. G 26 (2000) 1149) against measured alpha emitters of each
// parity class but odd-odd (whose ground-state decays are mostly hindered). Each lies within
// twice the paper's rms deviation of its class (0.285, 0.39, 0.36 in log10 T), and the
// even-even ones scatter about the formula with a mean deviation below one rms.
TEST(RoyerAlphaFormula, MatchesMeasuredHalfLives) {
  constexpr MeasuredAlphaEmitter kEmitters[] = {
      {"212Po", 84, 212, 8.9542, 294.4e-9},
      {"214Po", 84, 214, 7.8335, 163.47e-6},
      {"216Po", 84, 216, 6.9063, 0.144},
      {"220Rn", 86, 220, 6.4047, 55.6},
      {"226Ra", 88, 226, 4.8707, 1600 * kYear_s},
      {"232Th", 90, 232, 4.0816, 14.0e9 * kYear_s},
      {"238U", 92, 238, 4.2699, 4.463e9 * kYear_s},
      {"238Pu", 94, 238, 5.5933, 87.7 * kYear_s},
      {"252Cf", 98, 252, 6.2169, 2.645 * kYear_s / 0.968972},
      {"213Po", 84, 213, 8.5361, 3.705e-6},
      {"215Po", 84, 215, 7.5263, 1.781e-3},
      {"219Rn", 86, 219, 6.9462, 3.96},
      {"213At", 85, 213, 9.2542, 125e-9},
      {"215At", 85, 215, 8.1776, 37e-6},
      {"241Am", 95, 241, 5.6378, 432.6 * kYear_s},
  };
  double evenEvenSum = 0;
  int evenEven = 0;
  for (const MeasuredAlphaEmitter& e : kEmitters) {
    SCOPED_TRACE(e.name);
    const double deviation = RoyerAlphaLogHalfLife(e.z, e.a, e.qAlpha_MeV) - std::log10(e.halfLife_s);
    EXPECT_LT(std::abs(deviation), 2 * RoyerAlphaRmsDeviation(e.z, e.a));
    if (e.z % 2 == 0 && e.a % 2 == 0) {
      evenEvenSum += deviation;
      ++evenEven;
    }
  }
  EXPECT_LT(std::abs(evenEvenSum / evenEven), RoyerAlphaRmsDeviation(84, 212));
}

// How far the table's calculated values can be trusted, as the manual states it: Royer's
// formula against every measured partial alpha half-life of the table (NUBASE2020) with
// Q-alpha >= 6 MeV (AME2020), the emitters whose values the formula stands in for where none is
// measured. The r.m.s. deviation of log10 T per parity class and over all, and the share within
// one decade, to the manual's two digits.
TEST(RoyerAlphaFormula, DeviationOverTheMeasuredTableEntries) {
  const std::filesystem::path data = ORSO_SHARED_DATA_DIR;
  const std::vector<NubaseGroundState> nubase = ReadNubaseGroundStates(data / "nubase2020" / "nubase_4.mas20.txt");
  const std::vector<AmeNuclide> ame = ReadAmeMassTable(data / "ame2020-mass" / "mass_1.mas20.txt");
  std::map<std::pair<int, int>, double> qAlpha;
  for (const AlphaDecayEnergy& e : AlphaDecayEnergies(ame)) qAlpha[{e.z, e.a}] = e.q_MeV;
  struct Sum {
    int count = 0, withinOneDecade = 0;
    double squares = 0;
  };
  Sum all, byClass[4];  // even-even, even Z odd N, odd Z even N, odd-odd
  for (const PartialHalfLife& e : MeasuredPartialHalfLives(nubase, PartialDecay::Alpha)) {
    const auto q = qAlpha.find({e.z, e.z + e.n});
    if (q == qAlpha.end() || q->second < kCalculatedAlphaFrom_MeV) continue;
    const double deviation = RoyerAlphaLogHalfLife(e.z, e.z + e.n, q->second) - std::log10(e.value_s);
    for (Sum* sum : {&all, &byClass[(e.z % 2) * 2 + e.n % 2]}) {
      ++sum->count;
      sum->squares += deviation * deviation;
      sum->withinOneDecade += std::abs(deviation) <= 1;
    }
  }
  const auto rms = [](const Sum& s) { return std::sqrt(s.squares / s.count); };
  EXPECT_EQ(all.count, 484);
  EXPECT_NEAR(rms(all), 0.75, 0.005);
  EXPECT_NEAR(static_cast<double>(all.withinOneDecade) / all.count, 0.88, 0.005);
  constexpr double kClassRms[4] = {0.47, 0.73, 0.88, 0.85};
  for (int parity = 0; parity < 4; ++parity) EXPECT_NEAR(rms(byClass[parity]), kClassRms[parity], 0.005) << parity;
}

// The file: comment lines with the sources and counts, lines of at most 79 characters that the
// mass-table reader takes, the calculated values without an error.
TEST(PartialHalfLives, FileText) {
  const std::vector<PartialHalfLife> entries = {{84, 128, 294.4e-9, 0.8e-9, false}, {84, 130, 1.2e-4, std::nullopt, true}};
  const std::string text = PartialHalfLifeFileText(PartialDecay::Alpha, entries);
  EXPECT_NE(text.find("! 1 measured: NUBASE2020"), std::string::npos) << text;
  EXPECT_NE(text.find("! 1 calculated (no error): G. Royer"), std::string::npos) << text;
  EXPECT_NE(text.find("\n84128 2.944000e-07 8.000000e-10\n84130 1.200000e-04\n"), std::string::npos) << text;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
    EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
}

}  // namespace
