// The post-scission stage of the fragment yields: the excitation energy of each primary
// fragment, and its evaporation through the statistical cascade, so that the final table holds
// the residues after neutron, proton and alpha emission and secondary fission.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "models/AbraAbla.h"
#include "models/FissionCS.h"
#include "models/FragmentExcitation.h"
#include "models/LevelDensity.h"
#include "models/ManagementAbrationAblation.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/MechanismNames.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/Progress.h"
#include "platform/win/StatusText.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kMeVPerUnit = 931.494061;  // [MeV/u]
// Above this lower window bound [MeV] a fragment's excitation axis gets half the points.
constexpr double kHalvedPointsAbove = 400;
// The cascade of a fragment follows its residues down to this many charges below it.
constexpr int kChargesFollowed = 10;
constexpr double kStopped = -777;

// The evaporation settings of the stage: state densities with shells, automatic barrier radius,
// tunnelling, no velocity calculation, unstable nuclei followed; channels 1n, 1p, alpha and
// fission.
void SetPostScissionEvaporationSettings() {
  EvaporationSettingsRecord& settings = EvaporationSettings;
  settings.stateDensityMode = 2;
  settings.modeManual = 0;
  settings.tunnelling = 1;
  settings.evaporationVelocity = 0;
  settings.takeAccountUnstable = 1;
  settings.channels = {1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0};
}

}  // namespace

struct FissionCS::RowSums {
  int fragments = 0;
  double lost = 0;
  double initial = 0;
};

double FissionCS::TotalExcitationEnergy(const Celement* fragment1,
                                        const Celement* fragment2) const {
  if (MechanismOptions.fission.txeMethod == 0) return dissipationExcitation_;
  if (fragment1 == nullptr || fragment2 == nullptr) return excitationEnergy_;
  const double Q = (GetBareIonMass() - fragment1->GetBareIonMass() - fragment2->GetBareIonMass()) *
                   kMeVPerUnit;
  const double a1 = LevelDensityParameter(*fragment1, 0, false, false);
  const double a2 = LevelDensityParameter(*fragment2, 0, false, false);
  const double scaledQ = MechanismOptions.fission.fractionF * Q;
  return scaledQ * scaledQ * (a1 + a2) + excitationEnergy_;
}

void FissionCS::FragmentExcitationEnergies(const Celement* fragment, double* E1,
                                           double* E2) const {
  if (fragment == nullptr) {
    SplitExcitationEnergy(nullptr, nullptr, 0, E1, E2);
    return;
  }
  const Celement partner(GetZ() - fragment->GetZ(), GetN() - fragment->GetN());
  SplitExcitationEnergy(fragment, &partner, TotalExcitationEnergy(fragment, &partner), E1, E2);
}

void FissionCS::EvaporateFragment(int Zf, int Nf, float primaryYield, double threshold,
                                  RowSums& row) {
  const Celement fragment(Zf, Nf);
  double E1 = 0;
  FragmentExcitationEnergies(&fragment, &E1, nullptr);
  const FragmentExcitationWindow window = PostScissionExcitationWindow(E1);
  const int points = finePostScission_ ? 16 : 8;
  EvaporationSettings.pointCount = window.low > kHalvedPointsAbove ? points / 2 : points;
  ManagementAbrationAblation run(fragment, {.runMode = kRunFusion,
                                            .lowestZ = std::max(2, Zf - kChargesFollowed),
                                            .excitationLow = window.low,
                                            .excitationHigh = window.high,
                                            .initialCrossSection = primaryYield,
                                            .shapeCode = 0});
  ++row.fragments;
  const double lost = run.LostSum();
  const double initial = run.InitialSum();
  row.lost += lost;
  row.initial += initial;
  run.ResidueStatistics();
  cascadeNucleonTable_->Add(Zf, Nf, static_cast<float>(run.GetMeanEvaporatedNucleons()));
  cascadeNeutronTable_->Add(Zf, Nf, static_cast<float>(run.GetMeanEvaporatedNeutrons()));
  // A fragment that loses less than 90 % keeps its initial yield over its residues.
  const double renormalisation =
      (0.9 * initial > lost && initial > 0) ? initial / (initial - lost) : 1.0;
  const int Af = Zf + Nf;
  for (const AbraAbla* node = run.First(); node != nullptr; node = run.Next()) {
    const double y = node->residualCrossSection * renormalisation;
    if (!(y >= threshold)) continue;
    const int Zr = node->GetZ();
    const int Nr = node->GetN();
    finalTable_->Add(Zr, Nr, static_cast<float>(y));
    emittedNucleonTable_->Add(Zr, Nr, static_cast<float>(y * (Af - Zr - Nr)));
    emittedNeutronTable_->Add(Zr, Nr, static_cast<float>(y * (Nf - Nr)));
  }
}

double FissionCS::PostScissionEvaporation(int lowestZ, int highestZ) {
  if (!(crossSection_ > 0)) return 0;
  const double threshold = crossSection_ * MechanismOptions.fission.suppression;
  // Every evaporation setting, channel switches included, comes back by any exit.
  const EvaporationSettingsGuard keepSettings(EvaporationSettings);
  SetPostScissionEvaporationSettings();

  const int Z = GetZ();
  const int N = GetN();
  const int Zlo = std::min(std::max(lowestZ, 2), Z - 2);
  const int Zhi = std::max(std::min(highestZ, Z - 2), Zlo);
  const int rows = Zhi - Zlo + 1;

  // Inside a calculation run the run's stop request holds (a stopped run stays stopped); alone,
  // the evaporation starts without one.
  if (!CalculationInProgress) StopRequested = false;
  std::optional<win::Progress> progress;
  if (owner_ != nullptr) {
    progress.emplace("Post-scission evaporation");
    progress->SetStatusText(MechanismName(mechanism_));
  }
  RowSums previous;
  double killedPercent = 0;
  for (int Zf = Zlo; Zf <= Zhi; ++Zf) {
    if (progress) {
      progress->SetPercent(90 * Zf / rows);
      char status[96];
      std::snprintf(status, sizeof status, "Calculating  Z=%d    NumN=%d     Killed=%.1f%%", Zf,
                    previous.fragments, killedPercent);
      ShowStatusText(status);
    }
    if (PollStopRequest()) break;
    RowSums row;
    for (int Nf = 2; Nf <= N - 2 && !StopRequested; ++Nf) {
      const float y = primaryTable_->Get(Zf, Nf, true);
      if (!(y >= threshold) || !(y > 0)) continue;
      EvaporateFragment(Zf, Nf, y, threshold, row);
    }
    if (row.initial > 1e-50) killedPercent = 100 * row.lost / row.initial;
    previous = row;
  }

  // The emitted tables held sums of yield x count; each cell becomes a mean per residue. The
  // residues reach down to 10 charges below the lowest fragment, so every row from Z' = 2 up.
  for (int Zf = 2; Zf <= Zhi; ++Zf) {
    if (progress) progress->SetPercent(90 + 10 * std::max(Zf - Zlo, 0) / rows);
    for (int Nf = 2; Nf <= N - 2; ++Nf) {
      const float Y = finalTable_->Get(Zf, Nf, true);
      if (!(Y > 1e-50)) continue;
      const float nucleons = emittedNucleonTable_->Get(Zf, Nf, true);
      if (nucleons > 0) emittedNucleonTable_->Set(Zf, Nf, nucleons / Y, true);
      const float neutrons = emittedNeutronTable_->Get(Zf, Nf, true);
      if (neutrons > 0) emittedNeutronTable_->Set(Zf, Nf, neutrons / Y, true);
    }
  }
  if (progress) {
    progress.reset();
    ShowStatusText("");
    PostMainWindowCommand(kCmMechanismChanged);
    PostMainWindowCommand(kCmIsoTableChanged);
  }
  return StopRequested ? kStopped : 1;
}
