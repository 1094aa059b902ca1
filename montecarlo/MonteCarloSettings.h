#pragma once
// Settings of the Monte Carlo transmission (option-file section "MC_options") and of the ray
// files it writes (section "RayFile"). Plain records, defined here so that every part of the
// program shares one instance.

#include <array>
#include <cstdint>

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

inline constexpr int kRayFieldCount = 15;
inline constexpr int kRayLocationCount = 10;

// The rays generator's settings, the fields the option file holds.
struct RayFileSettingsRecord {
  std::uint8_t header = 1;  // "Header": a header with the settings and field names (0 or 1)
  int fields = 6;           // "Nfields": 1..15
  int locations = 3;        // "Nlocations": 1..10
  int rays = 100;           // "Nrays": 1..1000000
  std::array<int, kRayFieldCount> fieldKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};  // "order00".."order14"
  std::array<int, kRayLocationCount> locationBlocks = {};  // "locat00".."locat09"
  int separator = 0;        // "Separator": choice of the field separator
  int writeRays = 0;        // "WriteRays": 0 passed rays only, 1 all
  int xAxis = 0;            // "X_axis": field plotted on X
  int yAxis = 4;            // "Y_axis": field plotted on Y
  int mode = 0;             // "Mode": 0 user, 1 unchanged axes, 2 X and Y' negated,
                            // 3 X' and Y' negated
  int unit = 0;             // "Unit": spatial fields in 0 mm, 1 cm
  int eventColumn = 1;      // "Ncolumn": a column of event numbers
};

inline MonteCarloOptionsRecord MonteCarloOptions;
inline RayFileSettingsRecord RayFileSettings;
// Set while the Monte Carlo transmission dialog is open (its construction sets it, its Cancel
// clears it): the commands that change the line or the document wait meanwhile.
inline bool MonteCarloDialogOpen = false;

inline void ResetMonteCarloSettings() {
  MonteCarloOptions = {};
  RayFileSettings = {};
  MonteCarloDialogOpen = false;
}

// Set while a Monte Carlo transmission run is going on (questions then answer at once).
inline bool MonteCarloRunning = false;
