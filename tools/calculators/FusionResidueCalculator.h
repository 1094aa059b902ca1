#pragma once
// The fusion-residue calculator for a target of negligible thickness: the six energies the user
// may type (beam energy per nucleon, beam energy, centre-of-mass energy, excitation energy,
// compound recoil energy, residue energy per nucleon), each converted to the beam energy per
// nucleon, and the texts of all six from the entrance row of the fusion table.
//
// Units: beam and residue energies per nucleon [MeV/u], the others [MeV], masses [u].

#include <array>
#include <memory>
#include <string>

#include "models/fusion/FusionTable.h"

class C_fusion_compound;

enum FusionCalcQuantity {
  kCalcBeamEnergyPerNucleon = 0,
  kCalcBeamEnergy = 1,
  kCalcCmEnergy = 2,
  kCalcExcitationEnergy = 3,
  kCalcRecoilEnergy = 4,
  kCalcResidueEnergy = 5,
};
inline constexpr int kFusionCalcQuantities = 6;

// Bare-ion masses of the fusion partners and the compound, and the Q value of the fusion.
struct FusionMasses {
  double projectile = 0;
  double target = 0;
  double compound = 0;
  double Q = 0;  // [MeV]
};
FusionMasses FusionMassesOf(const C_fusion_compound& compound);

// The beam energy per nucleon at which the typed quantity has value x (0 or less: none).
double BeamEnergyFromQuantity(int quantity, double x, const FusionMasses& masses);

// The six texts at beam energy E [MeV/u] from the table's entrance row ("%.2f", "%.1f",
// "%.2f", "%.2f", "%.1f", "%.3f"); the beam energy itself is printed with projectileMass.
std::array<std::string, kFusionCalcQuantities> FusionCalcTexts(double E, double projectileMass,
                                                               const FusionTableValues& entrance);

// The reaction line "48Ca(5.0 MeV/u) + Pb -> 256No *  -> 254No"; at E <= 0 "(0 MeV/u)".
std::string FusionReactionLine(const std::string& projectile, double E, const std::string& target,
                               const std::string& compound, const std::string& residue);

// The thin-target set-up of the calculator for as long as the object lives: the projectile at E
// [MeV/u], the target 0.01 mg/cm2 thick and untilted, and the fusion compound derived from them
// (the global one too, when a run made it). The destructor puts the projectile's energy, the
// target's thickness in its unit and its tilt angle back, and derives the compound again.
class ThinTargetSetup {
 public:
  explicit ThinTargetSetup(double E);
  ~ThinTargetSetup();
  ThinTargetSetup(const ThinTargetSetup&) = delete;
  ThinTargetSetup& operator=(const ThinTargetSetup&) = delete;

  const C_fusion_compound& FusionCompound() const { return *compound_; }

 private:
  double energy_;
  double thickness_ = 0;
  int unit_ = 0;
  double angle_ = 0;
  std::unique_ptr<C_fusion_compound> compound_;
};
