// Matrix files "*.mat" and the number texts of the matrix grids.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "separator/MatrixFile.h"
#include "tests/support/ParamCases.h"

namespace {

struct CellCase {
  double value;
  const char* precise;
  const char* compact;
};

// Exponent form above 1000 and between 1e-8 and 0.01; tiny values print as fixed zeros.
constexpr CellCase kCellCases[] = {
    {1234.6, "1.235e+03", "1.23e+03"},
    {0.005, "5.000e-03", "5.00e-03"},
    {5e-9, "0.00000", "0.0000"},
    {0.0, "0.00000", "0.0000"},
    {-2.5, "-2.50000", "-2.5000"},
    {1000.0, "1000.00000", "1000.0000"},
};

TEST(MatrixCellText, PreciseAndCompactForms) {
  for (const CellCase& c : kCellCases) {
    EXPECT_EQ(RawMatrixCellText(c.value, true), c.precise) << c.value;
    EXPECT_EQ(RawMatrixCellText(c.value, false), c.compact) << c.value;
  }
  EXPECT_EQ(MatrixCellText(1234.6, true), "1.235e+3");
  EXPECT_EQ(MatrixCellText(0.0, true), "0");
}

TEST(MatrixCellText, DeterminantSwitchesToExponentAt100) {
  EXPECT_EQ(DeterminantText(1.0), "1.00000");
  EXPECT_EQ(DeterminantText(-99.5), "-99.50000");
  EXPECT_EQ(DeterminantText(150.0), "1.5000e+02");
}

MATRIX Sample() {
  MATRIX m(2, 2);
  m[0][0] = 150.25;
  m[0][1] = 2.5;
  m[1][0] = -0.125;
  m[1][1] = -1234.5;
  m.SetUnitCode(UnitsCentimetre);
  return m;
}

TEST(MatrixFile, WritesTheFixedLayout) {
  EXPECT_EQ(MatrixFileText(Sample()),
            "2 1 \n"
            "1.50250e+02 2.500000  \n"
            "-0.125000 -1.23450e+03  \n");
}

TEST(MatrixFile, WrittenFileReadsBackUnchanged) {
  const auto file = std::filesystem::temp_directory_path() / "orso_matrix_file_test.mat";
  ASSERT_TRUE(WriteMatrixFile(file, Sample()));
  MATRIX read(6, 6);
  ASSERT_EQ(ReadMatrixFile(file, false, read), MatrixFileStatus::kRead);
  std::filesystem::remove(file);
  ASSERT_EQ(read.GetRows(), 2);
  EXPECT_EQ(read.GetUnits(), UnitsCentimetre);
  EXPECT_EQ(read[0][0], 150.25);
  EXPECT_EQ(read[0][1], 2.5);
  EXPECT_EQ(read[1][0], -0.125);
  EXPECT_EQ(read[1][1], -1234.5);
}

struct RefusalCase {
  const char* name;
  const char* text;
  bool opticalOnly;
  MatrixFileStatus status;
};

constexpr RefusalCase kRefusals[] = {
    {"dimension 7", "7 0\n", false, MatrixFileStatus::kWrongSize},
    {"dimension 0", "0 0\n", false, MatrixFileStatus::kWrongSize},
    {"dimension 1 no grid shows", "1 0\n5.0 \n", false, MatrixFileStatus::kWrongSize},
    {"empty file", "", false, MatrixFileStatus::kWrongSize},
    {"not optical", "4 1\n", true, MatrixFileStatus::kNotOptical},
    {"unknown unit code", "2 3\n1 0\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"middle number missing", "2 0\n1\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"last number missing", "2 0\n1 0\n0\n", false, MatrixFileStatus::kBadFormat},
    {"a word for a number", "2 0\n1 x\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"rows missing", "3 0\n1 0 0\n", false, MatrixFileStatus::kBadFormat},
    {"dimension not whole", "2.5 0\n1 0\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"decimal comma", "2 0\n1 0,5\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"decimal comma of blank fields", "2 0\n1\t0,5\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"text after a number", "2 0\n1 0.5mm\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"beyond the doubles", "2 0\n1 1e999\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"not a number", "2 0\n1 nan\n0 1\n", false, MatrixFileStatus::kBadFormat},
    {"one number too many", "2 0\n1 0 0\n0 1\n", false, MatrixFileStatus::kBadFormat},
};

TEST(MatrixFile, RefusedFilesLeaveTheMatrixUntouched) {
  for (const RefusalCase& c : kRefusals) {
    MATRIX target(3, 3);
    target.SetIdentity();
    target[0][2] = 7.0;
    std::istringstream in(c.text);
    EXPECT_EQ(ReadMatrixFile(in, c.opticalOnly, target), c.status) << c.name;
    EXPECT_EQ(target.GetRows(), 3) << c.name;
    EXPECT_EQ(target.GetUnits(), UnitsMillimetre) << c.name;
    EXPECT_EQ(target[0][2], 7.0) << c.name;
    EXPECT_EQ(target[1][1], 1.0) << c.name;
  }
}

// Each row that is no row of numbers is named with its line and text; the matrix stays.
struct RefusedRowsCase {
  const char* name;
  const char* text;
  std::vector<std::string> told;  // the start of each refused line's text in the message
};
PRINT_CASE_AS_NAME(RefusedRowsCase)

const RefusedRowsCase kRefusedRowsCases[] = {
    {"DecimalComma", "2 0\n1 0,5\n0 1\n", {"line 2: row 1 = 1 0,5 (field 2: a decimal comma"}},
    {"TextAfterANumber", "2 0\n1 0\n0 1.0x\n", {"line 3: row 2 = 0 1.0x (field 2: text after the number"}},
    {"HeaderOfDecimalComma", "2,0 0\n1 0\n0 1\n", {"line 1: dimension and unit = 2,0 0 (more fields"}},
    {"UnknownUnitCode", "2 3\n1 0\n0 1\n", {"line 1: dimension and unit = 2 3 (an unknown unit code"}},
    {"AWholeFileOfDecimalCommas",
     "2 0\n1,0 0,5\n0,0 1,0\n",
     {"line 2: row 1 = 1,0 0,5 (field 1: a decimal comma", "line 3: row 2 = 0,0 1,0 (field 1: a decimal comma"}},
};

class MatrixFileRefusedRows : public testing::TestWithParam<RefusedRowsCase> {};

TEST_P(MatrixFileRefusedRows, AreToldAndTheMatrixStays) {
  MATRIX target(3, 3);
  target.SetIdentity();
  std::istringstream in(GetParam().text);
  win::RefusedValues refused;
  EXPECT_EQ(ReadMatrixFile(in, false, target, &refused), MatrixFileStatus::kBadFormat);
  EXPECT_EQ(target.GetRows(), 3);
  EXPECT_EQ(target[2][2], 1.0);
  ASSERT_EQ(refused.Texts().size(), GetParam().told.size());
  for (std::size_t i = 0; i < refused.Texts().size(); ++i)
    EXPECT_EQ(refused.Texts()[i].rfind(GetParam().told[i], 0), 0u) << refused.Texts()[i];
}

INSTANTIATE_TEST_SUITE_P(Files, MatrixFileRefusedRows, testing::ValuesIn(kRefusedRowsCases), CaseName());

TEST(MatrixFile, RowsMaySeparateTheirNumbersByCommas) {
  std::istringstream in("2, 0\n1.5, -2\n(0, 1e-3)\n");
  MATRIX target(6, 6);
  ASSERT_EQ(ReadMatrixFile(in, false, target), MatrixFileStatus::kRead);
  EXPECT_EQ(target[0][1], -2.0);
  EXPECT_EQ(target[1][1], 1e-3);
}

TEST(MatrixFile, FourByFourInCentimetresIsTaggedNotConverted) {
  std::istringstream in("4 1\n1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n");
  MATRIX target(6, 6);
  ASSERT_EQ(ReadMatrixFile(in, false, target), MatrixFileStatus::kRead);
  EXPECT_EQ(target.GetRows(), 4);
  EXPECT_EQ(target.GetUnits(), UnitsCentimetre);
  EXPECT_EQ(target[3][0], 13.0);
  EXPECT_EQ(target[0][3], 4.0);
}

TEST(MatrixFile, MessagesOfRefusals) {
  EXPECT_EQ(MatrixFileMessage(MatrixFileStatus::kWrongSize), "Wrong size of matrix!");
  EXPECT_EQ(MatrixFileMessage(MatrixFileStatus::kBadFormat), "Bad format of matrix!");
  EXPECT_EQ(MatrixFileMessage(MatrixFileStatus::kCannotOpen), "Can't open the matrix file to read!");
  MATRIX target(6, 6);
  EXPECT_EQ(ReadMatrixFile(std::filesystem::path("/nonexistent/x.mat"), false, target),
            MatrixFileStatus::kCannotOpen);
}

}  // namespace
