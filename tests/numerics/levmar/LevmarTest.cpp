#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numerics/levmar/Levmar.h"
#include "numerics/levmar/LevmarTestProblems.h"
#include "tests/support/ParamCases.h"

namespace {

// The four routines of the fit, called through one signature; the finite-difference routines
// ignore the Jacobian, the unconstrained ones the box.
enum class Routine { kDer, kDif, kBoxDer, kBoxDif };

const char* RoutineName(Routine routine) {
  switch (routine) {
    case Routine::kDer: return "dlevmar_der";
    case Routine::kDif: return "dlevmar_dif";
    case Routine::kBoxDer: return "dlevmar_bc_der";
    case Routine::kBoxDif: return "dlevmar_bc_dif";
  }
  return "";
}

struct Fit {
  std::vector<double> p;
  double info[LM_INFO_SZ] = {};
  int status = 0;
};

Fit RunRoutine(Routine routine, const LevmarTestProblem& problem, std::vector<double> lower,
               std::vector<double> upper, int itmax = 1000) {
  Fit fit;
  fit.p = problem.start;
  std::vector<double> x = problem.measurements;
  x.resize(static_cast<std::size_t>(problem.n), 0.0);
  const LevmarFunction f = problem.function;
  const int m = problem.m, n = problem.n;
  double* lb = lower.empty() ? nullptr : lower.data();
  double* ub = upper.empty() ? nullptr : upper.data();
  switch (routine) {
    case Routine::kDer:
      fit.status = dlevmar_der(f, problem.jacobian, fit.p.data(), x.data(), m, n, itmax, nullptr, fit.info, nullptr,
                               nullptr, nullptr);
      break;
    case Routine::kDif:
      fit.status = dlevmar_dif(f, fit.p.data(), x.data(), m, n, itmax, nullptr, fit.info, nullptr, nullptr, nullptr);
      break;
    case Routine::kBoxDer:
      fit.status = dlevmar_bc_der(f, problem.jacobian, fit.p.data(), x.data(), m, n, lb, ub, nullptr, itmax, nullptr,
                                  fit.info, nullptr, nullptr, nullptr);
      break;
    case Routine::kBoxDif:
      fit.status = dlevmar_bc_dif(f, fit.p.data(), x.data(), m, n, lb, ub, nullptr, itmax, nullptr, fit.info, nullptr,
                                  nullptr, nullptr);
      break;
  }
  return fit;
}

// Free minima of More, Garbow and Hillstrom, ACM Trans. Math. Softw. 7 (1981) 17, with zero
// residual. Powell's singular function has a singular Jacobian at its minimum, where the
// iteration converges only linearly: its tolerance on p is wider.
struct FreeMinimumCase {
  const char* name;
  int example;
  double parameterTolerance;
};

const FreeMinimumCase kFreeMinima[] = {
    {"Rosenbrock", 0, 1e-8},
    {"PowellSingular", 2, 2e-4},
    {"Wood", 3, 1e-8},
    {"HelicalValley", 6, 1e-8},
};

class LevmarFreeMinimum : public testing::TestWithParam<std::tuple<FreeMinimumCase, Routine>> {};

TEST_P(LevmarFreeMinimum, ReachesThePublishedMinimumWithZeroResidual) {
  const auto& [testCase, routine] = GetParam();
  const LevmarTestProblem& problem = LevmarTestProblemAt(testCase.example);
  const Fit fit = RunRoutine(routine, problem, {}, {});
  ASSERT_GE(fit.status, 0);
  for (int i = 0; i < problem.m; ++i) EXPECT_NEAR(fit.p[i], problem.solution[i], testCase.parameterTolerance) << i;
  EXPECT_LT(fit.info[1], 1e-12);
  EXPECT_GT(fit.info[0], fit.info[1]);
}

INSTANTIATE_TEST_SUITE_P(Published, LevmarFreeMinimum,
                         testing::Combine(testing::ValuesIn(kFreeMinima),
                                          testing::Values(Routine::kDer, Routine::kDif, Routine::kBoxDer,
                                                          Routine::kBoxDif)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  RoutineName(std::get<1>(info.param));
                         });

// Rosenbrock's function with p0 <= 0.5: on the bound the error 100 (p1 - p0^2)^2 + (1 - p0)^2 is
// smallest at p1 = p0^2, so the constrained minimum is (0.5, 0.25) with ||e||^2 = 0.25; HS 1
// (Hock and Schittkowski, problem 1) and CUTEr's hatfldc reach their published minima (1, 1) and
// all ones.
struct BoxMinimumCase {
  const char* name;
  int example;
  std::vector<double> lower, upper;  // empty: the problem's own box
  std::vector<double> solution;
  double minimum;
};
PRINT_CASE_AS_NAME(BoxMinimumCase)

const BoxMinimumCase kBoxMinima[] = {
    {"RosenbrockCutByUpperBound", 0, {-1e99, -1e99}, {0.5, 1e99}, {0.5, 0.25}, 0.25},
    {"Hs01", 11, {}, {}, {1.0, 1.0}, 0.0},
    {"Hatfldc", 14, {}, {}, std::vector<double>(25, 1.0), 0.0},
};

class LevmarBoxMinimum : public testing::TestWithParam<std::tuple<BoxMinimumCase, Routine>> {};

TEST_P(LevmarBoxMinimum, ReachesTheConstrainedMinimum) {
  const auto& [testCase, routine] = GetParam();
  const LevmarTestProblem& problem = LevmarTestProblemAt(testCase.example);
  const Fit fit = RunRoutine(routine, problem, testCase.lower.empty() ? problem.lower : testCase.lower,
                      testCase.upper.empty() ? problem.upper : testCase.upper);
  ASSERT_GE(fit.status, 0);
  for (int i = 0; i < problem.m; ++i) EXPECT_NEAR(fit.p[i], testCase.solution[i], 1e-7) << i;
  EXPECT_NEAR(fit.info[1], testCase.minimum, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(Published, LevmarBoxMinimum,
                         testing::Combine(testing::ValuesIn(kBoxMinima),
                                          testing::Values(Routine::kBoxDer, Routine::kBoxDif)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  RoutineName(std::get<1>(info.param));
                         });

// HS 28 (Hock and Schittkowski): minimum 0 at (0.5, -0.5, 0.5) on p0 + 2 p1 + 3 p2 = 1.
TEST(LevmarLinearConstraints, Hs28MeetsItsConstraintExactlyAndReachesItsMinimum) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(8);
  for (const bool analytic : {true, false}) {
    std::vector<double> p = problem.start, a = problem.constraintMatrix, b = problem.constraintRight;
    double info[LM_INFO_SZ];
    const int status = analytic ? dlevmar_lec_der(problem.function, problem.jacobian, p.data(), nullptr, 3, 2,
                                                  a.data(), b.data(), 1, 1000, nullptr, info, nullptr, nullptr, nullptr)
                                : dlevmar_lec_dif(problem.function, p.data(), nullptr, 3, 2, a.data(), b.data(), 1,
                                                  1000, nullptr, info, nullptr, nullptr, nullptr);
    ASSERT_GE(status, 0) << analytic;
    EXPECT_NEAR(p[0] + 2.0 * p[1] + 3.0 * p[2], 1.0, 1e-14) << analytic;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], problem.solution[i], 1e-9) << analytic << i;
    EXPECT_LT(info[1], 1e-18);
  }
}

TEST(LevmarLinearConstraints, DependentConstraintRowsAreRefused) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(8);
  std::vector<double> p = problem.start, a = {1, 2, 3, 2, 4, 6}, b = {1.0, 2.0};
  EXPECT_EQ(dlevmar_lec_dif(problem.function, p.data(), nullptr, 3, 2, a.data(), b.data(), 2, 100, nullptr, nullptr,
                            nullptr, nullptr, nullptr),
            LM_ERROR);
  EXPECT_EQ(p, problem.start);
}

// y = a + b t fitted to five points: the least-squares line and its covariance
// s^2 (T^T T)^-1 with s^2 = sum of squared residuals / (n - 2) in closed form.
void Line(double* p, double* hx, int, int n, void*) {
  for (int i = 0; i < n; ++i) hx[i] = p[0] + p[1] * i;
}

void LineJacobian(double*, double* j, int, int n, void*) {
  for (int i = 0; i < n; ++i) {
    j[2 * i] = 1.0;
    j[2 * i + 1] = i;
  }
}

TEST(LevmarCovariance, StraightLineFitGivesTheClosedFormEstimatesAndCovariance) {
  std::vector<double> y = {1.1, 2.9, 5.2, 6.8, 9.1};
  const int n = 5;
  double st = 0, sy = 0, stt = 0, sty = 0;
  for (int i = 0; i < n; ++i) st += i, sy += y[i], stt += i * i, sty += i * y[i];
  const double determinant = n * stt - st * st;
  const double slope = (n * sty - st * sy) / determinant, intercept = (sy - slope * st) / n;
  double rss = 0;
  for (int i = 0; i < n; ++i) rss += std::pow(y[i] - intercept - slope * i, 2);
  const double s2 = rss / (n - 2);
  const double expected[4] = {s2 * stt / determinant, -s2 * st / determinant, -s2 * st / determinant,
                              s2 * n / determinant};
  for (const bool analytic : {true, false}) {
    double p[2] = {0.0, 0.0}, covar[4], info[LM_INFO_SZ];
    const int status = analytic ? dlevmar_der(Line, LineJacobian, p, y.data(), 2, n, 100, nullptr, info, nullptr,
                                              covar, nullptr)
                                : dlevmar_dif(Line, p, y.data(), 2, n, 100, nullptr, info, nullptr, covar, nullptr);
    ASSERT_GE(status, 0);
    EXPECT_NEAR(p[0], intercept, 1e-9);
    EXPECT_NEAR(p[1], slope, 1e-9);
    EXPECT_NEAR(info[1], rss, 1e-9);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(covar[k], expected[k], 1e-6 * std::fabs(expected[k])) << analytic << k;
  }
}

TEST(LevmarCovariance, ExactlyDeterminedFitGivesNaNNotADivisionByZero) {
  std::vector<double> y = {1.0, 3.0};  // two points, two parameters: n - rank = 0
  double p[2] = {0.0, 0.0}, covar[4];
  ASSERT_GE(dlevmar_der(Line, LineJacobian, p, y.data(), 2, 2, 100, nullptr, nullptr, nullptr, covar, nullptr), 0);
  EXPECT_NEAR(p[1], 2.0, 1e-9);
  for (const double c : covar) EXPECT_TRUE(std::isnan(c));
}

// A model that records every point it is asked for.
struct Spy {
  std::vector<double> lower, upper;
  int calls = 0;
  bool outside = false;
  double nanAfter = -1;  // calls after which the model returns NaN (negative: never)
};

void SpyRosenbrock(double* p, double* hx, int m, int n, void* adata) {
  auto& spy = *static_cast<Spy*>(adata);
  ++spy.calls;
  for (int i = 0; i < m; ++i) spy.outside = spy.outside || p[i] < spy.lower[i] || p[i] > spy.upper[i];
  LevmarTestProblemAt(0).function(p, hx, m, n, nullptr);
  if (spy.nanAfter >= 0 && spy.calls > spy.nanAfter) hx[0] = std::numeric_limits<double>::quiet_NaN();
}

struct SpyCase {
  const char* name;
  double delta;  // opts[4]: forward, or central differences when negative
};

class LevmarSpy : public testing::TestWithParam<SpyCase> {};

// The start (-1.2, 1) lies outside the box and its minimum (1, 1) on its corner, so that the
// finite differences too meet the bounds.
TEST_P(LevmarSpy, NoPointOutsideTheBoxIsEvaluatedAndEveryCallIsCounted) {
  Spy spy{{-1.0, -0.5}, {1.0, 1.0}};
  Fit fit;
  fit.p = {-1.2, 1.0};
  double opts[LM_OPTS_SZ] = {LM_INIT_MU, 1e-15, 1e-15, 1e-20, GetParam().delta};
  fit.status = dlevmar_bc_dif(SpyRosenbrock, fit.p.data(), nullptr, 2, 2, spy.lower.data(), spy.upper.data(), nullptr,
                              1000, opts, fit.info, nullptr, nullptr, &spy);
  ASSERT_GE(fit.status, 0);
  EXPECT_FALSE(spy.outside);
  EXPECT_EQ(fit.info[7], spy.calls);
  EXPECT_NEAR(fit.p[0], 1.0, 1e-7);
  EXPECT_NEAR(fit.p[1], 1.0, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Differences, LevmarSpy,
                         testing::Values(SpyCase{"Forward", 1e-6}, SpyCase{"Central", -1e-6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevmarStopping, OneIterationStopsByTheIterationLimit) {
  const Fit fit = RunRoutine(Routine::kBoxDif, LevmarTestProblemAt(0), {-1e99, -1e99}, {1e99, 1e99}, 1);
  EXPECT_EQ(fit.status, 1);
  EXPECT_EQ(fit.info[6], 3);
  EXPECT_EQ(fit.info[5], 1);
}

TEST(LevmarStopping, ModelReturningNaNStopsWithReasonSevenAndAnError) {
  Spy spy{{-1e99, -1e99}, {1e99, 1e99}};
  spy.nanAfter = 5;
  double p[2] = {-1.2, 1.0}, info[LM_INFO_SZ];
  EXPECT_EQ(dlevmar_bc_dif(SpyRosenbrock, p, nullptr, 2, 2, spy.lower.data(), spy.upper.data(), nullptr, 1000, nullptr,
                           info, nullptr, nullptr, &spy),
            LM_ERROR);
  EXPECT_EQ(info[6], 7);
  EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
}

// A delta of 0 (an option text that is no number) at a parameter at 0 would make a step of 0;
// the routine takes the default delta instead and still finds the minimum.
TEST(LevmarStopping, ZeroDeltaAtAZeroParameterStillGivesAFiniteJacobian) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(0);
  double p[2] = {0.0, 0.0}, info[LM_INFO_SZ];
  double opts[LM_OPTS_SZ] = {LM_INIT_MU, 1e-15, 1e-15, 1e-20, 0.0};
  ASSERT_GE(dlevmar_dif(problem.function, p, nullptr, 2, 2, 1000, opts, info, nullptr, nullptr, nullptr), 0);
  EXPECT_NE(info[6], 7);
  EXPECT_NEAR(p[0], 1.0, 1e-7);
  EXPECT_NEAR(p[1], 1.0, 1e-7);
}

struct RefusalCase {
  const char* name;
  int m, n;
  std::vector<double> lower, upper;
};

class LevmarRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(LevmarRefusal, ReturnsAnErrorAndLeavesEverythingUntouched) {
  const RefusalCase& c = GetParam();
  Spy spy{{-1e99, -1e99}, {1e99, 1e99}};
  double p[2] = {-1.2, 1.0}, info[LM_INFO_SZ] = {42.0}, covar[4] = {7.0};
  std::vector<double> lower = c.lower, upper = c.upper;
  EXPECT_EQ(dlevmar_bc_dif(SpyRosenbrock, p, nullptr, c.m, c.n, lower.data(), upper.data(), nullptr, 100, nullptr,
                           info, nullptr, covar, &spy),
            LM_ERROR);
  EXPECT_EQ(p[0], -1.2);
  EXPECT_EQ(p[1], 1.0);
  EXPECT_EQ(info[0], 42.0);
  EXPECT_EQ(covar[0], 7.0);
  EXPECT_EQ(spy.calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, LevmarRefusal,
                         testing::Values(RefusalCase{"FewerValuesThanParameters", 2, 1, {-5, -5}, {5, 5}},
                                         RefusalCase{"LowerBoundAboveUpper", 2, 2, {-5, 2}, {5, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevmarRefusal, FewerValuesThanParametersIsRefusedByTheFreeRoutinesToo) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(0);
  double p[2] = {-1.2, 1.0};
  EXPECT_EQ(dlevmar_dif(problem.function, p, nullptr, 2, 1, 100, nullptr, nullptr, nullptr, nullptr, nullptr),
            LM_ERROR);
  EXPECT_EQ(dlevmar_der(problem.function, problem.jacobian, p, nullptr, 2, 1, 100, nullptr, nullptr, nullptr, nullptr,
                        nullptr),
            LM_ERROR);
  EXPECT_EQ(p[0], -1.2);
  EXPECT_EQ(p[1], 1.0);
}

TEST(LevmarStopScope, TheRoutineReturnsWithinOneModelCallOfTheStop) {
  Spy spy{{-1e99, -1e99}, {1e99, 1e99}};
  const int stopAt = 7;
  double p[2] = {-1.2, 1.0}, info[LM_INFO_SZ];
  int status;
  {
    LevmarStopScope scope([&spy] { return spy.calls >= stopAt; });
    status = dlevmar_bc_dif(SpyRosenbrock, p, nullptr, 2, 2, spy.lower.data(), spy.upper.data(), nullptr, 1000,
                            nullptr, info, nullptr, nullptr, &spy);
  }
  EXPECT_EQ(spy.calls, stopAt);
  EXPECT_GE(status, 0);
  EXPECT_EQ(info[6], kLevmarStoppedByCaller);
  EXPECT_LE(info[1], info[0]);
  // Outside the scope the routine runs to the end.
  const int before = spy.calls;
  double q[2] = {-1.2, 1.0};
  ASSERT_GE(dlevmar_bc_dif(SpyRosenbrock, q, nullptr, 2, 2, spy.lower.data(), spy.upper.data(), nullptr, 1000, nullptr,
                           info, nullptr, nullptr, &spy),
            0);
  EXPECT_GT(spy.calls - before, stopAt);
  EXPECT_NEAR(q[0], 1.0, 1e-7);
}

// Scaling p = dscl q changes the path, not the minimum.
TEST(LevmarScaling, ScaledBoxFitReachesTheSameMinimum) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(3);
  std::vector<double> p = problem.start, lower = problem.lower, upper = problem.upper, scale = {2.0, 0.5, 4.0, 1.0};
  ASSERT_GE(dlevmar_bc_der(problem.function, problem.jacobian, p.data(), nullptr, 4, 6, lower.data(), upper.data(),
                           scale.data(), 1000, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  for (const double value : p) EXPECT_NEAR(value, 1.0, 1e-8);
}

}  // namespace
