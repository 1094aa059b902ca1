/*
 * Keeps the remembered dialog answers and serves lookups by plot type and by method kind.
 */
#include "plot/chains/PlotChoice.h"

CSPlotMemoryRecord CSPlotMemory;

void ResetCSPlotMemory() { CSPlotMemory = {}; }

const CSPlotTypeRule& PlotTypeRule(int type) {
  static constexpr std::array<CSPlotTypeRule, kPlotTypeCount> kRules{{
      {"Z", 1, 330, 1},
      {"A", 1, 330, 0},
      {"N", 0, 330, 0},
      {"(N-Z)", -100, 330, 0},
      {"(N-2Z)", -200, 330, 0},
      {"Z", 1, 330, 0},
      {"Z", 1, 330, 0},
      {"A", 1, 330, 1},
      {"N", 0, 330, 2},
  }};
  // Rows follow the order of CSPlotType; a type outside 0..8, such as -1 or 9, gets row 0.
  return kRules[type >= 0 && type < kPlotTypeCount ? static_cast<std::size_t>(type) : 0];
}

int DefaultMethodOfKind(int kind) { return kind == kFragmentationMethods ? 4 : 0; }
