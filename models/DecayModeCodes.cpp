#include "models/DecayModeCodes.h"

#include <array>

unsigned DecayModeComponents(int code) {
  constexpr unsigned bm = kComponentBetaMinus, bp = kComponentBetaPlus, p = kComponentProton,
                     a = kComponentAlpha, sf = kComponentFission;
  static constexpr std::array<unsigned, kDecayModeCount> kComponents = {
      0,       0,      bp,      bm,      bp | bm, a, a | bp, a | bm, p, p | bp,
      p | a,   sf,     sf | bp, sf | bm, sf | a,  0, 0,      bm,     bp};
  return code >= 0 && code < kDecayModeCount ? kComponents[static_cast<std::size_t>(code)] : 0u;
}
