/*
 * Runs each least-squares problem of the table through three parameterised checks: the squared
 * error at its stated solution, the constraints and bounds at that same point, and the analytic
 * Jacobian against finite differences. A case carries just an example number and a tolerance; the
 * tests fetch the problem by that number and evaluate its function through two small helpers. A
 * separate test covers example numbers beyond either end of the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numerics/levmar/LevmarTestProblems.h"

namespace {

// The point comes by value, so the function gets a mutable buffer and the caller's point stays
// unchanged.
std::vector<double> Values(const LevmarTestProblem& problem, std::vector<double> p) {
  std::vector<double> hx(static_cast<std::size_t>(problem.n));
  problem.function(p.data(), hx.data(), problem.m, problem.n, nullptr);
  return hx;
}

double ErrorSquared(const LevmarTestProblem& problem, const std::vector<double>& p) {
  const std::vector<double> hx = Values(problem, p);
  double sum = 0.0;
  for (int i = 0; i < problem.n; ++i) {
    // An empty measurement table stands for all zeros, so the error is then the plain sum of the
    // squared function values.
    const double x = problem.measurements.empty() ? 0.0 : problem.measurements[i];
    sum += (x - hx[i]) * (x - hx[i]);
  }
  return sum;
}

// The published minimum point gives the published error: a check of every transcribed
// function and data table. Tolerances follow the digits the sources give for the point.
struct PublishedCase {
  int example;
  double tolerance;  // on ||e||^2, absolute
};

const PublishedCase kPublished[] = {
    {0, 1e-20},  {1, 1e-14}, {2, 1e-20}, {3, 1e-20},  {4, 1e-6},  {5, 1e-9},  {6, 1e-20},  {7, 1e-12},
    {8, 1e-20},  {9, 1e-20}, {10, 1e-20}, {11, 1e-20}, {12, 1e-14}, {13, 1e-8}, {14, 1e-20}, {15, 1e-10},
};

class LevmarTestProblemTable : public testing::TestWithParam<PublishedCase> {};

TEST_P(LevmarTestProblemTable, PublishedPointGivesThePublishedMinimum) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(GetParam().example);
  EXPECT_NEAR(ErrorSquared(problem, problem.solution), problem.minimum, GetParam().tolerance) << problem.name;
}

TEST_P(LevmarTestProblemTable, PublishedPointMeetsTheConstraintsAndTheBox) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(GetParam().example);
  for (int r = 0; r < problem.Constraints(); ++r) {
    double row = 0.0;
    // The matrix is stored row by row with m columns: for m = 3, row 1 and column 2 are element 5.
    for (int k = 0; k < problem.m; ++k) row += problem.constraintMatrix[r * problem.m + k] * problem.solution[k];
    EXPECT_NEAR(row, problem.constraintRight[r], 1e-6) << r;
  }
  for (int k = 0; k < problem.m; ++k) {
    // Both bound vectors are read for every parameter, so each needs m entries even when a
    // parameter is meant to be free.
    EXPECT_GE(problem.solution[k], problem.lower[k]) << k;
    EXPECT_LE(problem.solution[k], problem.upper[k]) << k;
  }
}

// The analytic Jacobian agrees with central differences at the start and at the minimum.
TEST_P(LevmarTestProblemTable, AnalyticJacobianAgreesWithCentralDifferences) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(GetParam().example);
  for (const std::vector<double>& point : {problem.start, problem.solution}) {
    std::vector<double> p = point, jacobian(static_cast<std::size_t>(problem.n * problem.m));
    problem.jacobian(p.data(), jacobian.data(), problem.m, problem.n, nullptr);
    for (int k = 0; k < problem.m; ++k) {
      // The step grows with the parameter but never falls below 1e-6: 500 gives 5e-4, and 0 gives
      // 1e-6 instead of a division by zero.
      const double h = 1e-6 * std::max(1.0, std::fabs(point[k]));
      std::vector<double> plus = point, minus = point;
      plus[k] += h;
      minus[k] -= h;
      const std::vector<double> up = Values(problem, plus), down = Values(problem, minus);
      for (int i = 0; i < problem.n; ++i) {
        const double difference = (up[i] - down[i]) / (2.0 * h), analytic = jacobian[i * problem.m + k];
        // The tolerance is relative above 1 and absolute below it: an entry of 200 may differ by
        // 2e-3, one of 0.01 by 1e-5.
        EXPECT_NEAR(analytic, difference, 1e-5 * std::max(1.0, std::fabs(analytic))) << "row " << i << " column " << k;
      }
    }
  }
}

// GoogleTest needs unique names within a suite, so an example number may stand in the table just
// once.
INSTANTIATE_TEST_SUITE_P(Problems, LevmarTestProblemTable, testing::ValuesIn(kPublished),
                         [](const auto& info) { return "Example" + std::to_string(info.param.example); });

TEST(LevmarTestProblems, ExampleNumbersOutsideTheTableAreClamped) {
  // Comparing addresses checks that the very same table entry comes back, not an equal copy.
  EXPECT_EQ(&LevmarTestProblemAt(16), &LevmarTestProblemAt(15));
  EXPECT_EQ(&LevmarTestProblemAt(-1), &LevmarTestProblemAt(0));
}

}  // namespace
