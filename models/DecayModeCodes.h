#pragma once
// The decay-mode codes of the isotope table (0 "Doesntexist" .. 18 "Betap_p"): the decay
// components each code contains. The short key of a code is DecayClassKey.

#include "settings/DecayColourTables.h"

inline constexpr int kDecayModeCount = kDecayClassCount;

enum DecayModeCodeValue {
  kModeDoesntExist = 0,
  kModeStable = 1,
  kModeBetaPlus = 2,
  kModeBetaMinus = 3,
  kModeBetaPlusBetaMinus = 4,
  kModeAlpha = 5,
  kModeAlphaBetaPlus = 6,
  kModeAlphaBetaMinus = 7,
  kModeProton = 8,
  kModeProtonBetaPlus = 9,
  kModeProtonAlpha = 10,
  kModeFission = 11,
  kModeFissionBetaPlus = 12,
  kModeFissionBetaMinus = 13,
  kModeFissionAlpha = 14,
  kModeUnbound = 15,
  kModeUnknown = 16,
  kModeBetaMinusNeutron = 17,
  kModeBetaPlusProton = 18,
};

// Decay components, as bits.
enum DecayComponentBit : unsigned {
  kComponentBetaMinus = 1u,
  kComponentBetaPlus = 2u,
  kComponentProton = 4u,
  kComponentAlpha = 8u,
  kComponentFission = 16u,
};

// The components of a code; none outside 0..18.
unsigned DecayModeComponents(int code);
