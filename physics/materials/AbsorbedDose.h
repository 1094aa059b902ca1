#pragma once
// The dose a target absorbs from the beam: the beam power deposited in it, divided by the mass
// of target matter under the beam spot, times the exposure time. The spot is a circular
// Gaussian (the area that holds a chosen share of the beam), a uniform ellipse or a uniform
// rectangle, sized from the half-widths of the primary beam.

#include "distributions/distribution2.h"

enum BeamSpotShape {
  kSpotGaussian = 0,
  kSpotEllipse = 1,
  kSpotRectangle = 2,
};

struct AbsorbedDoseInput {
  int shape = kSpotGaussian;
  double beamPercent = 68;     // share of a Gaussian beam in the interaction area [%]
  double reducedSigma = 0;     // sigma of the Gaussian spot [mm]
  double halfWidthX = 0;       // of the uniform spots [mm]
  double halfWidthY = 0;
  double thicknessMgCm2 = 0;   // target thickness along the beam [mg/cm2]
  double powerKW = 0;          // power deposited in the target [kW]
  double exposureHours = 0;
};

struct AbsorbedDoseResult {
  double beamPercent = 0;  // the share used: a Gaussian share not above 0.1 % or above 99.9 % is 0.1 %
  double fraction = 0;     // of the deposited power in the area (1 for uniform spots)
  double radius = 0;       // of the Gaussian interaction area [mm]
  double area = 0;         // [mm2]
  double massKg = 0;       // target mass under the area
  double doseRate = 0;     // [Gy/s]
  double dose = 0;         // [Gy]
  // False for a share not above 0.001 or above 1, or a spot without area: no dose, area or
  // interaction area is shown.
  bool shown = false;
};

// shareRadius: GaussianShareRadiusTable() (physics/matter/GaussianBeamSpot.h).
AbsorbedDoseResult ComputeAbsorbedDose(const AbsorbedDoseInput& input, const distribution2& shareRadius);

// sqrt(X x Y) of the beam's half-widths, 0 when the product is 0.
double ReducedBeamSigma(double halfWidthX, double halfWidthY);
