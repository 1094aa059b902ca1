#pragma once
// The straggling widths, reaction cross sections and reaction survival a Monte Carlo run asks
// for event after event, kept per ion and material for the run. Each quantity is computed once
// at the nodes of a fine grid in ln E (steps of 1 %) and, for a quantity over a thickness, ln t
// (steps of 2 %) from 1 mg/cm2, and interpolated between the nodes in the logarithm of its value
// (relative error near 1e-5 for the power laws these quantities follow). Thinner passages take
// the widths on the power of t of the two thinnest nodes and the survival from the cross section
// at entry. Nodes are made when first needed
// in dense grids that grow with the range a run reaches: once its layers' ranges are covered a
// run allocates nothing more. The tables hold for one run: the settings and materials must not
// change while it goes on (Clear).
//
// Units as the physics functions: E [MeV/u], t [mg/cm2], widths [MeV/u], [mrad], [mm] or
// [mg/cm2], cross sections [mb].

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class Celement;
class Compound;

class MatterTables {
 public:
  void Clear() { grids_.clear(); }

  // EnergyStragglingAfterThickness with the methods of the options.
  double EnergyStraggling(const Celement& ion, double E, const Compound& material, double t);
  // AngularStraggling and LateralStraggling with the method of the options.
  double AngularStraggling(const Celement& ion, double E, const Compound& material, double t);
  double LateralStraggling(const Celement& ion, double E, const Compound& material, double t);
  double RangeStraggling(const Celement& ion, double E, const Compound& material);
  double ReactionCrossSection(const Celement& ion, const Compound& material, double E);
  // The share surviving nuclear reactions along a path of t mg/cm2 entered at E: the product of
  // ten sub-steps, each with the reaction cross section at its entry energy.
  double ReactionSurvival(const Celement& ion, const Compound& material, double t, double E);

  // A lower bound of RangeFromEnergy at E [mg/cm2]: the range at the node of the grid in ln E
  // below E, less 0.1 % (from node to node the range grows by more than 1 %, far more than
  // its interpolation's wiggles). Enough to tell a plainly short path without the range.
  double RangeLowerBound(const Celement& ion, const Compound& material, double E);

  // Computed nodes over every grid.
  std::size_t NodeCount() const;

 private:
  enum class Quantity : std::uint8_t {
    kEnergy,
    kAngular,
    kLateral,
    kRange,
    kReaction,
    kSurvival,
    kRangeBelow  // the range at a node, less 0.1 %
  };

  // A node's value (NaN while not computed) and, when it is positive, its logarithm, which
  // the interpolation takes.
  struct Node {
    double value;
    double log;
  };
  // The nodes of one quantity of one ion in one material at (e0 + i, t0 + j).
  struct Grid {
    Quantity quantity;
    std::uint32_t ion;
    const Compound* material;
    int e0 = 0;
    int t0 = 0;
    int eCount = 0;
    int tCount = 0;
    std::vector<Node> values;
    Node& At(int e, int t) { return values[static_cast<std::size_t>((t - t0) * eCount + (e - e0))]; }
    // Makes room for the nodes e..e+1 and t..t+1.
    void Cover(int e, int t);
  };

  Grid& GridOf(Quantity quantity, const Celement& ion, const Compound& material);
  double Interpolated(Quantity quantity, const Celement& ion, const Compound& material, double E, double t);
  static double Compute(Quantity quantity, const Celement& ion, const Compound& material, double E, double t);

  // ln E / (node step in ln E) of the energy asked last, and the same for the thickness: the
  // quantities of one layer are asked at the same entry energy and path.
  double GridPlaceOfEnergy(double E);
  double GridPlaceOfThickness(double t);

  std::vector<Grid> grids_;
  std::size_t last_ = 0;  // the grid found last
  double lastEnergy_ = std::nan("");
  double lastEnergyPlace_ = 0.0;
  double lastThickness_ = std::nan("");
  double lastThicknessPlace_ = 0.0;
};
