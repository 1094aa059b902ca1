#include "app/ShowMCtrans.h"

#include <algorithm>
#include <cmath>

#include "physics/ColumnText.h"
#include "physics/FormatText.h"
#include "physics/MarkupText.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "transport/records/Ccalc.h"

namespace {

// The loss stages listed under a block, with the blocks they apply to.
enum class StageUse { Optics, Matrix, Every, Matter, Bounds };
struct LossStage {
  int stage;
  const char* label;
  StageUse use;
};
constexpr LossStage kLossStages[] = {
    {2, "Angular acceptance", StageUse::Optics}, {3, "Matrix", StageUse::Matrix},
    {4, "Slits", StageUse::Every},               {5, "NoReacted", StageUse::Matter},
    {6, "NoStopped", StageUse::Matter},          {7, "Q-state", StageUse::Matter},
    {8, "Inside of bounds", StageUse::Bounds},
};

// The blocks of the run: from the target over the available blocks that are no fit blocks,
// up to and including the run's last block.
template <typename Visit>
void ForEachRunBlock(const BLOCK* last, Visit visit) {
  for (BLOCK* b = LineTarget(); b; b = NextActiveNonFitBlock(b)) {
    visit(*b);
    if (b == last) break;
  }
}

int ResultColumnCount() {
  return BlockLine.columnMap ? BlockLine.columnMap->GetCount() : kHeadColumns;
}

}  // namespace

std::string BlockPercentText(double percent) {
  if (percent == 100.0) return FormatText("%.1f%%", percent);
  return FormatText(percent > 1 ? "%.2f%%" : "%.4f%%", percent);
}

std::string TrackerTransmissionText(long passed, long initial) {
  const double t = 100.0 * static_cast<double>(passed) / static_cast<double>(initial);
  if (t == 0) return FormatText("%0.f%%", t);
  return BlockPercentText(t);
}

std::string TrackerErrorText(long passed, long initial) {
  // Poisson error of the passed count; one ion at least, so a run without survivors still
  // shows the size of a single event.
  const double e =
      100.0 * std::sqrt(static_cast<double>(std::max(passed, 1L))) / static_cast<double>(initial);
  if (e == 0) return FormatText("%0.f%%", e);
  if (e == 100) return FormatText("%.0f%%", e);
  return FormatText(e > 1 ? "%.1f%%" : "%.2f%%", e);
}

TShowMCtrans::TShowMCtrans(const McRunView& run)
    : TListShowWindow(run.PlotWindow(), ResultColumnCount() + 20, 1), run_(run) {
  SetCaption(" Monte Carlo transmission statistics by blocks");
  ForEachRunBlock(run_.LastBlock(), [this](BLOCK& b) {
    totalTransmission_ *= 0.01 * b.GetLossCounters().Percent(1);
  });
  if (BlockLine.target) {
    for (int g = 0; g < BLOCK_Cible::kFilterGates; ++g)
      if (run_.IsGateActive(g))
        totalTransmission_ *= 0.01 * BlockLine.target->GetGateCounters(g).Percent(1);
    initialTotal_ = static_cast<long>(BlockLine.target->GetLossCounters().Entered(0));
  }
  passedTotal_ = static_cast<long>(static_cast<double>(initialTotal_) * totalTransmission_ * 0.01);
}

void TShowMCtrans::AddRule(const char* markers, int blanks) {
  AddLine(std::string(markers) + std::string(static_cast<std::size_t>(blanks), ' '));
}

void TShowMCtrans::SetupWindow() {
  TListShowWindow::SetupWindow();
  const std::string blank = "  ";
  AddLine(blank);
  AddLine("_-" + StripDollars(run_.Title()));
  AddLine(blank);
  for (int i = 0; i < 3; ++i)
    if (const auto header = run_.HeaderLine(i)) AddLine((i == 2 ? "__" : "  ") + *header);
  AddLine(blank);
  AddRule("- ", 78);
  AddLine("_-              N of      N of                                   Reac-");
  AddLine("_-#     Ion    Passed    Initial    Transmission         Z   N   tion   Q1   Q2  ...");
  AddLine(ColumnText("_+All")
              .At(15, FormatText("%ld", passedTotal_))
              .At(25, FormatText("%ld", initialTotal_))
              .At(36, BlockPercentText(totalTransmission_))
              .Text());
  AddTrackerLines();
  AddRule("- ", 78);
  AddLine(blank);
  AddBlockLines();
  AddGateLines();
  for (std::string& line : lines_) ExpandTabs(line);
  UpdateExtent();
}

void TShowMCtrans::AddTrackerLines() {
  for (int j = 0; j < run_.TrackerCount(); ++j) {
    const Ccalc& ion = run_.TrackedIon(j);
    const long passed = run_.PassedCount(j);
    const long initial = run_.InitialCount(j);
    ColumnText line(FormatText(" #%d", j));
    line.At(8, ion.GetName(0)).At(15, FormatText("%ld", passed)).At(25, FormatText("%ld", initial));
    if (initial > 0) {
      line.At(36, TrackerTransmissionText(passed, initial))
          .At(44, "(+/-")
          .At(48, TrackerErrorText(passed, initial))
          .Append(")");
    }
    line.At(57, FormatText("%d", ion.GetZ()))
        .At(61, FormatText("%d", ion.GetN()))
        .At(66, FormatText("R%d", ion.GetReactionMechanism()));
    for (int k = 0; k < ion.GetChargeStateCount(); ++k)
      line.At(static_cast<std::size_t>(72 + 5 * k), FormatText("%d+", ion.GetStageCharge(k)));
    AddLine(line.Text());
  }
}

void TShowMCtrans::AddBlockLines() {
  ForEachRunBlock(run_.LastBlock(), [this](BLOCK& b) {
    if (&b == LineStripper() && BlockLine.stripper && !(BlockLine.stripper->GetThickness() > 0))
      return;
    const LossCounters& counters = b.GetLossCounters();
    AddRule("-_", 38);
    AddLine(ColumnText("__").At(2, b.GetName()).At(30, BlockPercentText(counters.Percent(1))).Text());
    const bool matter = IsGasFilledBlock(&b) || b.IsMatter();
    for (const LossStage& stage : kLossStages) {
      const bool applies = stage.use == StageUse::Every ||
                           (stage.use == StageUse::Optics && b.HasOptics()) ||
                           // the matrix stage counts only where the matrix lost ions
                           (stage.use == StageUse::Matrix && counters.Lost(3) > 0) ||
                           (stage.use == StageUse::Matter && matter) ||
                           (stage.use == StageUse::Bounds && run_.BoundsOption());
      const double percent = counters.Percent(stage.stage);
      if (applies && percent < 100)
        AddLine(ColumnText("  ").At(3, stage.label).At(30, BlockPercentText(percent)).Text());
    }
  });
}

void TShowMCtrans::AddGateLines() {
  if (!BlockLine.target) return;
  for (int g = 0; g < BLOCK_Cible::kFilterGates; ++g) {
    if (!run_.IsGateActive(g)) continue;
    AddRule("--", 38);
    AddLine(ColumnText("_-")
                .At(2, FormatText("Filter-gate %d", g + 1))
                .At(30, BlockPercentText(BlockLine.target->GetGateCounters(g).Percent(1)))
                .Text());
  }
}
