#pragma once
// A run of the de-excitation cascade as its nodes see it: the run mode and the shape of given
// initial states, the small-contribution cut with its counters, the cross sections emitted per
// channel over all nodes, and the nodes themselves by key Z x 1000 + N. Processing goes by
// decreasing key, so every parent is processed before the daughters it feeds.
//
// The abrasion-ablation run of a reaction builds on this store: it chooses the first nodes,
// which nuclei may be added (FindFragment) and keeps the inspection copies.

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "models/SCelement.h"

class AbraAbla;

// Per decay channel, at each point of the summed distribution of the node being de-excited,
// the daughter's mean and largest excitation [MeV]. Nodes de-excite one at a time: the run
// keeps these arrays, and their storage serves node after node.
struct DaughterExcitationArrays {
  std::array<std::vector<double>, kEvaporationChannelCount> mean;
  std::array<std::vector<double>, kEvaporationChannelCount> top;
};

// Run modes.
enum CascadeRunMode {
  kRunPrefragments = 0,  // the prefragments of the abrasion stage
  kRunFusion = 1,        // a fusion compound nucleus
  kRunOneNucleus = 2,    // one given nucleus
  kRunInitialSet = 3,    // a set of nuclei read from a file
};

// Initial cross sections that ask a node to find its initial state itself (run mode 1).
inline constexpr double kInitialStateFromFusion = -1;
inline constexpr double kInitialStateFromPrefragmentModel = -776;

class CascadeRun {
 public:
  // shapeCode: initial excitation-energy shape of nodes that give none (0 Gaussian,
  // 1 rectangle, 2 up-left triangle, 3 up-right triangle). Installs the graded grid.
  CascadeRun(int runMode, int shapeCode, int angularMomentum);
  virtual ~CascadeRun();
  CascadeRun(const CascadeRun&) = delete;
  CascadeRun& operator=(const CascadeRun&) = delete;

  // The node of (Z, N); when absent and add is set, a new node without initial state. Null for
  // a negative Z or N, or an absent node that is not added.
  virtual AbraAbla* FindFragment(int Z, int N, bool add);
  // Called by a node before it frees its distributions when it is the inspected nucleus; the
  // run keeps what it wants to show. The default keeps nothing.
  virtual void KeepInspectionCopies(const AbraAbla& node) {}

  // Takes a node into the store (a node of the same key is replaced); returns it.
  AbraAbla* AddNode(std::unique_ptr<AbraAbla> node);
  // The unprocessed node of the largest key; null when every node is processed.
  AbraAbla* NextToProcess();
  // De-excites the nodes by decreasing key until every node is processed.
  void ProcessAll();

  const AbraAbla* Node(int Z, int N) const;
  // The residual cross section [mb] of (Z, A - Z); 0 when the run has no such node.
  double FragmentCrossSection(int A, int Z) const;
  const std::map<int, std::unique_ptr<AbraAbla>>& Nodes() const { return nodes_; }
  bool IsInspected(const SCelement& nucleus) const { return nucleus.key == inspectedKey; }

  // Run mode 1 with a given initial cross section [mb]: below 9 points of "NPevaporation" (the
  // coarse grid of high excitations) the small contributions are cut, with the threshold 0.01 x
  // the initial cross section.
  void CutSmallContributions(double initialCrossSection);

  int runMode;
  int shapeCode;
  int angularMomentum;  // handed to new nodes for their fission barrier
  bool smallContributionCut = false;
  double cutThreshold = 0;           // [mb]: 0.01 x the initial cross section with the cut on
  ChannelArray emittedPerChannel{};  // [mb], summed over the processed nodes
  int channelsCutByOnePercent = 0;   // 8 x emitted below the cut threshold
  int channelsCutByOneIn25 = 0;      // 25 x emitted below the node's summed cross section
  int channelsCut = 0;
  int residuesCut = 0;
  int inspectedKey = -1;  // Z x 1000 + N of the inspected nucleus
  DaughterExcitationArrays daughterExcitations;  // of the node being de-excited

 protected:
  std::map<int, std::unique_ptr<AbraAbla>> nodes_;
};
