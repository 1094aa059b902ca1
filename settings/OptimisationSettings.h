#pragma once
// Settings of the scans, optimisations and fits (option-file sections "DataFit", "DataTW",
// "TargetOptimization" and "Levmar").

#include <array>

inline constexpr double kNoGridValue = -777.0;  // a grid bound not chosen yet

// A grid of values scanned by an optimisation.
struct ScanGrid {
  double minimum = kNoGridValue;
  double maximum = kNoGridValue;
  int points = 0;
};

// The data fit ("DataFit").
struct DataFitSettingsRecord {
  ScanGrid first{8.0, 16.0, 9};    // "Emin", "Emax", "E_N"
  ScanGrid second{4.0, 10.0, 13};  // "Smin", "Smax", "S_N"
  std::array<double, 4> coefficients = {3.0, 2.0, 0.5, 1.0};  // "coef0".."coef3"
  int divide = 1;                  // "Divide"
};

// The two-wedge and RF-separator optimisations ("DataTW"). Reading the option file clears the
// grid bounds and the working values (they belong to one run).
struct TwoWedgeSettingsRecord {
  ScanGrid target{kNoGridValue, kNoGridValue, 20};  // points "T_N"
  ScanGrid wedge1{kNoGridValue, kNoGridValue, 15};  // points "W_N"
  ScanGrid wedge2{kNoGridValue, kNoGridValue, 15};  // points "W2_N"
  int dP = 3;                                       // "dP"
  int dN = 3;                                       // "dN"
  std::array<double, 3> coefficients = {1.0, 1.0, 0.1};  // "coef0".."coef2": weights
  int primaryBeam = 1;                              // "PrimaryBeam": beam taken into account
  int wedgeAngle = 1;                               // "WedgeAngle": 0 calculated, 1 scaled
  // Working values of the target-wedge dialog, cleared on reading.
  int mode = 0;         // 0 target and wedge, 1 two wedges
  int keepIndex = 0;    // 0 none; k: the k-th section start after the stripper keeps its tuning
  int wedge1Index = 0;  // among the wedges after the stripper; -1 none
  int wedge2Index = 0;
};

// The Levenberg-Marquardt optics fit ("Levmar").
// "Example": the levmar test problems 0..15 of the demonstration.
inline constexpr int kLastLevmarExample = 15;

struct LevmarSettingsRecord {
  int iterations = 1000;  // "Niter": maximum number of iterations
  int bounds = 1;         // "Bounds": fit with box constraints
  int example = 4;        // "Example": test problem of the demonstration
  // "opt0".."opt4": initial damping scale, the three stopping thresholds, the step of the
  // finite-difference Jacobian.
  std::array<double, 5> options = {1e-3, 1e-15, 1e-15, 1e-20, 1e-6};
};

extern DataFitSettingsRecord DataFitSettings;
extern TwoWedgeSettingsRecord TwoWedgeSettings;
extern LevmarSettingsRecord LevmarSettings;

void ResetOptimisationSettings();
