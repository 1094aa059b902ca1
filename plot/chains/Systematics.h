#pragma once
// The Q-value and binding-energy systematics that fragment cross sections follow: the four
// quantities (Q of projectile + target -> fragment + residue, Q of projectile -> fragment, the
// binding-energy drop from the most bound isotope, and the same for the nucleus with one
// neutron less), their texts, the data set for the map builder and the header lines.
// Energies [MeV].

#include <array>
#include <string>

#include "plot/chains/PropertyMap.h"

enum SystematicsQuantity { kQgg = 0, kQg = 1, kBindingDrop = 2, kBindingDropLessNeutron = 3 };
inline constexpr int kSystematicsQuantities = 4;

struct SystematicsTexts {
  const char* title;
  const char* curve;
  const char* axis;
};
const SystematicsTexts& SystematicsTextsOf(int quantity);

// The odd-even corrections of the Q values, remembered by both systematics dialogs.
struct SystematicsOddEvenRecord {
  int neutron = 0;
  int proton = 0;
};
extern SystematicsOddEvenRecord SystematicsOddEvenMemory;

// Whether the quantity takes the odd-even corrections (the Q values).
inline bool HasOddEvenCorrections(int quantity) { return quantity == kQgg || quantity == kQg; }

// The quantity with its error at a nucleus (-777 when it cannot be computed).
MapDataSet SystematicsDataSet(int quantity, bool neutronOddEven, bool protonOddEven);

// Line 0: the mass source ("Database: ..." with " + LDM%d", or "Calculation: ...").
std::string MassSourceHeader();
// Lines 1 and 2 of the systematics plot: the reaction and the chains, the corrections or the
// formula.
std::array<std::string, 3> SystematicsHeader(int quantity, const PropertyMapRequest& request, bool neutronOddEven,
                                             bool protonOddEven);
