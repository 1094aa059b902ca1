// The time-of-flight, energy and energy-loss tables of the results report. Every record is
// traced along the line from its stored energy and spread behind the target.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "documents/commands/ReportText.h"
#include "numerics/ScopedValue.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDistances.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/FlightTimes.h"
#include "separator/LineTrace.h"
#include "settings/DisplayOptions.h"
#include "settings/IdentPlotSettings.h"
#include "transport/records/CalcList.h"

namespace report {
namespace {

constexpr const char* kIndent = "              ";  // 14 spaces before the lines of Table 1
constexpr int kMaxDecimals = 2;
constexpr int kAcquisitionFromRf = 1;
constexpr std::array<const char*, 2> kAcquisitionStartNames = {"Detector", "RF"};

// Cell widths of the block columns of Tables 2 and 3 (the name cell without its border).
constexpr std::size_t kEnergyCell = 13;
// With its border a block column takes 14 characters in Table 2 (7+1+5+1 for value and spread) and
// 15 in Table 3 (7+1+6+1). The rules and the header texts of the tables have these widths written
// out, so a change here has to be made there as well.
constexpr std::size_t kLossCell = 14;

// The active block of matter (the stripper excepted) labelled as in the plot settings ("M7":
// the seventh material block); null when the line has none.
BLOCK* MatterBlockLabelled(const std::string& label) {
  for (BLOCK* b = BlockLine.first; b; b = NextActiveBlock(b))
    if (b->IsMatter() && b != LineStripper() && b->GetLabel() == label) return b;
  return nullptr;
}

std::vector<BLOCK*> BlocksAfterStripper() {
  std::vector<BLOCK*> blocks;
  // Starts behind the stripper, so neither the stripper nor a block before it becomes a column.
  for (BLOCK* b = NextActiveBlock(LineStripper()); b; b = NextActiveBlock(b)) blocks.push_back(b);
  return blocks;
}

std::vector<BLOCK*> ThickMatterAfterStripper() {
  std::vector<BLOCK*> blocks;
  for (BLOCK* b : BlocksAfterStripper()) {
    // A column needs both the matter flag and the compound class, since the thickness can be read
    // only through the latter; blocks of zero thickness are left out.
    const auto* matter = dynamic_cast<const BLOCK_Compound*>(b);
    if (b->IsMatter() && matter && matter->GetThickness() > 0.0) blocks.push_back(b);
  }
  return blocks;
}

// The record traced from its stored energy and spread behind the target.
TraceResults Trace(const Ccalc& record, const TraceRecordPart& blocks) {
  // Each call is a trace of its own. What the caller wants goes in through the blocks: the two
  // ends of a flight time, one block for the energy, and up to two blocks for losses. This sets
  // how many traces a row of each table costs.
  LineTraceRequest request(record);
  request.reactionKind = record.GetReactionMechanism();
  request.energy = record.GetResult(kColumnEnergyAfterTarget);
  request.energySpread = record.GetResult(kColumnEnergyDeviation);
  request.blocks = blocks;
  // The trace leaves its answer in the request itself, so the results are read only after this
  // call.
  TraceAlongLine(request);
  return request.results;
}

// A time [ns] as the RF phase of the primary beam, whatever the display shows.
double RfTime(double unfolded) {
  // FoldIntoRFPeriod takes no display mode as an argument, so the global option is set to the RF
  // phase for the length of this call.
  ScopedValue<int> rfPhase(DisplayOptions.timeDisplay, kTimeDisplayRFPhase);
  return FoldIntoRFPeriod(unfolded, 0);
}

std::string Repeated(const char* text, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out += text;
  return out;
}

// The name centred in a cell of the given width (cut to one character less when it fills it).
std::string CentredName(const std::string& name, std::size_t width) {
  const std::string text = name.size() >= width ? name.substr(0, width - 1) : name;
  // An odd blank goes to the right: a name of 5 in a cell of 14 gets 4 blanks before it and 5
  // after. A name of 13 in a cell of 13 is cut to 12 and gets its one blank on the right.
  const std::size_t left = (width - text.size()) / 2;
  return std::string(left, ' ') + text + std::string(width - left - text.size(), ' ');
}

std::string NamesLine(const std::vector<BLOCK*>& blocks, int charges, std::size_t width) {
  std::string line = "|        " + Repeated("    ", charges) + "|";
  for (const BLOCK* b : blocks) line += CentredName(b->GetName(), width) + "|";
  return line + "\n";
}

std::string ChargeHeader(int charges) {
  std::string cells = "| A Z |";
  // Each charge cell is four characters wide ("Q1 |"), the width that the rules and the other
  // header lines repeat per charge. With no charge columns the header is just "| A Z |Re|".
  for (int k = 1; k <= charges; ++k) cells += Format("Q%-2d|", k);
  return cells + "Re|";
}

std::string ChargeRule(int charges) { return "|-----|" + Repeated("---|", charges) + "--|"; }

// A value and its spread with the decimals their cells allow, at most two.
std::string ValueAndSpread(double value, double spread, int valueWidth, int spreadWidth) {
  // The stars take width and decimals from the arguments. In a cell of 7, 123.456 could have 3
  // decimals, is held to 2 and prints as " 123.46"; 12345.6 has room for one and prints as
  // "12345.6".
  return Format("%*.*f|%*.*f|", valueWidth, std::min(SignificantDecimals(value, valueWidth), kMaxDecimals), value,
                spreadWidth, std::min(SignificantDecimals(spread, spreadWidth), kMaxDecimals), spread);
}

void WriteTimeOfFlightTable(std::string& out, BLOCK* start, BLOCK* stop, int charges,
                            ReportProgress& progress) {
  const bool rf = IdentPlotSettings.acquisitionStart == kAcquisitionFromRf;
  const int timeColumns = rf ? 5 : 4;
  const std::string indent = kIndent;
  // The 10 leading signs cover "| A Z |" and "Re|" (7 + 3); each charge adds 4 and each time or
  // energy column 10, its border included.
  const std::string rule = indent + "==========" + Repeated("====", charges) + Repeated("==========", timeColumns) + "\n";
  out += rule;
  out += indent + ChargeHeader(charges) + (rf ? " TOF HF  |" : "") + "   TOF   |  dTOF   |  Energy | dEnergy |\n";
  out += indent + "|     |" + Repeated("   |", charges) + "  |" + (rf ? "  (ns)   |" : "") +
         "  (ns)   |  (ns)   | (MeV/u) | (MeV/u) |\n";
  out += indent + ChargeRule(charges) + Repeated("---------|", timeColumns) + "\n";
  // The same blocks serve all rows, and one trace per record fills the whole row: the time between
  // the two detectors and the energy at the stripper.
  TraceRecordPart blocks;
  blocks.timeStartBlock = start;
  blocks.timeStopBlock = stop;
  blocks.energyAtBlock = LineStripper();
  // Last() is an index, not a count, so the bound is included. A stop ends the loop before the
  // next row, and the closing rule is still written below.
  for (int i = 0; i <= CalcList.Last() && progress.GoOn(); ++i) {
    const Ccalc& record = *CalcList.At(i);
    const TraceResults trace = Trace(record, blocks);
    out += indent + RecordCells(record, charges);
    // The same mean time appears twice in RF mode: folded into the RF period here, unfolded in the
    // TOF column.
    if (rf) out += Format(" %7.2f |", RfTime(trace.meanTime));
    out += Format(" %7.2f | %7.2f | %7.2f | %7.2f |\n", trace.meanTime, trace.timeWidth, trace.energy,
                  trace.energySpread);
    progress.Step();
  }
  out += rule + "\n\n\n";
}

void WriteEnergyAfterBlocksTable(std::string& out, int charges, ReportProgress& progress) {
  const std::vector<BLOCK*> blocks = BlocksAfterStripper();
  const int m = static_cast<int>(blocks.size());
  out += std::string(kIndent) + "     Table 2.     Energy after blocks\n\n";
  out += "==========" + Repeated("====", charges) + std::string(14 * blocks.size(), '=') + "\n";
  out += NamesLine(blocks, charges, kEnergyCell);
  out += "|--------" + Repeated("----", charges) + "|" + Repeated("-------------|", m) + "\n";
  out += ChargeHeader(charges) + Repeated("E-MeV/u| dE  |", m) + "\n";
  out += ChargeRule(charges) + Repeated("-------|-----|", m) + "\n";
  for (int i = 0; i <= CalcList.Last() && progress.GoOn(); ++i) {
    const Ccalc& record = *CalcList.At(i);
    out += RecordCells(record, charges);
    // A request names one block for the energy, so every cell pair needs its own trace: 200
    // records and 15 blocks make 3000. Esc is looked at only between rows, so a row once begun is
    // completed.
    for (BLOCK* b : blocks) {
      TraceRecordPart at;
      at.energyAtBlock = b;
      const TraceResults trace = Trace(record, at);
      out += ValueAndSpread(trace.energy, trace.energySpread, 7, 5);
    }
    out += "\n";
    progress.Step();
  }
  out += "=======" + Repeated("====", charges) + std::string(14 * blocks.size(), '=') + "\n\n\n";
}

void WriteEnergyLossTable(std::string& out, int charges, ReportProgress& progress) {
  const std::vector<BLOCK*> blocks = ThickMatterAfterStripper();
  const int m = static_cast<int>(blocks.size());
  const std::string rule = "==========" + Repeated("====", charges) + std::string(15 * blocks.size(), '=') + "\n";
  out += std::string(kIndent) + "     Table 3.     Energy loss in materials (MeV)\n\n";
  out += rule;
  out += NamesLine(blocks, charges, kLossCell);
  out += "|-----" + Repeated("----", charges) + "---|" + Repeated("--------------|", m) + "\n";
  out += ChargeHeader(charges) + Repeated(" Eloss |dEloss|", m) + "\n";
  out += ChargeRule(charges) + Repeated("-------|------|", m) + "\n";
  for (int i = 0; i <= CalcList.Last() && progress.GoOn(); ++i) {
    const Ccalc& record = *CalcList.At(i);
    out += RecordCells(record, charges);
    // The trace reports the losses in two blocks at a time.
    for (std::size_t k = 0; k < blocks.size(); k += 2) {
      // A fresh request part for each pair keeps the blocks of the previous pair out. Five blocks
      // take three traces, (0,1), (2,3) and (4,none), and the last one writes a single pair of
      // cells.
      TraceRecordPart losses;
      losses.energyLossBlock1 = blocks[k];
      losses.energyLossBlock2 = k + 1 < blocks.size() ? blocks[k + 1] : nullptr;
      const TraceResults trace = Trace(record, losses);
      out += ValueAndSpread(trace.energyLoss1, trace.energyLossWidth1, 7, 6);
      if (losses.energyLossBlock2) out += ValueAndSpread(trace.energyLoss2, trace.energyLossWidth2, 7, 6);
    }
    out += "\n";
    progress.Step();
  }
  out += rule;
}

}  // namespace

void WriteEnergyTables(std::string& out, ReportProgress& progress) {
  const std::string rule = std::string(106, '=') + "\n";
  out += Format(
      "\n\n%s================== Time of flight, energy and energy loss calculations (3 tables) "
      "========================\n%s\n",
      rule.c_str(), rule.c_str());
  out += "\nCalculated by \"Ellipse\" method\n\n";
  out += std::string(kIndent) + "     Table 1.     Time of flight, Energy after stripper\n";
  BLOCK* start = MatterBlockLabelled(IdentPlotSettings.tofStart);
  BLOCK* stop = MatterBlockLabelled(IdentPlotSettings.tofStop);
  // One label without a block ends the whole section here: Tables 2 and 3 are left out too, and
  // the progress makes no step for them.
  if (!start || !stop) {
    out += "\n  Start of TOF  or   Stop of TOF  is not defined!!!!";
    return;
  }
  // Brought down to 0 or 1 to index the two names, so a setting other than RF reads "Detector".
  const int mode = IdentPlotSettings.acquisitionStart == kAcquisitionFromRf ? 1 : 0;
  out += Format("\n%s     Start of TOF = %s         Stop of TOF = %s\n", kIndent, start->GetName().c_str(),
                stop->GetName().c_str());
  // A distance that cannot be given is printed as 0.00 m.
  out += Format("%s     Acquisition start = %s     Length = %.2f m\n\n", kIndent, kAcquisitionStartNames[mode],
                DistanceBetweenBlocks(start, stop).value_or(0.0));
  // Asked once and handed to all three tables, so that their leading cells have the same layout.
  const int charges = ChargeColumns();
  // A stop leaves the tables after the one it came in out.
  WriteTimeOfFlightTable(out, start, stop, charges, progress);
  if (!progress.Stopped()) WriteEnergyAfterBlocksTable(out, charges, progress);
  if (!progress.Stopped()) WriteEnergyLossTable(out, charges, progress);
}

}  // namespace report

int SignificantDecimals(double x, int width) {
  // Written as a negated comparison so that NaN, which fails every comparison, also returns 0
  // before the logarithm is taken.
  if (!(x > 0.0)) return 0;
  // The cast cuts towards zero: 123.4 has log10 of about 2.09, hence 3 digits, and in a width of 7
  // leaves 3 decimals. For 0.05 the cut gives -1 and the sum 0, which is raised to 1 for the zero
  // before the point.
  const int digits = std::max(static_cast<int>(std::log10(x)) + 1, 1);
  return digits < width ? width - digits - 1 : 0;
}
