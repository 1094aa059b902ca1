#pragma once
// The per-isotope Monte Carlo tracker as the plot pane sees it. A Monte Carlo transmission run
// makes one tracker per tracked isotope and hands it to the pane (ownership passes); the pane
// prepares every tracker once per run, then draws events: each event picks a tracker and traces
// one ion with it. The pane also reads what the ion left behind (values at blocks, trajectory
// inside blocks, energy-deposition profiles) for the ray file and the envelope and deposition
// plots. The Monte Carlo engine implements this interface; tests script it.

#include <span>

class BLOCK;
class Ccalc;
class distribution;
struct s_RayFileData;

// Value of a quantity the ion did not reach (a block behind its loss point, a missing plot value).
inline constexpr double kMonteCarloNoValue = -777.0;

// Number of ray-file columns kept per location block (columns 0..32; column 32 the constant 0).
inline constexpr int kRayFileColumnCount = 33;

// Quantity codes of the plotted axes that select special plots.
inline constexpr int kMonteCarloLengthCode = 14;  // envelope: position along the line [m]
inline constexpr int kMonteCarloDepthCode = 15;   // energy deposition: depth in a block [mm]

// Coordinates of the ion's trajectory inside a block.
enum class TrajectoryCoordinate { kX = 0, kXAngle = 1, kY = 2, kYAngle = 3 };

class MonteCarloTracker {
 public:
  virtual ~MonteCarloTracker() = default;

  // --- Result record and weights ---
  // The tracked isotope's result record (its copy, with the run's mechanism), or null when the
  // tracker has no record of its own (its rays come from an outside rays file).
  virtual Ccalc* ResultRecord() = 0;
  virtual const Ccalc* ResultRecord() const = 0;
  // The production cross sections the tracker keeps for sampling: in the target and in the
  // stripper-after-target block [mb].
  virtual void SetCrossSections(double target, double stripper) = 0;
  virtual double TargetCrossSection() const = 0;
  virtual double StripperCrossSection() const = 0;

  // --- Preparation ---
  // Once per run before the first event: negative on failure (the run stops with the code);
  // 1 ready, 2 the isotope is the beam itself, 100 an outside rays file was opened.
  virtual int InitIsotope() = 0;

  // --- One traced ion ---
  // Traces one ion through the line and gives the two plotted values. Returns 1 when it passed
  // every block up to the last block of interest and every gate, else a negative loss code
  // (-910 to -913: the outside rays file is exhausted or unreadable; the run ends). Either value
  // may be kMonteCarloNoValue for an ion that passed.
  virtual int TraceParticle(double& x, double& y) = 0;

  // --- Plotted quantities ---
  // Quantity codes 0..31 of the X and Y axes (kMonteCarloLengthCode, kMonteCarloDepthCode).
  virtual int PlotCodeX() const = 0;
  virtual int PlotCodeY() const = 0;
  // Whether filter gate 0..3 of the tracker is active.
  virtual bool IsGateActive(int gate) const = 0;

  // --- Blocks of the tracing ---
  // The last block of interest (the end of every trace).
  virtual const BLOCK* LastBlock() const = 0;
  // The block the last traced ion reached last, null when it reached none (or a gate cut it).
  virtual const BLOCK* LastBlockReached() const = 0;
  // The last ion's value of quantity code 0..31 when it left the block (kMonteCarloNoValue
  // when it did not reach it).
  virtual double ValueAtBlock(const BLOCK& block, int code) const = 0;
  // The last ion's position [mm] or angle [mrad] at `inside` metres into the block
  // (kMonteCarloNoValue outside its trajectory).
  virtual double TrajectoryAt(const BLOCK& block, double inside,
                              TrajectoryCoordinate coordinate) const = 0;
  // Whether an ion at (x, y) [mm] inside the block passes its aperture (the bore test).
  virtual bool PassesAperture(const BLOCK& block, double x, double y) const = 0;

  // --- Energy deposition ---
  // The last ion's two depth profiles over the depth in the deposition block (present only when
  // a plotted code is kMonteCarloDepthCode): with the depth along X, profile 0 is the deposit
  // [MeV/mm] and profile 1 the transverse value; with the depth along Y, profile 0 is the
  // transverse value and profile 1 the deposit. Null otherwise.
  virtual const distribution* DepthProfile(int which) const = 0;

  // --- Ray file ---
  // The tracker's copy of the rays-generator settings, null when it writes no rays.
  virtual const s_RayFileData* RayFileData() const = 0;
  // Whether the tracker writes rays (meaningful only with ray-file data).
  virtual bool WritesRays() const = 0;
  virtual void SetRayFileFlag(bool writes) = 0;
  // Block of ray-file location 0..(location count - 1), null when not resolved.
  virtual const BLOCK* RayLocationBlock(int location) const = 0;
  // The last ion's ray-file columns at a location (kRayFileColumnCount values, column 0
  // kMonteCarloNoValue when the ion did not reach it); empty for an unknown location. The pane
  // writes column 0 to kMonteCarloNoValue before an event when it writes every event.
  virtual std::span<double> RayLocationValues(int location) = 0;

  // --- Outside rays ---
  virtual bool ReadsOutsideRays() const = 0;
  // Starts the outside rays file again from its first ray.
  virtual void RewindOutsideRays() = 0;
};

// The ISOL catcher's event source as the plot pane sees it.
class MonteCarloIsolSource {
 public:
  virtual ~MonteCarloIsolSource() = default;
  // One event: 1 when (x, y) is a point to accumulate, negative otherwise.
  virtual int TraceIsolParticle(double& x, double& y) = 0;
  // Recomputes efficiency, survival and fragment rate from the counters.
  virtual void CatcherStatistics() = 0;
  virtual double Efficiency() const = 0;    // [%]
  virtual double FragmentRate() const = 0;  // [pps]
  virtual double Survival() const = 0;      // [%]
  // The ranges of the plot of the events: x and y as TraceIsolParticle gives them.
  virtual double XMin() const = 0;
  virtual double XMax() const = 0;
  virtual double YMin() const = 0;
  virtual double YMax() const = 0;
};
