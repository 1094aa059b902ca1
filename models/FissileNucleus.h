#pragma once
// A fissioning nucleus with the parameters its fragment yields need: the fission barrier, the
// fissility x = Z^2/A, the stiffness of the liquid-drop potential in mass asymmetry, the
// level-density parameter, the damping of shell effects, the pairing gaps and the odd-even
// factors of the fragments at its excitation energy, and the six yield tables it owns.
//
// Units: energies [MeV], cross sections [mb].

#include <array>
#include <memory>

#include "models/AF_FissileNucleus.h"
#include "models/FissionCSmatrix.h"

// Parity classes of a fragment (Z', N'), the index of its odd-even factor.
enum FragmentParity {
  kEvenZEvenN = 0,
  kEvenZOddN = 1,
  kOddZEvenN = 2,
  kOddZOddN = 3,
};
inline constexpr int FragmentParityOf(int Z, int N) { return 2 * (Z % 2) + N % 2; }

class FissileNucleus : public AF_FissileNucleus {
 public:
  FissileNucleus(const Celement* nucleus, double excitationEnergy, double crossSection,
                 bool tablesWanted);
  FissileNucleus(const FissileNucleus&) = delete;
  FissileNucleus& operator=(const FissileNucleus&) = delete;

  // Change the nuclide and derive every parameter again (the tables are cleared).
  virtual void SetNucleus(const Celement* nucleus);
  virtual void SetNuclide(int Z, int N, int Q);
  // Store the value, mark the excitation parameters stale and, with run, derive them again.
  virtual void SetExcitationEnergy(double E, bool run);
  virtual void SetCrossSection(double crossSection, bool run);

  double GetFissionBarrier() const { return fissionBarrier_; }
  double GetFissility() const { return fissility_; }                    // x = Z^2/A
  double GetAsymmetryStiffness() const { return asymmetryStiffness_; }  // C [MeV]
  double GetStiffnessN() const { return stiffnessN_; }  // C_N [MeV per neutron squared]
  double GetLevelDensityParameter() const { return levelDensity_; }  // a = A/8 [1/MeV]
  double GetShellDamping() const { return shellDamping_; }           // gamma [1/MeV]
  double GetPairingGap() const { return pairingGap_; }               // Delta = 12/sqrt(A)
  double GetBarrierPlusTwoGaps() const { return barrierPlusTwoGaps_; }
  double GetEffectivePairingGap() const { return effectivePairingGap_; }
  double GetOddEvenRatio() const { return oddEvenRatio_; }  // F
  // Whether the odd-even factors apply: the effective pairing gap is below 1 MeV, so that
  // F = (1 + Delta_eff) / (1 - Delta_eff) is finite and positive.
  bool HasOddEvenFactors() const { return oddEvenFactorsApply_; }
  double GetOddEvenFactor(int parity) const {
    return oddEvenFactor_[static_cast<std::size_t>(parity)];
  }
  // E* = excitation energy - B_f; -1 while not computed.
  double GetExcitationAboveBarrier() const { return excitationAboveBarrier_; }
  double GetDissipationExcitation() const { return dissipationExcitation_; }
  bool ExcitationParametersDone() const { return excitationParametersDone_; }

  const FissionCSmatrix* GetFinalTable() const { return finalTable_.get(); }
  const FissionCSmatrix* GetPrimaryTable() const { return primaryTable_.get(); }
  const FissionCSmatrix* GetEmittedNucleonTable() const { return emittedNucleonTable_.get(); }
  const FissionCSmatrix* GetEmittedNeutronTable() const { return emittedNeutronTable_.get(); }
  const FissionCSmatrix* GetCascadeNucleonTable() const { return cascadeNucleonTable_.get(); }
  const FissionCSmatrix* GetCascadeNeutronTable() const { return cascadeNeutronTable_.get(); }

 protected:
  void ComputeNucleusParameters();
  void ComputeExcitationParameters();

  double fissionBarrier_ = 0;
  double fissility_ = 0;
  double asymmetryStiffness_ = 0;
  double levelDensity_ = 0;
  double stiffnessN_ = 0;
  double shellDamping_ = 0;
  std::array<double, 4> oddEvenFactor_ = {1, 1, 1, 1};
  std::unique_ptr<FissionCSmatrix> finalTable_;
  std::unique_ptr<FissionCSmatrix> primaryTable_;
  std::unique_ptr<FissionCSmatrix> emittedNucleonTable_;
  std::unique_ptr<FissionCSmatrix> emittedNeutronTable_;
  std::unique_ptr<FissionCSmatrix> cascadeNucleonTable_;
  std::unique_ptr<FissionCSmatrix> cascadeNeutronTable_;
  double dissipationExcitation_ = 0;
  bool tablesWanted_ = false;
  bool excitationParametersDone_ = false;
  double excitationAboveBarrier_ = -1;
  double barrierPlusTwoGaps_ = 0;
  double pairingGap_ = 0;
  double effectivePairingGap_ = 0;
  double oddEvenRatio_ = 1;
  bool oddEvenFactorsApply_ = false;
};
