// A fragmentation cell map of the chart with the "NZ chart" preset (isotones 0 to 200 along Z)
// for 238U on 9Be, by the chain scheme with EPAX 2.15 (model 2). The populated nuclei are those
// within 8 charges of the EPAX valley of stability (no nuclide table is loaded).

#include <benchmark/benchmark.h>

#include <cmath>

#include "models/EPAX.h"
#include "models/EpaxCommon.h"
#include "physics/Globals.h"
#include "plot/chains/ChainScheme.h"
#include "plot/chains/PlotChoice.h"
#include "separator/BlockLine.h"

namespace {

int NearValley(int Z, int N) {
  const int A = Z + N;
  return Z >= 1 && Z <= 92 && A <= 238 && std::abs(Z - std::lround(EpaxStableCharge(A))) <= 8 ? 1 : 0;
}

void FragmentationCellMap(benchmark::State& state) {
  ResetPhysicsGlobals();
  GlobalProjectile.SetNuclide(92, 146, 92);
  CreateLineHead();  // a 9Be target
  const int model = static_cast<int>(state.range(0));
  ChainPlotRequest request;
  request.plotType = kPlotIsotones;
  request.axis = kAxisZ;
  request.lower = 0;
  request.upper = 200;
  request.cellMap = true;
  request.populated = NearValley;
  request.methods = {{"model", [model](const Celement& n) { return EPAX().CrossSectionOf(n, model, false); }, {},
                      model == 0}};
  std::size_t cells = 0;
  for (auto _ : state) {
    const ChainPlot plot = BuildChainPlot(request);
    cells = plot.cells.size();
    benchmark::DoNotOptimize(cells);
  }
  state.counters["cells"] = static_cast<double>(cells);
  ResetBlockLine();
}

}  // namespace

BENCHMARK(FragmentationCellMap)->Arg(2)->Unit(benchmark::kMillisecond);
