#include "physics/materials/TargetFigures.h"

#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/matter/RangeEnergy.h"

TargetBeamFigures ComputeTargetBeamFigures(const Cproj& beam, const Compound& target) {
  TargetBeamFigures figures;
  const double E = beam.GetEnergy();
  const double thickness = target.GetBeamThicknessMgCm2();
  const double range = RangeFromEnergy(beam, E, target);  // [mg/cm2]
  figures.rangeRatio = range <= 1e-10 ? kNoRangeRatio : thickness / range;
  if (E != 0) {
    const double Eout = EnergyAfterThickness(beam, E, target, thickness);
    figures.powerLostKW = (1 - Eout / E) * beam.GetIntensity(kIntensityKW);
  }
  return figures;
}
