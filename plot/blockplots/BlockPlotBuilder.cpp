#include "plot/blockplots/BlockPlotBuilder.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "numerics/ScopedValue.h"
#include "physics/matter/AxisConverters.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDistances.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "separator/CalcBlock.h"
#include "separator/LineBeam.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "transport/Rates.h"
#include "transport/TransportDriver.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kFirstSecondaryMechanism = 9;
constexpr double kBeamSigmas = 4.0;
constexpr double kLargestBrhoWindow = 5.0;  // [T m]: wider windows get no marks
constexpr double kMarkMargin = 1.2;
// The electric rigidity is held in V (J/C), as every kinematic conversion gives it; the plots
// show it in MJ/C, as every screen of the program does.
constexpr double kMegaJoulePerCoulombPerVolt = 1e-6;

// A Gaussian of the primary beam's spot in one of its six coordinates (centre +- 4 sigma).
void BeamGaussian(int coordinate, distribution& d) {
  const double sigma = std::max(LineInitialBeam[coordinate][0], 1e-6);
  const double centre = LineBeamOffsets[coordinate][0];
  d.SetGaussian(centre - kBeamSigmas * sigma, centre + kBeamSigmas * sigma, centre, sigma);
}

// The distribution of a source at the block, or null (the beam fills `beam` and returns it).
const distribution* SourceOf(PaneSource source, int plane, BLOCK* block, distribution& beam) {
  BLOCK* previous = block == BlockLine.first ? nullptr : PrevActiveBlock(block);
  switch (source) {
    case PaneSource::kNone:
      return nullptr;
    case PaneSource::kPreviousAngle:
      if (previous == nullptr) {
        BeamGaussian(plane == 0 ? 1 : 3, beam);
        return &beam;
      }
      return previous->GetComponent(plane).o_A.get();
    case PaneSource::kAngle:
      return block->GetComponent(plane).o_A.get();
    case PaneSource::kPreviousAfterSlits:
      if (previous == nullptr) {
        BeamGaussian(plane == 0 ? 0 : 2, beam);
        return &beam;
      }
      return previous->GetComponent(plane).oc_S.get();
    case PaneSource::kBeforeSlits:
      return block->GetComponent(plane).ou_S.get();
    case PaneSource::kAfterSlits:
      return block->GetComponent(plane).oc_S.get();
    case PaneSource::kInputMomentum:
      return block->GetEntranceMomentum();
    case PaneSource::kOutputMomentum:
      return block->GetExitMomentum();
    case PaneSource::kPreviousOutputMomentum:
      return previous != nullptr ? previous->GetExitMomentum() : nullptr;
  }
  return nullptr;
}

void Convert(PaneConversion conversion, const Ccalc& record, int charge, const distribution& source,
             distribution& curve) {
  switch (conversion) {
    case PaneConversion::kAsIs:
      curve.Assign(source);
      return;
    case PaneConversion::kBrho:
      MomentumToBrhoDistribution(charge, source, curve);
      return;
    case PaneConversion::kErho:
      MomentumToErhoDistribution(record, charge, source, curve);
      curve.ScaleRange(kMegaJoulePerCoulombPerVolt, false);
      return;
    case PaneConversion::kEnergy:
      MomentumToEnergyDistribution(record, source, curve);
      return;
    case PaneConversion::kTke:
      MomentumToEnergyDistribution(record, source, curve);
      curve.ScaleRange(record.GetBareIonMass(), false);
      return;
  }
}

double AreaFactorOf(AreaFactor factor, const Ccalc& record, const BLOCK* block) {
  const int c = block->GetFirstColumn();
  if (c < 0) return 1.0;
  const auto column = [&](int offset) { return record.GetResult(c + offset); };
  const double angular = column(kColumnXAngular) * column(kColumnYAngular);
  switch (factor) {
    case AreaFactor::kOne:
      return 1.0;
    case AreaFactor::kAngular:
      return angular;
    case AreaFactor::kAngularAndSpace:
      return angular * column(kColumnXSpace) * column(kColumnYSpace);
    case AreaFactor::kTransmission:
      return column(kColumnBlockTransmission);
  }
  return 1.0;
}

void CoverRange(BlockPlotPane& pane, double low, double high) {
  pane.xLow = std::min(pane.xLow, low);
  pane.xHigh = std::max(pane.xHigh, high);
}

void SetMarks(BlockPlotPane& pane, double centre, double halfWidth) {
  pane.markCentre = centre;
  pane.markHalfWidth = halfWidth;
}

void SlitMarks(BlockPlotPane& pane, const s_slit_one& slit) {
  if (!slit.GetUse()) return;
  CoverRange(pane, std::min(kMarkMargin * slit.GetLeft(), kMarkMargin * slit.GetRight()),
             std::max(kMarkMargin * slit.GetLeft(), kMarkMargin * slit.GetRight()));
  SetMarks(pane, slit.GetCentre(), slit.GetHalfWidth());
}

void AngularMarks(BlockPlotPane& pane, const BLOCK_Component& component) {
  if (!component.angularAcceptanceInUse) return;
  const double halfWidth = component.angularAcceptance;
  CoverRange(pane, -kMarkMargin * halfWidth, kMarkMargin * halfWidth);
  SetMarks(pane, 0.0, halfWidth);
}

// The dispersive plane of an optical block: Y when its cumulative |(y|delta)| exceeds |(x|delta)|.
int OpticalDispersionPlane(const BLOCK_Optic& optic) {
  return std::fabs(optic.GetDispersion(1, true)) > std::fabs(optic.GetDispersion(0, true)) ? 1 : 0;
}

void BrhoWindowMarks(BlockPlotPane& pane, BLOCK* block, int kind) {
  auto* optic = dynamic_cast<BLOCK_Optic*>(block);
  if (optic == nullptr || !block->HasOptics() || IsGasFilledBlock(block)) return;
  const int plane = kind == kPlotBrhoSelection ? OpticalDispersionPlane(*optic) : 0;
  const s_slit_one& slit = block->GetComponent(plane).slit;
  if (!slit.GetUse()) return;
  const double perMillimetre = optic->BrhoPerDispersion(plane, true);
  const double centre = optic->GetBrho() + perMillimetre * slit.GetCentre();
  const double halfWidth = std::fabs(perMillimetre * slit.GetHalfWidth());
  if (halfWidth >= kLargestBrhoWindow) return;
  CoverRange(pane, centre - kMarkMargin * halfWidth, centre + kMarkMargin * halfWidth);
  SetMarks(pane, centre, halfWidth);
}

// The pane (by kind) that shows the slit of a plane, or -1.
int SlitPane(int kind, int plane, int dispersionPlane) {
  switch (kind) {
    case kPlotBlockSelection: return 2 + plane;
    case kPlotXSpace: return plane == 0 ? 1 : -1;
    case kPlotYSpace: return plane == 1 ? 1 : -1;
    case kPlotMatterXSpace: return plane == 0 ? 0 : -1;
    case kPlotMatterYSpace: return plane == 1 ? 0 : -1;
    case kPlotWedgeSelection:
    case kPlotChargeStates: return plane == dispersionPlane ? 0 : -1;
    default: return -1;
  }
}

bool IsMomentumKind(int kind) {
  return (kind >= kPlotMomentum && kind <= kPlotTke) || (kind >= kPlotMatterMomentum && kind <= kPlotMatterTke);
}

// The first record's widening of the x ranges: 10 % of the span each side (the high end only
// when it is not 0); momentum ranges that straddle 0 start at 0.
void WidenFirstRanges(BlockDistributionPlot& plot) {
  for (std::size_t j = 0; j < plot.panes.size(); ++j) {
    BlockPlotPane& pane = plot.panes[j];
    if (pane.xLow > pane.xHigh) continue;
    const double span = pane.xHigh - pane.xLow;
    pane.xLow -= 0.1 * span;
    if (pane.xHigh != 0) pane.xHigh += 0.1 * span;
    const bool fromZero = IsMomentumKind(plot.kind) || (plot.kind == kPlotBlockSelection && j >= 4);
    if (fromZero && pane.xLow < 0 && pane.xHigh > 0) pane.xLow = 0;
  }
}

}  // namespace

const BLOCK* OwnProductionTarget(const Ccalc& record) {
  const int mechanism = record.GetReactionMechanism();
  return mechanism >= kFirstSecondaryMechanism ? FindProductionTarget(mechanism - kFirstSecondaryMechanism) : nullptr;
}

bool IsMadeBehindBlock(const Ccalc& record, const BLOCK* block) {
  const BLOCK* ownTarget = OwnProductionTarget(record);
  return ownTarget != nullptr && ownTarget != block && EarlierOfTwoBlocks(block, ownTarget) == block;
}

int SectionIndexAt(const BLOCK* block) {
  int starts = 0;
  for (const BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b)) {
    if (b->IsOpticKind()) ++starts;
    if (b == block) break;
  }
  return std::max(starts - 1, 0);
}

int DispersionPlaneOf(const BLOCK* block, int kind) {
  if (kind == kPlotWedgeSelection) {
    for (const BLOCK* b = block; b != nullptr && b->GetType() != kBlockStripper; b = PrevActiveBlock(b))
      if (const auto* wedge = dynamic_cast<const BLOCK_Wedge*>(b)) return wedge->GetDirection();
    return 0;
  }
  if (block == BlockLine.first || block->GetType() == kBlockStripper) return 0;
  for (const BLOCK* b = block; b != nullptr && b->GetType() != kBlockStripper; b = PrevActiveBlock(b))
    if (const auto* optic = dynamic_cast<const BLOCK_Optic*>(b); optic != nullptr && b->HasOptics())
      return OpticalDispersionPlane(*optic);
  return 0;
}

BlockDistributionPlot NewBlockDistributionPlot(const BlockPlotChoice& choice) {
  BlockDistributionPlot plot;
  plot.block = choice.block;
  plot.kind = choice.kind;
  plot.title = choice.block->GetName() + GetKindSpec(choice.kind).suffix;
  return plot;
}

BlockDistributionPlot BuildBlockDistributionPlot(const BlockPlotChoice& choice, int count,
                                                 const std::function<void(int)>& progress) {
  BlockDistributionPlot plot = NewBlockDistributionPlot(choice);
  BLOCK* block = choice.block;
  const KindSpec& spec = GetKindSpec(choice.kind);
  plot.plane = DispersionPlaneOf(block, choice.kind);
  count = std::max(count, 0);

  const bool slitInUse = block->GetComponentX().slit.GetUse() || block->GetComponentY().slit.GetUse();
  const std::vector<PaneRect> rects = PaneRects(spec.layout, slitInUse);
  for (std::size_t j = 0; j < spec.panes.size(); ++j) {
    BlockPlotPane& pane = plot.panes.emplace_back();
    pane.spec = spec.panes[j];
    if (pane.spec.plane == kDispersionPlane) pane.spec.plane = plot.plane;
    pane.subtitle = pane.spec.subtitle;
    pane.xTitle = pane.spec.xTitle != nullptr ? pane.spec.xTitle : (pane.spec.plane == 0 ? "X (mm)" : "Y (mm)");
    pane.yTitle = std::string("Yield (pps/") + pane.spec.unit + ")";
    pane.column = pane.spec.column >= 0 && block->GetFirstColumn() >= 0 ? block->GetFirstColumn() + pane.spec.column : -1;
    pane.curves.resize(static_cast<std::size_t>(count));
    pane.peaks.assign(static_cast<std::size_t>(count), 1.0);
    pane.rect = rects[j];
    pane.shown = !(spec.layout == PaneLayout::kThreePanes && j == 1 && !slitInUse);
  }

  const int section = SectionIndexAt(block);
  {
    ScopedValue<int> mechanism(MechanismOptions.reaction);
    distribution beam(-1, 1, -1);
    for (int i = 0; i < count; ++i) {
      if (progress) progress(i);
      Ccalc* record = CalcList.At(i);
      const auto index = static_cast<std::size_t>(i);
      const auto markMissing = [&] {
        for (BlockPlotPane& pane : plot.panes) pane.peaks[index] = kNoCurve;
      };
      if (record == nullptr) {
        markMissing();
        continue;
      }
      MechanismOptions.reaction = record->GetReactionMechanism();
      if (IsMadeBehindBlock(*record, block)) {
        markMissing();  // the fragment does not exist yet at the block
        continue;
      }
      const BLOCK* ownTarget = OwnProductionTarget(*record);
      if (TransportNucleus(*record, nullptr, nullptr, false, false) == kNoProductRecord) {
        markMissing();
        continue;
      }
      const int charge = record->GetStageCharge(section);
      for (BlockPlotPane& pane : plot.panes) {
        const PaneSource source = ownTarget == block ? pane.spec.atOwnTarget : pane.spec.source;
        const distribution* from = SourceOf(source, pane.spec.plane, block, beam);
        if (from == nullptr) {
          pane.peaks[index] = kNoCurve;
          continue;
        }
        auto curve = std::make_unique<distribution>(-1, 1, -1);
        Convert(pane.spec.conversion, *record, charge, *from, *curve);
        CoverRange(pane, curve->GetXLow(), curve->GetXHigh());
        pane.curves[index] = std::move(curve);
      }
    }
  }

  ScaleCurvesToRates(plot, count);

  for (int plane = 0; plane < 2; ++plane) {
    if (choice.kind == kPlotBlockSelection || choice.kind == kPlotAngle)
      AngularMarks(plot.panes[static_cast<std::size_t>(plane)], block->GetComponent(plane));
    const int slitPane = SlitPane(choice.kind, plane, plot.plane);
    if (slitPane >= 0) SlitMarks(plot.panes[static_cast<std::size_t>(slitPane)], block->GetComponent(plane).slit);
  }
  if (choice.kind == kPlotBlockSelection) BrhoWindowMarks(plot.panes[4], block, choice.kind);
  if (choice.kind == kPlotBrhoSelection) BrhoWindowMarks(plot.panes[0], block, choice.kind);
  SettleRanges(plot);
  return plot;
}

void ScaleCurvesToRates(BlockDistributionPlot& plot, int count) {
  BLOCK* block = plot.block;
  plot.gate = FindYieldGateBlock(block);
  YieldGateBlock = plot.gate;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const Ccalc* record = CalcList.At(i);
    if (record == nullptr) continue;
    const double rate = RateUpToBlock(plot.gate != nullptr ? plot.gate : block, i, false);
    for (BlockPlotPane& pane : plot.panes) {
      distribution* curve = pane.curves[index].get();
      if (curve == nullptr || pane.peaks[index] == kNoCurve) continue;
      const double factor = plot.gate != nullptr ? 1.0 : AreaFactorOf(pane.spec.factor, *record, block);
      curve->NormalizeArea(std::fabs(rate * factor));
      pane.peaks[index] = curve->NormalizeToMax(false);
      pane.yLow = std::min(pane.yLow, pane.peaks[index]);
      pane.yHigh = std::max(pane.yHigh, pane.peaks[index]);
    }
    if (i == 0) WidenFirstRanges(plot);
  }
}

void SettleRanges(BlockDistributionPlot& plot) {
  for (BlockPlotPane& pane : plot.panes) {
    if (pane.yLow > pane.yHigh) pane.yLow = pane.yHigh = 1.0;  // no curve in the pane
    if (pane.xLow > pane.xHigh) pane.xLow = -1, pane.xHigh = 1;
    pane.yLow *= 0.1;
  }
}
