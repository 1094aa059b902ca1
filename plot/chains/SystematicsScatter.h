#pragma once
// Fragment cross sections against a systematics quantity (a reaction Q value or a
// binding-energy drop): for every chain of the request and every method drawn, one scatter
// curve whose points are (quantity [MeV], cross section [mb]) at the chain's nuclei, with the
// cross-section errors of methods that have them.

#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"
#include "plot/chains/ChainScheme.h"

struct ScatterCurve {
  int chain = 0;
  int method = 0;
  std::unique_ptr<distribution2> values;  // x the quantity, y the cross section; -777 where unknown
  std::unique_ptr<distribution2> errors;  // with an error function only
  std::string name;
  double weight = 1;  // chain types: the curve scaled to maximum 1, the weight is the maximum
};

struct SystematicsScatter {
  std::vector<ScatterCurve> curves;  // chains with nuclei only
  RangeTracker crossSections;        // x: the quantity
  bool stopped = false;
};

// quantity: SystematicsQuantity. Esc (polled before each curve) or a stop request
// (StopRequested) ends the building; a method that stops alone leaves its later points unknown.
SystematicsScatter BuildSystematicsScatter(const ChainPlotRequest& request, int quantity, bool neutronOddEven,
                                           bool protonOddEven);
