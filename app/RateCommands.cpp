#include "app/RateCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "documents/setup/SetupDocument.h"
#include "models/AbrasionAblation.h"
#include "models/NuclideCodeTables.h"
#include "models/ProductionTarget.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "physics/SoundFiles.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/NucleusTransmission.h"
#include "transport/RunState.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TransportLoss.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kFragmentation = 0;
constexpr int kFusionResidue = 1;
constexpr int kFusionFission = 2;
constexpr int kFirstAbrasionFission = 4;
constexpr int kLastAbrasionFission = 6;
constexpr int kTwoBody = 7;
constexpr int kIsol = 8;
constexpr int kFirstSecondaryTarget = 9;
constexpr int kMaxSecondaryTargets = 3;
// The chart is repainted after this many visited nuclei or stored records.
constexpr int kRefreshEvery = 10;
constexpr int kBeamCrossSectionModel = 2;  // EPAX 2.15

NucleusRateFunction& RateFunction() {
  static NucleusRateFunction calculate = [](win::HWND owner, int mode) {
    CalcNucleusTransmission(owner, mode, false);
  };
  return calculate;
}

// Every rate command calculates its nuclei here: the result list then counts the nucleus as
// calculated for the notes of stopped runs.
void Calculate(RateCommandHost& host, int mode) {
  RateFunction()(host.Owner(), mode);
  CalcList.NoteNucleusCalculated(CurrentNucleus);
}

// A calculation that stored nothing: the nucleus is lost on its way (or not made at all), why,
// and what the user can do about it.
void TellNothingReachedTheEnd(RateCommandHost& host, const Celement& nucleus) {
  std::string why;
  for (const std::string& line : TransportLossLines(nucleus)) why += line + "\n";
  if (!why.empty()) why += "\n";
  win::MessageBox(host.Owner(),
                  nucleus.GetName(0) +
                      " does not reach the end of the line: its rate is 0 and no result was kept.\n\n" +
                      why +
                      "Tune the spectrometer on the setting fragment (Optics: \"Tune spectrometer for setting "
                      "fragment on beam axis\"), then check the slits and acceptances of the blocks and the "
                      "thicknesses of target and wedge.",
                  "No rate", win::MB_OK | win::MB_ICONINFORMATION);
}

bool IsAbrasionFission(int mechanism) {
  return mechanism >= kFirstAbrasionFission && mechanism <= kLastAbrasionFission;
}

bool IsBeamNuclide(const Celement& nucleus) { return nucleus.IsSameNuclide(GlobalProjectile); }

int SecondaryTargetCount() {
  return std::clamp(GetProductionTargetNumber(nullptr) - 1, 0, kMaxSecondaryTargets);
}

enum class AreaKind { kArea, kPrevious, kAll };

struct AreaResult {
  bool cancelled = false;
  Celement lastVisited;
};

// Esc or a Stop request: true when the user confirms the cancel; a "No" clears the request.
bool UserCancels(RateCommandHost& host) {
  if (!CheckEscapeKey() && !StopRequested) return false;
  if (ConfirmCancelCalculations(host.Owner())) return true;
  StopRequested = false;
  return false;
}

void CalculateAreaNucleus(RateCommandHost& host) {
  if (SelectedMechanismCount() > 1 || GetProductionTargetNumber(nullptr) > 1) {
    CalculateSelectedReactions(host);
    return;
  }
  if (IsBeamNuclide(CurrentNucleus)) {
    CurrentNucleus.SetBeamFlag(1);
    if (MechanismOptions.reaction != kFragmentation) {
      Calculate(host, 1);
      CurrentNucleus.SetBeamFlag(0);
    }
  }
  Calculate(host, 1);
}

// The nuclei of the rectangle that the area loop calculates (those of the isotope table), in its
// order.
std::vector<Celement> KnownNucleiOf(const Celement& upper, const Celement& lower) {
  std::vector<Celement> nuclei;
  for (int Z = upper.GetZ(); Z >= lower.GetZ() && Z > 0; --Z)
    for (int N = upper.GetN(); N >= lower.GetN(); --N)
      if (GetIsoTableCodeZN(Z, N) >= 1) nuclei.emplace_back(Z, N, Z);
  return nuclei;
}

// The loop over the rectangle, Z and N descending from the upper to the lower corner. A stop
// that leaves nuclei out is noted in the result list for the reports, until they are
// calculated.
AreaResult RunAreaLoop(RateCommandHost& host, AreaKind kind, const Celement& upper, const Celement& lower) {
  AreaResult result;
  const std::vector<Celement> known = KnownNucleiOf(upper, lower);
  std::size_t calculated = 0;
  const auto start = std::chrono::steady_clock::now();
  AbrasionRange.LastZMode = 1;
  AbrasionRange.LastZValue = lower.GetZ();
  int counter = 0;
  for (int Z = upper.GetZ(); Z >= lower.GetZ() && Z > 0 && !result.cancelled; --Z) {
    for (int N = upper.GetN(); N >= lower.GetN(); --N) {
      CurrentNucleus.SetFullyStripped(Z, N, Z);
      result.lastVisited = Celement(Z, N, Z);
      ++counter;
      if (UserCancels(host)) {
        result.cancelled = true;
        break;
      }
      if (GetIsoTableCodeZN(Z, N) < 1) continue;
      char status[96];
      std::snprintf(status, sizeof status, "Calculating %s .....  ESC - abort", CurrentNucleus.GetName(0).c_str());
      host.ShowStatus(status);
      const int before = CalcList.Last();
      CalculateAreaNucleus(host);
      ++calculated;
      counter += std::max(0, CalcList.Last() - before);
      if (counter < kRefreshEvery) continue;
      counter = 0;
      host.RefreshChart();
      if (kind != AreaKind::kAll && StopRequested) {
        result.cancelled = true;
        break;
      }
    }
    if (!result.cancelled && UserCancels(host)) result.cancelled = true;
  }
  if (result.cancelled) CalcList.NoteStoppedRun(known, calculated);
  if (!result.cancelled && MechanismOptions.showTime != 0) {
    PlaySoundFile("optimum.wav", win::SND_ASYNC);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    host.ShowElapsedTime(static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()));
  }
  host.RefreshChart();
  host.ShowStatus({});
  AbrasionRange.LastZMode = 1;
  host.RefreshMenus();
  return result;
}

// The upper (largest Z and N) and lower corner of the rectangle between two nuclei, given in
// either order; the lower corner's Z is at least 1.
std::pair<Celement, Celement> CornersOfArea(const Celement& first, const Celement& second) {
  return {Celement(std::max(first.GetZ(), second.GetZ()), std::max(first.GetN(), second.GetN())),
          Celement(std::max(1, std::min(first.GetZ(), second.GetZ())), std::max(0, std::min(first.GetN(), second.GetN())))};
}

// Area of nuclei and the previous area calculate the beam itself first when it lies inside.
void CalculateBeamInside(RateCommandHost& host, const Celement& upper, const Celement& lower) {
  if (MechanismOptions.reaction == kFragmentation) return;
  const int Z = GlobalProjectile.GetZ();
  const int N = GlobalProjectile.GetN();
  if (Z < lower.GetZ() || Z > upper.GetZ() || N < lower.GetN() || N > upper.GetN()) return;
  CurrentNucleus.SetFullyStripped(Z, N, Z);
  CalculateBeamItself(host);
}

void CentreOn(const Celement& upper, const Celement& lower) {
  const int Z = (upper.GetZ() + lower.GetZ()) / 2;
  const int N = (upper.GetN() + lower.GetN()) / 2;
  CurrentNucleus.SetFullyStripped(Z, N, Z);
}

}  // namespace

NucleusRateFunction SetNucleusRateFunction(NucleusRateFunction calculate) {
  NucleusRateFunction previous = RateFunction();
  RateFunction() = std::move(calculate);
  return previous;
}

int SelectedMechanismCount() {
  int count = 0;
  bool regionCounted = false;
  for (int m = 0; m <= kIsol; ++m) {
    if (!IsReactionSelected(m)) continue;
    if (IsAbrasionFission(m)) {
      if (regionCounted) continue;
      regionCounted = true;
    }
    ++count;
  }
  return count;
}

void CalculateBeamItself(RateCommandHost& host) {
  if (MechanismOptions.reaction == kIsol) return;
  const ScopedValue<int> mechanism(MechanismOptions.reaction, kFragmentation);
  // EPAX 2.15 for the beam's own row: no abrasion-ablation run is started for the beam.
  const ScopedValue<int> model(MechanismOptions.crossSectionModel, kBeamCrossSectionModel);
  CurrentNucleus.SetBeamFlag(1);
  Calculate(host, 1);
}

bool CalculateSelectedReactions(RateCommandHost& host) {
  const CalculationRun run(host.Owner());
  if (run.Refused()) return false;
  if (IsBeamNuclide(CurrentNucleus)) {
    CalculateBeamItself(host);
    if (MechanismOptions.reaction == kFragmentation) return true;
  }
  const int current = MechanismOptions.reaction;
  const ScopedValue<int> mechanism(MechanismOptions.reaction);
  for (int m = 0; m <= kIsol; ++m) {
    if (!IsReactionSelected(m)) continue;
    // Of the abrasion-fission regions only the current one (its chain does the others).
    if (IsAbrasionFission(current) && IsAbrasionFission(m) && m != current) continue;
    MechanismOptions.reaction = m;
    if (m == current && !host.EnsureSecondaryReactionRange(CurrentNucleus, CurrentNucleus)) return false;
    AbrasionRange.LastZValue = CurrentNucleus.GetZ();
    Calculate(host, 0);
  }
  for (int k = 0; k < SecondaryTargetCount(); ++k) {
    MechanismOptions.reaction = kFirstSecondaryTarget + k;
    const D2calc* product = FindD2calc(SecondaryProducts[static_cast<std::size_t>(k)], CurrentNucleus);
    if (!product || !product->GetMatrix()) continue;
    CurrentNucleus.SetBeamFlag(0);
    Calculate(host, 0);
  }
  return true;
}

void TransmissionOneNucleus(RateCommandHost& host) {
  const CalculationRun run(host.Owner());
  if (run.Refused() || host.AskNucleus("Choose nucleus", NucleusPurpose::kToCompute) != 1) return;
  StartRateCalculation();
  CalculateSelectedReactions(host);
  host.RefreshChart();
  host.RefreshMenus();
  if (!StopRequested && FindCalcRecord(CurrentNucleus, kSameNuclide, MechanismOptions.reaction) < 0)
    TellNothingReachedTheEnd(host, CurrentNucleus);
}

void TransmissionArea(RateCommandHost& host) {
  const CalculationRun run(host.Owner());
  if (run.Refused() || host.AskNucleus("Choose First corner of rectangle", NucleusPurpose::kPlaceOnChart) != 1) return;
  const Celement first = CurrentNucleus;
  if (host.AskNucleus("Choose Opposite corner of rectangle", NucleusPurpose::kPlaceOnChart) != 1) return;
  const Celement second = CurrentNucleus;
  const auto [upper, lower] = CornersOfArea(first, second);
  StartRateCalculation();
  SetupDocument.highestCorner = upper;
  SetupDocument.lowestCorner = upper;
  CalculateBeamInside(host, upper, lower);
  if (!host.EnsureSecondaryReactionRange(upper, lower)) return;
  SetupDocument.lowestCorner = RunAreaLoop(host, AreaKind::kArea, upper, lower).lastVisited;
  CentreOn(upper, lower);
}

void TransmissionPreviousArea(RateCommandHost& host) {
  const CalculationRun run(host.Owner());
  if (run.Refused()) return;
  // The corners as stored, in either order (a new document's lie on one row, the higher N given
  // as the lower corner).
  const auto [upper, lower] = CornersOfArea(SetupDocument.highestCorner, SetupDocument.lowestCorner);
  CalculateBeamInside(host, upper, lower);
  if (!host.EnsureSecondaryReactionRange(upper, lower)) {
    StopRequested = true;
    return;
  }
  const AreaResult area = RunAreaLoop(host, AreaKind::kPrevious, upper, lower);
  CentreOn(upper, lower);
  // A caller that runs the area inside its own calculation (the target-wedge grid) sees the stop.
  if (area.cancelled) StopRequested = true;
}

void TransmissionAllNuclei(RateCommandHost& host) {
  const CalculationRun run(host.Owner());
  if (run.Refused()) return;
  const int mechanism = MechanismOptions.reaction;
  if (mechanism == kFusionResidue &&
      win::MessageBox(host.Owner(), "Are You sure to perform calculations for all nuclei?", "Fusion-Residual mode",
                      win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
    return;
  StartRateCalculation();
  const Celement beam(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  Celement upper = beam;
  SetupDocument.lowestCorner = beam;
  if (mechanism == kFusionResidue || mechanism == kFusionFission || mechanism == kTwoBody) {
    upper = FusionCompoundNucleus();
    SetupDocument.highestCorner = upper;
    SetupDocument.lowestCorner = upper;
    CurrentNucleus.SetFullyStripped(beam.GetZ(), beam.GetN(), beam.GetZ());
    CalculateBeamItself(host);
  } else if (mechanism == kFragmentation) {
    upper = Celement(beam.GetZ() + 1, beam.GetN() + 2);
    SetupDocument.highestCorner = upper;
  } else {
    SetupDocument.highestCorner = beam;
  }
  const Celement lower(1, 0);
  if (!host.EnsureSecondaryReactionRange(upper, lower)) return;
  const AreaResult area = RunAreaLoop(host, AreaKind::kAll, upper, lower);
  CurrentNucleus.Assign(SettingFragment);
  SetupDocument.lowestCorner = area.lastVisited;
}

bool ClearNucleusCalculations(RateCommandHost& host) {
  if (host.AskNucleus("Erase trans.calculations for:", NucleusPurpose::kPlaceOnChart) != 1) return false;
  if (RemoveCalcRecordsOfNuclide(CurrentNucleus) <= 0) return false;
  host.RefreshChart();
  return true;
}
