/*
 * Steps through a rectangle of proton and neutron numbers and adds one comma-separated row per
 * known nuclide to a text result. RunBatch writes the heading, then hands a BatchLoop the
 * settings, the services and the result by reference. The loop makes each nuclide the setting
 * fragment, optionally searches for a target thickness or charge combination, retunes, calculates,
 * and formats the record it finds. Much of the data travels through globals such as
 * CurrentNucleus, SettingFragment and OptimumTargetThickness, so the order of the steps matters.
 */
#include "commands/core/BatchRun.h"

#include <algorithm>
#include <chrono>

#include "commands/core/ChargeStateCombinationSearch.h"
#include "commands/core/ResultColumns.h"
#include "commands/core/SearchGuards.h"
#include "commands/core/SearchState.h"
#include "models/NuclideCodeTables.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/RemainingTime.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/NucleusTransmission.h"
#include "transport/ReactionSelection.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SettingFragmentTuning.h"
#include "transport/records/CalcList.h"

BatchSettingsRecord BatchSettings;

void ResetBatchSettings() { BatchSettings = {}; }

namespace {

constexpr int kTargetSecondaryColumn = 8;  // the target's secondary-reaction coefficient

// 0: no secondary reactions; 1: the table covers the rectangle; 2: the same with the optimum
// target, whose transport reads the batch's own table.
int SecondaryReactionCase(const BatchSettingsRecord& s) {
  // Mechanisms 0 and 3 to 6 qualify; for example, 2 gives case 0 even with secondary reactions
  // switched on.
  const int m = MechanismOptions.reaction;
  if (SecondaryReactionsOn == 0 || !(m == 0 || (m >= 3 && m <= 6))) return 0;
  return s.optimumTarget != 0 ? 2 : 1;
}

// The walk starts at the first block without testing it, so a line with no later active block
// yields that first block, and an empty line yields null.
BLOCK* LastActiveBlock() {
  BLOCK* last = nullptr;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b)) last = b;
  return last;
}

// Serves one run: the counters start at zero only on construction, and the three references must
// outlive the object.
class BatchLoop {
 public:
  BatchLoop(const BatchSettingsRecord& settings, const BatchServices& services, BatchRunResult& result)
      : settings_(settings), services_(services), result_(result) {}

  void Run();

 private:
  // False when the loops stop.
  bool Nuclide(int Z, int N);
  bool Stopped() {
    return PollStopRequest();
  }

  const BatchSettingsRecord& settings_;
  const BatchServices& services_;
  BatchRunResult& result_;
  BLOCK* end_ = nullptr;
  int case_ = 0;
  int known_ = 0;
  int done_ = 0;
  double start_ = 0.0;
};

void BatchLoop::Run() {
  // These guards are named locals because they must last through the whole loop; as temporaries
  // they would end at once. Nuclide changes the setting fragment, the target thickness and the
  // charge flag for each nucleus.
  const ResultListKeeper resultList;
  const TargetAndStripperGuard targetAndStripper;
  const ScopedValue<Creglage> settingFragment(SettingFragment);
  const ScopedValue<double> threshold(MechanismOptions.minimalRate, 0.0);  // every result is stored
  const SectionStartsGuard sectionStarts;
  const ScopedValue<int> chargeStateFlag(ChargeStateStepFlag);
  // The row products run up to this block: the last section start if there is one, otherwise the
  // last active block.
  end_ = sectionStarts.Last() != nullptr ? static_cast<BLOCK*>(sectionStarts.Last()) : LastActiveBlock();

  const BatchRectangle r = BatchRectangleOf(settings_);
  // Counted beforehand with the same table test as the main loop, so that progress has a fixed
  // total.
  for (int Z = r.zHigh; Z >= r.zLow; --Z)
    for (int N = r.nHigh; N >= r.nLow; --N)
      if (GetIsoTableCodeZN(Z, N) > 0) ++known_;
  // The thickness the rows report when no search changes it [mg/cm2 along the beam].
  OptimumTargetThickness = BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam);
  start_ = services_.clockSeconds();
  case_ = SecondaryReactionCase(settings_);
  // One table is prepared for the whole rectangle before the first nuclide. Case 2 skips this and
  // switches on the batch table around each calculation instead.
  if (case_ == 1) services_.ensureSecondaryReactions(Celement(r.zLow, r.nLow), Celement(r.zHigh, r.nHigh));

  for (int Z = r.zHigh; Z >= r.zLow && !StopRequested; --Z) {
    for (int N = r.nHigh; N >= r.nLow && !StopRequested; --N) {
      if (GetIsoTableCodeZN(Z, N) <= 0) continue;
      // Nuclide counts its nucleus on entry, so a stop during the fifth reports four finished.
      if (!Nuclide(Z, N)) {
        // The stop came in this nucleus's calculation: its row is not written.
        result_.text += NucleiStopText(Celement(Z, N, Z), done_ - 1, known_) + "\n";
        break;
      }
    }
  }
  result_.aborted = StopRequested;
}

bool BatchLoop::Nuclide(int Z, int N) {
  ++done_;
  // The first nuclide reports nothing because no time has been measured yet. With 40 known
  // nuclides the second reports 2 * 100 / 40 = 5 percent.
  if (done_ > 1 && known_ > 0)
    services_.progress(done_ * 100 / known_, RemainingTimeText(done_, known_, services_.clockSeconds() - start_));
  OptimumTargetMode = kOptimumTargetBatch;
  CurrentNucleus.SetFullyStripped(Z, N, Z);
  CurrentNucleus.SetChargesFromStrippers();
  SettingFragment.Assign(CurrentNucleus);
  if (Stopped()) return false;

  // The target search takes precedence. If a charge combination is wanted too, it is passed to the
  // search through the flag rather than searched separately in the other branch.
  if (settings_.optimumTarget != 0) {
    ChargeStateStepFlag = settings_.chargeCombination != 0 ? 1 : 0;
    services_.optimumTarget();
    ChargeStateStepFlag = 0;
    if (Stopped()) return false;
    // The thickness found goes into the target block so that the retuning and calculation below
    // work with it.
    BlockLine.target->SetThicknessInUnit(OptimumTargetThickness, kMgCm2AlongBeam);
  } else if (settings_.chargeCombination != 0 && services_.optimiseChargeStates() > 0) {
    // Reached only when the search reports a positive result; otherwise the fragment keeps the
    // charges taken from the strippers. The section charges are assigned before each section start
    // saves its value.
    SettingFragment.Assign(CurrentNucleus);
    AssignSectionCharges();
    for (BLOCK_Optic* start : SectionStartsFromStripper()) start->SaveZmQ();
    services_.resetFragment();
  }

  const bool tuned = settings_.tune == 0 || StopRequested || services_.retune();
  const Ccalc* record = nullptr;
  if (tuned && settings_.calculate != 0) {
    // Old results are cleared first, so the lookup below cannot pick up a record of an earlier
    // nucleus.
    ClearAllCalculations();
    {
      const ScopedValue<bool> batchTable(UseBatchSecondaryReactionTable, case_ == 2);
      services_.calculate();
    }
    if (Stopped()) return false;
    const int index = FindCalcRecord(SettingFragment, kSameStateAndMechanism, MechanismOptions.reaction);
    if (index >= 0) record = CalcList.At(index);
  }
  if (Stopped()) return false;
  // The row is written even when tuning failed, calculation is off or no record matched; the null
  // record then marks it.
  result_.text += BatchRow(OptimumTargetThickness, SettingFragment, record, end_);
  ++result_.rows;
  return true;
}

}  // namespace

void SetUpBatchCorners(BatchSettingsRecord& s, int projectileZ, int projectileN, bool fragmentationSelected) {
  // A zero Z in the first corner means the rectangle is not set yet; any other value leaves both
  // corners alone. A projectile with Z 20 and N 28 gives a second corner of 22, 30 with
  // fragmentation, else 20, 28.
  if (s.corner1Z != 0) return;
  const int e = fragmentationSelected ? 2 : 0;
  s.corner1Z = 1;
  s.corner1N = 0;
  s.corner2Z = projectileZ + e;
  s.corner2N = projectileN + e;
}

// The corners may come in any order and both ends count: (30, 40) and (28, 44) give Z 28 to 30 and
// N 40 to 44, or 15 candidates.
BatchRectangle BatchRectangleOf(const BatchSettingsRecord& s) {
  return {std::min(s.corner1Z, s.corner2Z), std::max(s.corner1Z, s.corner2Z), std::min(s.corner1N, s.corner2N),
          std::max(s.corner1N, s.corner2N)};
}

std::string BatchHeadLines(const std::string& projectile, const std::string& targetMaterial) {
  return projectile + " + " + targetMaterial + "\n" +
         "Target,A,Z,AZQ,Rate(one),ReactionsSum,ChargeStates Sum,Cross section,Total trans.,Q(charge),X-Angular,"
         "Y-Angular,X-space,Y-space,UnReacted,Unstopped('Dead'),SecondaryReactions,Energy after stripper,dEnergy\n"
         "mg/cm2,,,,pps,pps,pps,mb,%,%,%,%,%,%,%,%,coef,MeV/u,MeV/u\n";
}

// The fields must keep the order and number of the 19 headings in BatchHeadLines. Without a record
// the row stops after the first four and ends in kv=-1.
std::string BatchRow(double targetThickness, const Creglage& fragment, const Ccalc* R, BLOCK* end) {
  std::string row = FormatText("%.3e,%d,%d,%s,", targetThickness, fragment.GetAInt(), fragment.GetZ(),
                           fragment.GetName(4).c_str());
  if (R == nullptr) return row + "kv=-1\n";
  BLOCK* target = BlockLine.target;
  BLOCK* stripper = BlockLine.stripper;
  row += FormatText("%.3e, %.3e, %.3e, %.3e, %.3f, ", R->GetResult(kColumnRate), R->GetResult(kColumnAllReactionsTotal),
                R->GetResult(kColumnReactionTotal), R->GetResult(kColumnCrossSectionTarget),
                100.0 * R->GetResult(kColumnTotalTransmission));
  // The angular products start behind the stripper, while the charge, space and unreacted products
  // start at the target.
  BLOCK* afterStripper = NextActiveBlock(stripper);
  row += FormatText("%.2f, %.2f,  %.2f,  %.2f,  %.2f,  %.2f,", 100.0 * ColumnProduct(*R, target, end, kColumnChargeRatio, true),
                100.0 * ColumnProduct(*R, afterStripper, end, kColumnXAngular, false),
                100.0 * ColumnProduct(*R, afterStripper, end, kColumnYAngular, false),
                100.0 * ColumnProduct(*R, target, end, kColumnXSpace, false),
                100.0 * ColumnProduct(*R, target, end, kColumnYSpace, false),
                100.0 * ColumnProduct(*R, target, end, kColumnUnreacted, true));
  // Only target and stripper enter the unstopped figure: factors 0.98 and 0.95 print as 93.1.
  row += FormatText("  %.1f,  %.3f, %.2f, %.2f\n",
                100.0 * ColumnOf(*R, target, kColumnUnstopped) * ColumnOf(*R, stripper, kColumnUnstopped),
                ColumnOf(*R, target, kTargetSecondaryColumn), R->GetResult(kColumnEnergyAfterTarget),
                R->GetResult(kColumnEnergyDeviation));
  return row;
}

// Progress, the secondary-reaction table, the target search and the fragment reset are not
// assigned here.
BatchServices DefaultBatchServices() {
  BatchServices s;
  s.optimiseChargeStates = [] { return OptimizeChargeStateCombination(nullptr, CurrentNucleus, false); };
  s.retune = [] { return CalcSettingFragmentTransport() >= 0; };
  s.calculate = [] { CalcNucleusTransmission(nullptr, 0, false); };
  // The clock counts from the creation of the services; the loop uses only differences, so this
  // origin does not matter.
  const auto start = std::chrono::steady_clock::now();
  s.clockSeconds = [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  return s;
}

BatchRunResult RunBatch(const BatchSettingsRecord& settings, const BatchServices& services,
                        const std::string& projectile) {
  BatchRunResult result;
  // Written before the run is requested, so a refused run still returns the heading, with no rows.
  result.text = BatchHeadLines(projectile, BlockLine.target->GetMaterial().GetName(0));
  {
    // The inner braces end the run before the target mode goes back to interactive.
    const CalculationRun run;
    if (!run.Refused()) BatchLoop(settings, services, result).Run();
  }
  OptimumTargetMode = kOptimumTargetInteractive;
  return result;
}
