// Block position marks: construction and the two-pass drawing inside the axes painter.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "distributions/distribution2.h"
#include "plot/MarkedText.h"
#include "plot/pane/BlockPlotPosition.h"
#include "plot/pane/DrawnArea.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"

namespace {

constexpr TColor kLightYellow{255, 255, 0};

// Marks of the wide optical blocks (dispersive dipole, Wien filter, gas-filled separator,
// compensating dipole): drawn first, one logical unit inside their interval.
bool IsWideBlock(int type) { return type == 5 || type == 6 || type == 11 || type == 12; }

}  // namespace

const std::array<TColor, 19> BlockTypeColours{{
    {255, 255, 255},    // target
    {255, 255, 255},    // stripper after target
    {0, 0, 0},          // wedge
    {21, 151, 219},     // material (detector)
    {255, 0, 0},        // Faraday cup
    {159, 223, 235},    // dispersive dipole
    {243, 216, 215},    // Wien velocity filter
    kPlotLightGrey,     // drift
    kPlotLightMagenta,  // beam rotation
    kPlotLightMagenta,  // shift of optical axis
    {212, 243, 222},    // electrostatic dipole
    kLightYellow,       // gas-filled separator
    {237, 211, 247},    // compensating dipole
    kPlotLightMagenta,  // RF separator
    kLightYellow,       // RF buncher
    kPlotLightGreen,    // solenoid
    kPlotLightMagenta,  // delay
    {255, 128, 0},      // fitting constraints
    {170, 192, 192},    // no block
}};

int RayTraceKindColourIndex(int kind) {
  static constexpr std::array<int, 18> kTable{4, 5, 11, 6, 6, 6, 6, 8, 7,
                                              7, 1, 10, 2, 3, 6, 12, 12, 12};
  return kind >= 0 && kind < 18 ? kTable[static_cast<std::size_t>(kind)] : 18;
}

BlockPlotPosition::BlockPlotPosition(int blockType, const char* label, double xa, double xb,
                                     double ya, double yb)
    : x1(std::min(xa, xb)), x2(std::max(xa, xb)), y1(std::min(ya, yb)), y2(std::max(ya, yb)),
      type(blockType), name(label ? label : "") {}

BlockPlotPosition::BlockPlotPosition(const RayTraceElement& element, int variant)
    : x1(element.entrance), x2(element.exit), y1(-10000), y2(10000),
      type(RayTraceKindColourIndex(element.kind)), name(element.name) {
  const double aperture = variant == 1   ? element.horizontalHalfAperture
                          : variant == 2 ? element.verticalHalfAperture
                                         : 0;
  if (aperture > 0) {
    y1 = -std::abs(aperture);
    y2 = std::abs(aperture);
  }
}

void TMyPlot::DrawBlockPositions(TDC& dc) {
  if (blockPositions.empty()) return;
  const TPen savedPen = dc.GetPen();
  const TBrush savedBrush = dc.GetBrush();
  for (bool widePass : {true, false})
    for (std::size_t i = 0; i < blockPositions.size(); ++i)
      if (IsWideBlock(blockPositions[i].type) == widePass) DrawBlockMark(dc, i);
  dc.SelectObject(savedPen);
  dc.SelectObject(savedBrush);
}

void TMyPlot::DrawBlockNames(TDC& dc) {
  if (blockPositions.empty()) return;
  const TPen savedPen = dc.GetPen();
  const TBrush savedBrush = dc.GetBrush();
  const TColor savedText = dc.GetTextColor();
  for (std::size_t i = 0; i < blockPositions.size(); ++i) DrawBlockName(dc, i);
  dc.SetTextColor(savedText);
  dc.SelectObject(savedPen);
  dc.SelectObject(savedBrush);
}

TColor BlockMarkColour(const BlockPlotPosition& mark) {
  return BlockTypeColours[static_cast<std::size_t>(std::clamp(mark.type, 0, 18))];
}

TRect TMyPlot::BlockMarkRect(const BlockPlotPosition& mark) const {
  const TRect& f = frameLogical;
  int px1 = XToLogical(mark.x1), px2 = XToLogical(mark.x2);
  const int bottom = mark.y1 == kPlotEdge ? f.bottom : YToLogical(mark.y1);
  const int top = mark.y2 == kPlotEdge ? f.top : YToLogical(mark.y2);
  if (IsWideBlock(mark.type)) {
    ++px1;
    --px2;
  }
  if (px1 >= px2) px2 = px1 + 1;
  return {px1, top, px2, bottom};
}

std::optional<TRect> TMyPlot::DefaultBlockNameBox(TDC& dc, const BlockPlotPosition& mark) const {
  if (mark.name.empty()) return std::nullopt;
  const TRect& f = frameLogical;
  const TRect rect = BlockMarkRect(mark);
  const TFont savedFont = dc.SelectObject(axisFont);
  const TSize size = dc.GetTextExtent(mark.name);
  dc.SelectObject(savedFont);
  if (size.cx >= rect.Width()) return std::nullopt;
  // Two thirds of the way up from the frame bottom to the curve at the mark.
  const double xc = (mark.x1 + mark.x2) / 2;
  double yc = 0;
  if (!curves.empty()) {
    const PaneCurve& c = curves[curves.size() > 1 ? 1 : 0];
    yc = c.curve->ValueAtX(xc, 2);
  }
  const int top = std::max((2 * YToLogical(yc) + f.bottom) / 3, f.bottom + size.cy + 2);
  const int centre = (rect.left + rect.right) / 2;
  return TRect{centre - size.cx / 2, top, centre - size.cx / 2 + size.cx, top - size.cy};
}

void TMyPlot::PlaceBlockNames(TDC& dc, const DrawnArea& data, const std::vector<TRect>& taken) {
  blockNameBoxes.assign(blockPositions.size(), std::nullopt);
  const TRect& f = frameLogical;
  const auto freePlace = [&](const TRect& box) {
    return box.left >= f.left + penWidth && box.right <= f.right - penWidth && box.top <= f.top - penWidth &&
           box.bottom >= f.bottom + penWidth && !data.Covers(LogicalToDeviceRect(dc, box).Normalized()) &&
           std::all_of(taken.begin(), taken.end(), [&](const TRect& t) { return LogicalRectsApart(box, t); });
  };
  for (std::size_t i = 0; i < blockPositions.size(); ++i) {
    std::optional<TRect> box = DefaultBlockNameBox(dc, blockPositions[i]);
    if (!box) continue;
    // Within the part of the mark the frame shows, at its usual height or the nearest free one
    // above or below it, in steps of half a line.
    const TRect rect = BlockMarkRect(blockPositions[i]);
    const int shown = (std::max(rect.left, f.left) + std::min(rect.right, f.right)) / 2;
    const int width = box->right - box->left;
    box->left = shown - width / 2;
    box->right = box->left + width;
    const int height = box->top - box->bottom, step = std::max(1, height / 2);
    for (int k = 0; k <= 2 * (f.top - f.bottom) / step; ++k) {
      const int shift = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * step;
      const TRect candidate{box->left, box->top + shift, box->right, box->bottom + shift};
      if (freePlace(candidate)) {
        blockNameBoxes[i] = candidate;
        break;
      }
    }
  }
}

void TMyPlot::DrawBlockMark(TDC& dc, std::size_t index) {
  const TColor colour = BlockMarkColour(blockPositions[index]);
  dc.SelectObject(TBrush{colour});
  dc.SelectObject(TPen{colour, 1, PS_SOLID});
  dc.Rectangle(BlockMarkRect(blockPositions[index]));
}

void TMyPlot::DrawBlockName(TDC& dc, std::size_t index) {
  const BlockPlotPosition& mark = blockPositions[index];
  // Curve panes place the names where they cover no curve (none where nothing is free); the
  // other panes write them at their usual height.
  const std::optional<TRect> box =
      blockNameBoxes.size() == blockPositions.size() ? blockNameBoxes[index] : DefaultBlockNameBox(dc, mark);
  if (!box) return;
  // On a ground of the mark's colour, which hides the grid lines under the name, in black or
  // white, whichever reads on that colour.
  const TColor colour = BlockMarkColour(mark);
  dc.SelectObject(TBrush{colour});
  dc.SelectObject(TPen{colour, 1, PS_SOLID});
  dc.Rectangle(*box);
  dc.SetTextColor(TextColourOn(colour));
  DrawMarkedText(dc, (box->left + box->right) / 2, box->top, mark.name, axisFont, kMarkedTextCentre);
  placedTexts.blockNames.push_back(LogicalToDeviceRect(dc, *box).Normalized());
}
