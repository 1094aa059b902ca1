// Distribution numerics in the transport's inner loops: about ten convolutions per block
// for every nuclide, the Simpson integrals of every normalisation and range table, and the
// integrals and resampling of distributions over explicit abscissae.

#include <benchmark/benchmark.h>

#include <cmath>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"

static void ConvolveTwoGaussians(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  distribution a(0, 1, n);
  a.SetGaussian(-5, 5, 3, 1);
  distribution b(0, 1, n);
  b.SetGaussian(-10, 10, -1, 2);
  distribution* components[] = {&a, &b};
  distribution result(0, 1, n);
  for (auto _ : state) {
    result.Convolve(2, components, 4, false, 0);
    benchmark::DoNotOptimize(result.GetBins());
  }
}
BENCHMARK(ConvolveTwoGaussians)->Arg(64)->Arg(1024);

static void SimpsonIntegral(benchmark::State& state) {
  distribution d(0, 1, static_cast<int>(state.range(0)));
  d.SetGaussian(-5, 5, 0, 1);
  for (auto _ : state) benchmark::DoNotOptimize(d.Integral());
}
BENCHMARK(SimpsonIntegral)->Arg(64)->Arg(1024);

// A bell on n + 1 unevenly spaced abscissae (denser near the peak), as the cascade's
// excitation spectra and the transport's variable changes are.
static distribution2 UnevenBell(int n) {
  distribution2 d(0, 1, n);
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double x = 40 * t * t;
    d.SetPoint(i, x, x * std::exp(-x / 6));
  }
  return d;
}

// The Simpson integral over explicit abscissae: nine values interpolated in every interval.
static void UnevenIntegral(benchmark::State& state) {
  const distribution2 d = UnevenBell(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(d.Integral());
}
BENCHMARK(UnevenIntegral)->Arg(32)->Arg(256);

// Values moved onto another grid of the same range, in the logarithm, as the transport regrids
// its component sets.
static void UnevenResampling(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const distribution2 source = UnevenBell(n);
  distribution2 target(0.1, 39.9, n);
  for (auto _ : state) {
    target.CopyResampled(source, 2, true, false, true);
    benchmark::DoNotOptimize(target.GetBins());
  }
}
BENCHMARK(UnevenResampling)->Arg(32)->Arg(256);
