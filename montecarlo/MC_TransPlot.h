#pragma once
// One isotope of a Monte Carlo run: a copy of its result record, copies of the two plotted
// quantities, of the four gates and of the rays-generator settings, the blocks of interest,
// and the state of the ion in flight that matter, optics and the tracer change event by event.
//
// Units: positions x, y [mm] and z [m], velocity [m/ns], E [MeV/u], times [ns], path [m],
// energy lost in a block [MeV], energy deposited per mm [MeV/mm], range [mm].

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include <string>
#include <utility>
#include <vector>

#include "montecarlo/MatterTables.h"
#include "montecarlo/MonteCarloRecords.h"
#include "montecarlo/MonteCarloTracker.h"
#include "transport/records/Ccalc.h"

class BLOCK;
class BLOCK_Optic;
class C_fusion_compound;
class D2matrix_MC;
class distribution;
class distribution2P;
class ReactionCinematique;

// Plain three-vector of the ray: no allocation, unlike the matrix-based vectors.
struct RayVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double Length() const;
};

inline constexpr double kSpeedOfLightMPerNs = 0.299792458;

// The momentum model of a fragment's birth at one beam energy: the widths [MeV/c] of its
// momentum along the beam and across it, and the asymmetry of the parallel distribution.
struct MomentumModelTerms {
  double parallelWidth = 0.0;
  double transverseWidth = 0.0;
  double asymmetry = 0.0;  // left width (1 + a) sigma, right width (1 - a) sigma
};

// The momentum model at one node of a grid in ln E of the beam energy, with the product-angle
// table of that energy; made when first needed.
struct MomentumModelNode {
  bool made = false;
  double ratio = 0.0;  // velocity ratio of the fragment's mean momentum
  double width = 0.0;  // [MeV/c]
  MomentumModelTerms terms;
  std::unique_ptr<distribution2P> angles;
  // Projectile fragmentation with the convolution velocity model: the model's momentum
  // distribution, as p / p(E) with p(E) the fragment's momentum at the beam's velocity.
  std::unique_ptr<distribution2P> convolutionMomenta;
};

// Results of InitIsotope.
enum MCInitResult {
  kInitReady = 1,
  kInitBeamItself = 2,
  kInitOutsideRaysOpened = 100,
  kInitOutsideRaysFailed = -100,
  kInitNoNucleus = -101,
  kInitNoAngleTable = -102,
  kInitNoVelocityTable = -103,
};

class MC_TransPlot : public MonteCarloTracker {
 public:
  // The copies and the blocks of interest; the tables wait for InitIsotope.
  MC_TransPlot(const Ccalc& nucleus, int mechanism, const TransPlot_component& x,
               const TransPlot_component& y, const s_RayFileData* rayFileData, bool writeRays,
               bool readsOutsideRays);
  ~MC_TransPlot() override;
  MC_TransPlot(const MC_TransPlot&) = delete;
  MC_TransPlot& operator=(const MC_TransPlot&) = delete;

  // --- The tracker as the plot pane sees it ---
  Ccalc* ResultRecord() override { return readsOutsideRays ? nullptr : &nucleus; }
  const Ccalc* ResultRecord() const override { return readsOutsideRays ? nullptr : &nucleus; }
  void SetCrossSections(double target, double stripper) override;
  double TargetCrossSection() const override { return crossSectionTarget; }
  double StripperCrossSection() const override { return crossSectionStripper; }
  // Once per run: opens the outside rays file (100, or -100), marks the beam itself (2);
  // a fragment needs the reaction tables of its birth (-102 while it has none).
  int InitIsotope() override;
  int TraceParticle(double& x, double& y) override;
  int PlotCodeX() const override { return X.kind; }
  int PlotCodeY() const override { return Y.kind; }
  bool IsGateActive(int gate) const override;
  const BLOCK* LastBlock() const override { return lastBlockOfInterest; }
  const BLOCK* LastBlockReached() const override { return currentBlock; }
  // A costlier quantity that the run does not read (readKinds) holds -777.
  double ValueAtBlock(const BLOCK& block, int code) const override;
  // Straight between the values the ion left at the block before and at this block.
  double TrajectoryAt(const BLOCK& block, double inside, TrajectoryCoordinate coordinate) const override;
  bool PassesAperture(const BLOCK& block, double x, double y) const override;
  const distribution* DepthProfile(int which) const override;
  const s_RayFileData* RayFileData() const override { return rayFile ? &*rayFile : nullptr; }
  bool WritesRays() const override { return writesRays; }
  void SetRayFileFlag(bool writes) override {
    writesRays = writes && rayFile.has_value();
    FindReadKinds();
  }
  const BLOCK* RayLocationBlock(int location) const override;
  std::span<double> RayLocationValues(int location) override;
  bool ReadsOutsideRays() const override { return readsOutsideRays; }
  void RewindOutsideRays() override;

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

  // Bit k set: the run reads kind k (X, Y, the gates; every kind when rays are written). The
  // costlier kinds that no one reads are not computed at the blocks (they hold -777).
  std::uint32_t readKinds = 0;

  bool depositionFlag = false;  // X or Y of kind 15
  // With the flag: the two values of the last ion at each of the 8 NP + 1 depth points of the
  // deposition block (X's value in profile 0, Y's in profile 1).
  std::array<std::unique_ptr<distribution>, 2> depthProfiles;
  BLOCK* depositionBlock = nullptr;
  BLOCK* lastBlockOfInterest = nullptr;
  BLOCK* lastQuantityBlock = nullptr;
  BLOCK* stoppingBlock = nullptr;
  BLOCK* currentBlock = nullptr;

  bool writesRays = false;
  bool readsOutsideRays = false;
  std::FILE* outsideFile = nullptr;  // owned: closed by the destructor
  std::string outsideRaysPath;       // the outside rays file the run driver names

  // --- The birth by a reaction (tables made by InitIsotope) ---
  int mechanism = 0;  // the run's mechanism of the isotope
  // Two-body or fission kinematics of the birth (mechanisms 2..7), made by the run driver.
  std::unique_ptr<ReactionCinematique> kinematics;
  // Excitation energies [MeV] of the kinematics' fragment and residue at the set-up, around
  // which each event draws.
  std::array<double, 2> productExcitations{};
  // Fusion then fission (mechanism 2): the compound nucleus's speed over the beam's, for the
  // beam and target of the run (1 otherwise).
  double compoundSpeedFactor = 1.0;
  std::unique_ptr<distribution2P> depthTable;        // reaction depth [mg/cm2], target then stripper
  std::unique_ptr<distribution2P> angleTable;        // the product's lab angle [rad]
  std::unique_ptr<distribution2P> velocityRatioTable;  // v / v(E_m)
  std::unique_ptr<distribution2P> cmAngleTable;      // centre-of-mass angle [deg] of the cross-section file
  std::unique_ptr<D2matrix_MC> secondaryTable;       // mechanisms 9..11
  double momentumWidth = 0.0;  // [MeV/c]
  MomentumModelTerms momentumTerms;
  // The same at the set-up, with the energy [MeV/u] of the reaction at mid-target.
  double setupMomentumWidth = 0.0;
  MomentumModelTerms setupMomentumTerms;
  double setupEnergy = 0.0;

  // Straggling widths and reaction cross sections of the run, per ion and material.
  MatterTables matterTables;
  // The momentum model of fragmentation and fusion residues at the nodes from firstMomentumNode.
  std::vector<MomentumModelNode> momentumNodes;
  int firstMomentumNode = 0;

  // The block's reference momentum [MeV/c] for the isotope at its reference energy, floored at
  // 1e-5; kept per block for the run (an outside rays file changes the ion every event).
  double ReferenceMomentumAt(BLOCK* block);
  // The lateral widths [mm] in x and y that the statistics of charge exchange in the gas of a
  // gas-filled separator give the isotope at the block's exit (BLOCK_GFS::ChargeExchangeSpread
  // of the isotope's mean charge there); 0 for other blocks and without gas.
  std::array<double, 2> GasExchangeSpreadAt(BLOCK* block);
  // The block's optical part (null for a block without one), found once per run.
  BLOCK_Optic* OpticOf(BLOCK* block) { return OfRun(block).optic; }
  // The ion's momentum [MeV/c] at E in the charge state the nucleus holds; kept while E and
  // the ion stay the same (from one optical block to the next).
  double Momentum();
  // The ion's mass [u] at charge q, kept while the ion and q stay the same.
  double IonMass(int q);
  // |velocity| [m/ns], kept while the velocity stays (from one optical block to the next).
  double Speed() const;

  // The speed [m/ns] from E; the direction is kept (along z when there is none).
  void SetSpeedFromEnergy();
  // Position (x, y, 0) and a velocity of the speed at E along (tan x', tan y', 1) [mrad].
  void StartRay(double x, double xAngle, double y, double yAngle);
  // The ray's angle [mrad] in plane 0 (x) or 1 (y): 1000 atan(v_plane / v_z) (v_z floored at
  // 1e-10). The angle of the last slope of each plane is remembered: optics, acceptances and
  // stored values ask for the angles of one direction several times per block.
  double AngleOf(int plane) const;
  // A velocity of the given speed [m/ns] along the angles [mrad]; their angles are remembered.
  void SetDirection(double xAngle, double yAngle, double speed);

 private:
  mutable std::array<double, 2> knownSlope_{-1e300, -1e300};
  mutable std::array<double, 2> knownAngle_{};
  // The velocity components (across in the plane, along z) that gave knownSlope_.
  mutable std::array<double, 2> knownAcross_{std::nan(""), std::nan("")};
  mutable std::array<double, 2> knownAlong_{std::nan(""), std::nan("")};
  // The last direction set (angles [mrad], speed [m/ns]), the velocity and the slopes it gave:
  // a drift leaves the angles as they were and needs no new tangents.
  std::array<double, 3> lastDirection_{std::nan(""), 0.0, 0.0};
  RayVector lastDirectionVelocity_;
  std::array<double, 2> lastDirectionSlopes_{};
  // The velocity of the speed computed last, and that speed.
  mutable RayVector speedOf_{std::nan(""), 0.0, 0.0};
  mutable double speed_ = 0.0;
  // An ion (Z, N, q) at an energy E: the key of the momentum computed last and, with E unused,
  // of the mass computed last.
  struct IonKey {
    double E = std::nan("");
    int Z = 0;
    int N = 0;
    int q = 0;
    bool operator==(const IonKey&) const = default;
  };
  IonKey momentumKey_;
  double momentum_ = 0.0;
  IonKey massKey_;
  double mass_ = 0.0;

  void FindBlocksOfInterest();
  void FindReadKinds();
  // The centre-of-mass angle table of a differential entry of the user's cross-section list.
  void MakeCrossSectionFileAngleTable();
  // The reaction-depth table from the beam's survival and the production cross sections in
  // target and stripper; false when no depth has any weight.
  bool BuildDepthTable();
  // Velocity-ratio table of fragmentation and fusion residues at the set-up energy.
  void BuildVelocityRatioTable();
  // The secondary-reaction table of a product of production target mechanism - 9.
  void BuildSecondaryTable();

  // What the run keeps of a block of the line: its optical part, its reference momentum
  // [MeV/c] (NaN until asked) and, of a gas-filled separator, the widths [mm] of the charge
  // exchange in the gas in x and y, found with the reference momentum.
  struct BlockOfRun {
    const BLOCK* block;
    BLOCK_Optic* optic;
    double referenceMomentum;
    std::array<double, 2> exchangeSpread;
  };
  // The block's entry: the entry found last or the next one (a block is asked for several
  // times in a row, and the blocks come in the order of the line, event after event), else
  // searched, made when first asked.
  BlockOfRun& OfRun(BLOCK* block) {
    const std::size_t n = blocksOfRun_.size();
    for (std::size_t i = lastBlockOfRun_; i < n && i <= lastBlockOfRun_ + 1; ++i)
      if (blocksOfRun_[i].block == block) {
        lastBlockOfRun_ = i;
        return blocksOfRun_[i];
      }
    return FindBlockOfRun(block);
  }
  BlockOfRun& FindBlockOfRun(BLOCK* block);
  std::vector<BlockOfRun> blocksOfRun_;
  std::size_t lastBlockOfRun_ = 0;
};

// The reaction at the ion's present point: sets E [MeV/u] (0: the product is lost) and turns
// the direction. setup (only in InitIsotope) gives the momentum terms without a random draw.
void ReactInTarget(MC_TransPlot& record, bool setup);
// The product's angle table over [0.0001 rad, cut] from its angular density at E [MeV/u].
void BuildReactionAngleTable(MC_TransPlot& record, double E, const MomentumModelTerms& terms);
// The product's lab angle [rad]: the set-up table with "reaction_ang", else one rebuilt at E.
double SampleReactionAngle(MC_TransPlot& record, double E, const MomentumModelTerms& terms);
// The beam's energy [MeV/u] after half the target (half the beam energy when it stops).
double BeamEnergyAtMidTarget();

// Turns the velocity by theta [rad] about a uniformly drawn azimuth; returns the speed.
double DeflectRay(MC_TransPlot& record, double theta);
// The bare-ion mass [u] of the compound nucleus's projectile copy.
double GetNuclideBareIonMass(const C_fusion_compound& compound);
// The compound nucleus's speed over the projectile's: the projectile's bare-ion mass over the
// compound's.
double CompoundSpeedFactor(const C_fusion_compound& compound);
