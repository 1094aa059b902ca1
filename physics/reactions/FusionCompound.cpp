#include "physics/reactions/FusionCompound.h"

#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/reactions/FusionBarrier.h"

std::unique_ptr<C_fusion_compound> GlobalFusionCompound;

C_fusion_compound::C_fusion_compound(const Cproj& projectile, const Compound& material) {
  Set(projectile, material);
}

C_fusion_compound::C_fusion_compound(const C_fusion_compound& other) : Celement(other) {
  Assign(other);
}

C_fusion_compound& C_fusion_compound::operator=(const C_fusion_compound& other) {
  Assign(other);
  return *this;
}

C_fusion_compound::~C_fusion_compound() = default;

void C_fusion_compound::Set(const Cproj& projectile, const Compound& material) {
  const int main = material.GetMainIngredient();
  const int Zt = material.GetIngredientZ(main);
  const int Nt = material.GetIngredientN(main);
  Celement::Assign(
      Celement(projectile.GetZ() + Zt, projectile.GetN() + Nt, projectile.GetZ() + Zt, 1));
  projectile_ = std::make_unique<Celement>(projectile);
  targetNucleus_ = std::make_unique<Celement>(Zt, Nt, -1, 1);
  ComputeQValue();
  SetBeamEnergy(projectile.GetEnergy());
}

void C_fusion_compound::Assign(const C_fusion_compound& other) {
  if (this == &other) return;
  Celement::Assign(other);
  barrierHeight_ = other.barrierHeight_;
  criticalRadius_ = other.criticalRadius_;
  barrierRadius_ = other.barrierRadius_;
  fusionCrossSection_ = other.fusionCrossSection_;
  projectile_ = std::make_unique<Celement>(*other.projectile_);
  targetNucleus_ = std::make_unique<Celement>(*other.targetNucleus_);
  qValue_ = other.qValue_;
  cmEnergy_ = other.cmEnergy_;
  excitationEnergy_ = other.excitationEnergy_;
}

void C_fusion_compound::ComputeQValue() {
  qValue_ = projectile_->GetMassExcess() + targetNucleus_->GetMassExcess() - GetMassExcess();
}

void C_fusion_compound::SetBeamEnergy(double energyPerNucleon) {
  cmEnergy_ = projectile_->GetBareIonMass() * energyPerNucleon * targetNucleus_->GetAtomicMass() /
              GetBareIonMass();
  excitationEnergy_ = qValue_ + cmEnergy_;
  double sigma[3] = {0, 0, 0};
  BassFusion(*projectile_, *targetNucleus_, cmEnergy_, barrierHeight_, criticalRadius_,
             barrierRadius_, sigma, qValue_, -1, false);
  fusionCrossSection_ = sigma[kFusionSelected];
}
