#include "app/ChargeStateStatisticsWindow.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/ModelessTools.h"
#include "physics/Globals.h"
#include "tools/utilities/chargestats/ShowChStOptimDlg.h"
#include "transport/ChargeStateOptimization.h"

namespace {

class ChargeStateStatisticsWindow final : public ChargeStateStatisticsView {
 public:
  void Show(win::HWND, const ChargeStateOptimization& walk) override {
    TApp* app = GetApp();
    ShowModelessTool(new TShowChStOptimDlg(app ? app->GetMainClient() : nullptr, walk, CurrentNucleus.GetName(0)));
  }
};

ChargeStateStatisticsWindow View;

}  // namespace

void InstallChargeStateStatistics() { SetChargeStateStatisticsView(&View); }
void UninstallChargeStateStatistics() { SetChargeStateStatisticsView(nullptr); }
