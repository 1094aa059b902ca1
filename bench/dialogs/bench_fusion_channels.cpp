// The first de-excitation step of the fusion compound nucleus over the angular momentum, as the
// fusion settings dialog computes it: one first-step evaporation run per L for 48Ca on a lead
// target near the barrier (4.6 MeV/u), up to L(Bfis=0) of the Barfit model.

#include <benchmark/benchmark.h>

#include "bench/models/BenchMasses.h"
#include "dialogs/models/settings/FusionPartialCrossSections.h"
#include "dialogs/models/settings/FusionSettings.h"
#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"

namespace {

void PrepareCalciumOnLead() {
  if (GlobalMass) return;
  LoadBenchMasses("bench_fusion_user.vur");
  CreateLineHead();
  BlockLine.target->GetMaterial().SetIngredientZ(0, 82, true);
  GlobalProjectile.SetNuclide(20, 28, 20);
  GlobalProjectile.SetEnergy(4.6);
}

FusionAngularLimits LimitsOfTheLine() {
  ReactionNew reaction(ProductionTargetMaterial()->GetMainIngredient());
  reaction.ComputeAngularMomenta();
  FusionAngularLimits limits;
  limits.lMax = reaction.GetMaxAngularMomentum();
  limits.lCritical = limits.lCriticalReaction = reaction.lCritical;
  limits.lVanishing = VanishingLimitsOf(FusionCompoundNucleus()).barfit;
  limits.lDirect = reaction.lContact;
  return limits;
}

}  // namespace

static void FusionFirstStepChannelsOfCalciumOnLead(benchmark::State& state) {
  PrepareCalciumOnLead();
  const FusionAngularLimits limits = LimitsOfTheLine();
  DeexcitationChannels channels;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalcDeexcitationChannels(limits, FirstStepAtTargetEntrance, channels));
  }
  state.counters["Lch"] = channels.lastL;
  state.counters["LB"] = limits.lVanishing;
}
BENCHMARK(FusionFirstStepChannelsOfCalciumOnLead)->Unit(benchmark::kMillisecond)->Iterations(3);
