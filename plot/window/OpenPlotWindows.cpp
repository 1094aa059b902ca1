#include "plot/window/OpenPlotWindows.h"

#include <algorithm>
#include <vector>

#include "plot/window/PlotWindow.h"

namespace {

std::vector<std::unique_ptr<TGraph>>& Kept() {
  static std::vector<std::unique_ptr<TGraph>> windows;
  return windows;
}

bool IsClosed(const std::unique_ptr<TGraph>& window) { return !window->IsWindowVisible(); }

// A window closed while its curves are computed stays until the calculation is done with it.
bool MayBeFreed(const std::unique_ptr<TGraph>& window) { return IsClosed(window) && !window->busy; }

}  // namespace

TGraph& KeepPlotWindow(std::unique_ptr<TGraph> window) {
  std::erase_if(Kept(), MayBeFreed);
  TGraph& shown = *window;
  Kept().push_back(std::move(window));
  if (!shown.IsCreated()) shown.Create();
  shown.Show(true);  // placed, raised and activated as every new window
  return shown;
}

TGraph* NewestPlotWindow() { return Kept().empty() ? nullptr : Kept().back().get(); }

int OpenPlotWindowCount() {
  return static_cast<int>(std::count_if(Kept().begin(), Kept().end(),
                                        [](const auto& window) { return !IsClosed(window); }));
}

TGraph* FindPlotWindow(const std::string& caption) {
  for (auto window = Kept().rbegin(); window != Kept().rend(); ++window) {
    if (!IsClosed(*window) && (*window)->GetCaption() == caption) return window->get();
  }
  return nullptr;
}

void CloseOpenPlotWindows() { Kept().clear(); }
