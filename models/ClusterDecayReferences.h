#pragma once
// Measured cluster radioactivity of heavy nuclei, for the cluster calculator to compare with:
// each decay with its partial half-life and the radius parameter with which the calculator's
// barrier-penetration estimate (EstimateClusterEmission, under the current masses and code)
// reproduces it.

#include <span>

struct MeasuredClusterDecay {
  int parentZ, parentA;
  int clusterZ, clusterA;
  double halfLife;   // of the parent, all decays [s]
  double branching;  // of the cluster decay [% of all decays]
};

// The measured decays, in order of the parent's Z and A.
std::span<const MeasuredClusterDecay> MeasuredClusterDecays();

// log10 of the partial half-life of the cluster decay [s].
double Log10PartialHalfLife(const MeasuredClusterDecay& decay);

// The radius parameter r0 [fm] between 0.5 and 2.5 fm with which EstimateClusterEmission gives
// the measured partial half-life within 0.005 in log10; NaN when no radius in that range does
// (the decay is not below its barrier, or the estimate stays above or below the measurement).
double ReproducingClusterRadius(const MeasuredClusterDecay& decay);
