// The axes painter of a pane and the operations that change what the axes show.

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/owl/DeviceMetrics.h"
#include "physics/MarkupText.h"
#include "physics/NumberText.h"
#include "plot/MarkedText.h"
#include "plot/PlotFlags.h"
#include "plot/pane/AxisTicks.h"
#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "separator/Calibration.h"
#include "settings/MechanismOptions.h"

namespace {

// The format must take exactly one double. Output beyond 63 characters is cut by snprintf instead
// of overrunning the buffer.
std::string FormatTick(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  std::string tidy = text;
  TrimNumberText(tidy);
  return tidy;
}

// The label value of a tick: the value itself, or its channel on an axis labelled in channels.
double LabelValue(double value, bool physical, const Calibration* calibration) {
  // Without a calibration the value itself is printed even on an axis labelled in channels, so
  // callers may pass a null pointer.
  return physical || !calibration ? value : calibration->ValueToChannel(value);
}

// A linear tick that should be 0 but carries the rounding of first + k step shows as 0 (a
// decade of a log axis is never rounded away, however small).
double SnappedLinearTick(double value, double step) { return std::abs(value) < step * 1e-6 ? 0.0 : value; }

// Text in the selected font turned about (x, y) by the escapement, in tenths of a degree
// counter-clockwise as seen on the device (900 reads upward, 2700 downward).
void TextOutTurned(TDC& dc, int x, int y, std::string_view text, int escapement) {
  // The painter turns about the text's own reference point: move it to the origin, rotate, move it
  // back. Qt counts positive angles clockwise, hence the minus sign: 900 becomes -90 degrees. The
  // save and restore pair keeps the rotation off everything drawn later.
  QPainter& painter = dc.Painter();
  const QPointF reference = dc.LogicalToDevice(x, y);
  painter.save();
  painter.translate(reference);
  painter.rotate(-escapement / 10.0);
  painter.translate(-reference);
  dc.TextOut(x, y, text);
  painter.restore();
}

// The extent, in logical units, of text turned upright whose extent lying flat is `flat`: its
// length goes along y and its height along x, and the pane's two logical axes have their own
// scales.
TSize TurnedExtent(TDC& dc, TSize flat) {
  // Differences between two mapped points give the scales without the mapping's offset. With 0.1
  // device pixels per x unit and 0.05 per y unit, flat text of 400 by 100 becomes 50 wide and 800
  // high: its length is 40 pixels either way.
  const QPointF origin = dc.LogicalToDevice(0, 0);
  const QPointF corner = dc.LogicalToDevice(1000, 1000);
  const double devicePerX = std::abs(corner.x() - origin.x());
  const double devicePerY = std::abs(corner.y() - origin.y());
  if (!(devicePerX > 0 && devicePerY > 0)) return {flat.cy, flat.cx};
  return {static_cast<int>(flat.cy * devicePerY / devicePerX), static_cast<int>(flat.cx * devicePerX / devicePerY)};
}

}  // namespace

// Aims at about ten intervals with a step of 1, 2 or 5 times a power of ten, then doubles it if
// too many remain. A span of 37 from 0 gives raw 3.7 and step 2; first is 0, end is 38, and the 19
// intervals double the step to 4. The sign of the span does not matter.
AxisTicks TickSteps(double span, double low, double high, bool wideValues, bool isY) {
  AxisTicks ticks;
  const double raw = std::abs(span) * 0.1;
  // Negated so that a NaN span leaves here too, as a zero span does, before the logarithm is
  // taken.
  if (!(raw > 0)) return ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double mantissa = raw / power;
  // Long numbers need more room, so the step is chosen coarser: a mantissa of 3.7 becomes 9.25 and
  // snaps to 5 instead of 2.
  if (wideValues) mantissa *= 2.5;
  const double snapped = mantissa < 2 ? 1 : mantissa < 5 ? 2 : mantissa < 10 ? 5 : 10;
  ticks.step = snapped * power;
  // The 0.001 counts a tick lying on the lower bound as inside: low 10 with step 2 gives first 10.
  // The same formula makes end the first multiple at or above high, which Values() then leaves
  // out.
  ticks.first = (std::floor(low / ticks.step - 0.001) + 1) * ticks.step;
  ticks.end = (std::floor(high / ticks.step - 0.001) + 1) * ticks.step;
  const double intervals = (ticks.end - ticks.first) / ticks.step;
  if (isY ? intervals >= 10 : intervals > 10) ticks.step *= 2;
  return ticks;
}

namespace {

// The next round number above x: 1, 2, 5 times a power of ten.
double NextRoundNumber(double x) {
  // The 1e-9 keeps a power of ten whose logarithm comes out slightly low in its own decade: 1000
  // has mantissa 1 and gives 2000. In the same way 200 gives 500, and 500 gives 1000.
  const double power = std::pow(10.0, std::floor(std::log10(x) + 1e-9));
  const double mantissa = x / power;
  for (double m : {2.0, 5.0, 10.0})
    if (mantissa < m * (1 - 1e-9)) return m * power;
  return 20 * power;
}

}  // namespace

// First and end are worked out again from the axis bounds, so that the ticks are multiples of the
// new step. A step of 4, doubled by TickSteps, goes to 5: bounds 1 and 37 then give ticks from 5
// to 35.
AxisTicks WiderTicks(const AxisTicks& ticks, double low, double high) {
  AxisTicks wider;
  if (!(ticks.step > 0)) return ticks;
  wider.step = NextRoundNumber(ticks.step);
  wider.first = (std::floor(low / wider.step - 0.001) + 1) * wider.step;
  wider.end = (std::floor(high / wider.step - 0.001) + 1) * wider.step;
  return wider;
}

// Room and spacing are asked again for every candidate, because a new step changes both the label
// texts and the distance between them. Ticks whose labels already fit come back unchanged.
AxisTicks TicksWithRoomForLabels(AxisTicks ticks, double low, double high,
                                 const std::function<double(const AxisTicks&)>& room,
                                 const std::function<double(const AxisTicks&)>& spacing) {
  // Each widening at least doubles the step: a few dozen reach any axis.
  for (int widening = 0; widening < 64 && ticks.step > 0 && room(ticks) > spacing(ticks); ++widening)
    ticks = WiderTicks(ticks, low, high);
  return ticks;
}

// Finds how many decades must lie between labels, going through 1, 2, 5, 10 and so on. A room of
// 90 with 40 units per decade fails at 1 (40) and 2 (80) and settles at 5 (200). The cap of 1e6
// ends the search for a tiny spacing and keeps the result within an int.
int DecadesPerLabel(double room, double decadeSpacing) {
  if (!(decadeSpacing > 0)) return 1;
  double decades = 1;
  while (room > decades * decadeSpacing && decades < 1e6) decades = NextRoundNumber(decades);
  return static_cast<int>(decades);
}

// The bounds are base-ten logarithms in either order, while the position function takes the value
// itself. Low must be the smaller logical coordinate. Ticks come out by rising value, so on an
// inverted axis their positions fall.
std::vector<LogTick> InsideLogTicks(double lowLog, double highLog, const std::function<int(double)>& position,
                                    int low, int high) {
  std::vector<LogTick> ticks;
  const int lowest = static_cast<int>(std::floor(std::min(lowLog, highLog)));
  // Repeated multiplication by ten can leave d slightly above the exact power, so the loop below
  // compares with a small tolerance; otherwise the topmost decade could be lost.
  const double top = std::pow(10.0, std::floor(std::max(lowLog, highLog)));
  // The exponent is counted along as an integer, so that FullValueLabels can test it for
  // divisibility without taking a logarithm of a rounded value.
  int decade = lowest;
  for (double d = std::pow(10.0, lowest); d <= top * (1 + 1e-12); d *= 10, ++decade)
    for (int i = 1; i <= 9; ++i) {
      const int at = position(i * d);
      // Ticks on the frame or within one unit of it are dropped; the whole decades at both ends of
      // the loop also reach beyond the axis and are cut here.
      if (at > low + 1 && at < high - 1) ticks.push_back({i * d, i, decade, at});
    }
  return ticks;
}

// The result runs parallel to the ticks, one flag for each. labelEvery must not be zero, since it
// is a divisor; DecadesPerLabel returns at least 1.
std::vector<bool> FullValueLabels(const std::vector<LogTick>& ticks, int labelEvery, double room) {
  std::vector<bool> labelled(ticks.size(), false);
  // Labelled decades are counted from exponent 0, not from the axis's start: with labelEvery 5
  // they are 1e-5, 1 and 1e5, so they stay on the same values when the range moves.
  const auto decadeLabel = [labelEvery](const LogTick& t) { return t.mantissa == 1 && t.decade % labelEvery == 0; };
  // Room is not checked again in this case, because labelEvery was already chosen from it.
  if (std::any_of(ticks.begin(), ticks.end(), decadeLabel)) {
    for (std::size_t k = 0; k < ticks.size(); ++k) labelled[k] = decadeLabel(ticks[k]);
    return labelled;
  }
  // No labelled decade: the values themselves, at 2 and 5 times their decade where both lie on
  // the axis, else at any tick, each clear of the label before.
  const auto twoOrFive = [](const LogTick& t) { return t.mantissa == 2 || t.mantissa == 5; };
  // An axis from 1.5 to 7 has both 2 and 5 and labels just those. One from 2.5 to 8 has only 5, so
  // every tick becomes a candidate.
  const bool atTwoAndFive = std::count_if(ticks.begin(), ticks.end(), twoOrFive) >= 2;
  std::optional<int> last;
  for (std::size_t k = 0; k < ticks.size(); ++k) {
    if (atTwoAndFive && !twoOrFive(ticks[k])) continue;
    // The distance is absolute because positions fall along an inverted axis. The empty optional
    // lets the first candidate through without a comparison.
    if (last && std::abs(ticks[k].position - *last) < room) continue;
    labelled[k] = true;
    last = ticks[k].position;
  }
  return labelled;
}

// Covers first up to but not including end. Each value is computed from its index, so rounding
// does not build up from tick to tick, and the tolerance stops a value that lands a hair below end
// from being taken. A step that is not positive gives an empty list.
std::vector<double> AxisTicks::Values() const {
  std::vector<double> values;
  if (!(step > 0)) return values;
  for (int k = 0;; ++k) {
    const double v = first + k * step;
    if (v >= end - step * 1e-9) break;
    values.push_back(v);
  }
  return values;
}

AxisTicks TMyPlot::XAxisTicks() const {
  const double atLeft = LogicalToX(frameLogical.left);
  const double atRight = LogicalToX(frameLogical.right);
  // Beyond 10000 at either edge the labels run to five digits or an exponent, so TickSteps is
  // asked for a coarser step.
  const bool wide = std::abs(atLeft) > 10000 || std::abs(atRight) > 10000;
  return TickSteps(atRight - atLeft, scale.XMin(), scale.XMax(), wide, false);
}

AxisTicks TMyPlot::YAxisTicks() const {
  // The final flag makes TickSteps double the step at exactly ten intervals, where the x axis
  // still accepts ten.
  return TickSteps(LogicalToY(frameLogical.top) - LogicalToY(frameLogical.bottom), scale.Y1(),
                   scale.Y2(), false, true);
}

// Paints the frame, then block positions, x axis, y axis, window marks, block names and subtitle,
// so later items lie over earlier ones. Logical y grows upward, so subtracting from f.bottom moves
// below the frame. The device rectangles of the axis numbers and the subtitle are appended to
// placedTexts. The pen, font, colour, background mode and alignment found on entry are put back at
// the end.
void TMyPlot::DrawAxes(TDC& dc) {
  const TRect& f = frameLogical;
  const int pw = penWidth;
  const TPen axisPen{TColor::Black, pw, PS_SOLID};
  const TPen gridPen{kPlotLightGrey, 1, PS_DOT};
  const bool cellMap = kind == kPaneCellMap || kind == kPaneNamedColourCells;
  // On the two cell map kinds the grid needs the label option as well as the pane's own switch.
  const bool grids = drawGrids && (!cellMap || labelOptions.drawGrids);
  const TColor savedText = dc.SetTextColor(TColor::Black);
  const TPen savedPen = dc.SelectObject(axisPen);
  const TFont savedFont = dc.SelectObject(axisFont);
  const int savedBkMode = dc.SetBkMode(TRANSPARENT);
  // The label positions below are computed for the text's top left corner and depend on this
  // alignment.
  const unsigned savedAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);

  dc.Rectangle(f);
  // Tick labels as the axes print them, and the room they need on the device: their extent and
  // a digit's width (x) or a third of their height (y) between neighbours.
  const auto xText = [&](double v, double step) {
    return FormatTick("%.5g", LabelValue(SnappedLinearTick(v, step), xPhysicalValues, xCalibration));
  };
  const auto yText = [&](double v, double step) {
    return FormatTick("%.5g", LabelValue(SnappedLinearTick(v, step), yPhysicalValues, yCalibration));
  };
  const TSize digit = dc.GetTextExtent("0");
  // Measures the labels exactly as they will be printed, since trimming and channel conversion
  // change their widths. With no ticks only the digit's width remains.
  const auto xRoom = [&](const AxisTicks& ticks) {
    int widest = 0;
    for (double v : ticks.Values()) widest = std::max(widest, dc.GetTextExtent(xText(v, ticks.step)).cx);
    return static_cast<double>(widest + digit.cx);
  };
  // The distance is absolute because an inverted axis maps larger values further left.
  const auto xSpacing = [&](const AxisTicks& ticks) {
    return static_cast<double>(std::abs(XToLogical(ticks.first + ticks.step) - XToLogical(ticks.first)));
  };
  const auto ySpacing = [&](const AxisTicks& ticks) {
    return static_cast<double>(std::abs(YToLogical(ticks.first + ticks.step) - YToLogical(ticks.first)));
  };
  // The height of a label does not depend on the step, so one figure serves every candidate: a
  // digit 90 high asks for 120.
  const double yRoom = digit.cy + digit.cy / 3.0;
  const AxisTicks xTicks = scale.IsXLog() ? XAxisTicks()
                                          : TicksWithRoomForLabels(XAxisTicks(), scale.XMin(), scale.XMax(), xRoom, xSpacing);
  const AxisTicks yTicks = scale.IsYLog() ? YAxisTicks()
                                          : TicksWithRoomForLabels(YAxisTicks(), scale.Y1(), scale.Y2(),
                                                                   [yRoom](const AxisTicks&) { return yRoom; }, ySpacing);
  // A decade of a logarithmic axis [logical units], for the labels that fit.
  const double xDecades = std::abs(scale.XMax() - scale.XMin());
  const double yDecades = std::abs(scale.Y2() - scale.Y1());
  // On a logarithmic axis the scale's limits are exponents, so their difference is the number of
  // decades: 9000 units over 6 decades give 1500 each. Only the logarithmic branches use the
  // result.
  const double xDecade = xDecades > 0 ? std::abs(f.right - f.left) / xDecades : 0.0;
  const double yDecade = yDecades > 0 ? std::abs(f.top - f.bottom) / yDecades : 0.0;
  DrawBlockPositions(dc);

  const auto line = [&](const TPen& pen, int x1, int y1, int x2, int y2) {
    dc.SelectObject(pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
  };

  // x axis
  dc.SetTextColor(xPhysicalValues ? TColor::Black : kPlotLightRed);
  int labelHeight = 0;
  std::string lastLabel;
  bool anyLabel = false;
  const auto xLabel = [&](int px, const std::string& text) {
    // Neighbouring values can print alike after rounding to a few digits; the repeat is left out.
    // Only the label placed just before is compared.
    if (anyLabel && text == lastLabel) return;
    const TSize extent = dc.GetTextExtent(text);
    // Centred under its tick, but whole within the pane, a pen's width from its edge: the last
    // number of a pane at the window's right edge is not cut.
    const int left = std::max(0, std::min(px - extent.cx / 2, kLogicalSize - pw - extent.cx));
    dc.TextOut(left, f.bottom - pw, text);
    // Normalized because the upward logical y axis can leave top and bottom exchanged in device
    // coordinates.
    placedTexts.axisNumbers.push_back(LogicalToDeviceRect(dc, dc.GetTextBox(left, f.bottom - pw, text)).Normalized());
    labelHeight = extent.cy;
    lastLabel = text;
    anyLabel = true;
  };
  if (!scale.IsXLog()) {
    for (double v : xTicks.Values()) {
      const int px = XToLogical(v);
      line(axisPen, px, f.bottom + pw, px, f.bottom + 2 * pw);
      line(axisPen, px, f.top - pw, px, f.top - 2 * pw);
      if (grids) line(gridPen, px, f.bottom + 2 * pw, px, f.top - 2 * pw);
      xLabel(px, xText(v, xTicks.step));
    }
  } else {
    const double top = std::pow(10.0, std::floor(scale.XMax()));
    const auto text = [&](double v) { return FormatTick("%.3e", LabelValue(v, xPhysicalValues, xCalibration)); };
    // The topmost decade's label stands for all of them here; the other widths are not measured.
    const int room = dc.GetTextExtent(text(top)).cx + digit.cx;
    const std::vector<LogTick> ticks = InsideLogTicks(scale.XMin(), scale.XMax(), [&](double v) { return XToLogical(v); },
                                                      f.left, f.right);
    const std::vector<bool> labelled = FullValueLabels(ticks, DecadesPerLabel(room, xDecade), room);
    // Integer arithmetic, multiplied before it is divided: a pen width of 19 gives 10, whereas 10
    // / 19 taken first would give 0.
    const int upper = f.top - pw * 10 / 19;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      const int px = ticks[k].position;
      // Whole decades get the longer ticks, and they alone carry grid lines.
      if (ticks[k].mantissa == 1) {
        line(axisPen, px, f.bottom + pw, px, f.bottom + pw + 3 * pw);
        line(axisPen, px, upper, px, upper - static_cast<int>(2.5 * pw));
        if (grids) line(gridPen, px, f.bottom + 4 * pw, px, upper - static_cast<int>(2.5 * pw));
      } else {
        line(axisPen, px, f.bottom + pw, px, f.bottom + pw + static_cast<int>(1.5 * pw));
        line(axisPen, px, upper, px, upper - static_cast<int>(1.1 * pw));
      }
      if (labelled[k]) xLabel(px, text(ticks[k].value));
    }
  }
  dc.SetTextColor(TColor::Black);
  // The title goes below the row of numbers by their measured height; with no number placed the
  // height is 0 and the title moves up.
  const int titleY = f.bottom - 3 * pw - labelHeight;
  DrawMarkedText(dc, (f.left + f.right) / 2, titleY, xTitle, titleFont, kMarkedTextCentre);
  // The numbers of this axis are red as well, and this word tells the reader that they are
  // channels, not physical values.
  if (!xPhysicalValues) {
    dc.SetTextColor(kPlotLightRed);
    DrawMarkedText(dc, f.right - 5 * pw, titleY, "Channels", titleFont, kMarkedTextRight);
  }

  // y axis
  dc.SelectObject(axisFont);
  dc.SetTextColor(yPhysicalValues ? TColor::Black : kPlotLightRed);
  // Numbers end three pen widths left of the frame and are centred on their tick. Unlike xLabel,
  // this neither skips repeats nor holds the text within the pane.
  const auto yLabel = [&](int py, const std::string& text) {
    const TSize extent = dc.GetTextExtent(text);
    dc.TextOut(f.left - 3 * pw - extent.cx, py + extent.cy / 2, text);
    placedTexts.axisNumbers.push_back(LogicalToDeviceRect(dc, dc.GetTextBox(f.left - 3 * pw - extent.cx, py + extent.cy / 2, text)).Normalized());
  };
  if (!scale.IsYLog()) {
    for (double v : yTicks.Values()) {
      const int py = YToLogical(v);
      line(axisPen, f.left + pw, py, f.left + 2 * pw, py);
      line(axisPen, f.right - pw, py, f.right - 2 * pw, py);
      if (grids) line(gridPen, f.left + 2 * pw, py, f.right - 2 * pw, py);
      yLabel(py, yText(v, yTicks.step));
    }
  } else {
    const int inner = pw * 10 / 19;
    const std::vector<LogTick> ticks = InsideLogTicks(scale.Y1(), scale.Y2(), [&](double v) { return YToLogical(v); },
                                                      f.bottom, f.top);
    const std::vector<bool> labelled = FullValueLabels(ticks, DecadesPerLabel(yRoom, yDecade), yRoom);
    // Beside the labelled decades, "2" and "5" between them only where they do not run into the
    // decades' labels.
    const bool decadesLabelled = std::any_of(ticks.begin(), ticks.end(), [&](const LogTick& t) {
      // The index comes from the element's address, so t must stay a reference into ticks; a copy
      // would give a meaningless offset.
      return t.mantissa == 1 && labelled[static_cast<std::size_t>(&t - ticks.data())];
    });
    // From 1 to 2 and from 5 to 10 is 0.301 of a decade, the narrowest gap between these labels,
    // so testing it covers the gap from 2 to 5 as well. A room of 120 needs about 399 units per
    // decade.
    const bool fewDecades = decadesLabelled && scale.YSpan() < 5 && yPhysicalValues && std::log10(2.0) * yDecade >= yRoom;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      const LogTick& t = ticks[k];
      const int length = static_cast<int>((t.mantissa == 1 ? 2.5 : 1.1) * pw);
      line(axisPen, f.left + inner, t.position, f.left + inner + length, t.position);
      line(axisPen, f.right - inner, t.position, f.right - inner - length, t.position);
      if (t.mantissa == 1 && grids) line(gridPen, f.left + inner + length, t.position, f.right - inner - length, t.position);
      // The full value has precedence. Otherwise only the mantissa is printed, so 200 appears as 2
      // between the labels of 100 and 1000.
      if (labelled[k])
        yLabel(t.position, FormatTick("%.3e", LabelValue(t.value, yPhysicalValues, yCalibration)));
      else if (fewDecades && (t.mantissa == 2 || t.mantissa == 5))
        yLabel(t.position, std::to_string(t.mantissa));
    }
  }

  // y title, turned: on the screen by "Turn SCREEN Y-title", in print by "Turn Y-title".
  const bool readUpward = PrintingFlag ? MechanismOptions.turnYTitlePrint == 0
                                       : MechanismOptions.turnYTitleScreen != 0;
  // The two settings count in opposite senses: zero reads upward in print, while on the screen it
  // is nonzero that does.
  const int escapement = readUpward ? 900 : 2700;
  dc.SetTextColor(TColor::Black);
  dc.SelectObject(titleFont);
  // The turned title goes through plain TextOut, which takes no markup, so the marks are removed
  // before it is measured and drawn.
  const std::string plainTitle = WithoutMarkup(yTitle);
  const TSize titleExtent = TurnedExtent(dc, dc.GetTextExtent(plainTitle));
  const int middle = (f.top + f.bottom) / 2;
  // Upward text starts below the middle with its top toward the pane's edge; downward text
  // starts above it, so both lie centred in the left margin.
  if (readUpward)
    TextOutTurned(dc, pw, middle - titleExtent.cy / 2, plainTitle, escapement);
  else
    TextOutTurned(dc, pw + titleExtent.cx, middle + titleExtent.cy / 2, plainTitle, escapement);
  if (!yPhysicalValues) {
    dc.SelectObject(titleFont);
    const TSize flat = dc.GetTextExtent("Channels");
    // Its cy is the word's length along y, so downward text starts that far above the frame's
    // bottom and ends level with it.
    const TSize turned = TurnedExtent(dc, flat);
    dc.SetTextColor(kPlotLightRed);
    if (readUpward)
      TextOutTurned(dc, pw, f.bottom + turned.cy - 3 * pw - flat.cy, "Channels", escapement);
    else
      TextOutTurned(dc, pw + turned.cx, f.bottom + turned.cy, "Channels", escapement);
  }

  DrawWindowMarks(dc);
  DrawBlockNames(dc);

  // Subtitle
  if (!subtitle.empty()) {
    dc.SetTextColor(kPlotLightMagenta);
    // One box serves both for drawing and for the record in placedTexts, so the two agree.
    const TRect box = SubtitleBox(dc);
    DrawMarkedText(dc, box.left, box.top, subtitle, titleFont, kMarkedTextLeft);
    placedTexts.notes.push_back(LogicalToDeviceRect(dc, box).Normalized());
  }

  dc.SetTextAlign(savedAlign);
  dc.SetBkMode(savedBkMode);
  dc.SelectObject(savedFont);
  dc.SelectObject(savedPen);
  dc.SetTextColor(savedText);
}

// Draws dashed lines at the centre plus and minus the half width, and at the centre too if it is
// marked: centre 50 and half width 10 give 40, 60 and perhaps 50. A half width of zero or less
// means no window on that axis.
void TMyPlot::DrawWindowMarks(TDC& dc) {
  const bool cellMap = kind == kPaneCellMap || kind == kPaneNamedColourCells;
  if (!drawSlits || (cellMap && !labelOptions.drawProjectileLines)) return;
  const TRect& f = frameLogical;
  // The integer division can reach 0 for a thin pen, such as 1 * 1 / 3, so the width is held at 1
  // or more.
  const TPen savedPen = dc.SelectObject(TPen{kPlotLightGreen, std::max(1, penWidth * lineThickness / 3), PS_DASH});
  const auto windowMarks = [this](double centre, double halfWidth) {
    std::vector<double> at = {centre - halfWidth, centre + halfWidth};
    if (windowCentreMarked) at.push_back(centre);
    return at;
  };
  if (xWindowHalfWidth > 0)
    for (double x : windowMarks(xWindowCentre, xWindowHalfWidth)) {
      dc.MoveTo(XToLogical(x), f.bottom + penWidth);
      dc.LineTo(XToLogical(x), f.top - penWidth);
    }
  if (yWindowHalfWidth > 0)
    for (double y : windowMarks(yWindowCentre, yWindowHalfWidth)) {
      dc.MoveTo(f.left + penWidth, YToLogical(y));
      dc.LineTo(f.right - penWidth, YToLogical(y));
    }
  dc.SelectObject(savedPen);
}

// What is switched depends on the pane: colour maps change their colour scale, the identification
// pane ignores the request, and the others change the y axis.
void TMyPlot::ToggleLogScale() {
  switch (kind) {
    case kPaneIdentification:
      return;
    case kPaneSpectrum2D:
    case kPaneCellMap:
    case kPaneEnergyDeposition:
    case kPaneNamedColourCells:
      logColourScale = !logColourScale;
      // The colour table must be built again after the flag changes, or it would still follow the
      // former scale.
      BuildColourScale();
      return;
    default:
      // The member and the scale must change together: ZoomToRectangle and ZoomBack hand yLog to
      // SetFrameAndRanges, so a stale value would bring the former scale back.
      yLog = !yLog;
      scale.ToggleYLog();
  }
}

void TMyPlot::InvertXAxis() {
  scale.InvertX();
  // PrepareLiveGrid sees this flag at the next paint, clears the counts and starts the run's
  // totals again, since cells counted on the old axis no longer match.
  rangesChanged = true;
}

// Takes the rectangle held in plotAreaDevice from device to logical coordinates and then to axis
// values, which become the new ranges.
void TMyPlot::ZoomToRectangle(TDC& dc) {
  // Cleared before the size check, so an empty rectangle ends the request as well and leaves the
  // ranges as they were.
  zoomPending = false;
  const TRect logical = DPtoLP(dc, plotAreaDevice);
  double x1 = LogicalToX(logical.left), x2 = LogicalToX(logical.right);
  double y1 = LogicalToY(logical.top), y2 = LogicalToY(logical.bottom);
  if (x1 == x2 || y1 == y2) return;
  // On a logarithmic axis LogicalToX gives the exponent, but SetFrameAndRanges is passed values: 2
  // becomes 100.
  if (scale.IsXLog()) {
    x1 = std::pow(10.0, x1);
    x2 = std::pow(10.0, x2);
  }
  if (scale.IsYLog()) {
    y1 = std::pow(10.0, y1);
    y2 = std::pow(10.0, y2);
  }
  zoomed = true;
  // The y limits are sorted, while the x limits go in as read at the left and right edges.
  SetFrameAndRanges(frameRect.left, frameRect.top, frameRect.right, frameRect.bottom, 2, x1, x2,
                    std::min(y1, y2), std::max(y1, y2), yLog, false, xLog);
  rangesChanged = true;
}

// Uses the pane's stored limits and y scale mode in place of a rectangle's. The logarithmic
// choices stay as they are now, and a live grid is counted afresh.
void TMyPlot::ZoomBack() {
  SetFrameAndRanges(frameRect.left, frameRect.top, frameRect.right, frameRect.bottom, yScaleMode,
                    xMin, xMax, yMin, yMax, yLog, false, xLog);
  rangesChanged = true;
  zoomed = false;
}

// Multiplies the stored maximum, so repeated calls build up: 500 with factor 2 gives 1000, then
// 2000. Going through ZoomBack also ends a zoom in progress.
void TMyPlot::ScaleYMaximum(double factor) {
  yMax *= factor;
  ZoomBack();
}
