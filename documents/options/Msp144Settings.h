#pragma once
// Settings of the VUV-144 spectrometer utility (option-file section "MSP144"): the focal-plane
// detector layer and five calibration values.

#include "physics/Compound.h"

// The layer's line when the file has none: a gas of hydrogen (10 atoms) and carbon (4 atoms),
// 500000 micron at 0.00012 g/cm3.
inline constexpr const char* kMsp144DetectorLine = "2,0,500000,0.00012,0,1";

struct Msp144SettingsRecord {
  Compound detector{1, 500000.0, 0};  // "detector" and "ingradient1".."ingradient5"
  double calibrationA = 0.19;         // "det_a"
  double calibrationB = 2.23;         // "det_b"
  double positionX1 = 100;            // "det_x1"
  double positionX2 = 1000;           // "det_x2"
  double positionXm = 2.4;            // "det_xm"
};

// The one record, made on first use (the layer needs the element tables).
Msp144SettingsRecord& Msp144Settings();

// Back to a fresh start: the layer of kMsp144DetectorLine and the calibration defaults.
void ResetMsp144Settings();
