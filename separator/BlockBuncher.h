#pragma once
// The RF buncher (type 14): an accelerating gap between two drift lengths. An ion crossing
// the gap gains or loses energy according to the RF phase at which it crosses, weighted by a
// transit-time factor; the crossing is integrated step by step and the steps are kept in five
// distributions (time, energy, beta, phase, sine of the phase) over the gap.
//
// Units: lengths and the gap in m, field in kV/m, voltage in kV, frequencies in MHz, phases in
// degrees (radians in the step distributions), times in ns, energies in MeV/u.

#include <array>
#include <memory>

#include "physics/Creglage.h"
#include "separator/BlockRFElectrodes.h"

class distribution;

class BLOCK_Buncher : public BLOCK_RFElectrodes {
 public:
  // The step distributions, by index.
  enum Step { kTime = 0, kEnergy, kBeta, kPhase, kSine, kStepCount };

  // Failure results of EnergyAfterGap.
  static constexpr double kTooSlow = -776.0;       // E below 0.0001 MeV/u
  static constexpr double kStoppedInGap = -777.0;  // the energy fell to 0 in the gap

  // A drift-like block (kind 2) of 0.2 m, all of it gap; 500 kV over 0.2 m (2500 kV/m), phase
  // shift 90 degrees, manual transit-time factor 1; slits and apertures neither used nor
  // shown.
  BLOCK_Buncher(const char* name, BLOCK* after);
  ~BLOCK_Buncher() override;

  // --- Slots ---
  // The length follows La + Gap + Lb (the argument is not used), the filter share Gap /
  // length; then the drift matrix.
  void SetLength(double metres, bool noRecompute) override;
  // A drift of the block's length (unit code 0); nothing when asked by another part of the
  // program (request).
  bool ComputeMatrix(bool request) override;
  void SetSEMethod(int method) override;  // does nothing
  // The setting fragment's rigidity at the block, with the Z - Q of its section start (or of
  // the first section when there is none) [T m].
  double GetBrho() override;

  // --- Gap (in m; see BLOCK_RFElectrodes for the field and the voltage) ---
  // A gap below 1e-10 m becomes 0.001 m. The gap is part of the length: the length follows
  // at once.
  void SetGap(double metres) override;
  double GetManualTransitTimeFactor() const { return ttfManual_; }
  void SetManualTransitTimeFactor(double factor) { ttfManual_ = factor; }

  // Energy [MeV/u] after the block of an ion (at its charge state of the block's section)
  // entering with energy E [MeV/u] at time t [ns]; GetTime() gives the exit time afterwards.
  // kTooSlow or kStoppedInGap on failure.
  double EnergyAfterGap(const Creglage& ion, double E, double t);
  // The manual factor (ttf_mode 1), else the polynomial of the velocity in cm/ns (1 outside
  // 1.517..28.49 cm/ns).
  double TransitTimeFactor(double E) const;
  // The five step distributions over [0, gap] with the default point count / none.
  void CreateStepDistributions();
  void DeleteStepDistributions();
  const distribution* GetStepDistribution(int step) const { return steps_[step].get(); }
  // Arrival time at the start of a crossing, exit time at its end [ns].
  double GetTime() const { return time_; }

  // --- Settings ---
  double La = 0.0;           // before the gap [m]
  double Lb = 0.0;           // after the gap [m]
  double PhaseShift = 90.0;  // [deg]
  int ttf_mode = 1;          // transit-time factor: 0 calculated, 1 manual
  int tuning_mode = 2;       // offered by the editor ("d3 , d3m, d5, d5m")

 private:
  // The step distributions missing, of another range end or point count.
  bool StepDistributionsNeedRebuild();

  std::array<std::unique_ptr<distribution>, kStepCount> steps_;
  double ttfManual_ = 1.0;
  double time_ = 0.0;  // [ns]
};
