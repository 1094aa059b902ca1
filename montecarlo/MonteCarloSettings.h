#pragma once
// Settings of the Monte Carlo transmission (option-file section "MC_options"). A plain record,
// defined here so that every part of the program shares one instance; the rays-generator
// settings and the dialog's choices are in montecarlo/MonteCarloRecords.h.

#include "montecarlo/MonteCarloRecords.h"

// The highest optics order a Monte Carlo run uses ("HighOrder").
inline constexpr int kHighestMcOpticsOrder = 5;

struct MonteCarloOptionsRecord {
  int highOrder = 1;             // "HighOrder": highest optics order used
  int angularStraggling = 1;     // "strag_ang"
  int energyStraggling = 1;      // "strag_ene"
  int lateralStraggling = 0;     // "strag_lat"
  int detectorResolution = 1;    // "resolution": energy and time resolution of detectors
  int spatialResolution = 1;     // "XYresolution": X and Y resolution of detectors
  int radialSign = 1;            // "MC_RadialSign": 0 always positive, 1 the sign of X
  int thicknessDefect = 1;       // "defect"
  int chargeStates = 0;          // "charge": charge states in the total transmission
  int reactionLosses = 1;        // "loss_reaction"
  int angularAcceptance = 1;     // "ang_acceptance": fixed angular acceptances
  int reactionMiddleAngles = 0;  // "reaction_ang": reaction at mid-target for angles
  int reactionMiddleMomenta = 0;  // "reaction_mom": the same for momenta
  int crossSectionUse = 1;       // "CS_use": 1 cross sections used in isotope-group runs
  int envelopeShow = 0;          // "Envelope_show": envelope mode shows every trajectory
  int xyOrientation = 0;         // "XY_orientation": laboratory or following rotations
  int useBore = 0;               // "Use_bore": apertures inside blocks stop fragments
  double integerPlotSigmaX = 0.1;  // "AZQ_Xsigma": width of integer values along X
  double integerPlotSigmaY = 0.1;  // "AZQ_Ysigma": the same along Y
  int rayFileRecycle = 1;        // "outside_cikl": an input ray file starts again at its end
  int rayFileSigmas = 1;         // "outside_sigma": the input file's standard deviations used
};

inline MonteCarloOptionsRecord MonteCarloOptions;

inline void ResetMonteCarloSettings() {
  MonteCarloOptions = {};
  SetMCRayGeneratorDefaults(RayFileData);
  MCDialogChoices = {};
}

// Set while a Monte Carlo transmission run is going on (questions then answer at once).
inline bool MonteCarloRunning = false;
