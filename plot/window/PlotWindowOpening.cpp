#include "plot/window/PlotWindowOpening.h"

#include <QWidget>

#include "platform/owl/TopLevelWindows.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

TGraph& ShowPlotWindow(std::unique_ptr<TGraph> window, const PlotWindowPlace& place) {
  if (!window->IsCreated()) window->Create();
  QWidget& widget = *window->GetWidget();
  if (place.owner) MakeOwnedWindow(widget);
  // It stays above its owner: in its own size it comes up beside it, or at least off its buttons.
  if (place.owner && !place.maximised) PlaceBesideOwner(widget);
  // Maximised before it shows: it opens in its full size instead of growing to it.
  if (place.maximised) widget.setWindowState(widget.windowState() | Qt::WindowMaximized);
  if (!place.owner) return KeepPlotWindow(std::move(window));
  TGraph& owned = *window.release();  // a child of its owner, deleted with it
  owned.Show(true);
  return owned;
}

TGraph& OpenPlotWindow(int kind, const PlotWindowPlace& place) {
  return ShowPlotWindow(std::make_unique<TGraph>(place.owner, kind, 1, place.wide), place);
}

PlotGauge::PlotGauge(TGraph& window) : window_(window) { window_.ShowProgress(); }

PlotGauge::~PlotGauge() { window_.HideProgress(); }

PlotProgress PlotGauge::Progress() const {
  return [&window = window_](int percent) { window.SetProgress(percent); };
}
