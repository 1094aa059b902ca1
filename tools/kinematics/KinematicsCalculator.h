#pragma once
// The kinematics calculator without its window: the reaction B ( A , C ) D of a beam particle A
// (heavy ion, neutron or gamma) on a target nucleus B, the composition of the residual D for
// the reaction kind, the mass excesses and Q values, the two-body kinematics object rebuilt at
// the beam energy of the reaction place, and the two monitor detectors (one for C, one for D)
// with their angles, solid angles, energies and counting rates. Every operation writes what
// the window shows into a KinematicsView.
//
// Units: energies [MeV], beam energy [MeV/u] (a neutron or gamma beam [MeV]), angles [deg],
// monitor dimensions [cm], solid angles [msr], cross sections [mb/sr], rates [pps].
// Participant index: 0 A, 1 B, 2 C, 3 D; side index: 0 C, 1 D.

#include <array>
#include <memory>

#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/reactions/ReactionProducts.h"
#include "tools/kinematics/KinematicsCalculatorSettings.h"
#include "tools/kinematics/KinematicsView.h"

// One monitor's window and results.
struct MonitorResults {
  double labEnergy = 0;       // after the reaction
  double entranceEnergy = 0;  // at the monitor entrance
  double cmEnergy = 0;
  double labCrossSection = 0;
  double rate = 0;
  double halfOpening = 1e-4;  // LAB half-opening dtheta [deg]
  double verticalHalfOpening = 0;  // [deg]
  double azimuthHalfOpening = 0;   // dphi [rad]
  double labSolidAngle = 0;
  double cmSolidAngle = 0;
  double labLow = 0, labHigh = 0;
  double cmLow = 0, cmHigh = 0, cmCentre = 0;
  double cmHalfWidth = 1e-4;
  double energyLow = 0, energyHigh = 0, energyMean = 0, energyHalfSpread = 0;
  bool inBeam = false;
};

class KinematicsCalculator {
 public:
  // The working objects for the production mechanism (0 to 8) of the settings record: A the
  // global projectile (for mechanism 2 the fusion compound nucleus at the energy of the fusion
  // table's entrance row), the target block's material and its first nucleus B, C the setting
  // fragment for a two-body or breakup mechanism (else A), D composed later. Needs a target
  // block in the line.
  explicit KinematicsCalculator(int mechanism);

  // The stored angles, monitor dimensions, radio choices and excitations into the view, with
  // the writable angle edit, the reaction kind from the mechanism and the Mott box.
  void FillInitialView(KinematicsView& view) const;

  // New participants chosen in their dialogs: A (nuclide, energy, intensity), the target
  // material (B its first ingredient) and C; each recomposes the residual.
  void SetBeam(const Cproj& nucleus, KinematicsView& view);
  void SetTargetMaterial(const Compound& layer, KinematicsView& view);
  void SetFragment(const Celement& nucleus, KinematicsView& view);

  // Handlers of the reaction state; each ends in SolveKinematics.
  void SetReactionKind(int kind, KinematicsView& view);
  void SetBeamParticle(int particle, KinematicsView& view);
  void ComposeResidual(KinematicsView& view);
  void RebuildKinematics(KinematicsView& view);
  void UpdateDisplay(KinematicsView& view);
  // Q - Qopt (not below 0) shared between C and D by mass number: the texts of the ExC and ExD
  // edits (their edit handlers then rebuild). Nothing when Qopt is not shown.
  void SplitExcitation(KinematicsView& view) const;
  // The angle input and the writable angle edit.
  void SetAngleInput(int input, KinematicsView& view);
  // Spin of A for the Mott term [hbar].
  void SetBeamSpin(double spin, KinematicsView& view);

  // The four angles, both monitors, the cross sections and counting rates.
  void SolveKinematics(KinematicsView& view);

  bool IsHeavyIonBeam() const { return KinematicsSettings.beamParticle == kBeamHeavyIon; }
  bool IsGammaResidual() const { return residual.IsEmpty(); }
  bool IsRutherford() const {
    return KinematicsSettings.reactionKind == kKindScattering && IsHeavyIonBeam();
  }
  // Target still to cross after the reaction place, along the beam [mg/cm2].
  double ThicknessAfterReactionPlace() const;

  Cproj beam;
  Compound material;
  Celement target;
  Celement fragment;
  Celement residual;
  std::array<double, 4> excitation{};
  std::array<double, 4> massExcess{};
  double qValue = 0;
  double qOptimum = 0;
  double excessOverOptimum = 0;  // Q - Qopt
  double reactionEnergy = 0;     // beam energy at the reaction place
  double inputCrossSection = 100;
  bool mott = false;
  double beamSpin = -1;  // < 0: the nuclide's own
  bool breakupFromMechanism = false;
  bool twoBodyFromMechanism = false;
  bool breakupJustChosen = false;
  bool projectileStopped = false;
  bool qOptimumVisible = false;
  bool kinematicsPlotsAllowed = false;
  bool fragmentPlotAllowed = false;
  bool beyondMaximum = false;
  std::array<double, 2> maxLabAngle{};
  std::array<double, 2> cmAngleAtMaxLab{};
  double cmCrossSection = 0;
  std::array<MonitorResults, 2> monitors;
  std::unique_ptr<ReactionCinematiqueDistribution> kinematics;

 private:
  double MassExcessOf(const Celement& nuclide) const;
  // A becomes the particle's nucleus (the global projectile for a heavy ion), with its mass
  // excess.
  void AssignBeamParticle(int particle);
  // What the stored beam particle sets in the window: the Beam button, A's mass excess and
  // excitation, the captions and (for a neutron or gamma) the energy and intensity edits, and
  // BREAKUP only for a heavy ion.
  void ShowBeamParticle(KinematicsView& view) const;
  void SolveMonitor(int side, KinematicsView& view);
};

// Monitor rate text: "%.2e" tidied, or "Error!" for the no-value result.
std::string MonitorRateText(double rate);
