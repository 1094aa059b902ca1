// Calibration files of magnets: the header, the rows and their separators, the bad formats,
// and the names stored relative to the "calibrations" folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/MagnetCalibrationFile.h"
#include "tests/support/ParamCases.h"

namespace {

class MagnetCalibrationFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per test process: CTest runs the cases of this file side by side.
    folder_ = std::filesystem::temp_directory_path() /
              ("orso_magnet_calibration_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "calibrations");
    previousWorkFolder_ = UserWorkFolder();
    SetUserWorkFolder(folder_.string() + "/");
  }
  void TearDown() override {
    SetUserWorkFolder(previousWorkFolder_);
    std::filesystem::remove_all(folder_);
  }
  std::string Write(const char* name, const std::string& text) {
    const std::filesystem::path file = folder_ / "calibrations" / name;
    std::ofstream(file) << text;
    return file.string();
  }
  std::filesystem::path folder_;
  std::string previousWorkFolder_;
};

TEST_F(MagnetCalibrationFileTest, ThreeColumnsOfTwelveRows) {
  std::string text = "3 12\n";
  for (int i = 0; i < 12; ++i)
    text += std::to_string(10 * i) + ", " + std::to_string(0.1 * i) + "\t(" + std::to_string(0.11 * i) + ")\n";
  MagnetCalibrationTable table;
  ASSERT_EQ(ReadMagnetCalibration(Write("d1.cal", text), table), CalibrationFileStatus::kRead);
  EXPECT_EQ(table.columns, 3);
  ASSERT_EQ(table.values.size(), 12u);
  EXPECT_EQ(table.values[11][0], 110.0);
  EXPECT_NEAR(table.values[11][1], 1.1, 1e-9);
  EXPECT_NEAR(table.values[11][2], 1.21, 1e-9);
}

struct FileCase {
  const char* name;
  const char* text;
  CalibrationFileStatus status;
};

class MagnetCalibrationFileCases : public MagnetCalibrationFileTest, public testing::WithParamInterface<FileCase> {};

TEST_P(MagnetCalibrationFileCases, Status) {
  MagnetCalibrationTable table;
  EXPECT_EQ(ReadMagnetCalibration(Write("c.cal", GetParam().text), table), GetParam().status);
  if (GetParam().status != CalibrationFileStatus::kRead) {
    EXPECT_TRUE(table.values.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MagnetCalibrationFileCases,
    testing::Values(FileCase{"OneColumn", "1 5\n1\n2\n", CalibrationFileStatus::kBadFormat},
                    FileCase{"OneRow", "2 1\n1 2\n", CalibrationFileStatus::kBadFormat},
                    FileCase{"MissingRow", "2 3\n1 2\n3 4\n", CalibrationFileStatus::kBadFormat},
                    // A billion rows announced, two present: refused without a billion rows' memory.
                    FileCase{"RowCountBeyondTheLines", "2 999999993\n1 2\n3 4\n", CalibrationFileStatus::kBadFormat},
                    FileCase{"RowCountOfTheLargestInt", "2 2147483647\n1 2\n3 4\n", CalibrationFileStatus::kBadFormat},
                    FileCase{"ColumnCountBelowTheInts", "-99999999999 2\n1 2\n3 4\n", CalibrationFileStatus::kBadFormat},
                    // A row short of a column is skipped, which leaves one row.
                    FileCase{"RowEndsBeforeItsLastColumn", "3 2\n1 2 3\n4 5\n", CalibrationFileStatus::kBadFormat},
                    FileCase{"RowEndsWithABlankBeforeItsLastColumn", "3 2\n1 2 3\n4 5 \n", CalibrationFileStatus::kBadFormat},
                    FileCase{"HeaderOfDecimalComma", "2,5 3\n1 2\n3 4\n5 6\n", CalibrationFileStatus::kBadFormat},
                    FileCase{"HeaderNotWhole", "2 3.5\n1 2\n3 4\n5 6\n", CalibrationFileStatus::kBadFormat},
                    FileCase{"CommentAfterTheNumbers", "2 2\n1 2 read on 3 May\n3 4\n", CalibrationFileStatus::kRead}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MagnetCalibrationFileTest, ALongCommentAfterTheNumbers) {
  MagnetCalibrationTable table;
  const std::string longComment(400, 'x');
  ASSERT_EQ(ReadMagnetCalibration(Write("s.cal", "3 2\n1 2 3\n7 8 9 " + longComment + " 1 2 3\n"), table),
            CalibrationFileStatus::kRead);
  EXPECT_EQ(table.values[1][0], 7.0);
  EXPECT_EQ(table.values[1][2], 9.0);
}

// A row that is no set of numbers of its columns, or that does not rise, is skipped and told;
// the rows around it are read as they stand.
struct RefusedRowCase {
  const char* name;
  const char* row;  // the third of four rows of a three-column file, between "10 1 1.1" and "30 3 3.3"
  const char* fault;
};
PRINT_CASE_AS_NAME(RefusedRowCase)

const RefusedRowCase kRefusedRowCases[] = {
    {"DecimalComma", "20 2,5 2.2", "decimal comma"},
    {"DecimalCommaOfEveryColumn", "20,5\t2,5\t2,2", "decimal comma"},
    {"TextAfterANumber", "20A 2 2.2", "text after the number"},
    {"ExclamationMarkBeforeTheCurrent", "!20 2 2.2", "field 1: no number"},
    {"MissingSetField", "20 2", "field 3: no value"},
    {"BeyondTheDoubles", "20 2 1e999", "beyond the range"},
    {"NotANumberAfterTheColumns", "20 2 2.2 nan", "field 4: no number"},
    {"CurrentNotRising", "10 2 2.2", "the current is not above the row before"},
    {"FieldNotRising", "20 0.5 2.2", "the measured field is not above the row before"},
    {"SetFieldNotRising", "20 2 1.1", "the set field is not above the row before"},
};

class MagnetCalibrationRefusedRow : public MagnetCalibrationFileTest,
                                    public testing::WithParamInterface<RefusedRowCase> {};

TEST_P(MagnetCalibrationRefusedRow, IsSkippedAndTold) {
  const win::ScriptedMessageBox messages;
  const std::string path =
      Write("r.cal", std::string("3 4\n0 0 0\n10 1 1.1\n") + GetParam().row + "\n30 3 3.3\n");
  MagnetCalibrationTable table;
  ASSERT_EQ(ReadMagnetCalibration(path, table), CalibrationFileStatus::kRead);
  EXPECT_EQ(table.rows, 3);
  ASSERT_EQ(table.values.size(), 3u);
  EXPECT_EQ(table.values[2][0], 30.0);
  EXPECT_EQ(table.values[2][2], 3.3);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  EXPECT_EQ(messages.Messages()[0].caption, path);
  EXPECT_NE(text.find("3 lines were used"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("line 4: row = ") + GetParam().row), std::string::npos) << text;
  EXPECT_NE(text.find(GetParam().fault), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Rows, MagnetCalibrationRefusedRow, testing::ValuesIn(kRefusedRowCases), CaseName());

TEST_F(MagnetCalibrationFileTest, AFileOfDecimalCommasIsRefusedAndEveryRowTold) {
  const win::ScriptedMessageBox messages;
  MagnetCalibrationTable table;
  table.values.push_back({1, 2, 3});
  EXPECT_EQ(ReadMagnetCalibration(Write("comma.cal", "2 3\n0,0 0,0\n10,5 1,5\n20,5 2,5\n"), table),
            CalibrationFileStatus::kBadFormat);
  EXPECT_TRUE(table.values.empty());
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  EXPECT_NE(text.find("0 lines were used"), std::string::npos) << text;
  EXPECT_NE(text.find("line 2:"), std::string::npos) << text;
  EXPECT_NE(text.find("line 4:"), std::string::npos) << text;
}

TEST_F(MagnetCalibrationFileTest, ASoundFileIsReadWithoutAMessage) {
  const win::ScriptedMessageBox messages;
  MagnetCalibrationTable table;
  ASSERT_EQ(ReadMagnetCalibration(Write("good.cal", "2 2\n(0, 0)\n[100, 5.5] measured\n"), table),
            CalibrationFileStatus::kRead);
  EXPECT_EQ(table.values[1][1], 5.5);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MagnetCalibrationFileTest, AbsentFileAndHeader) {
  MagnetCalibrationTable table;
  EXPECT_EQ(ReadMagnetCalibration((folder_ / "none.cal").string(), table), CalibrationFileStatus::kAbsent);
  int columns = 0, rows = 0;
  EXPECT_EQ(ReadMagnetCalibrationHeader(Write("h.cal", "2 7\n"), columns, rows), CalibrationFileStatus::kRead);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(rows, 7);
}

TEST_F(MagnetCalibrationFileTest, AHeaderOfTooFewColumnsGivesNoRows) {
  int columns = 0, rows = 0;
  EXPECT_EQ(ReadMagnetCalibrationHeader(Write("h.cal", "1 5\n"), columns, rows), CalibrationFileStatus::kBadFormat);
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(rows, 0);
}

TEST_F(MagnetCalibrationFileTest, NamesRelativeToTheCalibrationsFolder) {
  const std::string inside = (folder_ / "calibrations" / "sub" / "d1.cal").string();
  EXPECT_EQ(CalibrationFileName(inside), "sub/d1.cal");
  EXPECT_EQ(CalibrationFileName("/elsewhere/d1.cal"), "/elsewhere/d1.cal");
  EXPECT_EQ(CalibrationFilePath("sub/d1.cal"), inside);
  EXPECT_EQ(CalibrationFilePath("/elsewhere/d1.cal"), "/elsewhere/d1.cal");
}

}  // namespace

namespace {

// Current [A] against field [kG].
MagnetCalibrationTable QuadrupoleTable() {
  MagnetCalibrationTable table;
  table.columns = 2;
  table.rows = 4;
  table.values = {{0, 0, -777}, {100, 5, -777}, {200, 10, -777}, {300, 14, -777}};
  return table;
}

TEST(MagnetCalibrationLookup, LinearAtTheEndsThreePointsInside) {
  const MagnetCalibrationTable table = QuadrupoleTable();
  // Below the first row and in the first interval: the line through rows 0 and 1.
  EXPECT_NEAR(CalibrationLookup(table, 1, 0, -2.0), -40.0, 1e-9);
  EXPECT_NEAR(CalibrationLookup(table, 1, 0, 2.5), 50.0, 1e-9);
  // Beyond the last row: the line through the last two rows.
  EXPECT_NEAR(CalibrationLookup(table, 1, 0, 16.0), 350.0, 1e-9);
  // Inside: the parabola through (5, 100), (10, 200), (14, 300) at 12 (Lagrange form).
  const double expected = 100.0 * (2.0 * -2.0) / (-5.0 * -9.0) + 200.0 * (7.0 * -2.0) / (5.0 * -4.0) +
                          300.0 * (7.0 * 2.0) / (9.0 * 4.0);
  EXPECT_NEAR(CalibrationLookup(table, 1, 0, 12.0), expected, 1e-9);
  EXPECT_EQ(CalibrationLookup(MagnetCalibrationTable{}, 1, 0, 12.0), 0.0);
}

TEST(MagnetCalibrationLookup, SignKeptApart) {
  // -7.5 kG: the parabola through the rows 0, 100 and 200 at 7.5, then the sign.
  EXPECT_NEAR(SignedCalibrationLookup(QuadrupoleTable(), 1, 0, -7.5), -150.0, 1e-9);
}

}  // namespace
