#include "transport/NucleusFlight.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "numerics/ScopedValue.h"
#include "physics/Creglage.h"
#include "physics/Kinematics.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/RFTiming.h"
#include "settings/MechanismOptions.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/TransportLoss.h"
#include "transport/records/Ccalc.h"

namespace {

// Mean and standard deviation of 1 / beta over a momentum distribution [MeV/c] of the nucleus.
struct InverseVelocity {
  double mean = 0.0;
  double sigma = 0.0;
};
InverseVelocity InverseVelocityOf(const Creglage& nucleus, const distribution& momentum) {
  double weight = 0.0, sum = 0.0, squares = 0.0;
  for (int i = 0; i <= momentum.GetLastIndex(); ++i) {
    const double w = momentum.GetValue(i);
    const double beta = BetaFromEnergy(EnergyFromMomentum(nucleus, momentum.GetBinX(i), 0.0));
    if (!(w > 0) || !(beta > 0)) continue;
    weight += w;
    sum += w / beta;
    squares += w / (beta * beta);
  }
  if (!(weight > 0)) return {};
  const double mean = sum / weight;
  return {mean, std::sqrt(std::max(squares / weight - mean * mean, 0.0))};
}

}  // namespace

NucleusFlight TransportForFlight(const Creglage& nucleus, const BLOCK* start, const BLOCK* stop) {
  // Whether the nucleus gets through is the line's question, not its rate's.
  const ScopedValue<bool> noMinimalRate(SkipMinimalRateCut, true);
  const ScopedValue<TransportLoss> keepLastLoss(LastTransportLoss);
  Ccalc record(nucleus);
  record.SetResultsToOne();
  record.SetReactionMechanism(MechanismOptions.reaction);
  record.SetResult(kColumnCrossSectionTarget, 1.0);
  record.SetResult(kColumnCrossSectionStripper, 0.0);
  TransportNucleus(record, nullptr, nullptr, true, true);

  NucleusFlight flight;
  for (const BLOCK* b = BlockLine.first; b != nullptr && b != stop; b = NextActiveBlock(b)) {
    const int c = b->GetFirstColumn();
    if (c >= 0 && !(record.HoldsFigure(c) && record.GetResult(c) > 0)) {
      flight.lostAt = b->GetName();
      return flight;
    }
  }
  flight.arrives = true;
  // The walk passed every block up to the stop block: their distributions are the nucleus's.
  for (const BLOCK* b = start != stop ? NextActiveBlock(start) : nullptr; b != nullptr && b != stop;
       b = NextActiveBlock(b)) {
    const double L = b->GetLength(false);  // [m]
    if (!b->HasOptics() || !(L > 0)) continue;
    const InverseVelocity v = InverseVelocityOf(nucleus, *const_cast<BLOCK*>(b)->GetExitMomentum());
    flight.time += FlightTime(L, 1.0) * v.mean;
    flight.spread += FlightTime(L, 1.0) * v.sigma;
  }
  return flight;
}
