#pragma once
// Settings of the gamma-detection and radiation-residue calculators (option-file sections
// "GammaDetector" and "RadiationRes").

// The gamma detector behind the end of the line, where the fragments stop: geometric
// efficiency [A] of a circular face, energy efficiency [B]
// eff(x) = a exp(-b log(x - c + d exp(-e x))), x [keV], a..e = coef0..coef4, and the
// acquisition window of the isomeric gamma spectrum. Copied field by field; the operations are
// in tools/calculators/GammaDetectorModel.h. Option keys in quotes.
// "mode": the quantity computed from the other two, 0 area, 1 distance, 2 geom_eff.
inline constexpr int kLastGammaEfficiencyMode = 2;

struct GammaDetectorModel {
  int UseGeom = 0;              // "UseGeom": [A] enters the total efficiency
  int UseEnergy = 1;            // "UseEnergy": [B] enters the total efficiency
  double coef0 = 1.39905;       // "coef0" (a): scale
  double coef1 = 0.69523;       // "coef1" (b): exponent
  double coef2 = -5.9211988;    // "coef2" (c) [keV]: energy offset
  double coef3 = 1.0;           // "coef3" (d) [keV]: amplitude of the low-energy term
  double coef4 = 0.269;         // "coef4" (e) [1/keV]: slope of the low-energy term
  double area = 38.81;          // "area" [cm^2]: detector face
  double distance = 20.4;       // "distance" [cm]: stopping point to the face
  double geom_eff = 1.0;        // "geom_eff" [%]: solid angle over 4 pi
  int mode = 2;                 // "mode": computed quantity, 0 area, 1 distance, 2 geom_eff
  double threshold = 100.0;     // "threshold" [keV]: lower gammas are not registered
  double start = 0.0;           // "start" [microseconds]: delay after the fragment's arrival
  double gate = 20.0;           // "gate" [microseconds]
  int useTOFforZQ0 = 0;         // "useTOFforZQ0": carried and stored only
  double EnergyCell = 1330.0;   // "EnergyCell" [keV]: energy of the shown total efficiency
  double GammaPerFragment = 1.0;  // "GammaPerFragment": reference line, gammas per fragment
};

// "model": the integrator of the radiation-residue calculator, 0 ODE solver .. 4 stiff
// Bulirsch-Stoer solver.
inline constexpr int kLastRadiationIntegrator = 4;

// The radiation-residue calculator: irradiation and decay times, and its integrator.
struct RadiationSettingsRecord {
  double irradiationRate = 1e10;  // "IrrRate"
  double irradiationTime = 1.0;   // "IrrTime"
  double decayTime = 100.0;       // "DecayTime"
  double absoluteError = 1e-11;   // "AbsErr": absolute tolerance of the integration
  double relativeError = 1e-3;    // "RelErr"
  double yieldThreshold = 1e-10;  // "Y_threshold": smallest yield kept
  int model = 0;                  // "model": 0 ODE solver, 1 Runge-Kutta-Fehlberg, 2 adaptive
                                  // ODE integrator, 3 stiff solver, 4 stiff Bulirsch-Stoer
  int implantPoints = 100;        // "Nimplant": points of the irradiation
  int finalPoints = 100;          // "Nfinal": points of the decay
  int distributionPlots = 20;     // "NdistPlot": number of one-dimensional distributions
  int isotopesToPlot = 0;         // "IsotopesToPlot": 0 all, 1 radioactive, 2 stable
  double halfLifeUnbound = 1e-6;  // "T12min" [s]: shorter-lived nuclei count as unbound
  double halfLifeStable = 1e20;   // "T12max" [s]: longer-lived nuclei count as stable
  int plot2D = 0;                 // "plot2D": Z against 0 N, 1 N-Z, 2 N-2Z
  int conservation = 1;           // "Conservation": rates of unbound nuclei go to daughters
};

// The one gamma-detector model of the program.
extern GammaDetectorModel GammaDetector;
extern RadiationSettingsRecord RadiationSettings;

void ResetCalculatorSettings();
