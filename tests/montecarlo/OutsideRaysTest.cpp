#include "montecarlo/OutsideRays.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ParamCases.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class OutsideRays : public testing::Test {
 protected:
  std::string Write(const std::string& text) { return folder_.WriteFile("rays.inrays", text).string(); }
  void TearDown() override { OutsideRayFileCounts = {}; }
  TemporaryFolder folder_;
};

TEST_F(OutsideRays, LinesThatAreRaysAndLinesThatAreNot) {
  struct Case {
    const char* line;
    bool ray;
  };
  const Case kCases[] = {
      {"16 16 16 1 0 2 0 3 0 4 0 10 0", true},
      {"50 500 50 1 0 2 0 3 0 4 0 10 0", true},        // N = 500, q = Z
      {"50 501 50 1 0 2 0 3 0 4 0 10 0", false},       // N = 501
      {"50 100 0 1 0 2 0 3 0 4 0 10 0", false},        // q = 0
      {"201 100 20 1 0 2 0 3 0 4 0 10 0", false},      // Z = 201
      {"16 16 16 1 0 2 0 3 0 4 0 10", false},          // 12 columns: dE missing
      {"16,16,16,(1),[0],2|0 3 0 4 0 10 0 t", true},   // other separators, a comment
      {"! 16 16 16 1 0 2 0 3 0 4 0 10 0", false},
      {"9.3e18 16 16 1 0 2 0 3 0 4 0 10 0", false},     // Z beyond any int
      {"16 16 16 1 0 1e999 0 3 0 4 0 10 0", false},    // a value beyond any double
      {"16 16 16 1 0 2 0 3 0 4 0 -1e400 0", false},
      {"16 16 16 1 0 inf 0 3 0 4 0 10 0", false},      // no number, where -777 mm once stood
      {"", false},
  };
  for (const Case& c : kCases) {
    OutsideRay ray;
    EXPECT_EQ(ParseOutsideRayLine(c.line, ray), c.ray) << c.line;
  }
  OutsideRay ray;
  ASSERT_TRUE(ParseOutsideRayLine("20 22 18 1 .1 2 .2 3 .3 4 .4 55 .5 7.5", ray));
  EXPECT_EQ(ray.q, 18);
  EXPECT_DOUBLE_EQ(ray.dYAngle, 0.4);
  EXPECT_DOUBLE_EQ(ray.E, 55.0);
  EXPECT_DOUBLE_EQ(ray.t, 7.5);  // t without dt
  EXPECT_DOUBLE_EQ(ray.dt, 0.0);
}

// Lines a colleague's program or a desktop that writes decimal commas may give: each is no ray,
// named with its line, and the count holds the sound rays only.
class RefusedRays : public OutsideRays, public testing::WithParamInterface<RefusedLineCase> {};

TEST_P(RefusedRays, AreNoRayAndAreNamed) {
  const std::string name = Write(std::string("; rays\n16 16 16 1 0 2 0 3 0 4 0 10 0\n") + GetParam().line + "\n");
  win::RefusedValues refused;
  EXPECT_EQ(CountOutsideRays(name, &refused), 1);
  EXPECT_EQ(refused.Count(), 1u);
  ExpectNamesLine(RefusedTexts(refused), 3, "ray", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedRays,
    testing::Values(RefusedLineCase{"DecimalCommaOfX", "16 16 16 1,5 0 2 0 3 0 4 0 10 0", "decimal comma"},
                    RefusedLineCase{"XNotANumber", "16 16 16 nan 0 2 0 3 0 4 0 10 0", "no number"},
                    RefusedLineCase{"XAWord", "16 16 16 left 0 2 0 3 0 4 0 10 0", "no number"},
                    RefusedLineCase{"HexadecimalZ", "0x37 16 16 1 0 2 0 3 0 4 0 10 0", "text after the number"},
                    RefusedLineCase{"TextAfterTheEnergy", "16 16 16 1 0 2 0 3 0 4 0 10MeV 0", "text after the number"},
                    RefusedLineCase{"EnergyBeyondTheDoubles", "16 16 16 1 0 2 0 3 0 4 0 1e400 0", "beyond the range"},
                    RefusedLineCase{"NegativeEnergy", "16 16 16 1 0 2 0 3 0 4 0 -10 0", "above 0"},
                    RefusedLineCase{"NegativeDeviation", "16 16 16 1 -1 2 0 3 0 4 0 10 0", "not below 0"},
                    RefusedLineCase{"ChargeAboveZ", "16 16 17 1 0 2 0 3 0 4 0 10 0", "1 to Z"},
                    RefusedLineCase{"SixteenNumbers", "16,16,16,1,0,2,0,3,0,4,0,10,0,1,0,5", "more fields"}),
    CaseName());

// A file of nothing but refused lines gives no ray; every line is named.
TEST_F(OutsideRays, AFileOfRefusedLinesGivesNoRayAndNamesEveryLine) {
  const std::string name =
      Write("16 16 16 1,5 0 2 0 3 0 4 0 10 0\n16 16 16 nan 0 2 0 3 0 4 0 10 0\n16 16 16 1 0 2 0 3 0 4 0 -10 0\n");
  win::RefusedValues refused;
  EXPECT_EQ(CountOutsideRays(name, &refused), 0);
  EXPECT_EQ(refused.Count(), 3u);
  const std::string text = RefusedTexts(refused);
  ExpectTextHolds(text, {"line 1: ray = ", "line 2: ray = ", "line 3: ray = "});
}

TEST_F(OutsideRays, CountingRefusesAFileOfTwelveColumns) {
  EXPECT_EQ(CountOutsideRays(Write("16 16 16 1 0 2 0 3 0 4 0 10\n16 16 16 1 0 2 0 3 0 4 0 10\n")), 0);
  EXPECT_EQ(CountOutsideRays(Write("; head\n16 16 16 1 0 2 0 3 0 4 0 10 0\n\n16 16 16 1 0 2 0 3 0 4 0 11 0\n")), 2);
  EXPECT_EQ(OutsideRayFileCounts.comments, 1);
  EXPECT_EQ(OutsideRayFileCounts.total, 4);
  EXPECT_EQ(CountOutsideRays((folder_.Path() / "none.inrays").string()), -1);
}

// With recycling a file of three rays read seven times gives 1, 2, 3, 1, 2, 3, 1; a blank line,
// a line of separators or of one field between rays does not end the pass (every counted ray is
// traced); comments read during the run are counted.
TEST_F(OutsideRays, RecyclingReadsTheFileAgainAndBlankLinesAreSkipped) {
  const std::string name = Write(
      "! rays\n1 0 1 0 0 0 0 0 0 0 0 10 0\n\n2 0 2 0 0 0 0 0 0 0 0 10 0\n , \t\n16\n3 0 3 0 0 0 0 0 0 0 0 10 0\n");
  ASSERT_EQ(CountOutsideRays(name), 3);
  std::FILE* file = std::fopen(name.c_str(), "r");
  ASSERT_NE(file, nullptr);
  for (int expected : {1, 2, 3, 1, 2, 3, 1}) {
    OutsideRay ray;
    ASSERT_EQ(ReadOutsideRay(file, ray, true), kOutsideRayRead);
    EXPECT_EQ(ray.Z, expected);
  }
  EXPECT_EQ(OutsideRayFileCounts.comments, 1 + 3);  // the scan's and the three passes' over it
  std::fseek(file, 0, SEEK_SET);
  OutsideRay ray;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(ReadOutsideRay(file, ray, false), kOutsideRayRead);
  EXPECT_EQ(ReadOutsideRay(file, ray, false), kOutsideRaysEnded);
  std::fclose(file);
  EXPECT_EQ(ReadOutsideRay(nullptr, ray, true), kOutsideRaysNoFile);
}

TEST_F(OutsideRays, AFileWithoutRaysEndsEvenWithRecycling) {
  const std::string name = Write("; only\n\n16 16 16 1 0 2\n");
  std::FILE* file = std::fopen(name.c_str(), "r");
  ASSERT_NE(file, nullptr);
  OutsideRay ray;
  EXPECT_EQ(ReadOutsideRay(file, ray, true), kOutsideRaysEnded);
  std::fclose(file);
}

}  // namespace
