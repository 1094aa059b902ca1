// Maps of the whole chart with the "NZ chart" preset (isotones 0 to 200 along Z) by the map
// builder, on the nuclide database and isotope table the build writes: the half-lives of the
// compilation (unbound isotopes included, so every axis is scanned with the half-life source),
// and the two-neutron separation energies of the evaluation.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BuildPaths.h"
#include "models/NuclideCodeTables.h"
#include "models/IsoTableFiles.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "physics/reactions/NuclideProperties.h"
#include "platform/dbf/Dbf.h"
#include "plot/chains/AmeProperties.h"
#include "plot/chains/HalfLifeMaps.h"
#include "plot/chains/PlotChoice.h"

namespace {

const std::filesystem::path kBin(ORSO_BIN_DIR);

void LoadNuclearData() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  NuclideDatabase.filename = (kBin / "orso2013.dbf").string();
  d_open(NuclideDatabase);
  GlobalMass = std::make_unique<s_mass>(0, 0, 2, std::filesystem::temp_directory_path() / "bench-user.vur");
  GlobalMass->ReadDatabaseMasses();
  GlobalMass->RebuildActiveTable();
  ReadCodeTableFile(kBin / "table2016.iso", IsoTable);
}

PropertyMapRequest ChartMap() {
  PropertyMapRequest request;
  request.plotType = kPlotIsotones;
  request.axis = 0;  // Z
  request.lower = 0;
  request.upper = 200;
  request.cellMap = true;
  return request;
}

void HalfLifeChart(benchmark::State& state) {
  LoadNuclearData();
  PropertyMapRequest request = ChartMap();
  request.dataSets = HalfLifeDataSets(true, true);
  request.first = 2;  // "Compilation"
  request.populated = HalfLifeNuclei(true);
  std::size_t cells = 0;
  for (auto _ : state) {
    cells = BuildPropertyMap(request).cells.size();
    benchmark::DoNotOptimize(cells);
  }
  state.counters["cells"] = static_cast<double>(cells);
}

void TwoNeutronSeparationChart(benchmark::State& state) {
  LoadNuclearData();
  PropertyMapRequest request = ChartMap();
  request.dataSets = AmeDataSets(kS2n, {});
  request.populated = GetIsoTableCodeZN;
  request.countUnbound = true;
  std::size_t cells = 0;
  for (auto _ : state) {
    cells = BuildPropertyMap(request).cells.size();
    benchmark::DoNotOptimize(cells);
  }
  state.counters["cells"] = static_cast<double>(cells);
}

}  // namespace

BENCHMARK(HalfLifeChart)->Unit(benchmark::kMillisecond);
BENCHMARK(TwoNeutronSeparationChart)->Unit(benchmark::kMillisecond);
