#include "plot/chains/FissionFragmentProperties.h"

#include <cstdio>

FissionFragmentPlotMemoryRecord FissionFragmentPlotMemory;

void ResetFissionFragmentPlotMemory() { FissionFragmentPlotMemory = {}; }

namespace {

constexpr double kSmallestChargeChange = 1e-9;

}  // namespace

const FragmentItemInfo& FragmentItemOf(int item) {
  static constexpr std::array<FragmentItemInfo, 8> kItems = {{
      {"Kinetic Energy of fragment(s)", "TKE", "MeV", false},
      {"Excitation Energy of fragment(s)", "TXE", "MeV", true},
      {"Number of emitted nucleons (dA_in)", "dA_in", "nucl", false},
      {"Number of emitted neutrons (dN_in)", "dN_in", "neut", false},
      {"Charge change (dZ_in)", "dZ_in", "dZ", false},
      {"Number of emitted nucleons from excited fragment (dA_out)", "dA_out", "nucl", true},
      {"Number of emitted neutrons from excited fragment (dN_out)", "dN_out", "neut", true},
      {"Charge change of excited fragment (dZ_out)", "dZ_out", "dZ", true},
  }};
  return kItems[item >= 0 && item < 8 ? static_cast<std::size_t>(item) : 0];
}

double EmissionItemValue(int item, double nucleons, double neutrons) {
  switch (item) {
    case kItemNucleonsToFinal:
    case kItemNucleonsFromExcited: return nucleons;
    case kItemNeutronsToFinal:
    case kItemNeutronsFromExcited: return neutrons;
    default: return nucleons - neutrons > kSmallestChargeChange ? nucleons - neutrons : kSmallestChargeChange;
  }
}

void WeightedPoint::Add(double value, double w) {
  weightedValue += value * w;
  if (value > 0) weight += w;
}

double WeightedPoint::Value(bool chainType) const {
  if (weight <= 1e-99) return 0;
  if (!chainType) return weightedValue;
  return weight > 1e-100 ? weightedValue / weight : 0;
}

std::string FragmentAxisTitle(const char* axisTitle, int item) {
  return std::string(axisTitle) + "   -- " + (item >= kItemNucleonsFromExcited ? "excited" : "final") + " --";
}

std::string FragmentValueTitle(int item, bool chainType) {
  const FragmentItemInfo& info = FragmentItemOf(item);
  const std::string name = chainType ? info.shortName : std::string("<") + info.shortName + ">";
  return name + " (" + info.unit + ")";
}

std::string FragmentModelText(int mode, const std::string& nucleus, double excitation) {
  if (mode >= 3) return "\"Average weighted\" mode;";
  char text[160];
  std::snprintf(text, sizeof text, "%s*   Ex.Energy: %.1f MeV;", nucleus.c_str(), excitation);
  return text;
}

std::string FragmentCountText(bool bothFragments) {
  return std::string("--- ") + (bothFragments ? "sum of BOTH fragments" : "just ONE fragment") + " ---      ";
}
