#include "models/EvaporationSpectrumCells.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "models/LevelDensity.h"

namespace {

// Four-point Gauss-Legendre rule on [-1, 1]: exact for polynomials up to degree 7.
constexpr double kSpectrumNodes[4] = {-0.8611363115940526, -0.3399810435848563,
                                      0.3399810435848563, 0.8611363115940526};
constexpr double kSpectrumWeights[4] = {0.3478548451374538, 0.6521451548625461,
                                        0.6521451548625461, 0.3478548451374538};

double SpectrumExponent(const GroundStateLevelDensityParameter& a, double U) {
  return 2 * std::sqrt(std::max(a(U) * U, 0.0));
}

}  // namespace

EvaporationSpectrumCells::EvaporationSpectrumCells(const GroundStateLevelDensityParameter& a,
                                                   const std::vector<double>& grid) {
  if (grid.size() < 2) return;
  cellCount_ = grid.size() - 1;
  const double top = SpectrumExponent(a, grid.back());
  nodes_.reserve(4 * cellCount_);
  for (std::size_t j = 0; j < cellCount_; ++j) {
    const double middle = (grid[j] + grid[j + 1]) / 2;
    const double half = (grid[j + 1] - grid[j]) / 2;
    for (int q = 0; q < 4; ++q) {
      const double U = middle + half * kSpectrumNodes[q];
      nodes_.push_back({j, U, kSpectrumWeights[q] * half * std::exp(SpectrumExponent(a, U) - top)});
    }
  }
}

void EvaporationSpectrumCells::Contents(double Umax, double end, std::vector<double>& cells) const {
  cells.assign(cellCount_, 0.0);
  for (const Node& node : nodes_) {
    if (node.U > end) break;  // the nodes rise with U
    cells[node.cell] += node.weight * (Umax - node.U);
  }
}
