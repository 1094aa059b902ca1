// One evaluation of the decay-chain right-hand side on an all-nuclide model with every
// nuclide populated and implanted. The chart is synthetic (a band of about 3800 nuclides
// around the valley of stability, beta- above it, beta+ or alpha below, some instantaneous),
// so that the benchmark needs no data files.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tools/calculators/Radiation.h"

namespace {

class BandChart final : public RadiationNuclearData {
 public:
  int ChartCode(int Z, int N) const override {
    const double valley = Z + 0.006 * Z * Z;  // N of the stable nuclei, roughly
    const double offset = N - valley;
    if (std::fabs(offset) > 19) return 0;
    if (std::fabs(offset) < 0.5) return 1;
    if (offset > 0) return 17;        // beta- and delayed neutron
    return Z > 60 ? 6 : 18;           // alpha and beta+, or beta+ and delayed proton
  }
  // Shorter away from the valley; the outermost nuclides are instantaneous (below 1 us).
  double HalfLife(int Z, int N, int&) const override {
    const double offset = std::fabs(N - Z - 0.006 * Z * Z);
    return offset > 15 ? 1e-9 : 100 / offset;
  }
  double FirstModeFraction(int, int) const override { return 0.8; }
};

void BM_RadiationDerivatives(benchmark::State& state) {
  static const BandChart chart;
  Radiation model(chart);
  model.endOfIrradiation = 1;
  for (int i = 0; i < model.GetCount(); ++i) {
    model.amounts[static_cast<std::size_t>(i)] = 1e3 + i;
    model.GetNuclide(i).implantation = 10;
  }
  std::vector<double> dydt(model.amounts.size());
  for (auto _ : state) {
    model.Derivatives(0.5, model.amounts.data(), dydt.data());
    benchmark::DoNotOptimize(dydt.data());
  }
  state.counters["nuclides"] = model.GetCount();
}
BENCHMARK(BM_RadiationDerivatives);

}  // namespace
