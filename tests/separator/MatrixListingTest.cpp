// Text listings of first-, second- and higher-order transfer maps.
#include <gtest/gtest.h>

#include <algorithm>

#include "separator/MatrixListing.h"
#include "separator/OpticalMatrix.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

HighOrderElement Term(int index, std::array<int, 6> factors, int order, double coefficient) {
  return HighOrderElement(order, index, UnitsMillimetre, factors, coefficient);
}

TEST(MatrixListing, ElementTexts) {
  EXPECT_EQ(ListingElement(0.0), "   0         ");
  EXPECT_EQ(ListingElement(1.0), "  +1.0000e+00");
  EXPECT_EQ(ListingElement(1.0, true), "   1         ");
  EXPECT_EQ(ListingElement(-0.00123), "  -1.2300e-03");
  EXPECT_EQ(ListingDashLine().size(), 87u);
  EXPECT_EQ(TransportFormatLine(UnitsMillimetre).substr(59), "transport format [mm-mrad]");
  EXPECT_EQ(TransportFormatLine(UnitsCentimetre).substr(59), "transport format [cm-mrad]");
}

TEST(MatrixListing, CosyCodeCountsInitialCoordinates) {
  EXPECT_EQ(CosyCode(Term(0, {0, 0, 5}, 3, 1.0)), "1-200001");
  EXPECT_EQ(CosyCode(Term(3, {1, 2, 2, 4, 4}, 5, 1.0)), "4-012020");
}

TEST(MatrixListing, BlockWithoutSecondOrderListsSixZeroBlocks) {
  const ListingLines lines = BlockMatrixListing("Block: \"D1\"    Matrices: \"LOCAL\"",
                                                UnitsMillimetre, OPTICAL_MATRIX(),
                                                ZeroSecondOrderMap(), nullptr);
  ASSERT_EQ(lines.size(), 57u);
  EXPECT_EQ(lines[0], "Block: \"D1\"    Matrices: \"LOCAL\"");
  EXPECT_EQ(lines[3], "                        * TRANSFORM 1 *");
  EXPECT_EQ(lines[5], "  1 [X]:    +1.0000e+00   0            0            0            0            0         ");
  EXPECT_EQ(lines[10], "  6 [D]:     0            0            0            0            0           +1.0000e+00");
  EXPECT_EQ(lines[14], "                        * TRANSFORM 2 *");
  EXPECT_EQ(lines[16], "  1   1:     0         ");
  EXPECT_EQ(lines[21], "  1   6:     0            0            0            0            0            0         ");
  EXPECT_EQ(lines[22], ListingDashLine());
  EXPECT_EQ(lines.back(), "  6   6:     0            0            0            0            0            0         ");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ListingDashLine()), 6);
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("TRANSFORM 3") != std::string::npos;
  }));
}

TEST(MatrixListing, HigherOrderTermsWithTheirCodes) {
  const HighOrderList terms{Term(0, {0, 0, 5}, 3, 1.5), Term(2, {2, 2, 2, 3}, 4, -2e-3)};
  const ListingLines lines = BlockMatrixListing("t", UnitsCentimetre, OPTICAL_MATRIX(),
                                                ZeroSecondOrderMap(), &terms);
  ASSERT_EQ(lines.size(), 57u + 7u);
  EXPECT_EQ(lines[57], ListingDashLine());
  EXPECT_EQ(lines[59], "                        * TRANSFORM 3 and higher *");
  EXPECT_EQ(lines[61], "          N   Order  Parameter   COSY        value");
  EXPECT_EQ(lines[62], "          1    3     X / XXD     1-200001   +1.5000e+00");
  EXPECT_EQ(lines[63], "          2    4     Y / YYYF    3-003100   -2.0000e-03");
}

}  // namespace
