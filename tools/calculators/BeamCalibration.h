#pragma once
// The beam calibration without its window: from the rigidity Brho1 of the first magnetic
// section and the beam's charge state q behind the target, the beam energy before the target
// (for the target of the set-up) or the target thickness (for the beam energy of the set-up).

#include <string>

// The text of the beam-energy cell for a charge q: "%.3f" MeV/u, or "0<q<Z" outside 1..Z.
std::string BeamEnergyCalibrationText(int q);

struct ThicknessCalibrationCells {
  std::string mgCm2;   // target thickness [mg/cm2], or "0<q<Z", or "Error"
  std::string micron;  // [micron], or "Error"
};
// The thickness cells for a charge q. A rigidity the beam cannot reach (faster than the beam)
// shows "Error" in both.
ThicknessCalibrationCells ThicknessCalibrationTexts(int q);

// The charge typed into a cell: its integer value (no number reads as 0).
int CalibrationCharge(const std::string& text);
