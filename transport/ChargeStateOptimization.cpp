#include "transport/ChargeStateOptimization.h"

#include <algorithm>

#include "platform/win/Hook.h"

namespace {

// Without a view the statistics are not shown.
Hook<ChargeStateStatisticsView*> statisticsViewHook("charge-state statistics window");

}  // namespace

ChargeStateOptimization::ChargeStateOptimization(int first, int sectionCount)
    : firstStage(first), failedPrefix(static_cast<std::size_t>(std::max(sectionCount, 1)), kAnyCharge) {}

void SetChargeStateStatisticsView(ChargeStateStatisticsView* view) { statisticsViewHook.Install(view); }

void ShowChargeStateStatistics(win::HWND parent, const ChargeStateOptimization& statistics) {
  if (ChargeStateStatisticsView* view = statisticsViewHook.Get()) view->Show(parent, statistics);
}
