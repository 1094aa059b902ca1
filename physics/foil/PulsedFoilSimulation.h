#pragma once
// The history of a stripper foil under a pulsed beam (or a beam on a rotating target): the
// reduced pulse structure switches the beam on and off, and the foil's temperature and areal
// mass are integrated with a fourth-order Runge-Kutta scheme (heating by the beam, radiative
// cooling, mass loss by sublimation) until the plan of time steps is used up or the foil is
// nearly gone.

#include <array>
#include <functional>

#include "distributions/distribution2.h"
#include "physics/foil/FoilSettings.h"

// The reduced beam: on for tau out of every period 1 / f; on all the time when the on-off
// ratio is 1.
struct ReducedPulseStructure {
  double onOffRatio = 1;      // r
  double pulseLength = 0;     // tau [s]
  double repetitionRate = 0;  // f [1/s]
};

// The plan of time steps. Phases 0 and 1 split the beam-on time (fine steps, then coarse
// steps), phases 2 and 3 the beam-off time; index 4 holds the sums over one period.
struct PulsedTimePlan {
  std::array<int, 5> steps{};         // n(0) .. n(4)
  std::array<double, 5> durations{};  // d(0) .. d(4) [s]
  int periods = 0;                    // M
  int totalSteps = 0;                 // N
  double range = 0;                   // time range to plot [s]
  // False when no phase has a step (a pulse length and an off time of 0): nothing to run.
  bool Usable() const;
};

// The thermal time constants of the foil (the foil calculation fills them).
struct FoilThermalTimes {
  double rise = 1;     // [s] to warm the cold foil by 1 K under the beam
  double fall = 1;     // [s] to cool by 1 K from the stationary temperature without beam
  double plateau = 1;  // [s] to relax by 1 K at the stationary temperature under the beam
};

// The times of a foil of areal mass m0 [g/cm2] under the power P [W/cm2] whose stationary
// temperature is Tst: warming by 1 K from T0 under the beam, cooling by 1 K from Tst without it,
// relaxing by 1 K at Tst + 1 under the beam.
FoilThermalTimes ComputeFoilThermalTimes(double P, double m0, double Tst, const FoilSettingsRecord& settings);

// Steps of the simulation by plot mode (0 .. 4).
int PulsedStepCount(int plotMode);

// Fills the plan for the plot mode of the settings and returns the range to plot [s].
double PlanPulsedTimeSteps(PulsedTimePlan& plan, const ReducedPulseStructure& pulse,
                           const FoilThermalTimes& times, int plotMode);

bool IsBeamOn(const ReducedPulseStructure& pulse, double t);

// d(areal mass)/dt [g/cm2/s] (negative) at temperature T (at least 1 K).
double PulsedSublimationRate(double T, const FoilSettingsRecord& settings);

// The foil at one time: temperature [K] and areal mass [g/cm2].
struct FoilState {
  double temperature = 0;
  double arealMass = 0;
};

struct FoilStep {
  FoilState next;
  bool beamSwitched = false;  // inside the step: the state is then left unchanged
  bool emptied = false;       // an intermediate stage had no mass left
  bool beamOnAtEnd = false;
};

// One fourth-order Runge-Kutta step from t to t + dt of the heat balance and the mass loss;
// the beam heats with specificPower [W/g] times the areal mass while it is on.
FoilStep FoilRungeKuttaStep(FoilState state, double t, double dt, double specificPower,
                            const ReducedPulseStructure& pulse, const FoilSettingsRecord& settings);

struct PulsedSimulationInput {
  double powerLost = 0;    // P [W/cm2] during the pulse
  double arealMass = 0;    // m0 [g/cm2] along the beam path
  ReducedPulseStructure pulse;
  FoilThermalTimes times;
  PulsedTimePlan plan;
};

// How the caller follows and ends a long run (the core knows no windows).
struct PulsedSimulationHooks {
  std::function<void(int percent)> progress;  // called when the percent of steps done changes
  std::function<bool()> aborted;              // polled between steps; true ends the run
};

inline constexpr int kMaxStoredIntervals = 10000;

struct PulsedSimulationResult {
  distribution2 temperature{0, 1, 1};  // [K] against time [s]
  distribution2 power{0, 1, 1};        // deposited power [% of P]
  distribution2 thickness{0, 1, 1};    // areal mass [mg/cm2]
  double startTime = 0;                // t0 [s]
  double endTime = 0;                  // [s]
  double halfLife = -1;                // [s] half the mass gone; -1 never
  double minTemperature = 1e50, maxTemperature = 100;
  double minThickness = 1e50, maxThickness = -1e50;  // [mg/cm2]
  int stepsDone = 0;
  bool aborted = false;
};

// Runs the plan of the input (which must be Usable()).
PulsedSimulationResult SimulatePulsedFoil(const PulsedSimulationInput& input,
                                          const FoilSettingsRecord& settings,
                                          const PulsedSimulationHooks& hooks = {});
