#include "transport/TransportLoss.h"

#include "physics/Celement.h"
#include "physics/FormatText.h"

TransportLoss LastTransportLoss;

void ResetTransportLoss() { LastTransportLoss = {}; }

std::vector<std::string> TransportLossLines(const Celement& nucleus) {
  const TransportLoss& loss = LastTransportLoss;
  if (loss.kind == TransportLoss::kNone || loss.Z != nucleus.GetZ() || loss.N != nucleus.GetN())
    return {};
  switch (loss.kind) {
    case TransportLoss::kLostAtBlock:
      if (loss.stopsInMatter) return {"Lost at " + loss.block + ": the ions stop in its matter."};
      if (!loss.beyondMomentumRange) return {"Lost at " + loss.block + "."};
      return {"Lost at " + loss.block + ": beyond the computed momentum range.",
              FormatText("%s accepts %.0f to %.0f MeV/c,", loss.block.c_str(), loss.acceptedLow,
                         loss.acceptedHigh),
              FormatText("the momenta computed before it reach %.0f to %.0f MeV/c.",
                         loss.computedLow, loss.computedHigh)};
    case TransportLoss::kBelowThreshold:
      return {FormatText("Its rate, %.2e pps, stays below the threshold of %.2e pps (Preferences).",
                         loss.rate, loss.threshold)};
    case TransportLoss::kNotMade:
      return {FormatText("Its cross section, %.2e mb, is too small to transport (below 1e-98 mb).",
                         loss.crossSection)};
    case TransportLoss::kNone:
      break;
  }
  return {};
}
