#pragma once
// The evaporation spectrum (U_max - U) rho(U) of a daughter, rho = exp(2 sqrt(a U)) the level
// density of its ground-state parameter a(U) [1/MeV], integrated over the cells of an
// excitation grid [MeV]. Sampling the spectrum at points and reading it between them by
// straight lines takes the chord of a curve that rises by e in a few MeV: the part a coarse
// grid puts at low excitation, where a nucleus keeps what it holds, came out several times too
// large (38Si of 48Ca + 9Be at 140 MeV/u 4.5 times its converged cross section with 32 points).
// Here each cell holds Gauss-Legendre nodes, so that its content is right however coarse the
// grid; the nodes' level densities are taken once for all the spectra of one grid.

#include <vector>

class GroundStateLevelDensityParameter;

class EvaporationSpectrumCells {
 public:
  // grid: the rising excitation energies of the cells' edges [MeV].
  EvaporationSpectrumCells(const GroundStateLevelDensityParameter& a, const std::vector<double>& grid);
  // The contents of the cells (one fewer than grid points) of the spectrum below Umax, cut at
  // `end` (at most Umax) [MeV]: in a common arbitrary unit, for shares of their sum.
  void Contents(double Umax, double end, std::vector<double>& cells) const;

 private:
  struct Node {
    std::size_t cell;
    double U;       // [MeV]
    double weight;  // the quadrature weight [MeV] times rho(U) relative to rho at the grid's top
  };
  std::vector<Node> nodes_;
  std::size_t cellCount_ = 0;
};
