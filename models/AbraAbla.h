#pragma once
// One excited nucleus of a de-excitation run. It carries its excitation-energy distribution (a
// distribution2 over E* [MeV] whose integral is a cross section [mb]), receives what its
// parents send down the decay channels, and when processed splits all of it, point by point
// with the branching ratios of the statistical widths, into: what breaks up, what each particle
// channel emits (handed to the daughter as its new excitation-energy distribution), what
// fissions, and the residue that survives below every emission threshold. Deterministic: no
// random draws.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "models/SCelement.h"

class CascadeRun;
class distribution2;
struct DaughterExcitationArrays;

class AbraAbla : public SCelement {
 public:
  // The initial state: in run mode 0, and in run mode 1 with the initial cross section -776,
  // from the prefragment model (geometric cross section times the hypergeometric weight, the
  // excitation of the "Excitation" method); in run mode 1 with -1 from the fusion of the beam
  // in the target; otherwise the given cross section [mb] with an excitation between the two
  // bounds [MeV] shaped by shapeCode (outside 0 to 3 the run's shape).
  AbraAbla(CascadeRun& owner, int Z, int N, int angularMomentum, double excitationLow,
           double excitationHigh, double initialCrossSection, int shapeCode);
  ~AbraAbla();
  AbraAbla(const AbraAbla&) = delete;
  AbraAbla& operator=(const AbraAbla&) = delete;

  // A second given initial state of the same nucleus (another row of an initial-set file): the
  // two excitation distributions add up, as do their cross sections [mb]; the bounds [MeV] span
  // both. shapeCode as in the constructor.
  void AddGivenInitialState(double excitationLow, double excitationHigh, double crossSection,
                            int shapeCode);

  // Processes the node (once): sums what it holds, splits it over the channels, hands the
  // particle channels to the daughters and keeps the residue.
  void Deexcite();
  // Frees the received feedings, the terminal channel distributions and the node's own
  // distributions.
  void FreeDistributions();

  // What a parent sent through a channel (owned by this node until it is processed).
  const distribution2* Feeding(int channel) const { return feeding_[Index(channel)].get(); }
  // What this node sent through a channel; for a channel handed down the daughter owns it.
  const distribution2* ChannelDistribution(int channel) const { return channel_[Index(channel)]; }
  bool IsTerminal(int channel) const { return terminal_[Index(channel)]; }
  const distribution2* Initial() const { return initial_.get(); }
  const distribution2* Summed() const { return summed_.get(); }
  const distribution2* Residual() const { return residual_.get(); }
  const distribution2* SummedBeforeBreakup() const { return summedBeforeBreakup_.get(); }
  const distribution2* BreakupDistribution() const { return breakup_.get(); }
  // The inspected nucleus only: a particle channel as it stood on the node's own excitation
  // axis, before it moved to the daughter's.
  const distribution2* OwnAxisChannel(int channel) const {
    return ownAxisChannel_[Index(channel)].get();
  }
  // The inspected nucleus only: the kinetic-energy distribution [MeV] of the particle a channel
  // emits, in the centre of mass of particle and daughter.
  const distribution2* ParticleEnergyChannel(int channel) const {
    return particleEnergy_[Index(channel)].get();
  }

  // Cross sections [mb], in the report's order.
  double initialCrossSection = 0;     // "CS init"
  double residualCrossSection = 0;    // "CS rest"
  double summedCrossSection = 0;      // "CS sum": initial plus every feeding
  double evaporatedCrossSection = 0;  // "CSevapor"
  double feedingCrossSection = 0;     // "CSparent"
  double hypergeometricFactor = 0;    // "factorl"
  double geometricCrossSection = 0;   // "CS geom"
  double lostCrossSection = 0;        // dropped by the cuts
  ChannelArray receivedPerChannel{};
  ChannelArray emittedPerChannel{};  // slot 9: broken up
  ChannelArray feedingLeftAsResidue{};
  double initialLeftAsResidue = 0;
  std::string mainDaughter;
  std::string mainParent;
  double excitationLow = 0;   // Ex_L [MeV]
  double excitationHigh = 0;  // Ex_H [MeV]
  double meanExcitation = 0;  // of the summed distribution, with "NPevaporation" above 8
  double sigmaExcitation = 0;
  double temperatureAtMean = 0;
  double fissionExcitationMean = 0;
  double fissionExcitationSigma = 0;
  bool processed = false;
  bool unlisted = false;
  int shapeCode = 0;
  int daughterChannels = 0;  // "N_D"
  int feedingParents = 0;    // "N_P"

 private:
  static std::size_t Index(int channel) { return static_cast<std::size_t>(channel); }
  // The shape code of a given initial state: its own from 0 to 3, otherwise the run's.
  int ShapeOrRunsShape(int shape) const;

  void InitialStateFromPrefragmentModel();
  void InitialStateFromFusion();
  void GivenInitialState(double low, double high, double crossSection);

  // Steps of Deexcite.
  void SumComponents(double threshold);
  void SplitBreakup(double keepLevel, double zeroFraction, bool& allBrokenUp);
  void SetUpDaughters(bool allBrokenUp);
  void BranchPointByPoint(double threshold);
  void TransferChannel(int channel, double zeroLevel, double& emittedSum);
  void SettleResidual(double threshold);
  void MoveToDaughterAxis(int channel);
  void KeepParticleEnergies(int channel);
  // Whether the channel has the arrays of daughter excitations of the point loop.
  bool HasArrays(int channel) const;

  CascadeRun& owner_;
  std::array<std::unique_ptr<distribution2>, kEvaporationChannelCount> feeding_;
  std::array<distribution2*, kEvaporationChannelCount> channel_{};
  std::array<std::unique_ptr<distribution2>, kEvaporationChannelCount> ownedChannel_;
  std::array<bool, kEvaporationChannelCount> terminal_{};
  DaughterExcitationArrays* daughterExcitations_ = nullptr;  // the run's, while de-exciting
  std::unique_ptr<distribution2> initial_;
  std::unique_ptr<distribution2> summed_;
  std::unique_ptr<distribution2> summedBeforeBreakup_;
  std::unique_ptr<distribution2> residual_;
  std::unique_ptr<distribution2> breakup_;  // the inspected nucleus only
  std::array<std::unique_ptr<distribution2>, kEvaporationChannelCount> ownAxisChannel_;  // same
  std::array<std::unique_ptr<distribution2>, kEvaporationChannelCount> particleEnergy_;  // same
  double brokenCrossSection_ = 0;
};
