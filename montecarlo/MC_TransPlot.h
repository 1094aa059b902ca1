#pragma once
// One isotope of a Monte Carlo run: a copy of its result record, copies of the two plotted
// quantities, of the four gates and of the rays-generator settings, the blocks of interest,
// and the state of the ion in flight that matter, optics and the tracer change event by event.
//
// Units: positions x, y [mm] and z [m], velocity [m/ns], E [MeV/u], times [ns], path [m],
// energy lost in a block [MeV], energy deposited per mm [MeV/mm], range [mm].

#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include "montecarlo/MonteCarloRecords.h"
#include "transport/records/Ccalc.h"

class BLOCK;
class C_fusion_compound;

// Plain three-vector of the ray: no allocation, unlike the matrix-based vectors.
struct RayVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double Length() const;
};

inline constexpr double kSpeedOfLightMPerNs = 0.299792458;

class MC_TransPlot {
 public:
  // The copies and the blocks of interest; the tables wait for InitIsotope.
  MC_TransPlot(const Ccalc& nucleus, int mechanism, const TransPlot_component& x,
               const TransPlot_component& y, const s_RayFileData* rayFileData, bool writeRays,
               bool readsOutsideRays);
  ~MC_TransPlot();
  MC_TransPlot(const MC_TransPlot&) = delete;
  MC_TransPlot& operator=(const MC_TransPlot&) = delete;

  // The isotope's record; its mechanism column holds the run's mechanism.
  Ccalc nucleus;
  std::optional<s_RayFileData> rayFile;  // present when rays are written
  TransPlot_component X;
  TransPlot_component Y;
  std::array<o_gate, kMCGateCount> gates;

  bool fissionOrTwoBody = false;     // mechanism 2..7
  bool chargeDrawing = false;        // charge-state option and the Monte Carlo option "charge"
  bool chargeWithoutDrawing = false;  // charge-state option, "charge" off
  bool equilibriumCharge = false;    // drawing with GLOBAL + Winger/Leon in equilibrium mode
  bool ready = false;
  bool beamFlag = false;             // the ion is the unreacted projectile

  int q = 0;             // ion charge
  int sectionIndex = 0;  // charge section of the line where the ion is
  RayVector position;
  RayVector velocity;
  double timeOfFlight = 0.0;
  double pathLength = 0.0;
  double E = 0.0;
  double referenceEnergy = 0.0;  // of the isotope at the stripper
  double blockEnergyLoss = 0.0;
  double depositedPerMm = 0.0;
  double range = 0.0;
  double bunchOffset = 0.0;
  double crossSectionTarget = 1.0;
  double crossSectionStripper = 1.0;

  bool depositionFlag = false;  // X or Y of kind 15
  BLOCK* depositionBlock = nullptr;
  BLOCK* lastBlockOfInterest = nullptr;
  BLOCK* lastQuantityBlock = nullptr;
  BLOCK* stoppingBlock = nullptr;
  BLOCK* currentBlock = nullptr;

  bool writesRays = false;
  bool readsOutsideRays = false;
  std::FILE* outsideFile = nullptr;  // owned: closed by the destructor

  // The speed [m/ns] from E; the direction is kept (along z when there is none).
  void SetSpeedFromEnergy();
  // Position (x, y, 0) and a velocity of the speed at E along (tan x', tan y', 1) [mrad].
  void StartRay(double x, double xAngle, double y, double yAngle);

 private:
  void FindBlocksOfInterest();
};

// Turns the velocity by theta [rad] about a uniformly drawn azimuth; returns the speed.
double DeflectRay(MC_TransPlot& record, double theta);
// The bare-ion mass [u] of the compound nucleus's projectile copy.
double GetNuclideBareIonMass(const C_fusion_compound& compound);
