// Overhead of the Levenberg-Marquardt routines themselves (the optics fit's time is its model's):
// the box-constrained finite-difference routine on Rosenbrock's function and on a problem of the
// optics fit's size, both with models that cost nothing. The counters give the model calls and
// iterations of one solve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "numerics/levmar/Levmar.h"
#include "numerics/levmar/LevmarTestProblems.h"

namespace {

void ReportCounts(benchmark::State& state, const double* info) {
  state.counters["calls"] = info[7];
  state.counters["iterations"] = info[5];
}

void BM_BoxDifRosenbrock(benchmark::State& state) {
  const LevmarTestProblem& problem = LevmarTestProblemAt(0);
  std::vector<double> lower = {-1e99, -1e99}, upper = {1e99, 1e99};
  double info[LM_INFO_SZ] = {};
  for (auto _ : state) {
    std::vector<double> p = problem.start;
    dlevmar_bc_dif(problem.function, p.data(), nullptr, 2, 2, lower.data(), upper.data(), nullptr, 1000, nullptr,
                   info, nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(p.data());
  }
  ReportCounts(state, info);
}
BENCHMARK(BM_BoxDifRosenbrock);

// Six constraint values (transfer-matrix elements of a line) of four field strengths, mildly
// non-linear as focusing is: hx_i = sum_j A_ij k_j + 0.3 (sum_j B_ij k_j)^2, fitted to the values
// of known strengths from strengths half as large, in +-1e99 bounds as the fit passes them.
constexpr int kStrengths = 4, kConstraints = 6;

double Coefficient(int i, int j, double phase) { return std::cos(phase * (i + 1) * (j + 1)); }

void OpticsLikeModel(double* k, double* hx, int m, int n, void*) {
  for (int i = 0; i < n; ++i) {
    double linear = 0.0, focusing = 0.0;
    for (int j = 0; j < m; ++j) {
      linear += Coefficient(i, j, 0.7) * k[j];
      focusing += Coefficient(i, j, 1.3) * k[j];
    }
    hx[i] = linear + 0.3 * focusing * focusing;
  }
}

void BM_BoxDifOpticsSize(benchmark::State& state) {
  const std::vector<double> known = {1.2, -0.8, 0.5, -1.5};
  std::vector<double> targets(kConstraints), lower(kStrengths, -1e99), upper(kStrengths, 1e99);
  OpticsLikeModel(const_cast<double*>(known.data()), targets.data(), kStrengths, kConstraints, nullptr);
  // The work area and covariance as the fit allocates them.
  std::vector<double> work(LM_BC_DIF_WORKSZ(kStrengths, kConstraints) + kStrengths * kStrengths);
  double* covariance = work.data() + LM_BC_DIF_WORKSZ(kStrengths, kConstraints);
  double info[LM_INFO_SZ] = {};
  for (auto _ : state) {
    std::vector<double> k = {0.6, -0.4, 0.25, -0.75};
    dlevmar_bc_dif(OpticsLikeModel, k.data(), targets.data(), kStrengths, kConstraints, lower.data(), upper.data(),
                   nullptr, 1000, nullptr, info, work.data(), covariance, nullptr);
    benchmark::DoNotOptimize(k.data());
  }
  ReportCounts(state, info);
}
BENCHMARK(BM_BoxDifOpticsSize);

}  // namespace
