#include "transport/TransportSettings.h"

#include <algorithm>

#include "physics/Globals.h"

SecTargetOptions SecTarget;
ChargeSuppressionThresholds ChargeSuppression;

DaughterRectangle LimitedDaughterRectangle(int firstZ, int secondZ, int firstN, int secondN) {
  return {std::max(firstZ, 1), secondZ < 2 ? 1 : secondZ, std::max(firstN, 0), secondN <= 0 ? 0 : secondN};
}

void SetSecTargetWindowFromProjectile() {
  SecTarget.daughters = LimitedDaughterRectangle(1, GlobalProjectile.GetZ(), 0, GlobalProjectile.GetN());
}

void ResetTransportSettings() {
  SecTarget = {};
  ChargeSuppression = {};
}
