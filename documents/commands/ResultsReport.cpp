#include "documents/commands/ResultsReport.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "physics/MechanismNames.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/LineAcceptance.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kFirstAbrasionFissionMechanism = 4;
constexpr int kLastAbrasionFissionMechanism = 6;
constexpr const char* kEmptyBlockRow =
    "|                  |                 |                                                    |\n";

template <class... Args>
std::string Format(const char* format, Args... args) {
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

// Writes text into the row from a column on, keeping the row's length (and its right border).
void WriteAt(std::string& row, std::size_t column, const std::string& text) {
  for (std::size_t k = 0; k < text.size() && column + k + 1 < row.size(); ++k) row[column + k] = text[k];
}

std::vector<const BLOCK*> ActiveBlocksFrom(const BLOCK* first) {
  std::vector<const BLOCK*> blocks;
  for (const BLOCK* b = first; b; b = NextActiveBlock(b)) blocks.push_back(b);
  return blocks;
}

constexpr std::size_t kThicknessColumn = 40;
constexpr std::size_t kAngleColumn = 72;

// "Target" or "Stripper": the material's name, its thickness from column 40 (over a long name)
// and its tilt from column 72 (one column after a longer text).
std::string MatterLine(const char* label, const BLOCK_Compound& block) {
  std::string line = Format("          %-11s: %s                  ", label, block.GetMaterial().GetName(0).c_str());
  line.resize(kThicknessColumn, ' ');
  line += Format("%-7g mg/cm2 (%-7g microns)", block.GetThickness(), block.GetThicknessInUnit(kMicronAlongBeam));
  line.resize(line.size() <= kAngleColumn ? kAngleColumn : line.size() + 1, ' ');
  const double tiltMrad = block.GetAngle() * 1000.0 * M_PI / 180.0;
  return line + Format("angle=%.2f mrad\n", tiltMrad);
}

void WriteHeader(std::string& out, const std::string& documentPath) {
  out += Format("                    ORSO++ calculations     %s\n\n", kSetupVersionLine);
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);
  out += Format("  File : %s \nConfig : %s \nOption : %s \n  Date : %d-%d-%d    Time : %2d:%02d:%02d \n Title : %s \n\n",
                documentPath.c_str(), SetupDocument.configuration.c_str(), SetupDocument.optionsFile.c_str(),
                local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                SetupDocument.title.c_str());
  const int unit = GlobalProjectile.GetIntensityUnit();
  out += Format("          Projectile : %s at %g MeV/u - Intensity : %g %.3s\n", GlobalProjectile.GetName(0).c_str(),
                GlobalProjectile.GetEnergy(), GlobalProjectile.GetIntensity(unit), IntensityUnitName(unit).c_str());
  if (const auto* target = dynamic_cast<const BLOCK_Compound*>(LineTarget())) out += MatterLine("Target", *target);
  if (const auto* stripper = dynamic_cast<const BLOCK_Compound*>(LineStripper()); stripper && stripper->GetThickness() != 0.0)
    out += MatterLine("Stripper", *stripper);
  const int nameCode = MechanismOptions.chargeStateOption == 1 ? 1 : 0;
  out += Format("          Settings on: %s\n\n", SettingFragment.GetName(nameCode).c_str());
  out += Format("            Reaction : %s\n", MechanismName(MechanismOptions.reaction).c_str());
  out += Format("\n           Methods : Cross Section=%d  Charge states=%d  EnergyLoss=%d  NP=%i  NPevap=%i\n",
                MechanismOptions.crossSectionModel, MechanismOptions.chargeStateFormula,
                MechanismOptions.energyLossMethod, NP, EvaporationSettings.pointCount);
}

void WriteConfiguration(std::string& out, const std::vector<const BLOCK*>& afterStripper) {
  std::string line = "\n          Configuration : ";
  for (const BLOCK* b : afterStripper) line += b->GetLetter();
  // "%%": the acceptance ends in a percent sign.
  line += Format("        Momentum Acceptance dp/p=%.2f%% ", LineMomentumAcceptance());
  const std::string rule = std::string(91, '=') + "\n";
  out += line + "\n\n" + rule +
         "|     Block        |       Name      |            Principal characteristics               |\n" + rule;
  for (const BLOCK* b : afterStripper) {
    std::string row = kEmptyBlockRow;
    WriteAt(row, 2, b->GetTypeName());
    WriteAt(row, 21, b->GetName());
    if (b->IsZeroLengthDrift()) WriteAt(row, 39, "slits");
    out += row;
  }
  out += rule;
}

int ChargeColumns() {
  return MechanismOptions.chargeStateOption == 1 ? SettingFragment.GetChargeStateCount() : 0;
}

bool WithSumRows() {
  const int mechanism = MechanismOptions.reaction;
  return MechanismOptions.chargeStateOption == 1 ||
         (mechanism >= kFirstAbrasionFissionMechanism && mechanism <= kLastAbrasionFissionMechanism);
}

std::string NuclideCell(const Ccalc& record) {
  return Format("|%3d%s|", record.GetAInt(), record.GetName(7, 1).c_str());
}

std::string Rule(int charges, const std::vector<const BLOCK*>& blocks) {
  std::string rule = "==========";
  for (int k = 0; k < charges; ++k) rule += "====";
  rule += "===========================";
  rule += std::string(6 * blocks.size(), '=');
  return rule + "=========\n";
}

void WriteSumRow(std::string& out, const Ccalc& record, double nuclideRate, int charges,
                 std::size_t blocks) {
  out += NuclideCell(record);
  if (charges > 0) {
    for (int k = 1; k < charges; ++k) out += "---|";
    out += "-- Sum|";
  } else {
    out += "Sum";
  }
  out += Format("%8.2e|--------|--------|", nuclideRate);
  for (std::size_t k = 0; k < blocks; ++k) out += "-----|";
  out += "\n";
}

void WriteTransmissionTable(std::string& out, const std::vector<const BLOCK*>& blocks) {
  const int charges = ChargeColumns();
  out += "\n                       Transmission and Rate calculations\n\n";
  out += "Calculated by \"Distribution\" method\n\n";
  const std::string rule = Rule(charges, blocks);
  out += rule;
  out += "| A Z |";
  for (int k = 1; k <= charges; ++k) out += Format("Q%-2d|", k);
  out += "Re|  Rate  | Total* |   CS   |";
  for (const BLOCK* b : blocks) out += Format("%-5.5s|", b->GetName().c_str());
  out += "\n|     |";
  for (int k = 0; k < charges; ++k) out += "   |";
  out += "  |  (pps) | Trans% |  (mb)  |";
  for (std::size_t k = 0; k < blocks.size(); ++k) out += "trans|";
  out += "\n|-----|";
  for (int k = 0; k < charges; ++k) out += "---|";
  out += "--|--------|--------|--------|";
  for (std::size_t k = 0; k < blocks.size(); ++k) out += "-----|";
  out += "\n";

  const bool sums = WithSumRows();
  double nuclideRate = 0.0;
  for (int i = 0; i <= CalcList.Last(); ++i) {
    const Ccalc& record = *CalcList.At(i);
    out += NuclideCell(record);
    for (int k = 0; k < charges; ++k) out += Format("%3d|", record.GetStageCharge(k));
    out += Format("%.2s|", MechanismShortTag(record.GetReactionMechanism()).c_str());
    out += Format("%8.2e|%8.2e|%8.2e|", record.GetResult(kColumnRate),
                  100.0 * record.GetResult(kColumnTotalTransmission), record.GetResult(kColumnCrossSectionTarget));
    for (const BLOCK* b : blocks) {
      const double percent = 100.0 * record.GetResult(b->GetFirstColumn());
      const int decimals = TransmissionDecimals(percent);
      out += decimals == 0 ? Format(" %-4.0f|", percent) : Format("%-5.*f|", decimals, percent);
    }
    out += "\n";
    nuclideRate += record.GetResult(kColumnRate);
    const Ccalc* next = CalcList.At(i + 1);
    if (sums && (!next || next->GetZ() != record.GetZ() || next->GetN() != record.GetN())) {
      WriteSumRow(out, record, nuclideRate, charges, blocks.size());
      nuclideRate = 0.0;
    } else if (!sums) {
      nuclideRate = 0.0;
    }
  }
  out += rule + "\n";
  out += Format("\n                    ALMOST : %-7.2g pps", CalcList.RateSum());
}

}  // namespace

int TransmissionDecimals(double percent) {
  if (percent == 0.0 || percent == 100.0) return 0;
  if (percent + 0.05 >= 100.0) return 1;
  if (percent >= 10.0) return 2;
  return 3;
}

std::string WriteResultsReport(const std::string& documentPath, int kind) {
  std::string out;
  WriteHeader(out, documentPath);
  WriteConfiguration(out, ActiveBlocksFrom(NextActiveBlock(LineStripper())));
  if (CalcList.Last() < 0) {
    out += Format("\n                    ALMOST : %-7.2g pps\n", CalcList.RateSum());
    return out;
  }
  SortCalcList();
  if (kind != kResultsEnergies) WriteTransmissionTable(out, ActiveBlocksFrom(LineTarget()));
  return out;
}
