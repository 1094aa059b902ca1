// The optics fit: the work of one model evaluation (the trial fields written into the blocks,
// the line's optics recomputed, the beam sizes at the constraint blocks and the compared values)
// on a line of ten optical blocks with second order on, and the fit of a quadrupole doublet to
// point-to-point imaging in both planes, to convergence.
//   Line: a dipole tuned to 2 T m, drifts and quadrupoles of 0.4 m (5 cm aperture) alternating,
//   two fit-constraint blocks on (x|x') and (y|y') at the end.

#include <benchmark/benchmark.h>

#include "commands/core/OpticsFit.h"
#include "physics/Globals.h"
#include "physics/matter/RangeTables.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "separator/BlockLine.h"
#include "separator/LineOptics.h"
#include "settings/OptimisationSettings.h"

namespace {

const BEAM kBeam{1, 1, 1, 1, 0, 0.1};

BLOCK_Drift* Drift(double metres) {
  auto* d = new BLOCK_Drift(nullptr, nullptr);
  d->SetLength(metres, true);
  return d;
}

BLOCK_Drift* Quadrupole(double kG, bool secondOrder) {
  auto* q = new BLOCK_Drift(nullptr, nullptr);
  q->SetMode(kDriftMagneticMultipole);
  q->SetLength(0.4, true);
  q->SetRadius(5.0);
  q->SetRemotePermission(1);
  q->SetIncludeSecondOrder(secondOrder);
  q->UpdateEffectiveLength();
  q->SetMagneticField(kG);
  q->BFitting().use = 1;
  q->BFitting().gate = 1;
  q->BFitting().lower = -20;
  q->BFitting().upper = 20;
  return q;
}

// Dipole, then `quadrupoles` quadrupoles each behind a drift, then a drift and the two fit blocks.
void BuildLine(int quadrupoles, bool secondOrder) {
  ResetBlockLine();
  ResetPhysicsGlobals();
  CreateRangeTableStore();
  CreateLineHead();
  ResetLineOptics();
  (new BLOCK_D(kBlockDipole, nullptr, nullptr))->SetBrho(2.0);
  for (int k = 0; k < quadrupoles; ++k) {
    Drift(k == 0 ? 1.0 : 0.5);
    Quadrupole(k % 2 == 0 ? 4.0 : -4.0, secondOrder);
  }
  Drift(3.0);
  for (int constraint : {1, 15}) {
    auto* f = new BLOCK_Fit(nullptr, nullptr);
    f->Constraint = constraint;
    f->Precision = 1e-4;
  }
  RecomputeLineOptics();
}

void BM_OneModelEvaluation(benchmark::State& state) {
  BuildLine(3, true);  // dipole, 4 drifts, 3 quadrupoles, 2 fit blocks: ten optical blocks
  const OpticsFitLists lists = BuildOpticsFitLists(kBeam);
  std::vector<double> p = InitialFitParameters(lists);
  double sink = 0;
  for (auto _ : state) {
    p[0] += 1e-9;
    ApplyFitParameters(lists, p, kBeam);
    for (const FitConstraintEntry& c : lists.constraints) sink += ComparedValue(c) / c.precision;
  }
  benchmark::DoNotOptimize(sink);
  ResetBlockLine();
}
BENCHMARK(BM_OneModelEvaluation)->Unit(benchmark::kMicrosecond);

void BM_DoubletFitToConvergence(benchmark::State& state) {
  BuildLine(2, false);
  const OpticsFitLists lists = BuildOpticsFitLists(kBeam);
  int evaluations = 0;
  for (auto _ : state) {
    RestoreFitParameters(lists, kBeam);
    const OpticsFitRun run = RunOpticsFit(lists, InitialFitParameters(lists), kBeam, {});
    evaluations = run.evaluations;
  }
  state.counters["evaluations"] = evaluations;
  ResetBlockLine();
}
BENCHMARK(BM_DoubletFitToConvergence)->Unit(benchmark::kMillisecond);

}  // namespace
