// The pulsed-beam foil simulation in plot mode 2 (100000 Runge-Kutta steps): a carbon foil of
// 100 ug/cm2 under 50 W/cm2, pulsed 10 ms at 5 Hz.
#include <benchmark/benchmark.h>

#include "physics/foil/FoilModels.h"
#include "physics/foil/PulsedFoilSimulation.h"

namespace {

void BM_PulsedFoilSimulationMode2(benchmark::State& state) {
  const FoilSettingsRecord settings;
  PulsedSimulationInput input;
  input.powerLost = 50;
  input.arealMass = 1e-4;
  input.pulse = {0.05, 0.01, 5};
  const double stationary = RadiativeEquilibriumTemperature(50 * 0.05, settings.emissivity, settings.initialTemperature);
  input.times = ComputeFoilThermalTimes(input.powerLost, input.arealMass, stationary, settings);
  PlanPulsedTimeSteps(input.plan, input.pulse, input.times, 2);
  for (auto _ : state) {
    PulsedSimulationResult result = SimulatePulsedFoil(input, settings);
    benchmark::DoNotOptimize(result.maxTemperature);
  }
  state.SetItemsProcessed(state.iterations() * input.plan.totalSteps);
}
BENCHMARK(BM_PulsedFoilSimulationMode2)->Unit(benchmark::kMillisecond);

}  // namespace
