#include "models/FissionExcitationFunction.h"

#include <algorithm>
#include <memory>

#include "distributions/distribution.h"
#include "models/AbraAbla.h"
#include "models/CascadeRun.h"
#include "models/ElectromagneticExcitation.h"
#include "models/ProductionTarget.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/reactions/FissionBarrier.h"
#include "settings/EvaporationSettings.h"

namespace {

// A cascade that follows no nucleus below a lowest Z.
class CascadeAboveZ : public CascadeRun {
 public:
  CascadeAboveZ(int lowestZ) : CascadeRun(kRunFusion, 0, 0), lowestZ_(lowestZ) {}
  AbraAbla* FindFragment(int Z, int N, bool add) override {
    return Z < lowestZ_ ? nullptr : CascadeRun::FindFragment(Z, N, add);
  }

 private:
  int lowestZ_;
};

// The cross section [mb] with which the emitter, excited over the window with the initial
// cross section, fissions on its way down.
double FissionOfExcitedNucleus(const Celement& emitter, double low, double high,
                               double crossSection) {
  CascadeAboveZ run(emitter.GetZ() - 1);
  run.CutSmallContributions(crossSection);  // above Bf + 30 MeV the grid is coarse
  run.AddNode(std::make_unique<AbraAbla>(run, emitter.GetZ(), emitter.GetN(), 0, low, high,
                                         crossSection, 0));
  run.ProcessAll();
  return std::max(0.0, run.emittedPerChannel[kChannelFission]);
}

}  // namespace

bool FissionExcitationFunction(win::HWND owner, distribution* d, double T, double maxExcitation) {
  if (d == nullptr) return false;
  EvaporationSettingsGuard keep(EvaporationSettings);
  // 1n, 1p, alpha, fission and gamma on.
  SetInternalRunEvaporationSettings({1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1});

  const Celement& projectile = GlobalProjectile;
  const double barrier = FissionBarrier(projectile.GetAInt(), projectile.GetZ(), 0, -1, -1, false);
  d->SetRange(barrier, std::max(maxExcitation, barrier + 2));
  const double step = d->GetBinWidth();
  const Compound* target = ProductionTargetMaterial();
  d->Clear();
  for (int i = 0; i <= d->GetLastIndex(); ++i) {
    if (owner != nullptr && CheckEscapeKey()) return false;
    const double E = d->GetBinX(i);
    const double excitation =
        EMExcitationCrossSection(E, &projectile, target, T, kGiantResonanceSum);
    EvaporationSettings.pointCount = E - barrier > 30 ? 8 : 16;
    const double fission =
        excitation > 0 ? FissionOfExcitedNucleus(projectile, E - step / 4, E + step / 4, excitation)
                       : 0;
    d->SetValue(i, fission);
  }
  return true;
}
