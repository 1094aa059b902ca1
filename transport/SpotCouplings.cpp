#include "transport/SpotCouplings.h"

#include <vector>

#include "distributions/distribution.h"
#include "separator/Block.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/OpticalMatrix.h"
#include "transport/TransportDistributionTools.h"

namespace {

struct SpotCoupling {
  const BLOCK* layer;
  int plane;
  double percentPerMm;
};

std::vector<SpotCoupling> Couplings;

constexpr int kSources = 4;  // the target's x, x', y, y': the first four columns of a map
constexpr int kTrimMode = 4;

using Column = std::array<double, OPTICAL_MATRIX::kSize>;

// The momentum column of the optics from the layer to the optical block (the own matrices of
// the optical blocks after the layer, the block's included); false when the layer does not lie
// before the block.
bool DispersionFromLayer(const BLOCK* layer, const BLOCK_Optic& optics, Column& column) {
  std::vector<const BLOCK_Optic*> chain;
  for (const BLOCK* b = &optics; b != nullptr; b = PrevActiveBlock(b)) {
    if (b == layer) {
      column = {0, 0, 0, 0, 0, 1};
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const OPTICAL_MATRIX& m = (*it)->OwnMatrix();
        Column next{};
        for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i) {
          for (int k = 0; k < OPTICAL_MATRIX::kSize; ++k) next[i] += m[i][k] * column[k];
        }
        column = next;
      }
      return true;
    }
    if (const auto* o = dynamic_cast<const BLOCK_Optic*>(b); o != nullptr && b->HasOptics()) {
      chain.push_back(o);
    }
  }
  return false;
}

// The position in the coupling's plane at its layer per unit of each source.
std::array<double, kSources> SpotAtLayer(const SpotCoupling& c) {
  const OPTICAL_MATRIX map = SourceMapAt(c.layer);
  std::array<double, kSources> row{};
  for (int j = 0; j < kSources; ++j) row[j] = map[PositionIndex(c.plane)][j];
  return row;
}

bool AtOrBefore(const BLOCK* layer, const BLOCK* block) {
  for (const BLOCK* b = block; b != nullptr; b = PrevActiveBlock(b)) {
    if (b == layer) return true;
  }
  return false;
}

}  // namespace

void ClearSpotCouplings() { Couplings.clear(); }

void SetSpotCoupling(const BLOCK* layer, int plane, double percentPerMm) {
  std::erase_if(Couplings, [&](const SpotCoupling& c) { return c.layer == layer && c.plane == plane; });
  if (percentPerMm != 0) Couplings.push_back({layer, plane, percentPerMm});
}

OPTICAL_MATRIX SourceMap(const BLOCK_Optic& optics) {
  OPTICAL_MATRIX map(optics.CumulativeMatrix());
  for (const SpotCoupling& c : Couplings) {
    Column column;
    if (!DispersionFromLayer(c.layer, optics, column)) continue;
    const std::array<double, kSources> spot = SpotAtLayer(c);
    for (int i = 0; i < OPTICAL_MATRIX::kSize; ++i) {
      for (int j = 0; j < kSources; ++j) map[i][j] += column[i] * c.percentPerMm * spot[j];
    }
  }
  return map;
}

OPTICAL_MATRIX SourceMapAt(const BLOCK* block) {
  const auto* optics = dynamic_cast<const BLOCK_Optic*>(FindOpticalBlockBack(block));
  return optics != nullptr ? SourceMap(*optics) : OPTICAL_MATRIX();
}

std::array<double, 4> SpotMomentumRow(const BLOCK* block) {
  std::array<double, kSources> row{};
  for (const SpotCoupling& c : Couplings) {
    if (!AtOrBefore(c.layer, block)) continue;
    const std::array<double, kSources> spot = SpotAtLayer(c);
    for (int j = 0; j < kSources; ++j) row[j] += c.percentPerMm * spot[j];
  }
  return row;
}

void FoldSpotMomentum(const BLOCK* block, distribution& momentum) {
  if (Couplings.empty() || !(momentum.GetMaxValue() > 0)) return;
  const std::array<double, kSources> row = SpotMomentumRow(block);
  const double perPercent = momentum.GetMean() / 100;  // [MeV/c]
  std::vector<distribution> kicks;
  kicks.reserve(kSources);
  for (int j = 0; j < kSources; ++j) {
    if (row[j] == 0) continue;
    const int plane = j / 2;
    distribution& source = TargetSource(plane, j % 2 == 0 ? kSourcePosition : kSourceAngle);
    if (!(source.GetMaxValue() > 0)) continue;
    kicks.push_back(ScaledCopy(source, row[j] * perPercent));
  }
  if (kicks.empty()) return;
  const double area = momentum.Integral();
  distribution alone(momentum);
  std::vector<distribution*> parts{&alone};
  for (distribution& k : kicks) parts.push_back(&k);
  momentum.Convolve(static_cast<int>(parts.size()), parts.data(), 2, false, kTrimMode);
  if (area > 0) momentum.NormalizeArea(area);
}
