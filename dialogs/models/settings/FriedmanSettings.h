#pragma once
// What the Friedman width settings show for the setting fragment: the separation energies of
// the three modes (the Q value, the excitation from the change of surface, their sum), the
// prefragment found when the prefragment option is on, and the resulting width.

#include <array>
#include <string>

struct FriedmanReadouts {
  bool prefragmentShown = false;
  std::string prefragmentName;        // "%s"
  std::string prefragmentMass;        // "%.1f"
  std::array<std::string, 3> energies;  // Qgg, dS, Qgg + dS [MeV], "%.1f"
  std::string width;                  // [MeV/c], "%.1f"
};
FriedmanReadouts ComputeFriedmanReadouts();
