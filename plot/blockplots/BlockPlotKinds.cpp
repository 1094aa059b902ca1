#include "plot/blockplots/BlockPlotKinds.h"

#include <array>
#include <map>

#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"

namespace {

using S = PaneSource;
using C = PaneConversion;
using F = AreaFactor;
using L = PaneLayout;

constexpr int kNoColumn = -1;

// The n-th block counted over every block that is no fit block, enabled or not.
BLOCK* BlockAtPosition(int n) {
  BLOCK* b = BlockLine.first;
  for (int i = 0; b != nullptr && i < n; ++i) b = NextNonFitBlock(b);
  return b;
}

// A momentum kind (4, 5, 6 or their matter forms): input, [input after slits,] output.
KindSpec MomentumKind(const char* suffix, C conversion, const char* xTitle, const char* unit, bool matter) {
  KindSpec spec{suffix, {}, matter ? L::kThreePanes : L::kSideBySide};
  if (matter) {
    spec.panes.push_back({"input", S::kPreviousOutputMomentum, S::kNone, 0, conversion, kNoColumn, F::kOne, xTitle, unit});
    spec.panes.push_back({"input after slits", S::kInputMomentum, S::kInputMomentum, 0, conversion, kNoColumn,
                          F::kAngularAndSpace, xTitle, unit});
  } else {
    spec.panes.push_back({"input", S::kInputMomentum, S::kNone, 0, conversion, kNoColumn, F::kOne, xTitle, unit});
  }
  spec.panes.push_back({"output", S::kOutputMomentum, S::kOutputMomentum, 0, conversion, kNoColumn, F::kTransmission,
                        xTitle, unit});
  return spec;
}

KindSpec SpaceKind(int plane) {
  const char* title = plane == 0 ? "X (mm)" : "Y (mm)";
  return {plane == 0 ? " => Xspace" : " => Yspace",
          {{"input", S::kPreviousAfterSlits, S::kNone, plane, C::kAsIs, kNoColumn, F::kOne, title, "mm"},
           {"output before slits", S::kBeforeSlits, S::kBeforeSlits, plane, C::kAsIs, 1 + plane, F::kAngular, title,
            "mm"},
           {"output after slits", S::kAfterSlits, S::kAfterSlits, plane, C::kAsIs, kNoColumn, F::kTransmission, title,
            "mm"}},
          L::kThreePanes};
}

KindSpec MatterSpaceKind(int plane) {
  const char* title = plane == 0 ? "X (mm)" : "Y (mm)";
  return {plane == 0 ? " => Xspace" : " => Yspace",
          {{"input", S::kPreviousAfterSlits, S::kNone, plane, C::kAsIs, 1 + plane, F::kOne, title, "mm"},
           {"output", S::kAfterSlits, S::kAfterSlits, plane, C::kAsIs, kNoColumn, F::kTransmission, title, "mm"}},
          L::kSideBySide};
}

// A debug kind: six panes whose curves come from the transport's snapshot at the block.
KindSpec DebugKind(const char* suffix, const std::array<const char*, 6>& subtitles) {
  KindSpec spec{suffix, {}, L::kThreeByTwo};
  for (const char* subtitle : subtitles)
    spec.panes.push_back({subtitle, S::kNone, S::kNone, 0, C::kAsIs, kNoColumn, F::kOne, nullptr, ""});
  return spec;
}

std::map<int, KindSpec> MakeKindSpecs() {
  std::map<int, KindSpec> kinds;
  kinds[kPlotBlockSelection] = {
      "",
      {{"x'angular I", S::kPreviousAngle, S::kAngle, 0, C::kAsIs, 3, F::kOne, "Angle (mrad)", "mrad"},
       {"y'angular I", S::kPreviousAngle, S::kAngle, 1, C::kAsIs, 4, F::kOne, "Angle (mrad)", "mrad"},
       {"x space OU", S::kBeforeSlits, S::kAfterSlits, 0, C::kAsIs, 1, F::kOne, "X (mm)", "mm"},
       {"y space OU", S::kBeforeSlits, S::kAfterSlits, 1, C::kAsIs, 2, F::kOne, "Y (mm)", "mm"},
       {"Momentum OC", S::kOutputMomentum, S::kOutputMomentum, 0, C::kBrho, kNoColumn, F::kTransmission, "Brho (Tm)",
        "Tm"},
       {"Energy OC", S::kOutputMomentum, S::kOutputMomentum, 0, C::kEnergy, kNoColumn, F::kTransmission,
        "Energy (MeV/u)", "(MeV/u)"}},
      L::kThreeByTwo};
  kinds[kPlotAngle] = {
      " => Angle",
      {{"x'input", S::kPreviousAngle, S::kNone, 0, C::kAsIs, 3, F::kOne, "Angle (mrad)", "mrad"},
       {"y'input", S::kPreviousAngle, S::kNone, 1, C::kAsIs, 4, F::kOne, "Angle (mrad)", "mrad"},
       {"x'output", S::kAngle, S::kAngle, 0, C::kAsIs, kNoColumn, F::kTransmission, "Angle (mrad)", "mrad"},
       {"y'output", S::kAngle, S::kAngle, 1, C::kAsIs, kNoColumn, F::kTransmission, "Angle (mrad)", "mrad"}},
      L::kTwoByTwo};
  kinds[kPlotXSpace] = SpaceKind(0);
  kinds[kPlotYSpace] = SpaceKind(1);
  kinds[kPlotMomentum] = MomentumKind(" => Moment", C::kAsIs, "P (MeV/c)", "P (MeV/c)", false);
  kinds[kPlotEnergy] = MomentumKind(" => Energy", C::kEnergy, "Energy (MeV/u)", "(MeV/u)", false);
  kinds[kPlotTke] = MomentumKind(" => TKE", C::kTke, "Energy (MeV)", "(MeV)", false);
  kinds[kPlotErho] = {
      " => ErhoPlot",
      {{"input", S::kInputMomentum, S::kInputMomentum, 0, C::kErho, 1, F::kAngular, "Erho (MJ/C)", "MJ/C"}},
      L::kOne};
  kinds[kPlotChargeStates] = {
      " => Beam & SetFragment Charge States",
      {{"output", S::kBeforeSlits, S::kBeforeSlits, kDispersionPlane, C::kAsIs, 1, F::kOne, nullptr, "mm"}},
      L::kOne};
  kinds[kPlotBrhoSelection] = {
      " => BrhoPlot",
      {{"momentum(Brho plot)", S::kInputMomentum, S::kInputMomentum, 0, C::kBrho, 1, F::kAngular, "Brho (Tm)", "Tm"}},
      L::kOne};
  kinds[kPlotWedgeSelection] = {
      " => WedgePlot",
      {{"x space(Wedge plot)", S::kBeforeSlits, S::kBeforeSlits, kDispersionPlane, C::kAsIs, 1, F::kOne, nullptr,
        "mm"}},
      L::kOne};
  kinds[kPlotMatterXSpace] = MatterSpaceKind(0);
  kinds[kPlotMatterYSpace] = MatterSpaceKind(1);
  kinds[kPlotMatterMomentum] = MomentumKind(" => Moment", C::kAsIs, "P (MeV/c)", "P (MeV/c)", true);
  kinds[kPlotMatterEnergy] = MomentumKind(" => Energy", C::kEnergy, "Energy (MeV/u)", "(MeV/u)", true);
  kinds[kPlotMatterTke] = MomentumKind(" => TKE", C::kTke, "Energy (MeV)", "(MeV)", true);
  kinds[kPlotDebug] = DebugKind(" => Debug", {"momentum", "energy", "x-space", "y-space", "x-angle", "y-angle"});
  kinds[kPlotDebugDelta] = DebugKind(" => DebugDelta", {"-dP", "+dP", "-dX", "+dX", "-dY", "+dY"});
  KindSpec& fission = kinds[kPlotDebugFission] =
      DebugKind(" => DebugFission", {"DF-energy", "MK-real", "MK-base", "MK-acquired", "AdisX", "AdisY"});
  for (std::size_t j = 0; j < fission.panes.size(); ++j)
    fission.panes[j].xTitle = j < 4 ? "Energy (MeV/u)" : "Angle (mrad)";
  return kinds;
}

}  // namespace

int BlockPlotId(int k, int n) { return kFirstBlockPlotId + kBlockPlotKindStride * k + n; }

std::optional<BlockPlotChoice> ChooseBlockPlot(int id) {
  if (id < kFirstBlockPlotId) return std::nullopt;
  const int k = (id - kFirstBlockPlotId) / kBlockPlotKindStride;
  const int n = (id - kFirstBlockPlotId) % kBlockPlotKindStride;
  if (k > kWedgeSelectionKind || k == kPlotDebugFission) return std::nullopt;
  BLOCK* block = BlockAtPosition(n);
  if (block == nullptr) return std::nullopt;
  int kind = k;
  const bool onTarget = block == BlockLine.first;
  if (onTarget && (k == kPlotAngle || (k >= kPlotMomentum && k <= kPlotChargeStates) || k == kPlotBrhoSelection))
    block = BlockLine.stripper;
  if ((k == kPlotXSpace || k == kPlotYSpace) && block->IsMatter()) kind = k + 11;
  const bool energyKind = k == kPlotMomentum || k == kPlotEnergy || k == kPlotTke;
  const bool matterBehindStripper = block->IsMatter() && block != BlockLine.first && block != BlockLine.stripper;
  if (energyKind && (matterBehindStripper || IsGasFilledBlock(block))) kind = k + 11;
  return BlockPlotChoice{block, kind};
}

bool IsDebugKind(int kind) {
  return kind == kPlotDebug || kind == kPlotDebugFission || kind == kPlotDebugDelta;
}

const KindSpec& GetKindSpec(int kind) {
  static const std::map<int, KindSpec> kinds = MakeKindSpecs();
  static const KindSpec none{"", {}, PaneLayout::kOne};
  const auto found = kinds.find(kind);
  return found != kinds.end() ? found->second : none;
}

std::vector<PaneRect> PaneRects(PaneLayout layout, bool slitInUse) {
  switch (layout) {
    case L::kOne:
      return {{0, 1000, 1000, 0}};
    case L::kSideBySide:
      return {{0, 1000, 500, 0}, {500, 1000, 1000, 0}};
    case L::kTwoByTwo:
      return {{0, 1000, 500, 500}, {0, 500, 500, 0}, {500, 1000, 1000, 500}, {500, 500, 1000, 0}};
    case L::kThreeByTwo:
      return {{0, 1000, 333, 500},   {0, 500, 333, 0},     {334, 1000, 666, 500},
              {334, 500, 666, 0},    {667, 1000, 1000, 500}, {667, 500, 1000, 0}};
    case L::kThreePanes:
      if (slitInUse) return {{0, 1000, 500, 500}, {100, 500, 900, 0}, {500, 1000, 1000, 500}};
      return {{0, 1000, 500, 0}, {100, 500, 900, 0}, {500, 1000, 1000, 0}};
  }
  return {};
}
