#pragma once
// From which prefragments of the beam does the calculator's final nucleus come? Every nucleus
// between the final nucleus and the projectile is taken as a prefragment of the abrasion: the
// prefragment model gives its cross section and excitation window, one de-excitation run follows
// it down to the final nucleus's Z, and the final nucleus's cross section from it becomes the
// prefragment's cell on a chart-of-nuclides map. Cross sections [mb], energies [MeV].

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "physics/RemainingTime.h"
#include "tools/calculators/EvaporationPlots.h"

struct InitialPrefragmentsHooks {
  // True when the user asked to stop: the map keeps what was computed.
  std::function<bool()> aborted;
  // After each prefragment: the percentage done and, from the third on, "it remains hh:mm:ss".
  std::function<void(int percent, const std::string& remaining)> progress;
  // Seconds since the start (the remaining-time estimate).
  std::function<double()> elapsedSeconds;
};

struct InitialPrefragmentsMap {
  CrossSectionListChart chart;  // every candidate's cell; the projectile's stays 0
  double sum = 0;               // S [mb]
  double meanDZ = -1, meanDN = -1;
  std::optional<std::array<int, 2>> mostProbable;  // Z, N
  double largest = 0;                              // [mb]
  bool stopped = false;
  std::vector<std::string> log;  // the lines of the log window
};

// Whether there are prefragments to follow: the final nucleus is not heavier in Z or N than
// the projectile, and there are at least two candidate cells (the projectile's among them).
bool HasInitialPrefragments(const Celement& finalNucleus, const Celement& projectile);

// Nothing when HasInitialPrefragments is false.
std::optional<InitialPrefragmentsMap> BuildInitialPrefragmentsPlot(const EvaporationCalculatorState& state,
                                                                    const Celement& projectile,
                                                                    const InitialPrefragmentsHooks& hooks = {});
