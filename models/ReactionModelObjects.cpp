#include "models/ReactionModelObjects.h"

#include <memory>

#include "models/AbrasionAblationRunCache.h"
#include "models/AbrasionFissionRegion.h"
#include "models/Fireball.h"
#include "models/FissionFragmentCrossSections.h"
#include "models/FissionRunObjects.h"
#include "models/GradedGrid.h"
#include "models/LevelDensity.h"
#include "models/LevelDensityModel.h"
#include "models/PrefragmentExcitation.h"
#include "models/PrefragmentModel.h"
#include "models/PrefragmentSearch.h"
#include "settings/ExcitationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

// A fireball as the velocity, momentum-width and abrasion-only models ask for it.
class FireballPrefragmentModel final : public PrefragmentModel {
 public:
  explicit FireballPrefragmentModel(Fireball& fireball) : fireball_(fireball) {}
  bool IsReactionCurrent() const override { return fireball_.IsReactionCurrent(); }
  void SetReaction() override { fireball_.SetReaction(); }
  double PrefragmentSearch(const Celement& fragment, Celement* prefragment) override {
    return ::PrefragmentSearch(fireball_, fragment, prefragment);
  }
  double PrefragmentExcitationEnergy(double A) override {
    return ::PrefragmentExcitationEnergy(fireball_, A, false, false, true, true);
  }
  double PrefragmentRingCrossSection(double A) override {
    double upper;
    double lower;
    return PrefragmentExcitationEnergyAndWidth(fireball_, A, upper, lower, true);
  }

 private:
  Fireball& fireball_;
};

class StatisticalLevelDensityModel final : public LevelDensityModel {
 public:
  double NuclearTemperature(const Celement& nucleus, double U, bool saddle) override {
    return ::NuclearTemperature(nucleus, U, saddle);
  }
  double DaughterMeanExcitation(const Celement& daughter, double U) override {
    return ::DaughterMeanExcitation(daughter, U);
  }
};

struct ReactionModelObjects {
  ExcitationSettings velocitySettings = VelocityModelExcitationSettings();
  Fireball abrasionFireball{&MechanismOptions.excitation};
  Fireball velocityFireball{&velocitySettings};
  FireballPrefragmentModel abrasionModel{abrasionFireball};
  FireballPrefragmentModel velocityModel{velocityFireball};
  StatisticalLevelDensityModel levelDensities;
};

std::unique_ptr<ReactionModelObjects>& Objects() {
  static std::unique_ptr<ReactionModelObjects> objects;
  return objects;
}

// Fresh fireballs with their prefragment models, installed.
void InstallFreshFireballs() {
  SetPrefragmentModels(nullptr, nullptr);
  SetLevelDensityModel(nullptr);
  SetFireballs(nullptr, nullptr);
  Objects() = std::make_unique<ReactionModelObjects>();
  SetFireballs(&Objects()->abrasionFireball, &Objects()->velocityFireball);
  SetPrefragmentModels(&Objects()->abrasionModel, &Objects()->velocityModel);
  SetLevelDensityModel(&Objects()->levelDensities);
}

}  // namespace

void CreateReactionModelObjects() {
  ReleaseReactionModelObjects();
  InstallFreshFireballs();
  SetAbrasionAblationRuns(&AbrasionAblationResults());
  InstallGradedGrid();
  CreateFissionComparisonTables();
  if (AbrasionFissionRegions == nullptr) CreateAbrasionFissionRegions();
}

void ReleaseReactionModelObjects() {
  ReleaseFissionComparisonTables();
  ReleaseFissionExcitationTables();
  ReleaseAbrasionFissionRegions();
  SetAbrasionAblationRuns(nullptr);
  AbrasionAblationResults().Clear();
  SetPrefragmentModels(nullptr, nullptr);
  SetLevelDensityModel(nullptr);
  SetFireballs(nullptr, nullptr);
  Objects().reset();
}

void ClearCachedModelRuns() {
  AbrasionAblationResults().Clear();
  ReleaseFissionCalculators();
}

void RenewFireballs() {
  if (Objects()) InstallFreshFireballs();
}
