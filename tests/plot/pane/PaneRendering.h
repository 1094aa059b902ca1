#pragma once
// Renders panes offscreen as a plot window would: the window's 1000 x 1000 space over the
// whole image, y upward, each pane drawn at the window's base font size and pen scale.

#include <QImage>
#include <string>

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
