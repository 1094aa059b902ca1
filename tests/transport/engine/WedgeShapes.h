#pragma once
// The shapes in which the tests make a wedge a stopper: flat, sloped at 3 mrad, or with a curved
// profile of 3 micron per mm and 0.05 micron per mm^2 across its dispersive plane (-40 to 40 mm).

#include <memory>

#include "separator/BlockWedge.h"
#include "separator/CurvedProfile.h"

enum class WedgeShape { kFlat, kSloped, kCurved };

// The wedge of the shape, t [mg/cm2 along the beam] thick on the axis.
inline void ShapeWedge(BLOCK_Wedge& wedge, WedgeShape shape, double t) {
  wedge.SetShapeKind(kWedgeHomogeneous);
  wedge.SetThicknessInUnit(t, kMgCm2AlongBeam);
  if (shape == WedgeShape::kSloped) {
    wedge.SetShapeKind(kWedgeSlope);
    wedge.SetSlopeAngle(3.0);
  } else if (shape == WedgeShape::kCurved) {
    const double axis = wedge.GetThicknessInUnit(kMicronAlongBeam);
    auto profile = std::make_unique<CurvedProfile>();
    profile->Create(80, 40, 80, true);  // -40 .. 40 mm
    for (int i = 0; i <= 80; ++i) {
      const double x = profile->GetThicknessDistribution()->GetBinX(i);  // [mm]
      profile->GetThicknessDistribution()->SetValue(i, axis + 3 * x + 0.05 * x * x);
      profile->GetTangent()->SetBinValue(i, 0.0);
    }
    wedge.SetCurvedProfile(std::move(profile));
    wedge.SetShapeKind(kWedgeCurved);
  }
}
