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

// The lines of text drawn inside the last box filled with `fill` [device pixels], those of
// them that reach lower than a pixel above the box's bottom edge (cut by it, or touching it),
// and those that reach its right edge.
struct BoxedTexts {
  int lines = 0;
  std::vector<std::string> low;
  std::vector<std::string> wide;
};
inline BoxedTexts TextsInBox(const RecordingDevice& device, const QColor& fill) {
  BoxedTexts boxed;
  const auto box = std::find_if(device.calls.rbegin(), device.calls.rend(), [&](const RecordedCall& call) {
    return call.kind == RecordedCall::kRect && call.brush.color() == fill;
  });
  if (box == device.calls.rend()) return boxed;
  const QRectF area = QRectF(box->points[0], box->points[1]).normalized();
  // Texts are drawn in pieces: a line is what is drawn on one baseline.
  struct Line {
    std::string text;
    double lowest = 0, rightmost = 0;  // its reach
  };
  std::map<double, Line> lines;  // by baseline
  for (const RecordedCall& call : device.calls)
    if (call.kind == RecordedCall::kText && call.points[0].x() > area.left() && call.points[0].x() < area.right() &&
        call.points[0].y() > area.top() && call.points[0].y() < area.bottom() + 20) {
      Line& line = lines[call.points[0].y()];
      line.text += call.text;
      const QFontMetricsF metrics(call.font);
      line.lowest = std::max(line.lowest, call.points[0].y() + metrics.descent());
      line.rightmost = std::max(line.rightmost, call.points[0].x() + metrics.horizontalAdvance(QString::fromStdString(call.text)));
    }
  boxed.lines = static_cast<int>(lines.size());
  for (const auto& [baseline, line] : lines) {
    if (line.lowest > area.bottom() - 1) boxed.low.push_back(line.text);
    if (line.rightmost > area.right() - 1) boxed.wide.push_back(line.text);
  }
  return boxed;
}
