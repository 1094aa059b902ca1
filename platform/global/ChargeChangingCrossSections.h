#pragma once
// One-electron capture and loss cross sections of an ion for every number of bound
// electrons n = 0 .. min(28, Z - 1), the ion in its ground state (K, L, M shells).

#include <vector>

#include "platform/global/ShellStructure.h"

namespace globalcode {

struct ChargeChangingCrossSections {
  std::vector<double> capture_cm2;  // n -> n + 1: REC + NRC; 0 for the last state
  std::vector<double> loss_cm2;     // n -> n - 1: ionisation of any bound electron; 0 for n = 0

  int StateCount() const { return static_cast<int>(capture_cm2.size()); }
};

// Cross sections of ion Z at E [MeV/u] in a neutral target atom Zt, for the states with up to
// `maxElectrons` electrons (at most kMaxIonElectrons and Z - 1).
ChargeChangingCrossSections ComputeChargeChangingCrossSections(int Z, int Zt, double energy_MeVu,
                                                               int maxElectrons = kMaxIonElectrons);

}  // namespace globalcode
