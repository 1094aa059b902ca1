#include "physics/Globals.h"

namespace {

constexpr int kDefaultPointCount = 64;

Creglage DefaultFragment() { return Creglage(16, 26); }
Cproj DefaultProjectile() { return Cproj(20, 28, 20, 140.0, 1.0, kIntensityPnA); }

}  // namespace

int StartupStage = 0;
int NP = kDefaultPointCount;
Creglage SettingFragment = DefaultFragment();
Creglage CurrentNucleus = DefaultFragment();
Cproj GlobalProjectile = DefaultProjectile();

void ResetStartupNuclides() {
  SettingFragment = DefaultFragment();
  CurrentNucleus = DefaultFragment();
  GlobalProjectile = DefaultProjectile();
}

void ResetPhysicsGlobals() {
  StartupStage = 0;
  NP = kDefaultPointCount;
  ResetStartupNuclides();
}
