#pragma once
// Renders panes offscreen as a plot window would: the window's 1000 x 1000 space over the
// whole image, y upward, each pane drawn at the window's base font size and pen scale.

#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/owl/DeviceContext.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "tests/platform/owl/OffscreenImage.h"
#include "tests/platform/owl/RecordingDevice.h"

struct PaneRenderOptions {
  int width = 600;
  int height = 400;
  int fontScale = 20;
  int penScale = 2;
  bool compact = false;
};

inline QImage RenderPane(TMyPlot& pane, const PaneRenderOptions& options = {}) {
  QImage image = WhiteImage(options.width, options.height);
  TDC dc(image);
  SetWindowSpaceMapping(dc, options.width, options.height, TRect(0, 0, 1000, 1000), 0);
  pane.Draw(dc, options.fontScale, options.penScale, false, options.compact);
  return image;
}

// Every text the pane writes, joined in drawing order (texts are drawn character by character).
inline std::string DrawnText(TMyPlot& pane, const PaneRenderOptions& options = {}) {
  RecordingDevice device(options.width, options.height);
  {
    TDC dc(device);
    SetWindowSpaceMapping(dc, options.width, options.height, TRect(0, 0, 1000, 1000), 0);
    pane.Draw(dc, options.fontScale, options.penScale, false, options.compact);
  }
  std::string drawn;
  for (const std::string& text : device.Texts()) drawn += text;
  return drawn;
}

// The lines of text drawn inside the last box filled with `fill` [device pixels], and those of
// them that reach lower than a pixel above the box's bottom edge (cut by it, or touching it).
struct BoxedTexts {
  int lines = 0;
  std::vector<std::string> low;
};
inline BoxedTexts TextsInBox(const RecordingDevice& device, const QColor& fill) {
  BoxedTexts boxed;
  const auto box = std::find_if(device.calls.rbegin(), device.calls.rend(), [&](const RecordedCall& call) {
    return call.kind == RecordedCall::kRect && call.brush.color() == fill;
  });
  if (box == device.calls.rend()) return boxed;
  const QRectF area = QRectF(box->points[0], box->points[1]).normalized();
  // Texts are drawn in pieces: a line is what is drawn on one baseline.
  std::map<double, std::pair<std::string, double>> lines;  // baseline: text, lowest reach
  for (const RecordedCall& call : device.calls)
    if (call.kind == RecordedCall::kText && call.points[0].x() > area.left() && call.points[0].x() < area.right() &&
        call.points[0].y() > area.top() && call.points[0].y() < area.bottom() + 20) {
      auto& [text, reach] = lines[call.points[0].y()];
      text += call.text;
      reach = std::max(reach, call.points[0].y() + QFontMetricsF(call.font).descent());
    }
  boxed.lines = static_cast<int>(lines.size());
  for (const auto& [baseline, line] : lines)
    if (line.second > area.bottom() - 1) boxed.low.push_back(line.first);
  return boxed;
}
