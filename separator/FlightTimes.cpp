#include "separator/FlightTimes.h"

#include <algorithm>
#include <cmath>

#include "physics/Creglage.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockWalk.h"
#include "separator/RFTiming.h"
#include "settings/DisplayOptions.h"

namespace {

// FWHM over sigma of the RF bunch width.
constexpr double kBunchFwhmPerSigma = 2.36;

const BLOCK_Compound* MatterOf(const BLOCK* b) {
  return b->IsMatter() ? dynamic_cast<const BLOCK_Compound*>(b) : nullptr;
}

// Adds the flight over b at energy E to t; false at zero velocity.
bool AddFlightOver(const BLOCK* b, double E, double& t) {
  if (!b->HasOptics()) return true;
  const double L = b->GetLength(false);
  if (!(L > 0)) return true;
  const double beta = BetaFromEnergy(E);
  if (!(beta > 0)) return false;
  t += FlightTime(L, beta);
  return true;
}

// Time resolution [ns] of a detector block (a material block), 0 for any other block.
double TimeResolutionOf(const BLOCK* b) {
  if (b == nullptr || b->GetType() != kBlockMaterial) return 0.0;
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(b);
  return matter != nullptr ? matter->GetTimeResolution() : 0.0;
}

// The unfolded time of TimeOfFlightToBlock.
double PlainTimeOfFlight(const Creglage& nuclide, double E, const BLOCK* from, const BLOCK* to,
                         bool forward) {
  double t = 0.0;
  if (forward) {
    for (const BLOCK* q = from; q != nullptr && q != to; q = NextActiveBlock(q)) {
      if (!AddFlightOver(q, E, t)) return kNoFlightTime;
      if (const BLOCK_Compound* matter = MatterOf(q)) {
        E = EnergyAfterOwnThickness(nuclide, E, matter->GetMaterial());
      }
    }
    return t;
  }
  for (const BLOCK* q = to != nullptr ? PrevActiveBlock(to) : nullptr; q != nullptr;
       q = PrevActiveBlock(q)) {
    if (!AddFlightOver(q, E, t)) return kNoFlightTime;
    if (const BLOCK_Compound* matter = MatterOf(q)) {
      E = EnergyAfterThickness(nuclide, E, matter->GetMaterial(), -matter->GetThickness());
    }
    if (q == from) break;
  }
  return t;
}

}  // namespace

double FoldIntoRFPeriod(double t, int periodNumber) {
  if (t == kNoFlightTime || DisplayOptions.timeDisplay != kTimeDisplayRFPhase) return t;
  const double period = 1000.0 / std::max(GlobalProjectile.GetRFFrequency(), 1e-6);  // [ns]
  return std::fmod(t + DisplayOptions.rfTimeOffset, period) + periodNumber * period;
}

double TimeOfFlightToBlock(const Creglage& nuclide, int periodNumber, double& unfolded, double E,
                           const BLOCK* from, const BLOCK* to, bool forward) {
  unfolded = PlainTimeOfFlight(nuclide, E, from, to, forward);
  return FoldIntoRFPeriod(unfolded, periodNumber);
}

double TimeOfFlightViaSecondaryTarget(const Creglage& first, const Creglage& second,
                                      int periodNumber, double times[3], double E1, double E2,
                                      const BLOCK* from, const BLOCK* secondaryTarget,
                                      const BLOCK* to, bool forward) {
  times[0] = times[1] = times[2] = kNoFlightTime;
  // Forward the first stretch comes first, backward the second.
  const int firstIndex = forward ? 0 : 1;
  const int secondIndex = 1 - firstIndex;
  const double leading = forward ? PlainTimeOfFlight(first, E1, from, secondaryTarget, true)
                                 : PlainTimeOfFlight(second, E2, secondaryTarget, to, false);
  if (leading == kNoFlightTime) return kNoFlightTime;
  times[firstIndex] = leading;
  const double trailing = forward ? PlainTimeOfFlight(second, E2, secondaryTarget, to, true)
                                  : PlainTimeOfFlight(first, E1, from, secondaryTarget, false);
  if (trailing == kNoFlightTime) return kNoFlightTime;
  times[2] = leading + trailing;
  times[secondIndex] = times[2] - times[firstIndex];
  return FoldIntoRFPeriod(times[2], periodNumber);
}

FlightTimeFigures FlightTimeFiguresOf(double lowEnergyTime, double highEnergyTime, int periodNumber,
                                      const BLOCK* start, const BLOCK* stop) {
  const double uL = lowEnergyTime, uH = highEnergyTime;
  const double tL = FoldIntoRFPeriod(uL, periodNumber), tH = FoldIntoRFPeriod(uH, periodNumber);
  const bool rfPhase = DisplayOptions.timeDisplay == kTimeDisplayRFPhase;
  FlightTimeFigures f;
  f.meanTime = std::fabs(uL + uH) / 2;
  if (!(f.meanTime > 0)) f.meanTime = 0.0;
  f.halfSpread = std::max(std::fabs(uH - uL) / 2, f.meanTime * 1e-8);
  f.shown = std::fabs(tL + tH) / 2;
  // The fold fell between the two times: the earlier of them (the later lies in the next period).
  if (rfPhase && (tL - tH) * (uL - uH) < 0) f.shown = std::max(std::min(tL, tH), f.halfSpread);
  const double r1 = TimeResolutionOf(stop);
  const double r2 = rfPhase ? GlobalProjectile.GetBunchLength() / kBunchFwhmPerSigma : TimeResolutionOf(start);
  f.resolution = std::max(std::hypot(r1, r2), 0.001);
  f.width = std::hypot(f.halfSpread, f.resolution);
  return f;
}
