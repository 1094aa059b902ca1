#include "models/AbrasionAblationReports.h"


#include "models/AbraAbla.h"
#include "models/DecayChannels.h"
#include "models/ManagementAbrationAblation.h"
#include "physics/Celement.h"
#include "physics/FormatText.h"

namespace {

// The first line of every report: the program version and the report's own path.
constexpr const char* kVersionText = "Version 10.0.10";
constexpr const char* kExtensions[kAbrasionAblationReports] = {".lcs", ".lpd", ".lfcs"};
// A cell of the balance report: "|" and eight characters.
constexpr const char* kEmptyCell = "|        ";
constexpr int kCellWidth = 9;

// "|%7.2e" for a positive value, else an empty cell.
std::string ValueCell(double value) {
  return value > 0 ? FormatText("|%7.2e", value) : std::string(kEmptyCell);
}

// An empty cell with the text written from its fifth character.
std::string LabelCell(const char* text) {
  std::string cell = kEmptyCell;
  cell.replace(4, std::string::npos, text);
  cell.resize(kCellWidth, ' ');
  return cell;
}

std::string Dashes(int cells) {
  std::string line = "-------";
  for (int i = 0; i < cells; ++i) line += "---------";
  return line + "\n";
}

}  // namespace

std::string DefaultReportPath(const std::string& folder, int report, int runMode,
                              const Celement& emitter, int targetA, int targetZ) {
  const int A = emitter.GetAInt();
  const int Z = emitter.GetZ();
  std::string name;
  switch (runMode) {
    case kRunFusion:
      name = "f" + emitter.GetName(0) + (report == kReportCrossSections ? ".lcr" : "");
      break;
    case kRunOneNucleus:
      name = FormatText("s_%03d%02d_%03d%02d", A, Z, targetA, targetZ);
      break;
    case kRunInitialSet:
      name = FormatText("s_%03d%02d_file", A, Z);
      break;
    default:
      name = FormatText("%03d%02d_%03d%02d", A, Z, targetA, targetZ);
      break;
  }
  if (!(runMode == kRunFusion && report == kReportCrossSections)) name += kExtensions[report];
  return folder + "/" + name;
}

AbrasionAblationReports::AbrasionAblationReports(
    const std::string (&paths)[kAbrasionAblationReports], bool fullVersion)
    : fullVersion_(fullVersion) {
  for (int report = 0; report < kAbrasionAblationReports; ++report) {
    std::FILE* file = paths[report].empty() ? nullptr : std::fopen(paths[report].c_str(), "w");
    files_.emplace_back(file, &std::fclose);
    if (file) paths_[report] = paths[report];
  }
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel) {
    if (!IsChannelOn(channel)) continue;
    if (channel <= kChannelBreakup) parentColumns_.push_back(channel);
    daughterColumns_.push_back(channel);
  }
  WriteHeaders();
}

AbrasionAblationReports::~AbrasionAblationReports() = default;

const std::string& AbrasionAblationReports::Path(int report) const { return paths_[report]; }

void AbrasionAblationReports::WriteHeaders() {
  for (int report = 0; report < kAbrasionAblationReports; ++report)
    if (IsOn(report))
      std::fprintf(files_[report].get(), "%s:     %s\n", kVersionText, paths_[report].c_str());

  if (std::FILE* file = files_[kReportCrossSections].get()) {
    std::string dashes(37, '-');
    if (fullVersion_) dashes += std::string(68, '-');
    std::fprintf(file, "%s\n", dashes.c_str());
    std::fprintf(file, " Z | N | CS rest | CS sum  | CS init %s\n",
                 fullVersion_ ? "|CSparent|CSevapor| par | dau |N_P|N_D| CS geom| factorl|  Ex_L "
                                "|  Ex_H "
                              : "");
  }

  if (std::FILE* file = files_[kReportBalance].get()) {
    const int parents = static_cast<int>(parentColumns_.size());
    const int daughters = static_cast<int>(daughterColumns_.size());
    const int columns = 2 * parents + daughters;
    std::fputs(Dashes(columns + 1).c_str(), file);
    std::string label = "Parents" + std::string(9, ' ') + std::string(9 * parents, ' ');
    std::string daughterLabel = "|   Daughters ";
    if (static_cast<int>(daughterLabel.size()) < kCellWidth * daughters)
      daughterLabel.resize(static_cast<std::size_t>(kCellWidth * daughters), ' ');
    std::fprintf(file, "%s%s|    Parent to RESIDUE \n", label.c_str(), daughterLabel.c_str());
    std::fputs(Dashes(columns + 2).c_str(), file);
    std::string names = " Z | N " + LabelCell("Init");
    for (int channel : parentColumns_) names += LabelCell(kDecayChannels[channel].key);
    for (int channel : daughterColumns_) names += LabelCell(kDecayChannels[channel].key);
    for (int channel : parentColumns_) names += LabelCell(kDecayChannels[channel].key);
    names += LabelCell("Init").substr(0, 8);
    std::fprintf(file, "%s\n", names.c_str());
    std::fputs(Dashes(columns + 2).c_str(), file);
  }

  if (std::FILE* file = files_[kReportFission].get()) {
    std::fputs("-----------------------------------------\n", file);
    std::fputs(" A | Z | N |  CS fis  | <Excit> | d_Excit \n", file);
  }
}

void AbrasionAblationReports::WriteRows(const AbraAbla& node) {
  if (std::FILE* file = files_[kReportCrossSections].get()) {
    std::fprintf(file, "%3d|%3d|%8.3e|%8.3e|%8.3e", node.GetZ(), node.GetN(),
                 node.residualCrossSection, node.summedCrossSection, node.initialCrossSection);
    if (fullVersion_) {
      std::fprintf(file, "|%7.2e|%7.2e|%5s|%5s| %1d | %1d |%7.2e|%7.2e|%7.3f|%7.3f",
                   node.feedingCrossSection, node.evaporatedCrossSection, node.mainParent.c_str(),
                   node.mainDaughter.c_str(), node.feedingParents, node.daughterChannels,
                   node.geometricCrossSection > 0 ? node.geometricCrossSection : 0.0,
                   node.hypergeometricFactor, node.excitationLow, node.excitationHigh);
    }
    std::fputc('\n', file);
  }
  if (std::FILE* file = files_[kReportBalance].get()) {
    std::string row =
        FormatText("%3d|%3d", node.GetZ(), node.GetN()) + ValueCell(node.initialCrossSection);
    for (int channel : parentColumns_) row += ValueCell(node.receivedPerChannel[channel]);
    for (int channel : daughterColumns_) row += ValueCell(node.emittedPerChannel[channel]);
    for (int channel : parentColumns_) row += ValueCell(node.feedingLeftAsResidue[channel]);
    row += ValueCell(node.initialLeftAsResidue);
    std::fprintf(file, "%s\n", row.c_str());
  }
  if (std::FILE* file = files_[kReportFission].get()) {
    const double fission = node.emittedPerChannel[kChannelFission];
    if (fission > 0)
      std::fprintf(file, "%3d|%3d|%3d| %7.2e |  %6.1f | %6.1f\n", node.GetAInt(), node.GetZ(),
                   node.GetN(), fission, node.fissionExcitationMean, node.fissionExcitationSigma);
  }
}

void AbrasionAblationReports::Close(const ManagementAbrationAblation& run) {
  if (std::FILE* file = files_[kReportCrossSections].get())
    std::fprintf(file, "  sum  |%8.3e|         |%8.3e\n", run.ResidualSum(), run.InitialSum());
  if (std::FILE* file = files_[kReportBalance].get()) {
    const int columns = static_cast<int>(2 * parentColumns_.size() + daughterColumns_.size());
    std::string footer = Dashes(columns + 2) + "   |sum" + FormatText("|%7.2e", run.InitialSum());
    for (std::size_t i = 0; i < parentColumns_.size(); ++i) footer += kEmptyCell;
    for (int channel : daughterColumns_) footer += FormatText("|%7.2e", run.emittedPerChannel[channel]);
    for (int channel : parentColumns_)
      footer += FormatText("|%7.2e", run.ParentToResiduePerChannel()[channel]);
    footer += FormatText("| %6.1e", run.InitialToResidue());
    std::fprintf(file, "%s\n", footer.c_str());
  }
  if (std::FILE* file = files_[kReportFission].get())
    std::fprintf(file, "  sum  |%8.3e\n", run.emittedPerChannel[kChannelFission]);
  for (File& file : files_) file.reset();
}
