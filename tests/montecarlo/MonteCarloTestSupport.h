#pragma once
// Fixture of the Monte Carlo tests: a fresh line of target and stripper, fresh settings and
// straggling samplers, the default Monte Carlo options, and a fixed-seed random source.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "montecarlo/MC_TransPlot.h"
#include "montecarlo/MonteCarloSettings.h"
#include "numerics/RandomSource.h"
#include "physics/Kinematics.h"
#include "physics/matter/StragglingSamplers.h"
#include "settings/StragglingSettings.h"
#include "tests/separator/LineTestSupport.h"

class MonteCarloLine : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetStragglingSettings();
    CreateStragglingSamplers();
    ResetMonteCarloSettings();
    InitMCGates();
    scope_.emplace(random_);
  }
  void TearDown() override {
    scope_.reset();
    MCGates = {};
    ResetMonteCarloSettings();
    FreshLine::TearDown();
  }

  // A record of nuclide (Z, N), fully stripped, flying along z at E [MeV/u].
  static std::unique_ptr<MC_TransPlot> MakeRecord(int Z, int N, double E) {
    TransPlot_component x;
    TransPlot_component y;
    InitTransPlotComponent(x, 0, LineStripper(), LineStripper(), LineStripper());
    InitTransPlotComponent(y, 2, LineStripper(), LineStripper(), LineStripper());
    auto record = std::make_unique<MC_TransPlot>(Ccalc(Z, N), 0, x, y, nullptr, false, false);
    record->q = Z;
    record->E = E;
    record->referenceEnergy = E;
    record->StartRay(0, 0, 0, 0);
    return record;
  }

  static double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
  }
  static double Spread(const std::vector<double>& v) {
    const double m = Mean(v);
    double sum = 0;
    for (double x : v) sum += (x - m) * (x - m);
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
  }

  FixedSeedRandomSource random_{4711};
  std::optional<ScopedRandomSource> scope_;
};
