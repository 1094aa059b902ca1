#include "physics/foil/PulsedFoilSimulation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/foil/FoilModels.h"

namespace {

const ReducedPulseStructure kSteadyBeam{1, 0, 0};
const FoilThermalTimes kTimes{1e-3, 2e-3, 5e-2};

// With a constant heat capacity c, no beam and surroundings at 0 K the foil cools as
// c m dT/dt = -2 eps sigma_SB T^4, that is T(t) = (Ti^-3 + 6 eps sigma_SB t / (c m))^(-1/3).
TEST(FoilRungeKuttaStep, FollowsRadiativeCoolingClosedForm) {
  FoilSettingsRecord settings;
  settings.heatCapacityMode = 1;
  settings.initialTemperature = 0;
  settings.alphaPulsed = 0;
  // Cooling time at 2500 K: c m / (2 eps sigma_SB T^3) = 0.7 ms.
  const double m = 2e-4, Ti = 2500, dt = 1e-6;
  FoilState state{Ti, m};
  double t = 0;
  for (int i = 0; i < 20000; ++i, t += dt)
    state = FoilRungeKuttaStep(state, t, dt, 0, kSteadyBeam, settings).next;
  const double expected =
      std::pow(std::pow(Ti, -3) + 6 * 0.8 * kStefanBoltzmann * t / (0.502 * m), -1.0 / 3.0);
  EXPECT_NEAR(state.temperature, expected, 1e-6 * expected);  // fourth order: far below 1 ppm
  EXPECT_EQ(state.arealMass, m);
}

TEST(FoilRungeKuttaStep, StepAcrossABeamSwitchLeavesTheFoilAsItWas) {
  FoilSettingsRecord settings;
  const ReducedPulseStructure pulse{0.1, 0.01, 10};  // on 10 ms of every 100 ms
  const FoilState start{800, 1e-4};
  const FoilStep across = FoilRungeKuttaStep(start, 0.009, 0.002, 1e5, pulse, settings);
  EXPECT_TRUE(across.beamSwitched);
  EXPECT_EQ(across.next.temperature, start.temperature);
  EXPECT_EQ(across.next.arealMass, start.arealMass);
  const FoilStep inside = FoilRungeKuttaStep(start, 0.002, 0.002, 1e5, pulse, settings);
  EXPECT_FALSE(inside.beamSwitched);
  EXPECT_GT(inside.next.temperature, start.temperature);
}

TEST(PulsedSublimationRate, HeldAtOneKelvinBelow) {
  FoilSettingsRecord settings;
  EXPECT_EQ(PulsedSublimationRate(0.5, settings), PulsedSublimationRate(1, settings));
  EXPECT_EQ(PulsedSublimationRate(-3, settings), PulsedSublimationRate(1, settings));
  EXPECT_NEAR(PulsedSublimationRate(3000, settings), -8.12e10 * std::exp(-83500.0 / 3000) / std::sqrt(3000.0),
              1e-20);
}

TEST(IsBeamOn, FollowsThePulseStructure) {
  const ReducedPulseStructure pulse{0.05, 0.01, 5};  // 10 ms every 200 ms
  EXPECT_TRUE(IsBeamOn(pulse, 0.005));
  EXPECT_FALSE(IsBeamOn(pulse, 0.1));
  EXPECT_TRUE(IsBeamOn(pulse, 0.205));
  EXPECT_TRUE(IsBeamOn(kSteadyBeam, 1e9));
  EXPECT_FALSE(IsBeamOn({0, 0.01, 5}, 0.005));
}

TEST(PlanPulsedTimeSteps, SteadyBeamHasFineThenCoarseSteps) {
  struct Row {
    int plotMode, fineSteps, totalSteps;
  };
  for (const Row row : {Row{0, 500, 1000}, Row{1, 2500, 10000}, Row{4, 2500, 10000000}}) {
    PulsedTimePlan plan;
    const double range = PlanPulsedTimeSteps(plan, kSteadyBeam, kTimes, row.plotMode);
    EXPECT_EQ(plan.steps[0], row.fineSteps);
    EXPECT_DOUBLE_EQ(plan.durations[0], row.fineSteps * 100 * kTimes.rise);
    EXPECT_EQ(plan.steps[1], row.totalSteps - row.fineSteps);
    EXPECT_DOUBLE_EQ(plan.durations[1], plan.steps[1] * kTimes.plateau);
    EXPECT_EQ(plan.periods, 1);
    EXPECT_DOUBLE_EQ(range, plan.durations[0] + plan.durations[1]);
    EXPECT_TRUE(plan.Usable());
  }
}

TEST(PlanPulsedTimeSteps, PulsedBeamSplitsOnAndOffTimes) {
  // On 10 ms of 200 ms. The on time is shorter than 100 fine steps of 100 rise times: 100 steps
  // of 0.1 ms. The off time (190 ms) has 100 fine steps of 100 fall times (1 ms), then 90 ms
  // in steps of a plateau time (20 ms): 4 steps.
  const ReducedPulseStructure pulse{0.05, 0.01, 5};
  PulsedTimePlan plan;
  PlanPulsedTimeSteps(plan, pulse, {1e-3, 1e-5, 2e-2}, 1);
  EXPECT_EQ(plan.steps[0], 100);
  EXPECT_EQ(plan.steps[1], 0);
  EXPECT_DOUBLE_EQ(plan.durations[0], 0.01);
  EXPECT_EQ(plan.steps[2], 100);
  EXPECT_DOUBLE_EQ(plan.durations[2], 0.1);
  EXPECT_NEAR(plan.durations[3], 0.09, 1e-12);
  EXPECT_EQ(plan.steps[3], 4);
  EXPECT_EQ(plan.steps[4], 204);
  EXPECT_EQ(plan.periods, 10000 / 204);
  EXPECT_NEAR(plan.range, plan.periods * 0.2, 1e-9);
}

TEST(PlanPulsedTimeSteps, NoPulseAndNoOffTimeIsRefused) {
  PulsedTimePlan plan;
  EXPECT_EQ(PlanPulsedTimeSteps(plan, {0.5, 0, 5}, kTimes, 1), 0);
  EXPECT_FALSE(plan.Usable());
  const PulsedSimulationResult result = SimulatePulsedFoil({100, 1e-4, {0.5, 0, 5}, kTimes, plan}, {});
  EXPECT_EQ(result.stepsDone, 0);
}

class PulsedSimulation : public testing::Test {
 protected:
  // The thermal times of the foil under the power, as the foil calculation finds them.
  FoilThermalTimes Times() const {
    return ComputeFoilThermalTimes(power, mass, RadiativeEquilibriumTemperature(power, settings.emissivity,
                                                                                 settings.initialTemperature),
                                   settings);
  }
  PulsedSimulationResult Run(const ReducedPulseStructure& pulse, const FoilThermalTimes& times, int plotMode) {
    PulsedSimulationInput input{power, mass, pulse, times, {}};
    PlanPulsedTimeSteps(input.plan, pulse, times, plotMode);
    return SimulatePulsedFoil(input, settings);
  }
  FoilSettingsRecord settings;
  double power = 0, mass = 1e-4;
};

// No beam, no radiation (epsilon 0): the foil stays at T0 and loses mass at the constant rate
// alpha exp(-83500 / T0) / sqrt(T0); half of it is gone at m0 / 2 / rate, exactly on the line.
TEST_F(PulsedSimulation, HalfLifeOfALinearMassLossAndStopAtFivePercent) {
  settings.emissivity = 0;
  settings.initialTemperature = 2500;
  settings.heatCapacityMode = 1;
  const double rate = -PulsedSublimationRate(2500, settings);
  // 2500 fine steps of 1e-4 s, then coarse steps: the mass is gone in 1000 of them.
  const FoilThermalTimes times{1e-6, 1e-6, mass / rate / 1000};
  const PulsedSimulationResult result = Run(kSteadyBeam, times, 1);
  const double t0 = 0.01 * times.rise;
  const double fine = 2500 * 100 * times.rise;  // mass lost in the fine steps first
  EXPECT_NEAR(result.halfLife, t0 + mass / 2 / rate, 1e-9 * result.halfLife);
  EXPECT_LT(fine * rate, mass / 2);
  // Ends at the step that leaves less than 5 percent, within one coarse step.
  EXPECT_NEAR(result.endTime, t0 + 0.95 * mass / rate, times.plateau);
  EXPECT_LT(result.stepsDone, 10000);
}

TEST_F(PulsedSimulation, NoMassLossKeepsTheHalfLifeUnset) {
  settings.alphaPulsed = 0;
  power = 50;
  const PulsedSimulationResult result = Run(kSteadyBeam, Times(), 0);
  EXPECT_EQ(result.halfLife, -1);
  EXPECT_EQ(result.stepsDone, 1000);
}

// Under a steady beam the foil warms up to the radiative equilibrium of the beam's power.
TEST_F(PulsedSimulation, SteadyBeamApproachesTheStationaryTemperature) {
  power = 20;  // [W/cm2] about 1200 K: no noticeable sublimation
  const double stationary = RadiativeEquilibriumTemperature(power, settings.emissivity, settings.initialTemperature);
  const PulsedSimulationResult result = Run(kSteadyBeam, Times(), 1);
  EXPECT_NEAR(result.temperature.GetFinalValue(), stationary, 1e-3 * stationary);
  EXPECT_LT(mass - result.minThickness / 1000, 1e-3 * mass);
  EXPECT_NEAR(result.maxTemperature, stationary, 1e-3 * stationary);
}

TEST_F(PulsedSimulation, CurvesKeepAtMostTenThousandIntervals) {
  settings.alphaPulsed = 0;
  power = 50;
  const PulsedSimulationResult result = Run({0.05, 0.01, 5}, Times(), 2);
  EXPECT_EQ(result.temperature.GetLastIndex(), kMaxStoredIntervals);
  EXPECT_EQ(result.stepsDone, 100000);
  EXPECT_GT(result.maxTemperature, settings.initialTemperature);
  // Every 10th step stored: the last point is the end of 100000 steps, 492.6 periods of 0.2 s,
  // against the planned range of 492 periods.
  EXPECT_NEAR(result.temperature.GetX(kMaxStoredIntervals), result.endTime, 0.2);
}

TEST_F(PulsedSimulation, AbortEndsTheRun) {
  power = 50;
  PulsedSimulationInput input{power, mass, kSteadyBeam, Times(), {}};
  PlanPulsedTimeSteps(input.plan, kSteadyBeam, input.times, 3);
  int polls = 0;
  int lastPercent = -1;
  const PulsedSimulationResult result = SimulatePulsedFoil(
      input, settings, {[&](int percent) { lastPercent = percent; }, [&] { return ++polls > 10; }});
  EXPECT_TRUE(result.aborted);
  EXPECT_LT(result.stepsDone, 10000);
  EXPECT_GE(lastPercent, 0);
}

}  // namespace
