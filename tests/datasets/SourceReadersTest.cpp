// The readers of the public data files on small excerpts: what they take, and the line number
// and reason they report for a malformed line.
#include <gtest/gtest.h>

#include <string>

#include "datasets/AmeMassTable.h"
#include "datasets/IonizationTable.h"
#include "datasets/NubaseTable.h"
#include "datasets/SourceFile.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// The last header line of the AME2020 table, then data lines in its fixed columns.
const std::string kAmeHeader =
    "1N-Z    N    Z   A  EL    O     MASS EXCESS           BINDING ENERGY/A        BETA-DECAY "
    "ENERGY"
    "               ATOMIC MASS\n"
    "                                   (keV)                  (keV)                    (keV)      "
    " "
    "                 (micro-u)\n";
const std::string kAmeNeutron =
    "0  1    1    0    1  n         8071.31806     0.00044       0.0        0.0     B-    782.3470"
    "     0.0004    1 008664.91590     0.00047\n";
const std::string kAmeLithium3 =
    "  -3    0    3    3 Li  -pp   28667#       2000#        -2267#       667#      B-      *     "
    "               3 030775#       2147#\n";
const std::string kAmeLead208 =
    "  44  126   82  208 Pb       -21748.519       1.148      7867.4530     0.0055  B-  -2878.3680"
    "     2.0127  207 976652.005       1.232\n";

TEST(AmeMassTable, ReadsValuesAsPublishedTexts) {
  TemporaryFolder folder;
  const auto file = folder.WriteFile(
      "mass.txt", "title\n" + kAmeHeader + kAmeNeutron + kAmeLithium3 + kAmeLead208);
  const std::vector<AmeNuclide> nuclides = ReadAmeMassTable(file);
  ASSERT_EQ(nuclides.size(), 3u);
  EXPECT_EQ(nuclides[0].symbol, "n");
  EXPECT_EQ(nuclides[0].z, 0);
  EXPECT_EQ(nuclides[0].a, 1);
  EXPECT_EQ(nuclides[1].massExcess_keV, "28667");  // estimated value kept
  EXPECT_EQ(nuclides[1].massExcessError_keV, "2000");
  EXPECT_TRUE(nuclides[1].estimated);
  EXPECT_EQ(nuclides[1].betaDecayEnergy_keV, "");  // "*": not calculable
  EXPECT_EQ(nuclides[2].massExcess_keV, "-21748.519");
  EXPECT_EQ(nuclides[2].betaDecayEnergy_keV, "-2878.3680");
  EXPECT_EQ(nuclides[2].betaDecayEnergyError_keV, "2.0127");
  EXPECT_FALSE(nuclides[2].estimated);
}

struct MalformedCase {
  const char* name;
  std::string line;
  const char* reason;  // part of the message
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

std::string Replace(std::string text, std::size_t column, std::string_view with) {
  return text.replace(column - 1, with.size(), with);
}

class AmeMalformedLine : public testing::TestWithParam<MalformedCase> {};

TEST_P(AmeMalformedLine, StopsWithFileLineAndReason) {
  const MalformedCase& c = GetParam();
  TemporaryFolder folder;
  const auto file = folder.WriteFile("mass.txt", kAmeHeader + kAmeNeutron + c.line + kAmeLead208);
  try {
    ReadAmeMassTable(file);
    FAIL() << "no error";
  } catch (const SourceLineError& error) {
    EXPECT_EQ(error.Line(), 4);
    EXPECT_EQ(error.File(), file);
    EXPECT_NE(std::string(error.what()).find(file.string() + ":4: "), std::string::npos)
        << error.what();
    EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AmeMalformedLine,
    testing::Values(
        MalformedCase{"cutOff", kAmeLead208.substr(0, 60) + "\n", "the line ends at column 60"},
        MalformedCase{"massExcessNotANumber", Replace(kAmeLead208, 29, "    -21x48.519"),
                      "mass excess"},
        MalformedCase{"aIsNotNPlusZ", Replace(kAmeLead208, 15, "  209"), "N + Z is not A"},
        MalformedCase{"wrongSymbol", Replace(kAmeLead208, 21, "Bi "), "not the symbol of Z = 82"},
        MalformedCase{"noBetaLabel", Replace(kAmeLead208, 80, "  "), "\"B-\" label"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SourceFile, CopyCutInsideTheLastLineIsRecognised) {
  TemporaryFolder folder;
  const std::string cut = kAmeHeader + kAmeNeutron + kAmeLead208.substr(0, 130);  // no line end
  const auto file = folder.WriteFile("mass.txt", cut);
  try {
    ReadAmeMassTable(file);
    FAIL() << "no error";
  } catch (const SourceLineError& error) {
    EXPECT_EQ(error.Line(), 4);
    EXPECT_NE(std::string(error.what()).find("no line end"), std::string::npos) << error.what();
  }
}

TEST(SourceFile, MissingFileIsReportedAsLineZero) {
  TemporaryFolder folder;
  try {
    SourceFile(folder / "absent.txt", false);
    FAIL() << "no error";
  } catch (const SourceLineError& error) {
    EXPECT_EQ(error.Line(), 0);
  }
}

// Lines of NUBASE2020 in their fixed columns.
constexpr const char* kNubase =
    "# header line\n"
    "001 0000   1n       8071.3181     0.0004                              609.8    s 0.6    1/2+* "
    "        06          1932 B-=100\n"
    "003 0030   3Li     28670#      2000#                                  p-unst            3/2-# "
    "        98               p ?\n"
    "012 0030   12Li    49010         30                                                     "
    "(1-,2-)       17          2008 n ?\n"
    "014 0060   14C      3019.893      0.004                                 5.70  ky 0.03   0+    "
    "        01          1936 B-=100\n"
    "031 0090   31F     56840#       540#                                    2#    ms >260ns 5/2+# "
    "        13          1999 B- ?;B-n ?;B-2n ?\n"
    "208 0820   208Pb  -21748.5        1.1                                 stbl       >2.6Zy 0+    "
    "        07          1927 IS=52.4 70;A ?\n"
    "208 0821   208Pbm -16853.3        1.1      4895.23       0.05         535     ns 35     10+   "
    "        07          1998 IT=100\n"
    "209 0830   209Bi  -18258.6        1.4                                  20.1   Ey 0.8    9/2-* "
    "        15          1924 IS=100;A=100\n";

TEST(NubaseTable, ReadsGroundStatesWithHalfLivesAndAbundances) {
  TemporaryFolder folder;
  const std::vector<NubaseGroundState> states =
      ReadNubaseGroundStates(folder.WriteFile("nubase.txt", kNubase));
  ASSERT_EQ(states.size(), 7u);  // the isomer line is checked, not kept
  EXPECT_EQ(states[0].halfLife, "609.8");
  EXPECT_EQ(states[0].halfLifeUnit, "s");
  EXPECT_EQ(states[1].kind, HalfLifeKind::ParticleUnbound);
  EXPECT_EQ(states[1].massExcess_keV, "28670");
  EXPECT_EQ(states[2].kind, HalfLifeKind::Unknown);
  EXPECT_EQ(states[3].halfLife, "5.70");
  EXPECT_EQ(states[3].halfLifeUnit, "ky");
  EXPECT_EQ(states[3].halfLifeError, "0.03");
  EXPECT_EQ(states[4].halfLife, "2");      // from systematics
  EXPECT_EQ(states[4].halfLifeError, "");  // only a limit
  EXPECT_EQ(states[5].kind, HalfLifeKind::Stable);
  EXPECT_EQ(states[5].abundance, "52.4");
  EXPECT_EQ(states[5].abundanceError, "7.0");
  EXPECT_EQ(states[6].halfLifeUnit, "Ey");
  EXPECT_EQ(states[6].abundance, "100");
  EXPECT_EQ(states[6].abundanceError, "");
  // The qualifiers of the half-life and the decay modes beside the abundance
  EXPECT_EQ(states[4].halfLifeEstimated, true);
  EXPECT_EQ(states[0].halfLifeRelation, 0);
  ASSERT_EQ(states[5].decayModes.size(), 1u);
  EXPECT_EQ(states[5].decayModes[0].mode, "A");
  EXPECT_EQ(states[5].decayModes[0].relation, '?');
  // 5.70 ky with 1 y = 365.2422 d
  EXPECT_NEAR(*HalfLifeSeconds(states[3]), 5.70e3 * 365.2422 * 86400, 1.0);
  EXPECT_FALSE(HalfLifeSeconds(states[5]));
}

TEST(NubaseTable, MalformedLineStopsWithItsNumber) {
  TemporaryFolder folder;
  std::string text = kNubase;
  text.replace(text.find("5.70  ky"), 8, "5.70  kx");
  try {
    ReadNubaseGroundStates(folder.WriteFile("nubase.txt", text));
    FAIL() << "no error";
  } catch (const SourceLineError& error) {
    EXPECT_EQ(error.Line(), 5);
    EXPECT_NE(std::string(error.what()).find("half-life unit"), std::string::npos) << error.what();
  }
}

struct DecayFieldCase {
  const char* field;
  const char* mode;  // of the first entry
  char relation;
  double percent;
  double uncertainty;
  bool estimated;
  std::size_t entries;
};

// The forms NUBASE2020 writes in its decay field (columns 120-209).
TEST(NubaseTable, DecayFieldEntries) {
  const DecayFieldCase kCases[] = {
      {"B-=100;B-n=0.3 1", "B-", '=', 100, 0, false, 2},
      {"A~99.50 21;p=0.50 21", "A", '~', 99.5, 0.21, false, 2},  // uncertainty in the last digits
      {"B+ ?;B+p ?", "B+", '?', 0, 0, false, 2},
      {"B+= ?", "B+", '?', 0, 0, false, 1},
      {"p=?", "p", '?', 0, 0, false, 1},
      {"A<0.26", "A", '<', 0.26, 0, false, 1},
      {"A>80;SF ?", "A", '>', 80, 0, false, 2},
      {"SF=5.44e-5 7", "SF", '=', 5.44e-5, 0.07e-5, false, 1},  // the digits of the mantissa
      {"B-=100#;B-n ?", "B-", '=', 100, 0, true, 2},
      {"B+3p=0.13 +18-8", "B+3p", '=', 0.13, 0.18, false, 1},  // the larger side
      {"B+p=83.4 13.2", "B+p", '=', 83.4, 13.2, false, 1},    // with a point: per cent
      {"B-=100[gs=12,m=88]", "B-", '=', 100, 0, false, 1},
      {"IS=52.4 70;A ?", "A", '?', 0, 0, false, 1},
      {"B+ ?; B+p ? 2p ?", "B+", '?', 0, 0, false, 3},  // 90Pd lacks a ";"
  };
  for (const DecayFieldCase& c : kCases) {
    SCOPED_TRACE(c.field);
    std::string unreadable;
    const std::vector<NubaseDecayMode> modes = ReadNubaseDecayModes(c.field, &unreadable);
    EXPECT_EQ(unreadable, "");
    ASSERT_EQ(modes.size(), c.entries);
    EXPECT_EQ(modes[0].mode, c.mode);
    EXPECT_EQ(modes[0].relation, c.relation);
    EXPECT_DOUBLE_EQ(modes[0].percent, c.percent);
    EXPECT_NEAR(modes[0].uncertainty, c.uncertainty, 1e-12);
    EXPECT_EQ(modes[0].estimated, c.estimated);
  }
  std::string unreadable;
  EXPECT_EQ(ReadNubaseDecayModes("A=1x;B- 5", &unreadable).size(), 0u);
  EXPECT_EQ(unreadable, "A=1x");
}

TEST(NubaseTable, UnreadableDecayModeStopsWithItsLine) {
  TemporaryFolder folder;
  std::string text = kNubase;
  text.replace(text.find("B-=100\n"), 7, "B-=1o0\n");  // 1n
  try {
    ReadNubaseGroundStates(folder.WriteFile("nubase.txt", text));
    FAIL() << "no error";
  } catch (const SourceLineError& error) {
    EXPECT_EQ(error.Line(), 2);
    EXPECT_NE(std::string(error.what()).find("decay mode \"B-=1o0\""), std::string::npos) << error.what();
  }
}

struct ConfigurationCase {
  const char* exported;
  const char* expected;  // empty: cannot be read
};

TEST(IonizationTable, ConfigurationsGetTheirSubShellsSeparated) {
  const ConfigurationCase cases[] = {
      {"1s", "1s"},
      {"1s22s22p6", "1s2.2s2.2p6"},
      {"Ar3d64s2", "[Ar].3d6.4s2"},
      {"Ar3d64s", "[Ar].3d6.4s"},
      {"Kr4d105s2", "[Kr].4d10.5s2"},
      {"Cd4f145p5", "[Cd].4f14.5p5"},
      {"Rn5f146d7s2", "[Rn].5f14.6d.7s2"},
      {"Xe4f14", "[Xe].4f14"},
      {"Ne", "[Ne]"},
      {"Qq3s", ""},
      {"3x2", ""},
      {"1s3", ""},
      {"", ""},
  };
  for (const ConfigurationCase& c : cases)
    EXPECT_EQ(FormatConfiguration(c.exported).value_or(""), c.expected) << c.exported;
}

TEST(IonizationTable, MissingEnergyIsTakenFromTheJsonExport) {
  TemporaryFolder folder;
  const auto table =
      folder.WriteFile("table.txt",
                       "Z\tspecies\tcharge_state\tel_name\tisoelectric\tground_shells\tgroud_"
                       "level\tionized_level\tie\tie_err\treference\n"
                       "1\tHI\t0\tHydrogen\tH\t1s\t2S1/2\t\t13.598434599702\t0.000000000012\tHDEL\n"
                       "2\tHeI\t0\tHelium\tHe\t1s2\t1S0\t1s2S1/2\t\t\t\n"
                       "2\tHeII\t1\tHelium\tH\t1s\t2S1/2\t\t\t\t");
  const auto json = folder.WriteFile("energies.json",
                                     "{\n  \"D\": {\n    \"ionization energy\": 13.6\n  },\n  "
                                     "\"He\": {\n    \"ionization energy\": 24.587389011\n"
                                     "  }\n}\n");
  const std::string text =
      IonizationFileText(table, ReadNistIonizationTable(table), ReadNistIonizationJson(json));
  EXPECT_NE(text.find("\n1,1,13.598434599702,1,1s\n2,2,24.587389011,1,1s2\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("\n2,1,"), std::string::npos) << "a stage without any energy is left out";
}

TEST(IonizationTable, MalformedRowsStopWithTheirNumber) {
  TemporaryFolder folder;
  const std::string header =
      "Z\tspecies\tcharge_state\tel_name\tisoelectric\tground_shells\tgroud_level\tionized_"
      "level\tie\tie_err\treference\n";
  const struct {
    const char* row;
    const char* reason;
  } cases[] = {
      {"1\tHI\t0\tHydrogen\tH\t1s\t2S1/2\t\t13.59", "expected 11 tab-separated columns, found 9"},
      {"1\tHI\t1\tHydrogen\tH\t1s\t2S1/2\t\t13.6\t\t", "charge state"},
      {"1\tHI\t0\tHydrogen\tH\t1s\t2S1/2\t\t13,6\t\t", "ionisation energy"},
  };
  for (const auto& c : cases) {
    const auto file = folder.WriteFile(
        "table.txt", header + "1\tHI\t0\tHydrogen\tH\t1s\t2S1/2\t\t13.6\t\t\n" + c.row);
    try {
      ReadNistIonizationTable(file);
      ADD_FAILURE() << "no error for " << c.row;
    } catch (const SourceLineError& error) {
      EXPECT_EQ(error.Line(), 3) << c.row;
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

}  // namespace
