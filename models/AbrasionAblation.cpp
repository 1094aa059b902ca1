#include "models/AbrasionAblation.h"

#include "models/AbrasionHypergeometricWeight.h"
#include "models/CSfile.h"
#include "models/PrefragmentModel.h"
#include "models/ProductionTarget.h"
#include "physics/Globals.h"
#include "platform/win/Hook.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

AbrasionRangeRecord AbrasionRange;

namespace {

// Without the last-Z dialog every run goes down to LastZValue.
Hook<LastZChooser*> lastZChooserHook("last-Z dialog");
AbrasionAblationRuns* installedRuns = nullptr;

// The lowest Z of the coming run: LastZValue when quiet or without a chooser, else the
// chooser's answer (which may change the kind).
void ChooseLowestZ(win::HWND owner, const Celement& fragment, int& kind) {
  LastZChooser* chooser = lastZChooserHook.Get();
  if (AbrasionRange.LastZQuiet || chooser == nullptr) {
    AbrasionRange.AbrasionLastZ = AbrasionRange.LastZValue;
    return;
  }
  if (chooser->Choose(owner, fragment, kind) == 2) kind = kRunCancelled;
}

}  // namespace

void SetLastZChooser(LastZChooser* chooser) { lastZChooserHook.Install(chooser); }

void SetAbrasionAblationRuns(AbrasionAblationRuns* runs) { installedRuns = runs; }

void ResetAbrasionAblationRoute() {
  AbrasionRange = {};
  lastZChooserHook.Install(nullptr);
  installedRuns = nullptr;
}

double AbrasionOnlyCrossSection(double A, double Z, double Ap, double Zp, double At, double Zt) {
  return AbrasionFireballModel().PrefragmentRingCrossSection(A) *
         AbrasionHypergeometricWeight(A, Z, Ap, Zp, At, Zt);
}

double AbrasionAblationCrossSection(win::HWND owner, double A, double Z, double Ap, double Zp,
                                    double At, double Zt) {
  if (Z <= 0.0) return 0.0;
  const int mechanism = MechanismOptions.reaction;
  int kind;
  if (mechanism == 0) {
    kind = kRunFragmentation;
  } else if (mechanism == 1) {
    kind = kRunFusionResidue;
  } else {
    return 0.0;
  }
  if (EvaporationSettings.calculateAblation == 0 && kind == kRunFragmentation) {
    return AbrasionOnlyCrossSection(A, Z, Ap, Zp, At, Zt);
  }
  if (installedRuns == nullptr) return 0.0;  // no abrasion-ablation model

  const int fragmentZ = static_cast<int>(Z);
  const int fragmentA = static_cast<int>(A);
  const bool hasRun = installedRuns->KeepRun(kind, fragmentZ);
  if (!hasRun && AbrasionRange.LastZMode != 0) {
    const Celement fragment(fragmentZ, fragmentA - fragmentZ);
    if (AbrasionRange.LastZMode == 1 || AbrasionRange.LastZMode == 2) {
      ChooseLowestZ(owner, fragment, kind);
    }
    if (kind == kRunFragmentation || kind == kRunFusionResidue) {
      const Celement nucleus =
          kind == kRunFusionResidue ? FusionCompoundNucleus() : Celement(GlobalProjectile);
      bool finished;
      {
        // A FAST fragmentation run: 8 points and no evaporation velocity, the settings back
        // after the run, also after a stop.
        const EvaporationSettingsGuard keepSettings(EvaporationSettings);
        if (kind == kRunFragmentation && MechanismOptions.fastAbrasionMode != 0) {
          EvaporationSettings.pointCount = 8;
          EvaporationSettings.evaporationVelocity = 0;
        }
        finished = installedRuns->Run(owner, nucleus, kind, AbrasionRange.AbrasionLastZ);
      }
      if (!finished) return 0.0;
      AbrasionRange.AbrasionLastZ = installedRuns->LowestCalculatedZ(kind);
      installedRuns->FillSnapshot(kind);
    } else if (kind == kRunFromUserList) {
      const double listed = UserCrossSectionList.ValueOf(fragment, mechanism);
      if (listed >= 0.0) return listed;
    }
  }
  if (kind < 0) return 0.0;
  return installedRuns->FragmentCrossSection(kind, fragmentA, fragmentZ);
}
