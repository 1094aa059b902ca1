#pragma once
// The VUV-144 spectrometer: ions of charge state Q and mass M [u] enter a dipole field B [T] and
// land on the gas detector of the focal plane at X [m] from the entrance,
//   E/u = k(B) (B X Q / M)^2   [MeV/u],
// with an empirical coefficient k(B). The focal-plane detector maps channels linearly onto metres
// (the calibration of Msp144Settings()); its gas layer gives the pressure that stops an ion at
// its end.

class Celement;

// k(B): parabolas through neighbouring points of the measured table up to 2 T, the straight line
// through 2 T and 5 T above; never below 0.1.
double MspCoefficient(double B);

// E/u [MeV/u] of an ion landing at X [m] in the field B [T]; at least 1e-7.
double MspEnergyPerNucleon(double B, double X, double Q, double M);

// The landing distance X [m] of an ion of energyPerNucleon [MeV/u] in the field B [T].
double MspDistance(double energyPerNucleon, double B, double Q, double M);

struct MspFieldSearch {
  double B = 1.0;    // the last field tried [T]
  bool met = false;  // false: no field gives the energy within 0.0005 MeV/u (X or Q of 0, say)
};
// The field that lands an ion of energyPerNucleon [MeV/u] at X [m]: a step-halving search from
// 1 T with steps of 1 T, ended when the energy is met within 0.0005 MeV/u or after
// kMspFieldSearchSteps steps.
inline constexpr int kMspFieldSearchSteps = 10000;
MspFieldSearch MspFieldForEnergy(double energyPerNucleon, double X, double Q, double M);

// Detector channel <-> landing distance [m] by the calibration; a channel span X2 - X1 below 1e-8
// counts as 0.01, a length A below 1e-8 as 0.01 (the stored calibration is left as it is).
double MspMetresFromChannel(double channel);
double MspChannelFromMetres(double X);
// X [m] inside the detector: B <= X <= B + A.
bool MspInsideDetector(double X);

// The gas pressure [torr] at which the ion's range equals the detector's length: the detector
// layer's thickness along the beam is taken at 760 torr.
double MspStoppingPressure(const Celement& ion, double energyPerNucleon);
