#pragma once
// The 32 quantities (parameter kinds 0..31) that the Monte Carlo transmission can plot, gate
// on or write: axis title, short name, default axis range and whether the quantity may be
// measured at or behind a Faraday cup.

#include <array>

inline constexpr int kMCParameterKinds = 32;

enum MCParameterKind {
  kKindX = 0, kKindXAngle = 1, kKindY = 2, kKindYAngle = 3, kKindMomentumDeviation = 4,
  kKindRadial = 5, kKindAngle = 6, kKindEnergy = 7, kKindTotalKineticEnergy = 8,
  kKindMomentum = 9, kKindBrho = 10, kKindErho = 11, kKindEnergyLoss = 12, kKindRange = 13,
  kKindLength = 14, kKindDepth = 15, kKindTimeOfFlight = 16, kKindPathLength = 17,
  kKindVelocity = 18, kKindVelocityZ = 19, kKindVelocityX = 20, kKindVelocityY = 21,
  kKindVelocityXY = 22, kKindIonMass = 23, kKindA = 24, kKindZ = 25, kKindN = 26,
  kKindCharge = 27, kKindZMinusQ = 28, kKindAOverQ = 29, kKindAMinus2Q = 30,
  kKindAMinus3Q = 31,
};

struct MCParameterKindInfo {
  const char* title;    // axis title with its unit
  const char* shortName;
  double low;           // default axis range
  double high;
  int afterFaradayCup;  // 1: may be measured at or behind a Faraday cup
};

extern const std::array<MCParameterKindInfo, kMCParameterKinds> MCParameterKindTable;

// The entry of a kind; kind 0 for a kind outside 0..31.
const MCParameterKindInfo& MCParameterKindOf(int kind);
// Kinds 16 and 17 are measured between a start and a stop block, all others at one block.
inline bool IsBetweenBlocksKind(int kind) {
  return kind == kKindTimeOfFlight || kind == kKindPathLength;
}
// Kinds 12, 13 and 15 are measured into a block, all others after it.
inline bool IsIntoBlockKind(int kind) {
  return kind == kKindEnergyLoss || kind == kKindRange || kind == kKindDepth;
}
