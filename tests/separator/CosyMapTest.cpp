// Reading transfer maps written by the outside optics code COSY into an optical block.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "physics/FileNameEntries.h"
#include "separator/CosyMap.h"
#include "tests/separator/MatrixTestSupport.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

struct FieldCase {
  const char* line;
  int result;
  std::array<int, 3> firstFactors;
};

// The exponent field ends the line; digit k is the power of initial coordinate k (X T Y P L D).
constexpr FieldCase kFieldCases[] = {
    {"  1.0  0.0  0.0  0.0  0.0 100000", 1, {0, 0, 0}},
    {"  0.0  0.0  0.5  0.0  0.0 011000  \r\n", 2, {1, 2, 0}},
    {"  0.1  0.0  0.0  0.0  0.0 300000", 3, {0, 0, 0}},
    {"  0.1  0.0  0.0  0.0  0.0 200001", 3, {0, 0, 5}},
    {"  0.1 1000000", 1, {0, 0, 0}},   // a seventh digit 0 is accepted
    {"  0.1 000000", 0, {0, 0, 0}},    // the constant term
    {"  0.1 1000001", kMapExtraDigit, {0, 0, 0}},
    {"  0.1 10000", kMapShortField, {0, 0, 0}},
    {"  0.1 160000", kMapBadDigit, {0, 0, 0}},
    {"  I  COEFFICIENT  ORDER EXPONENTS", kMapBadDigit, {0, 0, 0}},
    {"------", kMapBadDigit, {0, 0, 0}},
    {"100000", kMapNoSeparator, {0, 0, 0}},
    {"", kMapNoSeparator, {0, 0, 0}},
    {"  0.1 00000000000", kMapLongField, {0, 0, 0}},
    {"  0.1 555550", kMapTooManyFactors, {0, 0, 0}},  // 25 factors: refused, nothing written
};

TEST(ParseMapExponents, OrdersFactorsAndRefusals) {
  for (const FieldCase& c : kFieldCases) {
    MapFactors factors;
    factors.fill(9);
    EXPECT_EQ(ParseMapExponents(c.line, factors), c.result) << c.line;
    if (c.result > 0) {
      for (int f = 0; f < std::min(c.result, 3); ++f)
        EXPECT_EQ(factors[f], c.firstFactors[f]) << c.line << " factor " << f;
      EXPECT_EQ(factors[c.result == 10 ? 9 : c.result], 0) << c.line;
    }
  }
}

constexpr const char* kMap =
    "     I  COEFFICIENT            ORDER EXPONENTS\n"
    "  0.5000000     -2.000000      0.000000      0.000000      0.2500000     100000\n"
    "  0.2000000      1.000000      0.000000      0.000000      0.000000      010000\n"
    "  0.000000       0.000000      0.7500000     0.000000      0.000000      011000\n"
    "  1.500000       0.000000      0.000000     -2.500000      0.000000      300000\n"
    "  3.000000       0.000000      0.000000      0.000000      0.000000      000000\n"
    " --------------------------------------------------------------------------------\n";

using CosyMapTest = FreshOpticsLine;

TEST_F(CosyMapTest, ReadsFirstSecondAndHigherOrder) {
  auto& block = *new TestOpticBlock(kBlockDipole);  // the line owns it
  block.SetSecondOrder(true);
  block.GetHighOrderList().emplace_back();
  OPTICAL_MATRIX R;
  std::istringstream in(kMap);
  CosyMapCounters counters;
  EXPECT_EQ(ReadCosyMap(in, block, R, 0, counters), 1);

  EXPECT_EQ(counters.lines, 4);
  EXPECT_EQ(counters.secondOrder, 1);
  EXPECT_EQ(counters.highOrder, 2);
  EXPECT_EQ(R.GetUnits(), UnitsCentimetre);
  // Column X of rows X to L from the first line; row D stays unit.
  EXPECT_EQ(R[0][0], 0.5);
  EXPECT_EQ(R[1][0], -2.0);
  EXPECT_EQ(R[4][0], 0.25);
  EXPECT_EQ(R[5][5], 1.0);
  EXPECT_EQ(R[0][1], 0.2);
  EXPECT_EQ(R[2][2], 1.0);  // not in the map: unit matrix
  // 011000: T and Y; the coefficient of final coordinate Y lands in its [Y][T].
  EXPECT_EQ(block.OwnSecondOrder()[2][2][1], 0.75);
  EXPECT_EQ(block.OwnSecondOrder()[2].Sum(), 0.75);
  EXPECT_EQ(block.OwnSecondOrder()[2].GetUnits(), UnitsCentimetre);
  // 300000: one term per non-zero coefficient, X X X.
  const HighOrderList& terms = block.GetHighOrderList();
  ASSERT_EQ(terms.size(), 2u);
  EXPECT_EQ(terms[0].order, 3);
  EXPECT_EQ(terms[0].index, 0);
  EXPECT_EQ(terms[1].index, 3);
  EXPECT_EQ(terms[1].coefficient, -2.5);
  EXPECT_EQ(terms[1].unit, UnitsCentimetre);
  EXPECT_EQ(terms[1].factors, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  // The reader leaves the flags to its caller.
  EXPECT_FALSE(block.HasSecondOrder());
  EXPECT_FALSE(block.HasHighOrderLines());
}

TEST_F(CosyMapTest, LineWithMissingNumberKeepsWhatWasRead) {
  auto& block = *new TestOpticBlock(kBlockDipole);  // the line owns it
  OPTICAL_MATRIX R;
  std::istringstream in("  1.5  2.5 100000\n");
  CosyMapCounters counters;
  EXPECT_EQ(ReadCosyMap(in, block, R, 1, counters), kReloadMissingNumber);
  EXPECT_EQ(counters.lines, 1);
  EXPECT_EQ(R[0][0], 1.5);
  EXPECT_EQ(R[1][0], 2.5);
  EXPECT_EQ(R[2][0], 0.0);
  EXPECT_EQ(R[4][0], 0.0);
}

class LinkedMapTest : public FreshOpticsLine {
 protected:
  void SetUp() override {
    FreshOpticsLine::SetUp();
    // One folder per test process: CTest runs the tests of this file side by side.
    folder_ = std::filesystem::temp_directory_path() / ("orso_cosy_map_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "files");
    previousWorkFolder_ = UserWorkFolder();
    SetUserWorkFolder(folder_.string() + "/");
  }
  void TearDown() override {
    SetUserWorkFolder(previousWorkFolder_);
    std::filesystem::remove_all(folder_);
    FreshOpticsLine::TearDown();
  }
  void WriteMap(const char* name, const char* text) {
    std::ofstream(folder_ / "files" / name) << text;
  }
  std::filesystem::path folder_;
  std::string previousWorkFolder_;
};

TEST_F(LinkedMapTest, ReloadStoresTheMapInMillimetres) {
  WriteMap("line.map", kMap);
  auto& block = *new TestOpticBlock(kBlockDipole);  // the line owns it
  block.SetCosyFile("line.map");
  EXPECT_EQ(ReloadLinkedMatrixFile(block), 4);
  EXPECT_TRUE(block.HasSecondOrder());
  EXPECT_TRUE(block.HasHighOrderLines());
  EXPECT_EQ(block.OwnMatrix().GetUnits(), UnitsMillimetre);
  EXPECT_NEAR(block.OwnMatrix()[0][1], 2.0, 1e-12);   // (X|T) 0.2 cm/mrad = 2 mm/mrad
  EXPECT_NEAR(block.OwnMatrix()[1][0], -0.2, 1e-12);  // (T|X) -2 mrad/cm = -0.2 mrad/mm
  EXPECT_NEAR(block.OwnMatrix()[4][0], 0.25, 1e-12);  // (L|X) keeps its ratio
  EXPECT_EQ(block.OwnSecondOrder()[2].GetUnits(), UnitsMillimetre);
  for (const HighOrderElement& term : block.GetHighOrderList())
    EXPECT_EQ(term.unit, UnitsMillimetre);
  // (X|XXX) 1.5 cm/cm^3 = 0.015 mm/mm^3
  EXPECT_NEAR(block.GetHighOrderList()[0].coefficient, 0.015, 1e-15);
}

TEST_F(LinkedMapTest, ReloadRefusals) {
  auto& block = *new TestOpticBlock(kBlockDipole);  // the line owns it
  block.SetCosyFile("missing.map");
  EXPECT_EQ(ReloadLinkedMatrixFile(block), kReloadCannotOpen);

  WriteMap("empty.map", "     I  COEFFICIENT            ORDER EXPONENTS\n ---------------\n");
  block.OwnMatrix()[0][1] = 3.0;
  block.OwnSecondOrder()[0][0][0] = 3.0;
  block.SetCosyFile("empty.map");
  EXPECT_EQ(ReloadLinkedMatrixFile(block), kReloadNoMapLine);
  EXPECT_TRUE(MatricesNear(block.OwnMatrix(), OPTICAL_MATRIX(), 0.0));
  EXPECT_EQ(block.OwnSecondOrder()[0].Sum(), 0.0);

  WriteMap("short.map", "  1.5  2.5 100000\n");
  block.SetCosyFile("short.map");
  EXPECT_EQ(ReloadLinkedMatrixFile(block), kReloadMissingNumber);
}

}  // namespace
