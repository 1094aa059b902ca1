#pragma once
// What the wedge editor shows beside the wedge's material: the slit window at the wedge with
// the wedge's thickness at both edges, the wedge's thickness over the setting fragment's range,
// the checks behind its warnings, and the thickness that takes the setting fragment from the
// rigidity of the section before the wedge to that of the section after it.

#include <array>
#include <optional>
#include <string>

#include "physics/materials/TargetFigures.h"  // kNoRangeRatio

class BLOCK_Wedge_Dlg;

struct WedgeWindowFigures {
  double low = -1000.0;  // slit window at the wedge [mm]; -1000 / +1000: open on that side
  double high = 1000.0;
  // The wedge's thickness at the low and high edge in the material's current unit along the
  // beam; none where the side is open or the curved profile does not reach.
  std::array<std::optional<double>, 2> edgeThickness;
  bool thicknessSignValid = true;  // the edge thicknesses have the sign of the wedge's direction
  bool energyValid = true;         // the setting fragment leaves the wedge
  bool profileCoversSlit = true;   // a curved profile spans the slit window
  double rangeRatio = kNoRangeRatio;  // thickness over the fragment's range before the wedge
};

// Recomputes the record's slit window and energies, then the figures for the wedge as it is.
WedgeWindowFigures ComputeWedgeWindowFigures(BLOCK_Wedge_Dlg& record);

// Which of the checks fails, in plain words, one line each (empty when none does): the edge of
// the slit window where the thickness has passed 0 with its value (reversed: the wedge's reversed
// direction), the setting fragment stopped in the wedge, a curved profile narrower than the
// window. unitName: the unit of the edge thicknesses.
std::string WedgeSettingFaults(const WedgeWindowFigures& f, bool reversed, const std::string& unitName);

// The wedge thickness [mg/cm2 along the beam] that slows the setting fragment from its energy
// before the wedge to the energy that, carried back through the matter between, matches the
// reference of the next section start; none without section starts on both sides.
std::optional<double> WedgeThicknessForSettingFragment(const BLOCK_Wedge_Dlg& record);
