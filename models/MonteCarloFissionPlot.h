#pragma once
// Event-by-event kinematics of one fragment of a fission or a two-body reaction, for the live
// plot of the fission-kinematics tool: each Sample draws a centre-of-mass angle and an azimuth,
// optionally a beam energy, a reaction point in the target with straggling, fragment
// excitations, detector resolutions, an angular acceptance and an energy window, and returns
// one pair of quantities of the event.
//
// Units: energies [MeV/u], excitations [MeV], angles [mrad] unless a quantity says degrees,
// velocities [cm/ns], thicknesses [mg/cm2].

#include <memory>

#include "physics/reactions/ReactionProducts.h"

class distribution;
class distribution2P;

struct MonteCarloFissionOptions {
  int plotMode = 7;                     // pair of quantities (MonteCarloFissionPlot::kModes)
  double acceptanceX = 3000;            // [mrad] half-width of the angular acceptance
  double acceptanceY = 3000;            // [mrad]
  double beamEnergySpread = 0;          // [MeV/u] Gaussian sigma of the beam energy
  // [MeV/u] sigma added to the fragment energy with detection effects and without the
  // reaction point followed through the target.
  double energySpread = 0.1;
  double acceptanceSpreadX = 0.5;       // [mrad] sigma of the acceptance edge in X
  double acceptanceSpreadY = 0.5;       // [mrad]
  double beamDivergenceX = 0;           // [mrad] sigma
  double beamDivergenceY = 0;           // [mrad] sigma
  double energyWindowCentre = 0;        // [MeV/u]
  double energyWindow = 1000;           // [%] of the centre, half-width
  int rectangularAcceptance = 1;        // 1 rectangle, otherwise ellipse
  int reactionInTarget = 0;             // 1: reaction point drawn through the target
  // 1: the expected final fragment is plotted, with its resolutions (the broadening by the
  // evaporated nucleons), the acceptance and the energy window; 0: the excited fragment as made.
  int detectionEffects = 0;
  double energyResolution = 0;          // [MeV/u] sigma
  double angularResolution = 0;         // [mrad] sigma
  double fragmentExcitation = 0;        // [MeV], set by the plot from the kinematics
  double residueExcitation = 0;         // [MeV]
  int excitationMode = 0;               // 0 excitations from systematics, 1 as set in the calculator
  int dialogResult = 0;                 // 1 after the option dialog's OK
};

// The record of the tool's dialog, copied into every plot object.
extern MonteCarloFissionOptions FissionKinematicsOptions;

// Rejection codes of Sample.
enum MonteCarloFissionRejection {
  kFissionPlotNotValid = -1,
  kFissionPlotBeamStopped = -2,           // the beam stops before the reaction point
  kFissionPlotBeamStraggledOut = -3,      // the straggled beam energy is not above 0
  kFissionPlotFragmentStopped = -4,       // the fragment stops in the rest of the target
  kFissionPlotResolutionOut = -5,         // the energy resolution draw is not above 0
  kFissionPlotOutsideX = -6,              // rectangular acceptance in X
  kFissionPlotOutsideY = -7,              // rectangular acceptance in Y
  kFissionPlotOutsideEllipse = -8,        // elliptic acceptance
  kFissionPlotOutsideEnergyWindow = -9,
  kFissionPlotBackward = -11,             // laboratory angle of 90 degrees or more
  kFissionPlotFragmentStraggledOut = -51  // the straggled fragment energy is not above 0
};

class MonteCarloFissionPlot : public ReactionCinematiqueDistribution {
 public:
  // The quantities of an event (see Quantity); the pairs of the plot modes 0 to 11.
  static constexpr int kQuantityCount = 15;
  static constexpr int kModeCount = 12;
  static constexpr int kModes[kModeCount][2] = {{1, 0}, {1, 2},  {4, 5},  {1, 13},
                                                {1, 4}, {1, 5},  {7, 6},  {7, 4},
                                                {7, 5}, {9, 8},  {14, 13}, {11, 12}};

  // A copy of the kinematics and of the options, filled at the beam energy [MeV/u]; with a
  // centre-of-mass angular distribution [deg] the angles are drawn from it, else isotropic.
  MonteCarloFissionPlot(const ReactionCinematiqueDistribution& source,
                        const MonteCarloFissionOptions& options, double beamEnergy,
                        const distribution* cmAngular);
  ~MonteCarloFissionPlot() override;

  // One event: 1 with x and y the quantities of the plot mode; a negative code
  // (MonteCarloFissionRejection) when rejected, x and y untouched; -1 with x = y = 0 when not
  // valid. The kinematics are left at a centre-of-mass angle of 90 degrees.
  int Sample(double* x, double* y);
  // The same event at a given centre-of-mass angle [deg] and azimuth [rad].
  int SampleAt(double cmAngle, double phi, double* x, double* y);

  double GetXMin() const { return xMin_; }
  double GetXMax() const { return xMax_; }
  double GetYMin() const { return yMin_; }
  double GetYMax() const { return yMax_; }
  int GetPlotMode() const { return plotMode_; }
  const MonteCarloFissionOptions& Options() const { return options_; }
  bool IsValid() const { return valid_; }

 private:
  struct Ranges {
    double angle = 0;          // A [mrad]
    double energyLow = 0;      // [MeV/u]
    double energyHigh = 0;
    double velocityLow = 0;    // [cm/ns]
    double velocityHigh = 0;
    double velocityTransverse = 0;
  };
  void ComputeRanges();
  static void RangeOf(int quantity, const Ranges& r, double& low, double& high);
  // The target thickness along the beam [mg/cm2]; 0 without a material.
  double TargetThickness() const;
  // A Gaussian or, with the settings' Moyal shape, a Moyal draw around E with sigma s.
  static double StraggledEnergy(double E, double s);

  const Compound* targetMaterial_ = nullptr;  // the kinematics' material
  MonteCarloFissionOptions options_;
  int plotMode_ = 7;
  bool valid_ = false;
  std::unique_ptr<distribution2P> cmAngleTable_;  // null: isotropic
  double xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
  double beamEnergy_ = 0;  // [MeV/u]
};
