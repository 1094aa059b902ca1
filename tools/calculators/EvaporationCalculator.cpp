/*
 * Prepares an evaporation run and turns its outcome into display texts. The fusion table gives the
 * excitation window, the naming input gives a base name and from it three output paths, and
 * EvaporationRunArguments packs these with the write flags for the de-excitation run. After the
 * run, EvaporationResultTextsOf reads the totals and the node of the final nucleus. The channel
 * switches in EvaporationSettings are read at that moment, so they decide which channel columns
 * are filled. Output index 0, 1, 2 means the same output in the paths, the write flags and the
 * report names.
 */
#include "tools/calculators/EvaporationCalculator.h"

#include <algorithm>
#include <filesystem>

#include "models/AbraAbla.h"
#include "models/CrossSectionsFolder.h"
#include "models/fusion/FusionTable.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "settings/EvaporationSettings.h"

namespace {

constexpr double kNarrowestWindow = 0.2;         // [MeV]
constexpr double kSmallestCrossSection = 1e-12;  // [mb]
constexpr double kNoThreshold = 1e20;            // a threshold at or above it is not known
const char* const kBlank = " ";

std::string CrossSectionText(double value) { return FormatText("%.2e", value); }
// "%.2f" tidied, a negative value shown as 0.
std::string EnergyText(double value) { return FormattedNumber("%.2f", std::max(value, 0.0)); }

std::size_t Slot(int channel) { return static_cast<std::size_t>(channel); }

// The heading of the largest positive value of the channels, " " when none is positive.
std::string LargestChannel(const ChannelArray& values) {
  // -1 stands for no positive channel so far. The strict comparison lets the lower channel win a
  // tie.
  int largest = -1;
  for (int channel = 0; channel < kEvaporationResultChannels; ++channel)
    if (values[Slot(channel)] > 0 && (largest < 0 || values[Slot(channel)] > values[Slot(largest)]))
      largest = channel;
  return largest < 0 ? kBlank : EvaporationChannelHeading(largest);
}

double ChannelSum(const ChannelArray& values) {
  double sum = 0;
  for (int channel = 0; channel < kEvaporationResultChannels; ++channel) sum += values[Slot(channel)];
  return sum;
}

}  // namespace

const char* EvaporationModeName(int mode) {
  switch (mode) {
    case kEvaporateExcitedNucleus: return "EVAPORATION";
    case kFragmentBeam: return "ABRASION-ABLATION";
    default: return "File with initial set of excited nuclei";
  }
}

const char* EvaporationChannelHeading(int channel) {
  // The order is the channel index used by the result arrays of the run, so a heading must not
  // move on its own.
  static constexpr const char* kHeadings[kEvaporationResultChannels] = {
      "1n", "2n", "1p", "2p", "alpha", "d", "t", "3He", "Fission", "Break-up"};
  return channel >= 0 && channel < kEvaporationResultChannels ? kHeadings[channel] : "";
}

// Only the value 1 counts as on. The index is not checked here, so callers keep it within the
// channel array.
bool IsEvaporationChannelOn(int channel) { return EvaporationSettings.channels[Slot(channel)] == 1; }

ExcitationWindow ExcitationWindowFromFusionTable() {
  const auto value = [](int row, int column) {
    return FusionTableRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  };
  ExcitationWindow window;
  window.upper = std::max(value(kFusionEntrance, kFusionExcitationEnergy), 0.0);
  window.lower = std::max(value(kFusionExit, kFusionExcitationEnergy), 0.0);
  // Also catches an exit energy above the entrance energy, since the difference is then negative.
  // Entrance 30.05 and exit 29.95 differ by 0.1, so the window becomes 29.9 to 30.1 around the
  // middle 30.
  if (window.upper - window.lower < kNarrowestWindow) {
    const double mid = (window.upper + window.lower) / 2;
    window.lower = std::max(mid - kNarrowestWindow / 2, 0.0);
    window.upper = mid + kNarrowestWindow / 2;
  }
  // The middle of the target counts twice: 100, 80 and 20 mb give (100 + 160 + 20) / 4 = 70 mb.
  window.crossSection = (value(kFusionEntrance, kFusionFusionCS) + 2 * value(kFusionMiddle, kFusionFusionCS) +
                         value(kFusionExit, kFusionFusionCS)) /
                        4;
  window.crossSection = std::max(window.crossSection, kSmallestCrossSection);
  return window;
}

// Final Z 20 and initial Z 22 give 19, and a minimum of 2 gives 1. With a minimum of 1 the result
// is 0, which IsValidLowestZ does not accept.
int EvaporationLowestZ(int finalZ, int initialZ) {
  const int lowest = std::min(finalZ, initialZ);
  return lowest < 2 ? 0 : lowest - 1;
}

bool IsValidLowestZ(double lowestZ, int initialZ) { return lowestZ >= 1 && lowestZ <= initialZ; }

// The base ends in ".l" or "." because EvaporationOutputPathsOf appends the rest of the extension
// directly: "f48Ca.l" becomes "f48Ca.lcs", while a loaded "set.txt" becomes "set.cs".
std::string EvaporationOutputBase(const EvaporationNamingInput& input) {
  switch (input.mode) {
    case kEvaporateExcitedNucleus: return "f" + input.initialName + ".l";
    case kFragmentBeam:
      return FormatText("%03d%02d_%03d%02d.l", input.projectileA, input.projectileZ, input.targetA, input.targetZ);
    default:
      if (input.fromFile) return std::filesystem::path(input.initialSetFile).stem().string() + ".";
      // tm_mon counts from 0, hence the + 1. The hour is padded with a blank and the minute with a
      // zero, so 7 March 9:05 gives "file_3_7_-_ 9_05.l".
      return FormatText("file_%d_%d_-_%2d_%02d.l", input.now.tm_mon + 1, input.now.tm_mday, input.now.tm_hour,
                        input.now.tm_min);
  }
}

EvaporationOutputPaths EvaporationOutputPathsOf(const std::string& base) {
  const std::filesystem::path folder = CrossSectionsFolder();
  return {(folder / (base + "cs")).string(), (folder / (base + "pd")).string(), (folder / (base + "fcs")).string()};
}

// Names built from a loaded set end in ".cs", ".pd" or ".fcs", so they miss the cache endings and
// lead to a question if the file exists. With the error code, a failed lookup returns false
// instead of throwing.
bool AskBeforeReplacing(const std::string& path) {
  const std::string ending = std::filesystem::path(path).extension().string();
  if (ending == ".lcs" || ending == ".lpd" || ending == ".lfcs") return false;
  std::error_code error;
  return std::filesystem::exists(path, error);
}

AbrasionAblationRunArguments EvaporationRunArguments(const EvaporationRunInput& input, const Celement& finalNucleus,
                                                     win::HWND owner) {
  AbrasionAblationRunArguments arguments;
  arguments.owner = owner;
  arguments.runMode = input.mode == kEvaporateExcitedNucleus ? kRunFusion
                      : input.mode == kFragmentBeam          ? kRunPrefragments
                                                             : kRunInitialSet;
  arguments.lowestZ = input.lowestZ;
  arguments.reportCrossSections = input.write[0];
  arguments.reportBalance = input.write[1];
  arguments.reportFission = input.write[2];
  arguments.excitationLow = input.window.lower;
  arguments.excitationHigh = input.window.upper;
  arguments.initialCrossSection = input.window.crossSection;
  arguments.shapeCode = input.shapeCode;
  // A report name is set only for an output that is written; the others keep their default.
  if (input.write[0]) arguments.crossSectionsReportName = input.paths[0];
  if (input.write[1]) arguments.balanceReportName = input.paths[1];
  if (input.write[2]) arguments.fissionReportName = input.paths[2];
  // Only the address is stored, so the caller's finalNucleus must outlive the use of these
  // arguments.
  arguments.inspected = &finalNucleus;
  return arguments;
}

// Works in three stages: every text is blanked, the totals of the whole run are filled in, then
// the fields of the final nucleus. A field that gets no value therefore stays " " and not empty.
EvaporationResultTexts EvaporationResultTextsOf(ManagementAbrationAblation& run, int finalZ, int finalN, int mode,
                                                double epaxCrossSection) {
  EvaporationResultTexts texts;
  const auto blankAll = [](auto& row) { row.fill(kBlank); };
  blankAll(texts.sum);
  blankAll(texts.parent);
  blankAll(texts.daughter);
  for (std::string* text : {&texts.epax, &texts.finalCrossSection, &texts.initialCrossSection, &texts.parentSum,
                            &texts.daughterSum, &texts.parentMax, &texts.daughterMax, &texts.meanExcitation,
                            &texts.temperature, &texts.fissionExcitation, &texts.minSeparation,
                            &texts.minSeparationBarrier, &texts.fissionBarrier})
    *text = std::string(kBlank);  // through a string: GCC 12 takes the plain assignment for an overlapping copy

  texts.count = FormatText("%d", run.GetCount());
  if (mode == kFragmentBeam) texts.epax = FormattedNumber("%.2e", epaxCrossSection);
  for (int channel = 0; channel < kEvaporationResultChannels; ++channel)
    if (IsEvaporationChannelOn(channel)) texts.sum[Slot(channel)] = CrossSectionText(run.emittedPerChannel[Slot(channel)]);
  texts.residueTotal = CrossSectionText(run.ResidualSum());
  texts.initialTotal = CrossSectionText(run.InitialSum());

  const AbraAbla* node = run.FindFragment(finalZ, finalN, false);
  // The final nucleus was not produced: the totals above remain, finalReached stays false and the
  // nucleus fields stay blank.
  if (!node) return texts;
  texts.finalReached = true;
  texts.initialCrossSection = CrossSectionText(node->initialCrossSection);
  texts.finalCrossSection = CrossSectionText(node->residualCrossSection);
  // Both sums run over all ten channels whatever their switches, unlike the PARENT and DAUGHTER
  // rows below.
  texts.parentSum = CrossSectionText(ChannelSum(node->receivedPerChannel));
  texts.daughterSum = CrossSectionText(ChannelSum(node->emittedPerChannel));
  texts.parentMax = LargestChannel(node->receivedPerChannel);
  texts.daughterMax = LargestChannel(node->emittedPerChannel);
  texts.meanExcitation = EnergyText(node->meanExcitation);
  texts.temperature = EnergyText(node->temperatureAtMean);
  // The mean is used only when the nucleus has a fission yield; otherwise 0 is shown.
  texts.fissionExcitation =
      EnergyText(node->emittedPerChannel[Slot(kChannelFission)] > 0 ? node->fissionExcitationMean : 0.0);

  const bool fissionOn = IsEvaporationChannelOn(kChannelFission);
  const double lowest = node->Threshold(fissionOn);
  // Thresholds of 1e20 or more mean unknown, so both barrier texts stay blank then. The fission
  // switch is passed to Threshold and so can affect this test.
  if (lowest < kNoThreshold) {
    texts.minSeparationBarrier = FormatText("%.2f", node->lowestParticleThreshold);
    texts.fissionBarrier = FormatText("%.2f", node->separation[Slot(kChannelFission)]);
  }
  if (node->lowestSeparation < kNoThreshold) texts.minSeparation = FormatText("%.2f", node->lowestSeparation);
  texts.negativeThreshold = lowest < 0;

  // A column is filled only for a channel that is switched on and has a positive cross section, so
  // zeros appear as blanks.
  for (int channel = 0; channel < kEvaporationResultChannels; ++channel) {
    if (!IsEvaporationChannelOn(channel)) continue;
    const double in = node->receivedPerChannel[Slot(channel)];
    const double out = node->emittedPerChannel[Slot(channel)];
    if (in > 0) texts.parent[Slot(channel)] = CrossSectionText(in);
    if (out > 0) texts.daughter[Slot(channel)] = CrossSectionText(out);
  }
  return texts;
}
