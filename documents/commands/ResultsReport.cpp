#include "documents/commands/ResultsReport.h"

#include <cmath>
#include <ctime>
#include <vector>

#include "documents/commands/ReportText.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "models/NuclideHalfLife.h"
#include "physics/Cproj.h"
#include "physics/Globals.h"
#include "physics/LeonChargeStates.h"
#include "physics/MechanismNames.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/LineAcceptance.h"
#include "separator/TransportServices.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "transport/records/CalcList.h"

namespace {

using report::ChargeColumns;
using report::Format;
using report::RecordCells;
using report::ReportProgress;
using report::WriteAt;

constexpr int kFirstAbrasionFissionMechanism = 4;
constexpr int kLastAbrasionFissionMechanism = 6;
constexpr int kTargetSecondaryCoefficientOffset = 8;  // of the target's result columns
constexpr double kVisibleSecondaryCoefficient = 1.005;  // smaller coefficients print "1"
constexpr int kLeonChargeStates = 1;  // the charge-state formula with the width and gZt corrections
constexpr const char* kEmptyBlockRow =
    "|                  |                 |                                                    |\n";

bool SecondaryReactionsInReport() { return TransportServices.secondaryReactionsOption != 0; }

std::vector<BLOCK*> ActiveBlocksFrom(BLOCK* first) {
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = first; b; b = NextActiveBlock(b)) blocks.push_back(b);
  return blocks;
}

constexpr std::size_t kThicknessColumn = 40;
constexpr std::size_t kAngleColumn = 72;

// "Target" or "Stripper": the material's name, its thickness from column 40 (over a long name)
// and its tilt from column 72, or one blank after a thickness text that reaches that column (as
// two numbers of seven characters do).
std::string MatterLine(const char* label, const BLOCK_Compound& block) {
  std::string line = Format("          %-11s: %s                  ", label, block.GetMaterial().GetName(0).c_str());
  line.resize(kThicknessColumn, ' ');
  line += Format("%-7g mg/cm2 (%-7g microns)", block.GetThickness(), block.GetThicknessInUnit(kMicronAlongBeam));
  line.resize(line.size() < kAngleColumn ? kAngleColumn : line.size() + 1, ' ');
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
  // The unit's name carries its leading blank: "1 pnA".
  out += Format("          Projectile : %s at %g MeV/u - Intensity : %g%s\n", GlobalProjectile.GetName(0).c_str(),
                GlobalProjectile.GetEnergy(), GlobalProjectile.GetIntensity(unit), IntensityUnitName(unit).c_str());
  if (const auto* target = dynamic_cast<const BLOCK_Compound*>(LineTarget())) out += MatterLine("Target", *target);
  if (const auto* stripper = dynamic_cast<const BLOCK_Compound*>(LineStripper()); stripper && stripper->GetThickness() != 0.0)
    out += MatterLine("Stripper", *stripper);
  const int nameCode = MechanismOptions.chargeStateOption == 1 ? 1 : 0;
  out += Format("          Settings on: %s\n\n", SettingFragment.GetName(nameCode).c_str());
  out += Format("            Reaction : %s\n", MechanismName(MechanismOptions.reaction).c_str());
  out += ReportModelLines();
  out += Format("\n           Methods : Cross Section=%d  Charge states=%d  EnergyLoss=%d  NP=%i  NPevap=%i\n",
                MechanismOptions.crossSectionModel, MechanismOptions.chargeStateFormula,
                MechanismOptions.energyLossMethod, NP, EvaporationSettings.pointCount);
  if (MechanismOptions.chargeStateOption == 1 && MechanismOptions.chargeStateFormula == kLeonChargeStates)
    out += Format("            Correction for charge state distribution - Width=%.3f   gZt=%.3f\n", G_LeonD, G_LeonA);
  out += Format("                   : Secondary reactions=%s\n", SecondaryReactionsInReport() ? "On" : "Off");
}

void WriteConfiguration(std::string& out, const std::vector<BLOCK*>& afterStripper) {
  std::string line = "\n          Configuration : ";
  for (const BLOCK* b : afterStripper) line += b->GetLetter();
  // "%%": the acceptance ends in a percent sign.
  line += Format("        Momentum Acceptance dp/p=%.2f%% ", LineMomentumAcceptance());
  const std::string rule = std::string(91, '=') + "\n";
  out += line + "\n\n" + rule +
         "|     Block        |       Name      |            Principal characteristics               |\n" + rule;
  for (BLOCK* b : afterStripper) {
    std::string row = kEmptyBlockRow;
    WriteAt(row, 2, b->GetTypeName());
    WriteAt(row, 21, b->GetName());
    report::WriteBlockCharacteristics(row, *b);
    out += row;
  }
  out += rule;
}

bool WithSumRows() {
  const int mechanism = MechanismOptions.reaction;
  return MechanismOptions.chargeStateOption == 1 ||
         (mechanism >= kFirstAbrasionFissionMechanism && mechanism <= kLastAbrasionFissionMechanism);
}

std::string NuclideCell(const Ccalc& record) {
  return Format("|%3d%s|", record.GetAInt(), record.GetName(7, 1).c_str());
}

// The target's secondary-reaction coefficient of a record; the transmissions it multiplies are
// reported without it when it exceeds 1.
double SecondaryCoefficient(const Ccalc& record, const BLOCK* target) {
  return target ? record.GetResult(target->GetFirstColumn() + kTargetSecondaryCoefficientOffset) : 1.0;
}

double WithoutCoefficient(double transmission, double coefficient) {
  return coefficient > 1.0 ? transmission / coefficient : transmission;
}

std::string Rule(int charges, bool secondary, std::size_t blocks) {
  std::string rule = "==========";
  for (int k = 0; k < charges; ++k) rule += "====";
  if (secondary) rule += "=========";
  rule += "===========================";
  rule += std::string(6 * blocks, '=');
  return rule + "=========\n";
}

void WriteTransmissionHeader(std::string& out, int charges, bool secondary, const std::vector<BLOCK*>& blocks) {
  out += "| A Z |";
  for (int k = 1; k <= charges; ++k) out += Format("Q%-2d|", k);
  out += "Re|  Rate  | Total* |   CS   |";
  if (secondary) out += "SecReact|";
  for (const BLOCK* b : blocks) out += Format("%-5.5s|", b->GetName().c_str());
  out += "  T 1/2 |\n|     |";
  for (int k = 0; k < charges; ++k) out += "   |";
  out += "  |  (pps) | Trans% |  (mb)  |";
  if (secondary) out += "  coef. |";
  for (std::size_t k = 0; k < blocks.size(); ++k) out += "trans|";
  out += "   sec  |\n|-----|";
  for (int k = 0; k < charges; ++k) out += "---|";
  out += "--|--------|--------|--------|";
  if (secondary) out += "--------|";
  for (std::size_t k = 0; k < blocks.size(); ++k) out += "-----|";
  out += "--------|\n";
}

void WriteTransmissionRow(std::string& out, const Ccalc& record, int charges, bool secondary,
                          const std::vector<BLOCK*>& blocks) {
  const BLOCK* target = LineTarget();
  const double coefficient = SecondaryCoefficient(record, target);
  out += RecordCells(record, charges);
  out += Format("%8.2e|%8.2e|%8.2e|", record.GetResult(kColumnRate),
                100.0 * WithoutCoefficient(record.GetResult(kColumnTotalTransmission), coefficient),
                record.GetResult(kColumnCrossSectionTarget));
  if (secondary) out += coefficient > kVisibleSecondaryCoefficient ? Format("%8.2e|", coefficient) : "       1|";
  for (const BLOCK* b : blocks) {
    double percent = 100.0 * record.GetResult(b->GetFirstColumn());
    if (b == target) percent = WithoutCoefficient(percent, coefficient);
    const int decimals = TransmissionDecimals(percent);
    out += decimals == 0 ? Format(" %-4.0f|", percent) : Format("%-5.*f|", decimals, percent);
  }
  double error = 0.0;
  out += Format("%8.2e|\n", NuclideHalfLife(record, kHalfLifeDatabaseOrSystematics, nullptr, error));
}

void WriteSumRow(std::string& out, const Ccalc& record, double nuclideRate, int charges, bool secondary,
                 std::size_t blocks) {
  out += NuclideCell(record);
  if (charges > 0) {
    for (int k = 1; k < charges; ++k) out += "---|";
    out += "-- Sum|";
  } else {
    out += "Sum";
  }
  out += Format("%8.2e|--------|--------|", nuclideRate);
  if (secondary) out += "--------|";
  for (std::size_t k = 0; k < blocks; ++k) out += "-----|";
  out += "--------|\n";
}

void WriteTransmissionTable(std::string& out, const std::vector<BLOCK*>& blocks, ReportProgress& progress) {
  const int charges = ChargeColumns();
  const bool secondary = SecondaryReactionsInReport();
  out += "\n                       Transmission and Rate calculations\n\n";
  out += "Calculated by \"Distribution\" method\n\n";
  const std::string rule = Rule(charges, secondary, blocks.size());
  out += rule;
  WriteTransmissionHeader(out, charges, secondary, blocks);

  const bool sums = WithSumRows();
  double nuclideRate = 0.0;
  for (int i = 0; i <= CalcList.Last() && progress.GoOn(); ++i) {
    const Ccalc& record = *CalcList.At(i);
    WriteTransmissionRow(out, record, charges, secondary, blocks);
    progress.Step();
    nuclideRate += record.GetResult(kColumnRate);
    const Ccalc* next = CalcList.At(i + 1);
    if (sums && (!next || next->GetZ() != record.GetZ() || next->GetN() != record.GetN())) {
      WriteSumRow(out, record, nuclideRate, charges, secondary, blocks.size());
      nuclideRate = 0.0;
    } else if (!sums) {
      nuclideRate = 0.0;
    }
  }
  out += rule + "\n";
  out += Format("\n                    ALMOST : %-7.2g pps", CalcList.RateSum());
  if (!CalcList.StopNotes().empty()) out += " of the nuclei calculated before the stop";
  if (secondary)
    out += "\n\n* - Total & Target transmissions are decreased by the Secondary Reactions coefficient\n";
}

}  // namespace

namespace report {

int ChargeColumns() {
  return MechanismOptions.chargeStateOption == 1 ? SettingFragment.GetChargeStateCount() : 0;
}

std::string RecordCells(const Ccalc& record, int charges) {
  std::string cells = NuclideCell(record);
  for (int k = 0; k < charges; ++k) cells += Format("%3d|", record.GetStageCharge(k));
  return cells + Format("%.2s|", MechanismShortTag(record.GetReactionMechanism()).c_str());
}

}  // namespace report

int TransmissionDecimals(double percent) {
  if (percent == 0.0 || percent == 100.0) return 0;
  if (percent + 0.05 >= 100.0) return 1;
  if (percent >= 10.0) return 2;
  return 3;
}

std::string WriteResultsReport(const std::string& documentPath, int kind) {
  // One step per row of the transmission table and of each of the three energy tables.
  const int rows = CalcList.Last() + 1;
  const bool transmission = kind != kResultsEnergies;
  const bool energies = kind != kResultsTransmission;
  ReportProgress progress((transmission ? rows : 0) + (energies ? 3 * rows : 0));
  std::string out;
  WriteHeader(out, documentPath);
  WriteConfiguration(out, ActiveBlocksFrom(NextActiveBlock(LineStripper())));
  // A list that a stopped calculation left says so first: the nuclei from the stop on are missing.
  const std::vector<std::string> stopNotes = CalcList.StopNotes();
  if (!stopNotes.empty()) out += '\n';
  for (const std::string& note : stopNotes) out += "*** " + note + " ***\n";
  // No sum of rates under an empty table: a total of 0 pps would read as a calculated rate.
  if (CalcList.Last() < 0) return out + "\n                    No nucleus calculated: the result list is empty.\n";
  SortCalcList();
  const std::size_t afterHeader = out.size();
  if (transmission) WriteTransmissionTable(out, ActiveBlocksFrom(LineTarget()), progress);
  if (energies && !progress.Stopped()) report::WriteEnergyTables(out, progress);
  if (progress.Stopped()) out.insert(afterHeader, "\n" + progress.StopText());
  return out;
}
