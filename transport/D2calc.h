#pragma once
// A nucleus made in a secondary target (D2calc) and the parents that make it there (P2D): the
// rate and cross section of each parent, their distributions, and the summary built from them
// that the transport of the product starts from (D2calc::BuildMatrix).
//
// Each entry is built around its parent, the arrival record of the nucleus that reacted (a
// P2calc of the same target), rather than as an anonymous weighted contribution with a key and
// a position: the product's transport takes the plane widths of its main parent's arrival, the
// lookups find a product's parents by nuclide and mechanism, and the rate-weighted mean cross
// section is formed over the parents; none of this could be done from a key alone.

#include <memory>
#include <vector>

#include "physics/Celement.h"
#include "transport/D2matrix.h"
#include "transport/Trans2block.h"

class P2calc;

// One parent of a product: the arrival record that made it and what it contributes.
class P2D {
 public:
  // No parent, values 0, rate -1.
  P2D();
  P2D(P2calc* parent, double energy, double energySigma, double rate, double crossSection);
  P2D(const P2D& other);
  P2D& operator=(const P2D& other);
  ~P2D();

  Trans2block& Distributions() { return *distributions_; }
  const Trans2block& Distributions() const { return *distributions_; }

  P2calc* parent = nullptr;   // not owned: a record of the arrival list of the same target
  double energy = 0.0;        // mean energy of the product [MeV/u]
  double energySigma = 0.0;
  double rate = -1.0;         // [pps]
  double crossSection = 0.0;  // [mb]

 private:
  std::unique_ptr<Trans2block> distributions_;
};

class D2calc : public Celement {
 public:
  explicit D2calc(const Celement& nuclide);
  D2calc(int Z, int N);
  // The parents are copied (the main parent follows to its copy); no matrix.
  D2calc(const D2calc& other);
  D2calc& operator=(const D2calc&) = delete;
  ~D2calc() override;

  // Appends a copy of the parent entry; returns it.
  P2D& AddParent(const P2D& parent);
  int GetParentCount() const { return static_cast<int>(parents_.size()); }
  P2D& Parent(int i) { return *parents_[static_cast<std::size_t>(i)]; }
  const P2D& Parent(int i) const { return *parents_[static_cast<std::size_t>(i)]; }

  // The summed rate R of the parents and their rate-weighted mean cross section; returns R.
  double RefreshSums();
  // Rebuilds the record from its parents: sums, the summaries of its distributions, the main
  // parent (largest rate) with the plane widths of its arrival, the energy and its spread from
  // the energy summary, and (dropOldMatrix, or while none exists) the map of position against
  // energy. Returns R.
  double BuildMatrix(bool dropOldMatrix);

  const P2D* GetMainParent() const { return mainParent_; }
  const D2matrix* GetMatrix() const { return matrix_.get(); }
  Trans2block& Distributions() { return *distributions_; }
  const Trans2block& Distributions() const { return *distributions_; }
  double GetEnergy() const { return energy_; }  // [MeV/u]; 0 until built
  double GetEnergySpread() const { return energySpread_; }
  double GetMeanCrossSection() const { return meanCrossSection_; }  // [mb]
  double GetRate() const { return rate_; }  // [pps]

  double widthX = 0.0;  // plane widths handed to the next transport [mm]
  double widthY = 0.0;

 private:
  // The summary cells of every slot from the parents' cells (range, weighted mean, mean
  // variance; with the methods 1 and 2 also the spread of the parents' means).
  void CombineParentCells();
  // Method 0: each slot the rate-weighted sum of the parents' slots.
  // Sums slot k of the parents, each with an area equal to its rate; false when none has it.
  bool SumParentSlot(int k);
  void SumParentSlots();
  // Method 2: the component set and the map from the parents' component sets.
  void BuildFromComponentSets(bool makeMatrix);

  std::vector<std::unique_ptr<P2D>> parents_;
  const P2D* mainParent_ = nullptr;
  std::unique_ptr<D2matrix> matrix_;
  double energy_ = 0.0;
  double energySpread_ = 0.0;
  double meanCrossSection_ = 0.0;
  double rate_ = 0.0;
  std::unique_ptr<Trans2block> distributions_;
};
