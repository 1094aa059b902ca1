#pragma once
// Small decay charts for the tests of the decay-chain model and the residue calculation, the
// Bateman solutions of an implanted parent and its daughter, and the state the tests leave.

#include <cmath>
#include <map>
#include <utility>

#include "settings/CalculatorSettings.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/RadiationNuclearData.h"

// A chart of a few nuclides: chart code and half-life [s] by (Z, N), branching by (A, Z).
class ScriptedChart final : public RadiationNuclearData {
 public:
  struct Entry {
    int code;
    double halfLife;
  };
  void Add(int Z, int N, int code, double halfLife = 1) { entries_[{Z, N}] = {code, halfLife}; }
  void SetFirstModeFraction(int Z, int N, double fraction) { fractions_[{Z + N, Z}] = fraction; }

  int ChartCode(int Z, int N) const override {
    const auto found = entries_.find({Z, N});
    return found == entries_.end() ? 0 : found->second.code;
  }
  double HalfLife(int Z, int N, int&) const override { return entries_.at({Z, N}).halfLife; }
  double FirstModeFraction(int A, int Z) const override {
    const auto found = fractions_.find({A, Z});
    return found == fractions_.end() ? -777 : found->second;
  }

 private:
  std::map<std::pair<int, int>, Entry> entries_;
  std::map<std::pair<int, int>, double> fractions_;
};

inline constexpr double kLn2 = 0.693147180559945;

// The decay-chain models released, the chain phase back to 0 and the calculator settings at
// their defaults, as every radiation test leaves them.
inline void ReleaseRadiationState() {
  ReleaseRadiationModels();
  RadiationChainPhase = 0;
  ResetCalculatorSettings();
}

// Chart codes used below.
constexpr int kStable = 1, kBetaPlus = 2, kBetaMinus = 3, kBetaBoth = 4, kAlpha = 5,
              kAlphaBetaPlus = 6, kNoted15 = 15;

// Bateman: a parent A (lambda_a) implanted at P from 0 to T feeds its daughter B (lambda_b).
struct Bateman {
  double P, a, b, T;
  double ParentDuring(double t) const { return P / a * (1 - std::exp(-a * t)); }
  double DaughterDuring(double t) const {
    return P / b * (1 - std::exp(-b * t)) - P / (b - a) * (std::exp(-a * t) - std::exp(-b * t));
  }
  double ParentAfter(double t) const { return ParentDuring(T) * std::exp(-a * (t - T)); }
  double DaughterAfter(double t) const {
    const double s = t - T;
    return DaughterDuring(T) * std::exp(-b * s) +
           ParentDuring(T) * a / (b - a) * (std::exp(-a * s) - std::exp(-b * s));
  }
};

