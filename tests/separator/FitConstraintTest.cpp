// What the fit-constraint block shows: TRANSPORT indices and line, absent elements, the
// second-order element with its aberration, and the aberration listing.
#include <gtest/gtest.h>

#include "separator/FitConstraint.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

struct IndexCase {
  int constraint;
  int secOrder;
  int I;
  int J;
};

constexpr IndexCase kIndexCases[] = {
    {0, 111, -1, 1},   // (X|X)
    {1, 111, -1, 2},   // (X|T)
    {35, 111, -6, 6},  // (D|D)
    {36, 111, 1, 1},   // beam size X
    {42, 111, 7, 7},   // beam size R
    {43, 126, -1, 26}, // T(1; 2, 6)
};

TEST(FitConstraint, TransportIndices) {
  for (const IndexCase& c : kIndexCases) {
    const TransportIndices t = ConstraintIndices(c.constraint, c.secOrder);
    EXPECT_EQ(t.I, c.I) << c.constraint;
    EXPECT_EQ(t.J, c.J) << c.constraint;
  }
}

TEST(FitConstraint, StatusFromLargestAberrations) {
  EXPECT_STREQ(AberrationStatus(1.0, 0.5), "attention");
  EXPECT_STREQ(AberrationStatus(1.0, 1.0), "Critical");
  EXPECT_STREQ(AberrationStatus(1.0, 3.0), "VERY Critical");
  EXPECT_STREQ(AberrationStatus(-1.0, -3.0), "VERY Critical");
  EXPECT_STREQ(AberrationStatus(1.0, 0.2), " ");
  EXPECT_STREQ(AberrationStatus(0.0, 5.0), " ");
}

TEST(FitConstraint, StructurallyAbsentElements) {
  OPTICAL_MATRIX R;
  EXPECT_TRUE(FirstOrderElementAbsent(R, 2));    // (X|Y) = 0
  EXPECT_TRUE(FirstOrderElementAbsent(R, 28));   // (L|L) = 1
  EXPECT_FALSE(FirstOrderElementAbsent(R, 0));   // (X|X)
  EXPECT_FALSE(FirstOrderElementAbsent(R, 5));   // (X|D) = 0 but a dispersion can be made
  R[0][2] = 0.1;
  EXPECT_FALSE(FirstOrderElementAbsent(R, 2));
  EXPECT_FALSE(FirstOrderElementAbsent(R, 40));  // beam sizes are never absent
}

class FitBlockTest : public FreshOpticsLine {
 protected:
  BLOCK_Fit& NewFit() { return *new BLOCK_Fit("F1", nullptr); }  // the line owns it
};

TEST_F(FitBlockTest, NewBlockLine) {
  EXPECT_EQ(ConstraintLine(NewFit()), "10.0   -1.  2.   0   0.001   \"F1\"");
}

TEST_F(FitBlockTest, EncodedIndicesGiveTheLine) {
  BLOCK_Fit& fit = NewFit();
  fit.EncodeSecOrder(0, 5, 1);  // T indices 1, 6, 2
  fit.Constraint = 43;
  fit.Operand = 2;
  fit.Value = 12345678.5;
  EXPECT_EQ(fit.SecOrder, 126);
  EXPECT_EQ(ConstraintLine(fit), "10.2   -1.  26.   1.23457e+07   0.001   \"F1\"");
}

TEST_F(FitBlockTest, AberrationListing) {
  BLOCK_Fit& fit = NewFit();
  fit.CumulativeSecondOrder()[0][5][0] = 0.125;  // (X|X D)
  fit.EncodeSecOrder(0, 0, 5);
  BEAM b(1.0, 0.5, 2.0, 1.0, 1.0, 4.0);
  OPTICAL_MATRIX R;
  R[0][1] = 2.0;
  EXPECT_DOUBLE_EQ(ConstraintSecondOrderValue(fit, UnitsMillimetre), 0.125);
  EXPECT_DOUBLE_EQ(ConstraintAberration(fit, UnitsMillimetre, b), 0.5);
  // In cm the (X|X D) of a length output over a length input keeps its value per cm x %.
  EXPECT_DOUBLE_EQ(ConstraintSecondOrderValue(fit, UnitsCentimetre), 0.125);

  const ListingLines lines = FitMatrixListing(fit, R, b, UnitsMillimetre, true);
  EXPECT_EQ(lines[1],
            "  Block: \"F1\"    Aberrations (Elements normalized on Phase Space)");
  EXPECT_EQ(lines[8], "  1 [X]:    +1.0000e+00  +1.0000e+00   0            0            0            0         ");
  // Equal first-order values: the first stays (index 11).
  EXPECT_EQ(lines[lines.size() - 6], "  1 [X]:  11     +1.00e+00    |   116    +5.00e-01  |  attention");
  EXPECT_EQ(lines[lines.size() - 5], "  2 [T]:  22     +5.00e-01    |   000    +0.00e+00  |   ");
  const ListingLines plain = FitMatrixListing(fit, R, b, UnitsMillimetre, false);
  EXPECT_EQ(plain[1], "  Block: \"F1\"    Matrices: \"GLOBAL\"");
  EXPECT_EQ(plain.size(), 59u);
  EXPECT_EQ(fit.CumulativeSecondOrder()[0].GetUnits(), UnitsMillimetre);  // copies converted
}

}  // namespace
