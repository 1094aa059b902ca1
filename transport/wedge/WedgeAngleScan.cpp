/*
 * Steps a wedge through a grid of slope angles, stores what the probe reports at each one in the
 * caller's curves, and reads the two optimum angles off them. The curves must be sized beforehand
 * and share one grid, because the point count and the angles come from sigmaX alone. The angle
 * search and the masking wait until the loop has completed.
 */
#include "transport/wedge/WedgeAngleScan.h"

#include <cmath>

#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/win/Progress.h"
#include "separator/BlockWedge.h"
#include "transport/wedge/SettingFragmentProbe.h"
#include "transport/wedge/WedgeAngles.h"
#include "transport/wedge/WedgeStateGuard.h"

namespace {

constexpr double kNotTransmitted = -777.0;
constexpr double kNoSlope = 1e-30;

// The reduced dispersion has its pole at the achromatic angle; when that angle lies beyond both
// extremes of the curve, the extreme farther from it is dropped from the curve.
void MaskReducedDispersion(distribution& d, double achromatic) {
  // Lowest and highest are meant by value, not by angle. With the lowest value at 10 mrad, the
  // highest at 25 and the achromatic angle at 40, the point at 10 becomes -777; with the
  // achromatic angle at 5, the point at 25 does. An angle between the two changes nothing.
  const int ia = IndexOfLowestKnown(d);
  const int ib = IndexOfHighestKnown(d);
  if (ia < 0) return;
  const double xa = d.GetBinX(ia);
  const double xb = d.GetBinX(ib);
  if (achromatic > xa && achromatic > xb) {
    d.SetBinValue(xb > xa ? ia : ib, kNotTransmitted);
  } else if (achromatic < xa && achromatic < xb) {
    d.SetBinValue(xb >= xa ? ib : ia, kNotTransmitted);
  }
}

}  // namespace

AngleScanCurves::AngleScanCurves() { Rebuild(-1, 0.0, 1.0); }

void AngleScanCurves::SetRange(double low, double high) {
  for (distribution* d : {sigmaX.get(), sigmaE.get(), reducedDispersion.get(), xOverP.get()})
    d->SetRange(low, high);
}

void AngleScanCurves::Rebuild(int n, double low, double high) {
  sigmaX = std::make_unique<distribution>(low, high, n, "mm", "X");
  sigmaE = std::make_unique<distribution>(low, high, n, "MeV/u", "E");
  reducedDispersion = std::make_unique<distribution>(low, high, n, "rel", "disp");
  xOverP = std::make_unique<distribution>(low, high, n, "mm/MeVc", "XP");
}

AngleScanResult RunWedgeAngleScan(BLOCK_Wedge& wedge, BLOCK* settingBlock, AngleScanCurves& curves,
                                  SettingFragmentProbe& probe) {
  AngleScanResult result;
  const CalculationRun run;
  if (run.Refused()) {
    result.outcome = AngleScanOutcome::kStopped;
    return result;
  }
  const int plane = wedge.GetDirection();
  const int n = curves.GetLastIndex();
  bool computed = false;
  {
    win::Progress progress("Wedge calculation");
    // Must exist before the first change to the wedge, since it restores the state on leaving this
    // block, the Esc return included.
    WedgeStateGuard guard(wedge);
    wedge.SetShapeKind(kWedgeSlope);
    double referenceMomentum = 0.0;  // [MeV/c]
    for (int i = 0; i <= n; ++i) {
      if (CheckEscapeKey()) {
        result.outcome = AngleScanOutcome::kStopped;
        return result;
      }
      progress.SetPercent(n > 0 ? i * 100 / n : 100);
      wedge.SetSlopeAngle(curves.sigmaX->GetBinX(i));
      const SettingBlockBeam beam = probe.Transport(settingBlock, plane);
      // Taken once, after the first transport and even if nothing was transmitted, so that all
      // points are scaled by the same momentum.
      if (i == 0) referenceMomentum = probe.ReferenceMomentum(settingBlock);
      if (!beam.transmitted) {
        for (distribution* d : {curves.sigmaX.get(), curves.sigmaE.get(), curves.reducedDispersion.get(),
                                curves.xOverP.get()})
          d->SetBinValue(i, kNotTransmitted);
        continue;
      }
      curves.sigmaX->SetBinValue(i, beam.position.sigma);
      curves.sigmaE->SetBinValue(i, beam.energy.sigma);
      const double slope = beam.momentumPerPosition;  // [MeV/c per mm]
      // One percent of the momentum over the slope: 5000 MeV/c and 2.5 MeV/c per mm give 50 / 2.5
      // = 20 mm/%. The slope's sign is kept.
      curves.reducedDispersion->SetBinValue(
          i, std::fabs(slope) > kNoSlope ? 0.01 * referenceMomentum / slope : 0.0);
      curves.xOverP->SetBinValue(i, beam.positionPerMomentum);
      computed = true;
    }
  }
  if (!computed) return result;
  result.outcome = AngleScanOutcome::kFound;
  result.achromatic = AngleAtCurveMinimum(*curves.sigmaX);
  result.monochromatic = AngleAtCurveMinimum(*curves.sigmaE);
  // Without this test the not-found value -777 would be compared as an angle and could mask a
  // valid point.
  if (result.achromatic != kAngleNotFound) MaskReducedDispersion(*curves.reducedDispersion, result.achromatic);
  return result;
}
