// The delay block and the efficiency-region files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockDelay.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class EfficiencyFileTest : public FreshPhysicsState {
 protected:
  void SetUp() override {
    FreshPhysicsState::SetUp();
    SetUserWorkFolder(folder_.Path().string());
    std::filesystem::create_directories(folder_ / "calibrations");
  }
  // Writes a file into the calibrations folder and reads it as a region file.
  int Read(const std::string& text, EfficiensyRegionFile& file) {
    folder_.WriteFile("calibrations/e.eff", text);
    return file.SetFileName("e.eff", true);
  }

  TemporaryFolder folder_;
};

struct FileCase {
  const char* name;
  const char* text;
  int code;
};
PRINT_CASE_AS_NAME(FileCase)

class EfficiencyFileCodes : public EfficiencyFileTest,
                            public testing::WithParamInterface<FileCase> {};

TEST_P(EfficiencyFileCodes, Read) {
  EfficiensyRegionFile file;
  EXPECT_EQ(Read(GetParam().text, file), GetParam().code);
  EXPECT_EQ(file.GetCurve() != nullptr, GetParam().code == kEfficiencyFileRead);
  if (GetParam().code != kEfficiencyFileRead) {
    EXPECT_DOUBLE_EQ(file.ValueAt(100.0), 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, EfficiencyFileCodes,
    testing::Values(FileCase{"read", "3 0 0\n10 0.5\n100 0.95\n1000 0.99\n", kEfficiencyFileRead},
                    FileCase{"logYFlagMayBeMissing", "2 0\n1 0.5\n2 0.6\n", kEfficiencyFileRead},
                    // Empty lines, also of blanks, are passed over.
                    FileCase{"emptyLinesPassedOver", "\n \t\n2 0 0\n10 0.5\n\n100 0.95\n\n", kEfficiencyFileRead},
                    FileCase{"emptyLinesOnly", "\n \t\r\n", kEfficiencyFileNoCount},
                    FileCase{"noLogFlag", "3\n", kEfficiencyFileNoLogFlag},
                    FileCase{"onePoint", "1 0 0\n10 0.5\n", kEfficiencyFileTooFewPoints},
                    FileCase{"shortByOneLine", "3 0 0\n10 0.5\n100 0.95\n", kEfficiencyFileShort},
                    FileCase{"pointWithoutValue", "2 0 0\n10 0.5\n100\n", kEfficiencyFileNoValue},
                    // A count of 2e9 with two lines present must not ask for 16 GB first.
                    FileCase{"twoBillionPointsTwoPresent", "2000000000 0 0\n10 0.5\n100 0.9\n",
                             kEfficiencyFileShort},
                    FileCase{"infiniteValue", "2 0 0\n10 0.5\n100 1e999\n", kEfficiencyFileNoValue},
                    FileCase{"positionNotANumber", "2 0 0\n-nan 0.5\n100 0.9\n", kEfficiencyFileNoValue},
                    FileCase{"countOfDecimalComma", "2,5 0 0\n10 0.5\n100 0.9\n", kEfficiencyFileNoLogFlag},
                    FileCase{"countWithText", "2x 0 0\n10 0.5\n100 0.9\n", kEfficiencyFileNoCount},
                    FileCase{"logFlagNeitherZeroNorOne", "2 0 2\n10 0.5\n100 0.9\n", kEfficiencyFileNoLogFlag},
                    FileCase{"commentAfterTheHeader", "2 0 0 rate curve\n10 0.5\n100 0.9\n", kEfficiencyFileRead}),
    CaseName());

// A point line that is no yield and efficiency of the curve is skipped and told; the points
// around it make the curve.
struct RefusedPointCase {
  const char* name;
  const char* header;
  const char* point;  // the second of three points, between the first and "1000 0.9" (3 in log10)
  const char* fault;
};
PRINT_CASE_AS_NAME(RefusedPointCase)

const RefusedPointCase kRefusedPointCases[] = {
    {"DecimalComma", "3 0 0", "100 0,95", "decimal comma"},
    {"DecimalCommaOfBlankFields", "3 0 0", "100\t0,95", "decimal comma"},
    {"TextAfterANumber", "3 0 0", "100pps 0.95", "text after the number"},
    {"EfficiencyAboveOne", "3 0 0", "100 95", "an efficiency beyond 0 to 1"},
    {"EfficiencyBelowZero", "3 0 0", "100 -0.1", "an efficiency beyond 0 to 1"},
    {"LogEfficiencyAboveZero", "3 1 1", "2 0.5", "an efficiency beyond 0 to 1"},
    {"YieldBelowZero", "3 0 0", "-5 0.95", "a yield below 0"},
    {"YieldNotRising", "3 0 0", "10 0.95", "the yield is not above the point before"},
};

class EfficiencyFileRefusedPoint : public EfficiencyFileTest,
                                   public testing::WithParamInterface<RefusedPointCase> {};

TEST_P(EfficiencyFileRefusedPoint, IsSkippedAndTold) {
  const RefusedPointCase& c = GetParam();
  const win::ScriptedMessageBox messages;
  const bool log = std::string(c.header) == "3 1 1";
  const std::string text = std::string(c.header) + "\n" + (log ? "1 -1" : "10 0.5") + "\n" + c.point + "\n" +
                           (log ? "3 0" : "1000 0.9") + " ! last\n";
  EfficiensyRegionFile file;
  ASSERT_EQ(Read(text, file), kEfficiencyFileRead);
  EXPECT_EQ(file.GetPointCount(), 2);
  EXPECT_NEAR(file.ValueAt(log ? 100.0 : 505.0), log ? std::pow(10.0, -0.5) : 0.7, 1e-9);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& message = messages.Messages()[0].text;
  EXPECT_NE(messages.Messages()[0].caption.find("e.eff"), std::string::npos);
  EXPECT_NE(message.find("2 lines were used"), std::string::npos) << message;
  EXPECT_NE(message.find(std::string("line 3: point = ") + c.point), std::string::npos) << message;
  EXPECT_NE(message.find(c.fault), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Points, EfficiencyFileRefusedPoint, testing::ValuesIn(kRefusedPointCases), CaseName());

TEST_F(EfficiencyFileTest, AFileOfDecimalCommasKeepsNoCurveAndTellsEveryLine) {
  const win::ScriptedMessageBox messages;
  EfficiensyRegionFile file;
  EXPECT_EQ(Read("3 0 0\n10 0,5\n100 0,95\n1000 0,99\n", file), kEfficiencyFileNoValue);
  EXPECT_EQ(file.GetCurve(), nullptr);
  EXPECT_DOUBLE_EQ(file.ValueAt(100.0), 1.0);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& message = messages.Messages()[0].text;
  EXPECT_NE(message.find("0 lines were used"), std::string::npos) << message;
  for (const char* line : {"line 2:", "line 3:", "line 4:"}) EXPECT_NE(message.find(line), std::string::npos) << line;
}

TEST_F(EfficiencyFileTest, MissingFileCannotBeOpened) {
  EfficiensyRegionFile file;
  EXPECT_EQ(file.SetFileName("none.eff", true), kEfficiencyFileCannotOpen);
  EXPECT_EQ(file.SetFileName("none.eff", false), 1);
}

TEST_F(EfficiencyFileTest, ValuesHeldAtTheEndsAndInterpolatedBetween) {
  EfficiensyRegionFile file;
  ASSERT_EQ(Read("3 0 0\n10 0.5\n100 0.9\n1000 0.95\n", file), kEfficiencyFileRead);
  EXPECT_DOUBLE_EQ(file.ValueAt(5.0), 0.5);
  EXPECT_DOUBLE_EQ(file.ValueAt(5000.0), 0.95);
  EXPECT_DOUBLE_EQ(file.ValueAt(100.0), 0.9);
  EXPECT_GT(file.ValueAt(50.0), 0.5);
  EXPECT_LT(file.ValueAt(50.0), 0.9);
  EXPECT_DOUBLE_EQ(file.ValueAt(0.0), 1.0);
  EXPECT_DOUBLE_EQ(file.ValueAt(-3.0), 1.0);
}

TEST_F(EfficiencyFileTest, LogarithmicAxes) {
  EfficiensyRegionFile file;
  ASSERT_EQ(Read("3 1 1\n1 -2\n3 -1\n5 0\n", file), kEfficiencyFileRead);
  EXPECT_TRUE(file.IsLogX());
  EXPECT_NEAR(file.ValueAt(1000.0), 0.1, 1e-12);  // looked up at 3, 10^-1
  EXPECT_NEAR(file.ValueAt(1.0), 0.01, 1e-12);
}

TEST_F(EfficiencyFileTest, NameLosesItsLineFeedAndCopiesKeepTheCurve) {
  EfficiensyRegionFile file;
  folder_.WriteFile("calibrations/e.eff", "2 0 0\n1 0.5\n2 0.6\n");
  EXPECT_EQ(file.SetFileName("e.eff\nrest", true), kEfficiencyFileRead);
  EXPECT_EQ(*file.GetFileName(), "e.eff");
  const EfficiensyRegionFile copy(file);
  ASSERT_NE(copy.GetCurve(), nullptr);
  EXPECT_NE(copy.GetCurve(), file.GetCurve());
  EXPECT_DOUBLE_EQ(copy.ValueAt(2.0), 0.6);
  file.SetFileName(nullptr, false);
  EXPECT_FALSE(file.GetFileName());
  EXPECT_EQ(file.GetCurve(), nullptr);
}

using DelayBlockTest = FreshLine;

TEST_F(DelayBlockTest, NewBlockHasThreeUnavailableSets) {
  BLOCK_Delay d(nullptr, nullptr);
  EXPECT_EQ(d.GetKind(), kKindOptics);
  EXPECT_EQ(d.MatrixLetter(), 's');
  EXPECT_FALSE(d.GetComponentX().slit.GetUse());
  for (const EfficiensyStruct* set : {&d.TimeSet(), &d.RateSet(), &d.EfficiencySet()}) {
    EXPECT_EQ(set->Available, 0);
    const int bounds[3] = {50, 150, 500};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(set->Region(i).A, bounds[i]);
      EXPECT_DOUBLE_EQ(set->Region(i).v, set == &d.TimeSet() ? 1e-6 : 100.0);
    }
  }
  EXPECT_EQ(d.TimeSet().RegionOf(50), 0);
  EXPECT_EQ(d.TimeSet().RegionOf(51), 1);
  EXPECT_EQ(d.TimeSet().RegionOf(900), 2);
}

TEST_F(DelayBlockTest, TransmissionAndOptionalColumns) {
  auto* d = new BLOCK_Delay(nullptr, nullptr);
  d->TimeSet().Available = 1;
  d->RateSet().Available = 1;
  CalcBlock& map = Map();
  const int c = d->GetFirstColumn();
  EXPECT_EQ(map.GetColumn(c + 5).state, kColumnInUse);
  EXPECT_EQ(map.GetColumn(c + 6).state, kColumnNotInUse);
  EXPECT_EQ(map.GetColumn(c + 7).state, kColumnInUse);
  std::vector<double> row(c + d->GetColumnCount(), -1.0);
  d->SetFactor(BLOCK_Delay::kDecaySurvival, 0.5);
  d->SetFactor(BLOCK_Delay::kRateEfficiency, 0.2);
  EXPECT_DOUBLE_EQ(d->Transmission(row), 0.1);
  EXPECT_DOUBLE_EQ(row[c], 0.1);
  EXPECT_DOUBLE_EQ(row[c + 5], 0.5);
  EXPECT_DOUBLE_EQ(row[c + 6], 1.0);
  EXPECT_DOUBLE_EQ(row[c + 7], 0.2);
  d->ResetTransmission();
  EXPECT_DOUBLE_EQ(d->Transmission(), 1.0);
}

}  // namespace
