#include "models/SecondaryReactionFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

std::array<int, 8> FieldsInOrder(const SecondaryReactionFilter& f) {
  return {f.use[0], f.use[1], f.use[2], f.ellipse,
          f.nDeltaTop, f.zDeltaTop, f.nDeltaBottom, f.zDeltaBottom};
}

}  // namespace

void SetFilterDefaults(SecondaryReactionFilter& filter) {
  filter = SecondaryReactionFilter{4, 5, 5, 5, 5, {0, 0, 0}};
}

int CompareFilters(const SecondaryReactionFilter& a, const SecondaryReactionFilter& b) {
  const auto fa = FieldsInOrder(a);
  const auto fb = FieldsInOrder(b);
  for (int i = 0; i < 8; ++i) {
    if (fa[i] != fb[i]) return -(i + 1);
  }
  return 1;
}

bool FilterInBoxes(const SecondaryReactionFilter& filter, int Z, int N, int Ztop, int Ntop,
                   int Zbottom, int Nbottom) {
  const bool inBottom = std::abs(Z - Zbottom) <= filter.zDeltaBottom &&
                        std::abs(N - Nbottom) <= filter.nDeltaBottom;
  const bool inTop =
      std::abs(Z - Ztop) <= filter.zDeltaTop && std::abs(N - Ntop) <= filter.nDeltaTop;
  return inBottom || inTop;
}

bool FilterInBand(const SecondaryReactionFilter& filter, int Z, int N, int Ztop, int Ntop,
                  int Zbottom, int Nbottom) {
  const int dZ = Ztop - Zbottom;
  const int dN = Ntop - Nbottom;
  double distance;
  if (std::abs(dN) > std::abs(dZ)) {
    const double slope = dN != 0 ? static_cast<double>(dZ) / dN : 0.0;
    const double offset = Ztop - slope * Ntop;
    distance = std::fabs(Z - (offset + slope * N));
  } else {
    const double slope = dZ != 0 ? static_cast<double>(dN) / dZ : 0.0;
    const double offset = Ntop - slope * Ztop;
    distance = std::fabs(N - (offset + slope * Z));
  }
  return distance < filter.ellipse;
}

bool FilterAccepts(const SecondaryReactionFilter& filter, int Z, int N, int Ztop, int Ntop,
                   int Zbottom, int Nbottom, int mode) {
  switch (filter.use[std::clamp(mode, 0, 2)]) {
    case kFilterBoxes:
      return FilterInBoxes(filter, Z, N, Ztop, Ntop, Zbottom, Nbottom);
    case kFilterBand:
      return FilterInBand(filter, Z, N, Ztop, Ntop, Zbottom, Nbottom);
    case kFilterBoxesOrBand:
      return FilterInBoxes(filter, Z, N, Ztop, Ntop, Zbottom, Nbottom) ||
             FilterInBand(filter, Z, N, Ztop, Ntop, Zbottom, Nbottom);
    default:
      return true;
  }
}

const SecondaryReactionFilter& FilterOfMechanism(int mechanism) {
  return mechanism == 0 ? SecondaryReactionSettings.fragmentation
                        : SecondaryReactionSettings.fission;
}
