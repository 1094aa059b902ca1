#include "plot/window/OpenPlotWindows.h"

#include <algorithm>
#include <vector>

#include "plot/window/PlotWindow.h"

namespace {

struct KeptWindow {
  std::unique_ptr<TGraph> window;
  std::uint64_t serial = 0;
};

std::vector<KeptWindow>& Kept() {
  static std::vector<KeptWindow> windows;
  return windows;
}

std::uint64_t lastSerial = 0;

bool IsClosed(const KeptWindow& kept) { return !kept.window->IsWindowVisible(); }

// A window closed while its curves are computed stays until the calculation is done with it.
bool MayBeFreed(const KeptWindow& kept) { return IsClosed(kept) && !kept.window->busy; }

}  // namespace

TGraph& KeepPlotWindow(std::unique_ptr<TGraph> window) {
  std::erase_if(Kept(), MayBeFreed);
  TGraph& shown = *window;
  Kept().push_back({std::move(window), ++lastSerial});
  if (!shown.IsCreated()) shown.Create();
  shown.Show(true);  // placed, raised and activated as every new window
  return shown;
}

PlotWindowHandle HandleOfPlotWindow(const TGraph& window) {
  for (const KeptWindow& kept : Kept())
    if (kept.window.get() == &window) return {kept.window.get(), kept.serial};
  return {};
}

TGraph* OpenWindowOf(const PlotWindowHandle& handle) {
  for (const KeptWindow& kept : Kept())
    if (kept.serial == handle.serial && kept.window.get() == handle.window && !IsClosed(kept))
      return kept.window.get();
  return nullptr;
}

TGraph* NewestPlotWindow() { return Kept().empty() ? nullptr : Kept().back().window.get(); }

int OpenPlotWindowCount() {
  return static_cast<int>(std::count_if(Kept().begin(), Kept().end(),
                                        [](const KeptWindow& kept) { return !IsClosed(kept); }));
}

TGraph* FindPlotWindow(const std::string& caption) {
  for (auto kept = Kept().rbegin(); kept != Kept().rend(); ++kept) {
    if (!IsClosed(*kept) && kept->window->GetCaption() == caption) return kept->window.get();
  }
  return nullptr;
}

void ClosePlotWindow(const PlotWindowHandle& handle) {
  if (TGraph* window = OpenWindowOf(handle)) window->CloseWindow();
}

void CloseOpenPlotWindows() { Kept().clear(); }
