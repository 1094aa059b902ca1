#include "physics/foil/PulsedFoilSimulation.h"

#include <algorithm>
#include <cmath>

#include "numerics/Interpolation.h"
#include "physics/foil/FoilModels.h"

namespace {

constexpr std::array<int, kFoilPlotModeCount> kStepCounts = {1000, 10000, 100000, 1000000, 10000000};
constexpr int kMaxCoarseSteps = 300;

// Splits a phase of the given length into fine steps of at most `fine` and then coarse steps
// of one plateau time (at most 300): the foil changes fast after the beam switches, slowly
// afterwards.
void PlanPhase(PulsedTimePlan& plan, int finePhase, double length, double fine, double plateau) {
  const int coarsePhase = finePhase + 1;
  double fineTotal = plan.steps[finePhase] * fine;
  if (length > 0 && length < fineTotal) {
    fine = length / plan.steps[finePhase];
    fineTotal = length;
  }
  if (fineTotal >= length) {
    plan.steps[finePhase] = static_cast<int>(std::trunc(length / fine));
    plan.steps[coarsePhase] = 0;
    plan.durations[finePhase] = length;
    plan.durations[coarsePhase] = 0;
  } else {
    plan.durations[finePhase] = fineTotal;
    plan.durations[coarsePhase] = length - fineTotal;
    plan.steps[coarsePhase] = static_cast<int>(
        std::min(std::trunc(plan.durations[coarsePhase] / plateau), double(kMaxCoarseSteps)));
  }
}

// The time grid, point by point: g_0 = t0, then the steps of the phases in turn.
class TimeGrid {
 public:
  TimeGrid(const PulsedTimePlan& plan, bool steady, double t0) : plan_(plan), steady_(steady), t_(t0) {
    for (int k = 0; k < 4; ++k)
      step_[k] = plan.steps[k] >= 1 ? plan.durations[k] / plan.steps[k] : 0.0;
    if (!steady_) SkipEmptyPhases();
  }
  double Next() {
    ++index_;
    if (steady_) {
      t_ += index_ <= plan_.steps[0] ? step_[0] : step_[1];
      return t_;
    }
    t_ += step_[phase_];
    if (++inPhase_ >= plan_.steps[phase_]) {
      inPhase_ = 0;
      phase_ = (phase_ + 1) % 4;
      SkipEmptyPhases();
    }
    return t_;
  }

 private:
  void SkipEmptyPhases() {  // at least one phase has steps (a usable plan)
    while (plan_.steps[phase_] < 1) phase_ = (phase_ + 1) % 4;
  }
  const PulsedTimePlan& plan_;
  bool steady_;
  double t_;
  std::array<double, 4> step_{};
  int index_ = 0, phase_ = 0, inPhase_ = 0;
};

}  // namespace

FoilThermalTimes ComputeFoilThermalTimes(double P, double m0, double Tst, const FoilSettingsRecord& settings) {
  FoilThermalTimes times;
  double rate = FoilHeatingRate(settings.initialTemperature, m0, P, settings);
  times.rise = 1 / (rate < 1e-30 ? 1.0 : rate);
  rate = FoilHeatingRate(Tst, m0, 0, settings);
  times.fall = 1 / std::fabs(std::fabs(rate) < 1e-30 ? -1.0 : rate);
  rate = FoilHeatingRate(Tst + 1, m0, P, settings);
  times.plateau = std::fabs(1 / (std::fabs(rate) < 1e-30 ? 1.0 : rate));
  return times;
}

int PulsedStepCount(int plotMode) { return kStepCounts[std::clamp(plotMode, 0, kFoilPlotModeCount - 1)]; }

double PlanPulsedTimeSteps(PulsedTimePlan& plan, const ReducedPulseStructure& pulse,
                           const FoilThermalTimes& times, int plotMode) {
  plan = PulsedTimePlan{};
  const int N = PulsedStepCount(plotMode);
  plan.totalSteps = N;
  plan.steps = {100, 300, 100, 300, 0};
  const double fineOn = 100 * times.rise, fineOff = 100 * times.fall;
  if (pulse.onOffRatio >= 1) {
    plan.steps = {plotMode > 0 ? 2500 : 500, 0, 0, 0, 0};
    plan.durations[0] = plan.steps[0] * fineOn;
    plan.steps[1] = std::max(N - plan.steps[0], 10);
    plan.durations[1] = plan.steps[1] * times.plateau;
    plan.range = plan.durations[0] + plan.durations[1];
    plan.periods = 1;
    return plan.range;
  }
  const double tau = pulse.pulseLength;
  PlanPhase(plan, 0, tau, fineOn, times.plateau);
  PlanPhase(plan, 2, (1 / pulse.onOffRatio - 1) * tau, fineOff, times.plateau);
  plan.steps[4] = plan.steps[0] + plan.steps[1] + plan.steps[2] + plan.steps[3];
  plan.durations[4] = plan.durations[0] + plan.durations[1] + plan.durations[2] + plan.durations[3];
  // No step in any phase: refused (range 0), nothing to simulate.
  plan.periods = plan.steps[4] > 0 ? N / plan.steps[4] : 0;
  plan.range = plan.periods * plan.durations[4];
  return plan.range;
}

bool PulsedTimePlan::Usable() const {
  return totalSteps > 0 && steps[0] + steps[1] + steps[2] + steps[3] > 0;
}

bool IsBeamOn(const ReducedPulseStructure& pulse, double t) {
  if (pulse.onOffRatio >= 1) return true;
  if (pulse.onOffRatio <= 0) return false;
  const double f = pulse.repetitionRate;
  const double k = std::trunc(t * f);
  return t - k / f <= pulse.pulseLength;
}

double PulsedSublimationRate(double T, const FoilSettingsRecord& settings) {
  T = std::max(T, 1.0);
  return -settings.alphaPulsed * std::exp(-kSublimationTemperature / T) / std::sqrt(T);
}

FoilStep FoilRungeKuttaStep(FoilState state, double t, double dt, double specificPower,
                            const ReducedPulseStructure& pulse, const FoilSettingsRecord& settings) {
  const double T = state.temperature, m = state.arealMass, tMid = t + dt / 2;
  FoilStep step;
  auto keepMass = [&step](double mass) {
    if (mass > 0) return mass;
    step.emptied = true;
    return 0.0;
  };
  auto heating = [specificPower](bool on, double mass) { return on ? specificPower * mass : 0.0; };
  const bool on1 = IsBeamOn(pulse, t);
  const double dT1 = FoilHeatingRate(T, m, heating(on1, m), settings);
  const double dm1 = PulsedSublimationRate(T, settings);
  const double m2 = keepMass(m + dt / 2 * dm1), T2 = T + dt / 2 * dT1;
  const bool on2 = IsBeamOn(pulse, tMid);
  const double dT2 = FoilHeatingRate(T2, m2, heating(on2, m2), settings);
  const double dm2 = PulsedSublimationRate(T2, settings);
  const double m3 = keepMass(m + dt / 2 * dm2), T3 = T + dt / 2 * dT2;
  const double dT3 = FoilHeatingRate(T3, m3, heating(on2, m3), settings);
  const double dm3 = PulsedSublimationRate(T3, settings);
  const double m4 = keepMass(m + dt * dm3), T4 = T + dt * dT3;
  const bool on4 = IsBeamOn(pulse, t + dt);
  const double dT4 = FoilHeatingRate(T4, m4, heating(on4, m4), settings);
  const double dm4 = PulsedSublimationRate(T4, settings);
  step.beamOnAtEnd = on4;
  // A step across a switch of the beam would blend both regimes: it is not taken.
  step.beamSwitched = !(on1 == on2 && on2 == on4);
  step.next = step.beamSwitched ? state
                                : FoilState{T + dt / 6 * (dT1 + 2 * dT2 + 2 * dT3 + dT4),
                                            m + dt / 6 * (dm1 + 2 * dm2 + 2 * dm3 + dm4)};
  return step;
}

PulsedSimulationResult SimulatePulsedFoil(const PulsedSimulationInput& input,
                                          const FoilSettingsRecord& settings,
                                          const PulsedSimulationHooks& hooks) {
  PulsedSimulationResult result;
  const PulsedTimePlan& plan = input.plan;
  if (!plan.Usable()) return result;
  const int N = plan.totalSteps;
  const double P = input.powerLost, m0 = input.arealMass, T0 = settings.initialTemperature;
  const double specificPower = m0 > 0 ? P / m0 : 0.0;  // [W/g]
  const ReducedPulseStructure& pulse = input.pulse;
  auto powerPercent = [&](bool on, double m) { return on && P > 0 ? 100 * specificPower * m / P : 0.0; };

  const double t0 = 0.01 * input.times.rise;
  result.startTime = t0;
  result.endTime = t0 + plan.range;
  const int intervals = std::min(N, kMaxStoredIntervals);
  const int every = std::max(N / intervals, 1);
  result.temperature = distribution2(t0, t0 + plan.range, intervals);
  result.power = distribution2(t0, t0 + plan.range, intervals);
  result.thickness = distribution2(t0, t0 + plan.range, intervals);
  result.temperature.SetValue(0, T0);
  result.power.SetValue(0, 100);
  result.thickness.SetValue(0, 1000 * m0);

  TimeGrid grid(plan, pulse.onOffRatio >= 1, t0);
  double T = T0, m = m0, t = t0;
  int percentShown = -1;
  for (int i = 0; i < N; ++i) {
    if (hooks.aborted && (i & 255) == 0 && hooks.aborted()) {
      result.aborted = true;
      result.endTime = t;
      break;
    }
    const double tNext = grid.Next();
    const FoilStep step = FoilRungeKuttaStep({T, m}, t, tNext - t, specificPower, pulse, settings);
    const double TNext = step.next.temperature, mNext = step.next.arealMass;
    if (T > 1e6 || !(T > 0)) {
      result.endTime = t;
      break;
    }
    if ((i + 1) % every == 0) {
      const int point = (i + 1) / every;
      result.temperature.SetPoint(point, tNext, TNext);
      result.power.SetPoint(point, tNext, powerPercent(step.beamOnAtEnd, mNext));
      result.thickness.SetPoint(point, tNext, 1000 * mNext);
    }
    if (result.halfLife < 0 && mNext < m0 / 2) result.halfLife = InterpolateLinear(m, t, mNext, tNext, m0 / 2);
    result.stepsDone = i + 1;
    if (mNext <= 0 || mNext < 0.05 * m0 || (step.emptied && !step.beamSwitched)) {
      result.endTime = t;
      break;
    }
    T = TNext;
    m = mNext;
    t = tNext;
    result.minTemperature = std::min(result.minTemperature, T);
    result.maxTemperature = std::max(result.maxTemperature, T);
    result.minThickness = std::min(result.minThickness, 1000 * m);
    result.maxThickness = std::max(result.maxThickness, 1000 * m);
    if (hooks.progress) {
      const int percent = static_cast<int>(100.0 * (i + 1) / N);
      if (percent != percentShown) hooks.progress(percentShown = percent);
    }
  }
  return result;
}
