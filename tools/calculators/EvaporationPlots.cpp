/*
 * Builds plot descriptions from the calculator state and its last run; nothing is drawn here. The
 * maps walk the stored results and turn each accepted one into a cell, while the distributions
 * plot collects pointers to curves kept by the run into four panes. Both take their header from
 * PlotCaption. The curves are not copied, so the run must stay alive and unchanged as long as a
 * distributions plot is in use.
 */
#include "tools/calculators/EvaporationPlots.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "distributions/distribution2.h"
#include "documents/summary/ModelSummary.h"
#include "models/AbraAbla.h"
#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/FileNameEntries.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/FusionCompound.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kTeXName = 10;
constexpr int kSymbolOnly = 7;
constexpr int kEvaporationLine = 7;  // the evaporation settings line of FormatExcitationMethod
constexpr int kParticleChannels = 8;

// Uses the compound of LineFusionCompound when there is one, and otherwise builds a temporary one
// from the global projectile and the target. Without a target the line is empty. The window comes
// from the state but the table values from the current fusion table.
std::string FusionLine(const EvaporationCalculatorState& state) {
  const FusionSummaryValues table = FusionSummaryValuesOfTable();
  if (const C_fusion_compound* compound = LineFusionCompound())
    return FormatFusionSummary(state.window.lower, state.window.upper, state.window.crossSection, table, *compound);
  if (!BlockLine.target) return {};
  const C_fusion_compound compound(GlobalProjectile, BlockLine.target->GetMaterial());
  return FormatFusionSummary(state.window.lower, state.window.upper, state.window.crossSection, table, compound);
}

std::string TargetSymbol() {
  if (!BlockLine.target) return {};
  const Compound& material = BlockLine.target->GetMaterial();
  // Only the first ingredient is named, so a compound target appears under one element.
  return Celement(material.GetIngredientZ(0), material.GetIngredientN(0)).GetName(kSymbolOnly);
}

// The member's selection quantity and value of a result.
struct MapMember {
  const char* title;
  // Decides whether a result gets a cell at all: it must be positive. The value shown may be a
  // different quantity.
  double (*selection)(const AbraAbla&);
  double (*value)(const AbraAbla&);
  const char* unit;
  bool positiveScale;
};

double FinalCrossSection(const AbraAbla& node) { return node.residualCrossSection; }
double Temperature(const AbraAbla& node) { return node.temperatureAtMean; }
double FissionExcitation(const AbraAbla& node) {
  return node.emittedPerChannel[kChannelFission] > 0 ? node.fissionExcitationMean : 0.0;
}
double FissionCrossSection(const AbraAbla& node) { return node.emittedPerChannel[kChannelFission]; }
double BreakupCrossSection(const AbraAbla& node) { return node.emittedPerChannel[kChannelBreakup]; }

// Indexed by EvaporationMapKind, so the order must match that enum. The fission excitation map
// selects by temperature, so a nucleus with a positive temperature but no fission still gets a
// cell, with value 0.
constexpr MapMember kMapMembers[] = {
    {"Final Evaporation Residue cross-sections (OrsFus)", FinalCrossSection, FinalCrossSection, "mb", true},
    {"Temperature (from average excitation energy excluding break-up)", Temperature, Temperature, "MeV", false},
    {"Average fission excitation energy", Temperature, FissionExcitation, "MeV", false},
    {"Fission channel cross-sections", FissionCrossSection, FissionCrossSection, "mb", true},
    {"Break-up channel cross-sections", BreakupCrossSection, BreakupCrossSection, "mb", true},
};

// An unknown kind falls back to the nearest end of the table: -1 gives the residues map, 9 the
// break-up map. The returned reference stays valid because the table is static.
const MapMember& MapMemberOf(int kind) {
  return kMapMembers[std::clamp(kind, 0, static_cast<int>(kMapBreakupChannel))];
}

// Skipping a null curve together with its name keeps curves and names parallel, and lets callers
// pass a lookup result unchecked.
void AddCurve(ExcitationPane& pane, const distribution2* curve, const std::string& name) {
  if (!curve) return;
  pane.curves.push_back(curve);
  pane.names.push_back(name);
}

// The text stored as the curve's unit serves as its name in the legend.
std::string NameOf(const distribution2& curve) { return curve.GetUnit(); }

void AddChannelCurves(ExcitationPane& pane, const ManagementAbrationAblation& run, int group, int channels,
                      const char* suffix) {
  for (int channel = 0; channel < channels; ++channel)
    if (const distribution2* curve = run.InspectionCopy(group, channel)) AddCurve(pane, curve, NameOf(*curve) + suffix);
}

void SetRanges(ExcitationPane& pane, bool fromBelowZero) {
  // A pane without curves keeps the default 0 to 1 ranges.
  if (pane.curves.empty()) return;
  // The starting values make the x range include 0 and reach at least 1.05 * 0.1, however short
  // the curves are.
  double yHigh = 0, yFloor = 0, xHigh = 0.1, xLow = 0;
  bool first = true;
  for (const distribution2* curve : pane.curves) {
    const double top = curve->GetMaxValue();
    yHigh = std::max(yHigh, top);
    // The floor follows the lowest peak so that weak curves stay visible. Peaks of 200 and 5 give
    // min(0.2, 0.005) = 0.005 and thus yLow 0.0025. The first curve sets the floor directly, since
    // the initial 0 would win every minimum.
    yFloor = first ? 0.001 * top : std::min(yFloor, 0.001 * top);
    xHigh = std::max(xHigh, curve->GetXHigh());
    xLow = std::min(xLow, curve->GetXLow());
    first = false;
  }
  pane.yHigh = yHigh;
  pane.yLow = yFloor / 2;
  pane.xHigh = 1.05 * xHigh;
  pane.xLow = fromBelowZero ? xLow - 0.1 : -0.1;
}

}  // namespace

std::array<std::string, 3> PlotCaption(const EvaporationCalculatorState& state) {
  std::array<std::string, 3> lines;
  lines[0] = FormatText("%s   -   ", EvaporationModeName(state.mode));
  const ExcitationSettings& excitation = MechanismOptions.excitation;
  switch (state.mode) {
    case kEvaporateExcitedNucleus:
      lines[0] += FormatText("Compound nucleus  %s", state.initial.GetName(kTeXName).c_str());
      lines[1] = FusionLine(state);
      break;
    case kFragmentBeam:
      lines[0] += FormatText("%s + %s", state.initial.GetName(kTeXName).c_str(), TargetSymbol().c_str());
      lines[1] = FormatExcitationMethod(excitation.method, excitation.cModel, false);
      break;
    // Any mode other than the first two is captioned as a loaded set, with the file name without
    // its folder and the statistics of the file.
    default: {
      lines[0] += std::filesystem::path(EvaporationInitialSetFile()).filename().string();
      const CsevStatistics& file = state.fileSummary;
      lines[1] = FormatText("CStotal=%.3g;  Ntot=%d;  <Ex.Energy>=%.2fMeV;  <Z>=%.1f;  <N>=%.1f;  Zmax=%d;  Nmax=%d",
                            file.crossSectionSum, file.count, file.meanExcitation, file.meanZ, file.meanN,
                            file.largestZ, file.largestN);
    }
  }
  lines[2] = FormatExcitationMethod(kEvaporationLine, excitation.cModel, false);
  return lines;
}

CrossSectionListChart BuildRunMap(const EvaporationCalculatorState& state, const std::string& title,
                                  const std::string& valueUnit, bool positiveScale,
                                  const std::function<std::optional<double>(const AbraAbla&)>& cellValue,
                                  const std::function<void(int percent)>& progress) {
  CrossSectionListChart chart;
  chart.title = title;
  chart.valueUnit = valueUnit;
  chart.positiveScale = positiveScale;
  const int N0 = state.initial.GetN(), Z0 = state.initial.GetZ();
  chart.markedNZ = std::array<int, 2>{N0, Z0};
  // The frame starts one unit around the initial nucleus, so it is valid even without a run or
  // without cells.
  double nLow = N0 - 1, nHigh = N0 + 1, zLow = Z0 - 1, zHigh = Z0 + 1;
  if (state.run) {
    const int n = state.run->GetCount();
    int visited = 0;
    // The walk ends at a null node or once there are as many cells as stored results. Next takes
    // no position, so the run itself keeps the place and cellValue must not start another walk on
    // it.
    for (const AbraAbla* node = state.run->First(); node && static_cast<int>(chart.cells.size()) < n;
         node = state.run->Next()) {
      // Counts the results already finished: with four results the calls give 0, 25, 50 and 75.
      if (progress) progress(n > 0 ? visited * 100 / n : 0);
      ++visited;
      const std::optional<double> value = cellValue(*node);
      // A result without a value leaves no cell and does not widen the frame.
      if (!value) continue;
      const double N = node->GetN(), Z = node->GetZ();
      chart.cells.push_back({N, Z, *value});
      nLow = std::min(nLow, N - 0.5);
      nHigh = std::max(nHigh, N + 0.5);
      zLow = std::min(zLow, Z - 0.5);
      zHigh = std::max(zHigh, Z + 0.5);
    }
  }
  // Adds a margin outside the cells. With only an initial nucleus of N = 28 and Z = 20, N runs
  // from 26.5 to 29.5 and Z from 19 to 21.2.
  chart.nMin = nLow - 0.5;
  chart.nMax = nHigh + 0.5;
  chart.zMin = zLow;
  chart.zMax = zHigh + 0.2;
  chart.header = PlotCaption(state);
  return chart;
}

const char* EvaporationMapTitle(int kind) { return MapMemberOf(kind).title; }

CrossSectionListChart BuildEvaporationMap(const EvaporationCalculatorState& state, int kind,
                                          const std::function<void(int percent)>& progress) {
  const MapMember& member = MapMemberOf(kind);
  return BuildRunMap(
      state, member.title, member.unit, member.positiveScale,
      [&member](const AbraAbla& node) -> std::optional<double> {
        // Written as a negated comparison so that NaN is left out too.
        if (!(member.selection(node) > 0)) return std::nullopt;
        return member.value(node);
      },
      progress);
}

ExcitationDistributionsPlot BuildExcitationDistributionsPlot(const EvaporationCalculatorState& state) {
  ExcitationDistributionsPlot plot;
  plot.title = FormatText("%s excitation distributions", state.finalNucleus.GetName(kTeXName).c_str());
  plot.header = PlotCaption(state);
  // Without a run the plot has its title and header only, and the panes keep their defaults.
  if (!state.run) return plot;
  const ManagementAbrationAblation& run = *state.run;
  const distribution2* withoutBreakup = run.InspectionTotal(kInspectSummedBeforeBreakup);
  const distribution2* summed = run.InspectionTotal(kInspectSummed);

  ExcitationPane& parents = plot.panes[0];
  parents.subtitle = "Input parent distr.";
  // The sum taken before break-up is preferred; the full sum stands in when the run has none.
  if (withoutBreakup)
    AddCurve(parents, withoutBreakup, "sum without breakup");
  else if (summed)
    AddCurve(parents, summed, NameOf(*summed));
  if (const distribution2* initial = run.InspectionTotal(kInspectInitial)) AddCurve(parents, initial, NameOf(*initial));
  AddChannelCurves(parents, run, kInspectFeeding, kParticleChannels, "-parent");

  ExcitationPane& channels = plot.panes[1];
  channels.subtitle = "Channels in exc.nucleus";
  if (summed) AddCurve(channels, summed, withoutBreakup ? "sum without breakup" : NameOf(*summed));
  AddCurve(channels, run.InspectionTotal(kInspectResidual), "remain");
  // Runs through fission inclusive. Break-up is added separately below because its name takes no
  // suffix.
  AddChannelCurves(channels, run, kInspectOwnAxis, kChannelFission + 1, "-channel");
  if (const distribution2* breakup = run.InspectionCopy(kInspectOwnAxis, kChannelBreakup))
    AddCurve(channels, breakup, NameOf(*breakup));

  ExcitationPane& daughters = plot.panes[2];
  daughters.subtitle = "Output daughter distr.";
  AddChannelCurves(daughters, run, kInspectDaughterAxis, kParticleChannels, "-daughter");

  ExcitationPane& particles = plot.panes[3];
  particles.subtitle = "Emitted particle energies";
  AddChannelCurves(particles, run, kInspectParticleEnergy, kParticleChannels, "-particle");

  // The vertical scale grows upwards: pane 0 is upper left, 1 lower left, 2 upper right and 3
  // lower right.
  const std::array<std::array<int, 4>, 4> frames = {
      {{0, 1000, 500, 500}, {0, 500, 500, 0}, {500, 1000, 1000, 500}, {500, 500, 1000, 0}}};
  const double centre = (state.window.lower + state.window.upper) / 2;
  // The lower limit keeps the two marks apart when the window has no width.
  const double halfWidth = std::max((state.window.upper - state.window.lower) / 2, 0.001);
  for (std::size_t p = 0; p < plot.panes.size(); ++p) {
    ExcitationPane& pane = plot.panes[p];
    // The first pane starts at -0.1; the others reach down to their lowest curve start, which may
    // be negative.
    SetRanges(pane, p > 0);
    pane.frame = frames[p];
    pane.xTitle = p == 3 ? "Particle energy [MeV]" : "Excit.energy [MeV]";
    pane.yTitle = "d(CS)/d(E) [mb/MeV]";
    pane.marks = p < 3;
    // The first two panes mark the excitation window, 29.9 to 30.1 giving centre 30 and half width
    // 0.1. The daughter pane marks zero energy with a nearly closed pair, and the particle pane
    // has no marks.
    pane.markCentre = p < 2 ? centre : 0;
    pane.markHalfWidth = p < 2 ? halfWidth : 0.0001;
  }
  return plot;
}
