// The view switches of a pane: the one-line toggles and setters of its drawing options.

#include "plot/pane/PlotPane.h"

TMyPlot& TMyPlot::ToggleFillEllipses() {
  fillEllipses = !fillEllipses;
  return *this;
}

TMyPlot& TMyPlot::ToggleNames() {
  showNames = !showNames;
  return *this;
}

TMyPlot& TMyPlot::CycleLegendMode() {
  if (++legendMode == 3) legendMode = 0;
  return *this;
}

TMyPlot& TMyPlot::ToggleColours() {
  useColours = !useColours;
  return *this;
}

TMyPlot& TMyPlot::ToggleRealisticPicture() {
  realisticPicture = !realisticPicture;
  return *this;
}

TMyPlot& TMyPlot::ToggleSizedCells() {
  sizedCells = !sizedCells;
  return *this;
}

TMyPlot& TMyPlot::SetDrawSymbols(bool on) {
  drawSymbols = on;
  return *this;
}

TMyPlot& TMyPlot::SetDrawErrors(bool on) {
  drawErrors = on;
  return *this;
}

TMyPlot& TMyPlot::SetDrawGrids(bool on) {
  drawGrids = on;
  return *this;
}

TMyPlot& TMyPlot::SetDrawSlits(bool on) {
  drawSlits = on;
  return *this;
}

TMyPlot& TMyPlot::SetDrawMethod(std::int32_t method) {
  drawMethod = method;
  return *this;
}
