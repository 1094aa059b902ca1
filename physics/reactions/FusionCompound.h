#pragma once
// The compound nucleus formed when the projectile fuses with the main element of the target:
// its Z and N (it is the Celement), the fusion Q value, the centre-of-mass and excitation
// energies at a beam energy, and the Bass fusion barrier and cross section.
//
// Units: energies [MeV], beam energy [MeV/u], radii [fm], cross section [mb].

#include <memory>

#include "physics/Celement.h"

class Compound;
class Cproj;

class C_fusion_compound : public Celement {
 public:
  // The projectile on the main ingredient of the material, at the projectile's energy.
  C_fusion_compound(const Cproj& projectile, const Compound& material);
  C_fusion_compound(const C_fusion_compound& other);
  C_fusion_compound& operator=(const C_fusion_compound& other);
  ~C_fusion_compound() override;

  // The same on an existing object (a changed material counts only from here on).
  void Set(const Cproj& projectile, const Compound& material);
  void Assign(const C_fusion_compound& other);

  // Q = mass excess(projectile) + mass excess(target nucleus) - mass excess(compound).
  void ComputeQValue();
  // Beam energy [MeV/u]: Ecm = M(projectile, bare) E M(target, atomic) / M(compound, bare),
  // excitation Q + Ecm, then the Bass barrier and the fusion cross section of the barrier model
  // of the settings.
  void SetBeamEnergy(double energyPerNucleon);

  double GetQValue() const { return qValue_; }
  double GetCmEnergy() const { return cmEnergy_; }
  double GetExcitationEnergy() const { return excitationEnergy_; }
  double GetBarrierHeight() const { return barrierHeight_; }
  double GetCriticalRadius() const { return criticalRadius_; }
  double GetBarrierRadius() const { return barrierRadius_; }
  double GetFusionCrossSection() const { return fusionCrossSection_; }
  const Celement& GetProjectile() const { return *projectile_; }
  const Celement& GetTargetNucleus() const { return *targetNucleus_; }

 private:
  double barrierHeight_ = 0;
  double criticalRadius_ = 0;
  double barrierRadius_ = 0;
  double fusionCrossSection_ = 0;
  std::unique_ptr<Celement> projectile_;
  std::unique_ptr<Celement> targetNucleus_;
  double qValue_ = 0;
  double cmEnergy_ = 0;
  double excitationEnergy_ = 0;
};

// The compound nucleus of the current projectile on the production target: made with the
// start values of a run, freed at its end; null otherwise.
extern std::unique_ptr<C_fusion_compound> GlobalFusionCompound;
