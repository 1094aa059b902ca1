#pragma once
// One complete statistical de-excitation calculation of a reaction: the run lists the excited
// nuclei the reaction leaves (the prefragments of the abrasion stage, a fusion compound nucleus,
// one given nucleus or a set read from a file), lets each de-excite through the cascade by
// decreasing key Z x 1000 + N, and keeps per nucleus the residual cross section that survives.
// The cross section of a fragment by the abrasion-ablation model, or of a fusion-evaporation
// residue, is a lookup in this store. On request the run writes three text reports into the
// "CrossSections" folder of the work folder.
//
// The constructor runs the whole calculation; afterwards there are only lookups. With an owner
// window the run shows its progress and stops on Esc (StopRequested is then set, and LowestZ
// is the Z below which nothing was processed).
//
// Units: cross sections [mb], excitation energies [MeV].

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "models/CascadeRun.h"
#include "physics/Celement.h"
#include "platform/win/MessageBox.h"

class distribution2;
class AbrasionAblationReports;

// The arguments of a run besides its emitter. The defaults are those of a plain evaporation
// run of one excited nucleus without window, reports or inspection.
struct AbrasionAblationRunArguments {
  win::HWND owner = nullptr;         // null: no progress window, no Esc test
  int angularMomentum = 0;           // of the nodes of run modes 1 and 2 (their fission barrier)
  int runMode = kRunFusion;          // CascadeRunMode
  bool dropProcessed = false;        // a processed node is deleted at once
  int lowestZ = 1;                   // nuclei below it are not followed (at most the emitter's Z)
  bool reportCrossSections = false;  // ".lcs" (".lcr" in run mode 1)
  bool reportBalance = false;        // ".lpd"
  bool reportFission = false;        // ".lfcs"
  double excitationLow = 0;          // Ex_L of the given initial state [MeV]
  double excitationHigh = 0;         // Ex_H [MeV]
  // [mb]; in run mode 1 kInitialStateFromFusion takes the state from the fusion of the beam
  // in the target, kInitialStateFromPrefragmentModel from the prefragment model.
  double initialCrossSection = 0;
  int shapeCode = 0;  // 0 Gaussian, 1 rectangle, 2 up-left, 3 up-right triangle
  // Report paths; an empty name takes the default name of the run mode in the
  // "CrossSections" folder.
  std::string crossSectionsReportName{};
  std::string balanceReportName{};
  std::string fissionReportName{};
  const Celement* inspected = nullptr;  // the nucleus whose distributions are kept
  int lowestKey = 0;                    // Z x 1000 + N below which nodes are dropped (0 none)
};

// The groups of inspection copies, one slot per channel.
enum InspectionGroup {
  kInspectFeeding = 0,         // what the parents sent through the channel
  kInspectOwnAxis = 1,         // the channel on the nucleus's own excitation axis (slot 9:
                               // the broken-up part)
  kInspectDaughterAxis = 2,    // the channel on the daughter's excitation axis
  kInspectParticleEnergy = 3,  // the emitted particle's kinetic energy (particle channels)
};
inline constexpr int kInspectionGroups = 4;
// The inspected nucleus's totals.
enum InspectionTotal {
  kInspectInitial = 0,
  kInspectSummed,
  kInspectSummedBeforeBreakup,
  kInspectResidual
};

class ManagementAbrationAblation : public CascadeRun {
 public:
  // The run of emitter (the projectile in run mode 0, the compound or chosen nucleus
  // otherwise; run mode 3 replaces it by the largest Z and N of the initial set).
  ManagementAbrationAblation(const Celement& emitter,
                             const AbrasionAblationRunArguments& arguments);
  ~ManagementAbrationAblation() override;

  // The node of (Z, N), made the cursor; when absent and add is set, a node without initial
  // state is added under the listing rules of AddPrefragment. Null for a negative Z or N.
  AbraAbla* FindFragment(int Z, int N, bool add) override;
  void KeepInspectionCopies(const AbraAbla& node) override;

  // Adds a node after the last under the listing rules: Z at least 1 and N at least 0; a
  // nucleus missing from the nuclide table only with "TakeAccountUnstable" set, in manual mode,
  // or in automatic mode below the mass "Auto_A_Bound"; and when listed isotopes of its element
  // lie at or beyond its N, only next to a listed nucleus (Z - 3 .. Z, N - 3 .. N + 1).
  // shapeCode outside 0 to 3 takes the run's shape. Returns the node, null when not added.
  AbraAbla* AddPrefragment(int Z, int N, double excitationLow, double excitationHigh,
                           double initialCrossSection, int shapeCode);
  void RemovePrefragment(AbraAbla* node);

  // The cursor walk in list order (the order the nodes were added); null at the end.
  AbraAbla* First();
  AbraAbla* Next();
  AbraAbla* Cursor() const { return cursor_; }
  // 1 plus the number of processed nodes.
  int GetCount() const { return processedCounter_; }
  // Initial cross section of the first node of the list; 0 for an empty list.
  double FirstInitialCrossSection() const;
  // Walks every node: the largest residual cross section, the cursor on its node. In run mode
  // 1 also the residual-weighted mean numbers of evaporated nucleons and neutrons (the neutron
  // mean at most the nucleon mean); both 0 in other modes or without residues.
  double ResidueStatistics();
  double GetMeanEvaporatedNucleons() const { return meanEvaporatedNucleons_; }
  double GetMeanEvaporatedNeutrons() const { return meanEvaporatedNeutrons_; }

  const Celement& Emitter() const { return emitter_; }
  int LowestZ() const { return lowestZ_; }
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  int NodesAdded() const { return nodesAdded_; }
  double ResidualSum() const { return residualSum_; }
  double LostSum() const { return lostSum_; }
  double InitialSum() const { return initialSum_; }
  const ChannelArray& ParentToResiduePerChannel() const { return parentToResidue_; }
  double InitialToResidue() const { return initialToResidue_; }
  // The report paths of the run (empty for a report that is off or could not be opened).
  const std::string& CrossSectionsReportPath() const;
  const std::string& BalanceReportPath() const;
  const std::string& FissionReportPath() const;

  // The inspected nucleus (null when none) and its copies (null when absent).
  const Celement* Inspected() const { return inspected_ ? &*inspected_ : nullptr; }
  const distribution2* InspectionCopy(int group, int channel) const;
  const distribution2* InspectionTotal(int total) const;
  double InspectedThreshold() const { return inspectedThreshold_; }
  double InspectedLowestSeparation() const { return inspectedLowestSeparation_; }
  double InspectedFissionBarrier() const { return inspectedFissionBarrier_; }

 private:
  class RunProgress;

  AbraAbla* Register(std::unique_ptr<AbraAbla> node);
  void MakeFirstNodes(const AbrasionAblationRunArguments& arguments);
  void ReadInitialSet();
  void CountAndEnterNuclei(RunProgress& progress);
  void ProcessNodes(RunProgress& progress);
  // The unprocessed node of the largest key at or below ceiling, which becomes its key.
  AbraAbla* NextToProcessBelow(int& ceiling);

  win::HWND owner_;
  Celement emitter_;
  AbraAbla* cursor_ = nullptr;
  AbraAbla* current_ = nullptr;
  double meanEvaporatedNucleons_ = 0;
  double meanEvaporatedNeutrons_ = 0;
  ChannelArray parentToResidue_{};
  double initialToResidue_ = 0;
  double residualSum_ = 0;
  double lostSum_ = 0;
  double initialSum_ = 0;
  std::array<std::unique_ptr<distribution2>, kInspectionGroups * kEvaporationChannelCount>
      inspection_;
  std::array<std::unique_ptr<distribution2>, 4> inspectionTotals_;
  std::optional<Celement> inspected_;
  double inspectedThreshold_ = 0;
  double inspectedLowestSeparation_ = 0;
  double inspectedFissionBarrier_ = 0;
  int lowestZ_;
  int lowestKey_;
  bool dropProcessed_;
  int nodesAdded_ = 0;
  int processedCounter_ = 1;
  int countedNuclei_ = 0;
  // List order: the position of each node when added, and the node keys by position.
  long nextPosition_ = 0;
  std::map<int, long> positionOfKey_;
  std::map<long, int> keyAtPosition_;
  std::unique_ptr<AbrasionAblationReports> reports_;
};
