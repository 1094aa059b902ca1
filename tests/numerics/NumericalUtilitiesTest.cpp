#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numerics/DoubleHelpers.h"
#include "numerics/IntegratorLimits.h"
#include "numerics/NormalDistribution.h"
#include "numerics/NumericalError.h"
#include "numerics/OffsetArrays.h"

namespace {

TEST(ReportNumericalError, WritesFixedLineAndMessageToStandardError) {
  testing::internal::CaptureStderr();
  ReportNumericalError("stepsize underflow in rkqs");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Numerical Recipes run-time error...\nstepsize underflow in rkqs\n");
}

TEST(OffsetVector, ValidIndicesFollowTheLowerBound) {
  double* one = Vector(1, 3);
  double* zero = Vector(0, 2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(zero, nullptr);
  for (int i = 1; i <= 3; ++i) one[i] = i;
  for (int i = 0; i <= 2; ++i) zero[i] = 10 + i;
  EXPECT_EQ(one[1] + one[2] + one[3], 6.0);
  EXPECT_EQ(zero[0] + zero[2], 22.0);
  free_Vector(one, 1, 3);
  free_Vector(zero, 0, 2);

  std::int32_t* longs = lVector(5, 9);
  longs[5] = -1;
  longs[9] = 2147483647;
  EXPECT_EQ(longs[9], 2147483647);
  free_lVector(longs, 5, 9);
  unsigned char* bytes = cVector(-2, 2);
  bytes[-2] = 255;
  bytes[2] = 1;
  EXPECT_EQ(bytes[-2], 255);
  free_cVector(bytes, -2, 2);
}

TEST(OffsetVector, ImpossibleRangeIsReportedAndGivesNull) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(iVector(5, 1), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("allocation failure in iVector()"), std::string::npos);
  free_iVector(nullptr, 5, 1);  // harmless
}

TEST(OffsetMatrix, RowsAreContiguousOneAfterAnother) {
  double** m = matrix(1, 2, 1, 3);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(&m[1][3] + 1, &m[2][1]);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) m[i][j] = 10 * i + j;
  EXPECT_EQ(m[2][1], 21.0);
  free_matrix(m, 1, 2, 1, 3);

  int** counts = iMatrix(0, 1, -1, 1);
  counts[0][-1] = 7;
  counts[1][1] = 9;
  EXPECT_EQ(&counts[0][1] + 1, &counts[1][-1]);
  EXPECT_EQ(counts[0][-1] + counts[1][1], 16);
  free_iMatrix(counts, 0, 1, -1, 1);
}

TEST(OffsetMatrix, SubmatrixSharesTheElements) {
  double** a = dMatrix(1, 4, 1, 4);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) a[i][j] = 10 * i + j;
  double** view = submatrix(a, 2, 3, 2, 4, 1, 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view[1][1], 22.0);
  EXPECT_EQ(view[2][3], 34.0);
  view[2][3] = -1.0;
  EXPECT_EQ(a[3][4], -1.0);
  free_submatrix(view, 1, 2, 1, 3);
  free_dMatrix(a, 1, 4, 1, 4);
}

TEST(OffsetMatrix, ConvertedArrayIsReadRowAfterRow) {
  double values[] = {0, 1, 2, 3, 4, 5};
  double** view = convert_dmatrix(values, 1, 2, 1, 3);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view[2][1], 3.0);
  EXPECT_EQ(view[1][3], 2.0);
  free_convert_dmatrix(view, 1, 2, 1, 3);
}

TEST(OffsetTensor, ElementsContiguousInRowColumnDepthOrder) {
  double*** t = f3tensor(1, 2, 0, 2, 1, 4);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(&t[1][0][4] + 1, &t[1][1][1]);
  EXPECT_EQ(&t[1][2][4] + 1, &t[2][0][1]);
  t[2][2][4] = 5.0;
  EXPECT_EQ(*(&t[1][0][1] + 23), 5.0);
  free_f3tensor(t, 1, 2, 0, 2, 1, 4);
}

TEST(DoubleHelpers, SignMaxMinAbsAndEpsilon) {
  EXPECT_EQ(DoubleSign(0.0), 1.0);
  EXPECT_EQ(DoubleSign(-0.5), -1.0);
  EXPECT_EQ(DoubleMax(-1.0, 2.0), 2.0);
  EXPECT_EQ(DoubleMin(-1.0, 2.0), -1.0);
  EXPECT_EQ(DoubleAbs(-3.5), 3.5);
  EXPECT_EQ(MachineEpsilon(), std::nextafter(1.0, 2.0) - 1.0);
  EXPECT_EQ(MachineEpsilon(), 2.220446049250313e-16);
}

TEST(IntegratorLimits, StartValuesAndReset) {
  IntegratorMaxSteps = 200;
  IntegratorStepCount = 17;
  ResetIntegratorLimits();
  EXPECT_EQ(IntegratorMaxSteps, 50000);
  EXPECT_EQ(IntegratorStepCount, 0);
}

// Quantiles of the standard normal distribution (Abramowitz and Stegun, Handbook of Mathematical
// Functions (1964), table 26.5, to the digits given there), on either side of its mean.
TEST(NormalUpperQuantile, GivesTheTabulatedQuantiles) {
  struct Row {
    double tail;
    double x;
  };
  for (const Row& row : {Row{0.5, 0.0}, Row{0.025, 1.959963985}, Row{0.01, 2.326347874},
                         Row{0.001, 3.090232306}, Row{1e-5, 4.264890794}, Row{1e-10, 6.361340902},
                         Row{0.975, -1.959963985}, Row{0.999, -3.090232306}}) {
    EXPECT_NEAR(NormalUpperQuantile(row.tail), row.x, 1e-8) << row.tail;
    EXPECT_NEAR(NormalUpperTail(row.x), row.tail, 1e-8 * row.tail) << row.tail;
  }
}

// Far out on either tail the quantile still inverts the tail.
TEST(NormalUpperQuantile, InvertsTheTailFarOut) {
  for (double tail = 1e-300; tail < 1; tail *= 7.3) {
    const double x = NormalUpperQuantile(tail);
    EXPECT_NEAR(NormalUpperTail(x) / tail, 1.0, 1e-11) << tail;
    if (tail > 1e-12) {
      EXPECT_NEAR(NormalUpperQuantile(1 - tail), -x, 1e-6 * (1 + std::fabs(x))) << tail;
    }
  }
}

}  // namespace
