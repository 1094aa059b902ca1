#pragma once
// Reference slopes of a wedge for the setting fragment, computed apart from the code under test.

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"

// The slope of the material a condition needs at x = 0 [mg/cm2 per mm]: material(x) =
// R(E(P (1 + k x))), so the slope is dR/dp P k (derivative by central differences).
inline double RangeSlope(const Compound& material, double E, double k) {
  const double P = MomentumFromEnergy(SettingFragment, E, 0.0);
  const double dp = 1e-4 * P;
  const double R1 = RangeFromEnergy(SettingFragment, EnergyFromMomentum(SettingFragment, P + dp, 0.0), material);
  const double R0 = RangeFromEnergy(SettingFragment, EnergyFromMomentum(SettingFragment, P - dp, 0.0), material);
  return (R1 - R0) / (2 * dp) * P * k;
}

// A slope of s mg/cm2 per mm in a material of density rho [g/cm3] is 10 s / rho mrad.
inline double SlopeAsAngle(const Compound& material, double slope) { return 10 * slope / material.GetDensity(); }
