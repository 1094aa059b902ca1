#include "separator/RFTiming.h"

#include <cmath>

#include "physics/Globals.h"

double RFFrequency(int rfMode, double manualMHz) {
  return rfMode != 0 ? manualMHz : GlobalProjectile.GetRFFrequency();
}

double RFPhaseInTurn(double radians) {
  double phase = std::fmod(radians, kTwoPi);  // (-2 pi, 2 pi), or NaN
  if (phase < 0) phase += kTwoPi;
  return phase >= kTwoPi ? 0.0 : phase;  // -tiny + 2 pi may round up to 2 pi
}
