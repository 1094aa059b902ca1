/*
 * Walks through the charge splits of a fissioning nucleus and collects the curves, ranges and
 * texts for a two-pane plot. For each split the neutrons are shared, the excitation is divided,
 * and a temporary reaction is built and de-excited; its TKE and mass losses become one point on
 * every curve. The progress callback is asked before each split and can end the loop early. The
 * ranges, notes and headers are then derived from the points gathered so far, so a stopped scan is
 * still consistent.
 */
#include "tools/utilities/fragmentplot/FissionTkeScan.h"

#include <algorithm>

#include "models/FragmentExcitation.h"
#include "models/ProductDeexcitation.h"
#include "physics/FormatText.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "physics/reactions/ReactionKinematics.h"
#include "settings/MechanismOptions.h"
#include "tools/utilities/fragmentplot/FissionEstimates.h"

const std::array<const char*, kTkeCurveCount> kFissionTkeCurveNames = {
    "TKE systematics (Wilkins) [A]",         "TKE from calculations [B]",
    "Excitation Energy (Light) from [B]",    "Excitation Energy (Heavy) from [B]",
    "<d_n> - from light fragment",           "<d_n> - from heavy fragment",
    "<d_n> - sum",
};

namespace {

std::string ShellText(const FissionShellRecord& shell) {
  return FormatText("{%d,%.2f,%.2f}", shell.N, shell.dU, shell.C);
}

}  // namespace

Celement FissionSplitFragment(int Z, int N, int Z1) {
  const int Z2 = Z - Z1;
  // For Z = 92, N = 144: Z1 = 38 gives 59.48, cut to 59, and Z1 = 54 gives 84.52 + 0.5, cut to 85.
  // An equal split is truncated.
  const double N1 = double(Z1) * N / Z + (Z2 < Z1 ? 0.5 : 0.0);
  return Celement(Z1, static_cast<int>(N1));
}

FissionTkeScan BuildFissionTkeScan(const ReactionCinematique& reaction, const FissionTkeProgress& progress) {
  const FissionSettings& settings = MechanismOptions.fission;
  const int Z = static_cast<int>(reaction.EntranceCharge());
  const int N = static_cast<int>(reaction.EntranceNeutrons());
  const RelativElement& beam = reaction.GetBeam();
  const double beamEnergy = static_cast<double>(beam.GetEnergyPerNucleon());
  const double beamExcitation = static_cast<double>(beam.GetExcitation());

  FissionTkeScan scan;
  // The lower bound keeps at least one split for a very light nucleus, so the divisions by the
  // number of splits cannot meet zero.
  scan.lastZ = std::max(Z - 2, scan.firstZ);
  scan.title = "TKE and <d_n> of fissioning nucleus: " + Celement(Z, N).GetName(10) + "*";
  // Methods other than 1 do not depend on the split, so their value is computed once here and
  // reused in the loop.
  const double dissipated = settings.txeMethod == 1 ? 0 : DissipatedFissionExcitation(reaction);
  double energyMax = -1e50, evaporatedMin = 1e50, evaporatedMax = -1e50;
  const int splits = scan.lastZ - scan.firstZ + 1;
  // Zero can mean "not stopped" because Z1 starts at 2.
  int stoppedAt = 0;  // the first Z1 a stop left out
  for (int Z1 = scan.firstZ; Z1 <= scan.lastZ; ++Z1) {
    // With splits 2 to 90 there are 89 steps, and Z1 = 46 reports 44 * 100 / 89 = 49. The loop
    // never reports 100; that call follows a complete scan, and its answer is ignored.
    if (progress && !progress((Z1 - scan.firstZ) * 100 / splits)) {
      stoppedAt = Z1;
      break;
    }
    const Celement C = FissionSplitFragment(Z, N, Z1);
    // D takes whatever C leaves, so the pair adds up to the compound's protons and neutrons
    // however N1 was rounded.
    const Celement D(Z - Z1, N - C.GetN());
    const double txe = settings.txeMethod == 1 ? FissionTotalExcitation(reaction, C, D) : dissipated;
    double E1 = 0, E2 = 0;
    SplitExcitationEnergy(&C, &D, txe, &E1, &E2);
    // Each split gets its own reaction, which leaves the caller's unchanged and keeps one split's
    // final nuclei out of the next.
    ReactionCinematique pair(beamEnergy, beam, beamExcitation, reaction.GetTarget(), 0, C, E1, D, E2, true);
    DeexciteReactionProduct(pair, nullptr, 0);
    DeexciteReactionProduct(pair, nullptr, 1);
    double dn1 = pair.GetMassLoss(0), dn2 = pair.GetMassLoss(1);
    // Just the per-fragment results change places. C and D stay as they are, since both TKE values
    // and the nucleon sum belong to the pair; with equal neutron numbers C counts as light.
    if (D.GetN() < C.GetN()) {  // the nucleus with fewer neutrons is the light one
      std::swap(E1, E2);
      std::swap(dn1, dn2);
    }
    const double values[kTkeCurveCount] = {ScissionCoulombEnergy(C, D), TkeFromCalculations(pair), E1, E2,
                                           dn1, dn2, dn1 + dn2};
    for (int k = 0; k < kTkeCurveCount; ++k) {
      scan.curves[k].push_back(std::max(values[k], 0.0));
      // The position in the enum decides the pane, so a new energy curve must stand before
      // kEnergyCurveCount.
      if (k < kEnergyCurveCount) {
        energyMax = std::max(energyMax, values[k]);
      } else {
        evaporatedMin = std::min(evaporatedMin, values[k]);
        evaporatedMax = std::max(evaporatedMax, values[k]);
      }
    }
  }
  if (progress && stoppedAt == 0) progress(100);
  // Without this the huge starting values of the range search would be returned as axis limits.
  if (scan.curves[0].empty()) energyMax = evaporatedMin = evaporatedMax = 0;  // stopped before the first
  scan.energyMax = energyMax;
  scan.evaporatedMin = evaporatedMin;
  scan.evaporatedMax = evaporatedMax;
  const auto& calculated = scan.curves[kTkeFromCalculations];
  // Negative TKE values were stored as 0 above, so this test finds them too.
  if (std::any_of(calculated.begin(), calculated.end(), [](double tke) { return tke <= 0; }))
    scan.energyNote = "TKE [B] is 0 where a split costs more than E*";
  // An empty scan also has evaporatedMax = 0, hence the first condition: no note is given when
  // nothing was calculated.
  if (!calculated.empty() && evaporatedMax <= 0)
    scan.evaporationNote = settings.txeMethod != 1 && dissipated <= 0
                               ? "Nothing evaporates: E* below the fission barrier"
                               : "Nothing evaporates: the fragments are too cold";

  const std::string method = settings.txeMethod == 1 ? FormatText(" (f=%.4f);", settings.fractionF) : ";";
  scan.headers[0] = FormatText("Excitation energy: %.1f MeV;      TXEmethod: %1d%s   Shells: N1=%s,  N2=%s",
                               reaction.CompoundExcitation(), settings.txeMethod, method.c_str(),
                               ShellText(settings.shells[0]).c_str(), ShellText(settings.shells[1]).c_str());
  scan.headers[1] = "assuming an unchanged charge density to get a fragment neutron number";
  if (stoppedAt > 0)
    scan.headers[1] += FormatText(";   Stopped at Z1 = %d (%d%% done): the splits from there on were not calculated",
                                  stoppedAt, 100 * (stoppedAt - scan.firstZ) / splits);
  scan.headers[2] = "no shells and pairing corrections for TKE(Wilkins)";
  if (!reaction.IsWithoutTarget()) scan.headers[2] += ";  suggesting Fusion-Fission reaction";
  return scan;
}
