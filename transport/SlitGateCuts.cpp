#include "transport/SlitGateCuts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/distribution.h"
#include "transport/TransportDistributionTools.h"

namespace {

constexpr int kTrimMode = 4;
constexpr double kSmallestSourceFactor = 1e-5;
// A gate function that takes no more than this share of a distribution's ions beyond what its
// top takes leaves the distribution as it is.
constexpr double kNegligibleLoss = 1e-3;

}  // namespace

bool GateShapes(const distribution& F, const distribution& d) {
  const double top = F.GetMaxValue();
  if (!(top > 0)) return false;
  const double lo = std::min(F.GetXLow(), F.GetXHigh());
  const double hi = std::max(F.GetXLow(), F.GetXHigh());
  double all = 0.0;
  double kept = 0.0;
  for (int i = 0; i <= d.GetLastIndex(); ++i) {
    const double w = std::max(d.GetValue(i), 0.0);
    const double x = d.GetBinX(i);
    const double share = x >= lo && x <= hi ? std::clamp(F.ValueAtX(x, 2) / top, 0.0, 1.0) : 0.0;
    all += w;
    kept += w * share;
  }
  return all > 0 && kept < (1 - kNegligibleLoss) * all;
}

void FlattenGateTop(distribution& F, double width, double& low, double& high) {
  const int last = F.GetLastIndex();
  const double step = std::fabs(F.GetBinWidth());
  const int k = step > 0 ? static_cast<int>(width / step) : 0;
  int n = F.IndexOfMax();
  int i = n;
  double g = F.GetValue(n);
  auto valueAt = [&F, last](int j) { return j < 0 || j > last ? -1.0 : F.GetValue(j); };
  for (int repeat = 1; repeat < k; ++repeat) {
    if (n == 0 && i == last) break;
    const double left = valueAt(n - 1);
    const double right = valueAt(i + 1);
    if (left > right) {
      --n;
      g = std::min(g, left);
    } else {
      ++i;
      g = std::min(g, right);
    }
  }
  if (n == i && last > 0) {
    if (i == 0) {
      i = 1;
    } else if (n == last) {
      n = n - 1;
    } else if (valueAt(n + 1) >= valueAt(n - 1)) {
      i = i + 1;
    } else {
      n = n - 1;
    }
  }
  for (int j = n; j <= i; ++j) F.SetBinValue(j, g);
  F.ResetStatistics();
  low = std::min(F.GetBinX(n), F.GetBinX(i));
  high = std::max(F.GetBinX(n), F.GetBinX(i));
}

bool CutGateOnSourceDistribution(int count, distribution* const* contributions, distribution& gate,
                                 distribution* source, distribution* out, int k, double c,
                                 const BLOCK* block, const char* label, int plane) {
  const distribution* p = contributions[k];
  if (c == 0 || p == nullptr) {
    if (out != nullptr && p != nullptr) out->Assign(*p);
    return false;
  }
  const distribution contribution(*p);
  std::vector<distribution*> members(contributions, contributions + count);
  members[static_cast<std::size_t>(k)] = &gate;
  DumpBlockDistribution(gate, "CUT gateI", block, label, plane);
  DumpBlockDistribution(contribution, "CUT input", block, label, plane);
  distribution F(contribution);
  F.Convolve(count, members.data(), 2, false, kTrimMode);
  ReflectAboutZero(F);
  DumpBlockDistribution(F, "CUT gate_convI", block, label, plane);

  // Each value of the contribution keeps the share of its ions that pass, F against its top,
  // wherever that changes the contribution's shape. (The gate function flattened over the
  // slit's width, its top the lowest value there, once both decided the cut and weighted the
  // values: a contribution within the flat top was not cut however much of it the slit took,
  // and the values at the edges kept up to 1.4 times their share. The angles behind slits of
  // +-2 mm that take a third of an image of position and angle alike came out 16 to 18 % wider
  // than the Monte Carlo's.)
  const bool cut = GateShapes(F, contribution);
  if (out == nullptr && source == nullptr) return cut;  // only whether the gate cuts is asked
  if (cut) {
    ResampleOntoOverlap(F, contribution, 2);
    DumpBlockDistribution(F, "CUT gate_conv-align", block, label, plane);
    if (F.GetMaxValue() > 0) MultiplyPointwise(F, contribution, 3);
  }
  if (out != nullptr) out->Assign(cut ? F : contribution);
  if (cut && source != nullptr && std::fabs(c) > kSmallestSourceFactor) {
    if (c != 1) F.ScaleRange(1.0 / c, true);
    F.MakeAscending();
    source->Assign(F);
    DumpBlockDistribution(*source, "CUT result", block, label, plane);
  }
  return cut;
}
