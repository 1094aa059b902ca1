#pragma once
// The figures of a production target under the primary beam: its thickness against the
// beam's range in it, and the beam power it takes.

class Compound;
class Cproj;

// The ratio shown when the beam has no range in the material.
inline constexpr double kNoRangeRatio = 777.0;

struct TargetBeamFigures {
  double rangeRatio = 0;   // thickness along the beam / range of the beam in the material
  double powerLostKW = 0;  // (1 - E_out / E) x beam power [kW]; 0 for a beam energy of 0
};

TargetBeamFigures ComputeTargetBeamFigures(const Cproj& beam, const Compound& target);
