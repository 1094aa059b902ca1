/*
 * Builds the main frame and decides where each command goes. The constructor makes the fonts,
 * places the window, builds the menu, fills the tool bar from kToolBarLayout and registers the
 * pop-up handlers. EvCommand then filters the commands: those barred during a calculation are
 * refused, per-block plot items become messages to the client, the charge-state switch is posted
 * to the client, and the rest go to the base class. The pop-up methods reuse sub-menus of the main
 * menu, so their indices depend on its layout.
 */
#include "app/Frame.h"

#include <QCursor>

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/MainMenu.h"
#include "app/ProgramFonts.h"
#include "physics/CalculationRun.h"
#include "platform/owl/ControlBar.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Messages.h"
#include "platform/owl/SystemMetrics.h"
#include "settings/MechanismOptions.h"

const ToolBarEntry kToolBarLayout[] = {
    {kCmFileOpen, kCmFileOpen},
    {kCmFileSave, kCmFileSave},
    {0, 7},
    {kCmPreferences, kCmPreferences},
    {kCmPlotOptions, kCmPlotOptions},
    {0, 9},
    {kCmSpectrometerDesign, kCmSpectrometerDesign},
    {0, 2},
    {kCmOpticsFastEditing, 18523},
    {0, 8},
    {kCmProductionMechanism, kCmProductionMechanism},
    {0, 8},
    {kCmTuneSettingFragment, kCmTuneSettingFragment},
    {kCmGoodies, kCmGoodies},
    {0, 10},
    {kCmPhysicalCalculator, kCmPhysicalCalculator},
    {kCmKinematicsCalculator, kCmKinematicsCalculator},
    {kCmEvaporationCalculator, kCmEvaporationCalculator},
    {kCmUnitsConverter, kCmUnitsConverter},
    {kCmRadiationResidueCalculator, kCmRadiationResidueCalculator},
    {kCmMathCalculator, kCmMathCalculator},
    {0, 12},
    {kCmPace4, kCmPace4},
    {kCmSpectrometricCalculator, kCmSpectrometricCalculator},
    {kCmChargeCode, kCmChargeCode},
    {kCmGlobalCode, kCmGlobalCode},
    {kCmEtacha4Windows, kCmEtacha4Windows},
    {0, 10},
    {kCmEnvelopePlot, kCmEnvelopePlot},
    {kCmAreaOfNuclei, kCmAreaOfNuclei},
    {kCmAllNuclei, kCmAllNuclei},
    {kCmPreviousArea, kCmPreviousArea},
    {kCmClearAllRates, kCmClearAllRates},
    {0, 10},
    {kCmBlockSelectionPopup, kCmBlockSelectionPopup},
    {kCmAngularPopup, kCmAngularPopup},
    {kCmHorizontalSpacePopup, kCmHorizontalSpacePopup},
    {kCmVerticalSpacePopup, kCmVerticalSpacePopup},
    {kCmEnergyPopup, kCmEnergyPopup},
    {kCmChargeStatesPopup, kCmChargeStatesPopup},
    {0, 4},
    {kCmBrhoSelectionPlot, kCmBrhoSelectionPlot},
    {kCmWedgeSelectionPlot, kCmWedgeSelectionPlot},
    {0, 12},
    {kCmMonteCarloPopup, kCmMonteCarloPopup},
    {0, 10},
    {kCmWebSite, 12756},
};
// Other files see the array without its length, so the count has to be exported from here.
const int kToolBarLayoutSize = static_cast<int>(std::size(kToolBarLayout));

TFrame::TFrame(TWindow* parent, const std::string& title, TWindow* client)
    : TDecoratedFrame(parent, title, client) {
  CreateProgramFonts();
  // The place of the restored frame; the application shows it maximised.
  const int left = GetSystemMetrics(SM_CXSCREEN) / 20;
  // The right edge is 20 times left, so the twentieth at the left side stays free: a screen of
  // 1920 by 1080 gives left = 96, right = 1920 and a height of 972.
  MoveWindow(TRect(left, 0, left + 19 * left, static_cast<int>(0.9 * GetSystemMetrics(SM_CYSCREEN))));

  AssignMenu([](TMenu& menuBar) {
    BuildMainMenu(menuBar);
    // Comes after BuildMainMenu, because the File sub-menu must exist before the application can
    // attach to it.
    if (TApp* app = GetApp()) app->AttachToFileMenu(menuBar.GetSubMenu(kFileMenu));
  });
  toolBar_ = new TDockableControlBar(this, TFont{"Arial", 10, 0, FW_NORMAL}, "Toolbar");
  for (const ToolBarEntry& entry : kToolBarLayout) {
    // An entry with id 0 is a gap and its second field a width; otherwise that field is the glyph.
    // The button gadget takes the glyph first and the command second, the reverse of the table.
    if (entry.commandId == 0)
      toolBar_->Insert(TSeparatorGadget{entry.glyphOrWidth});
    else
      toolBar_->Insert(TButtonGadget{entry.glyphOrWidth, entry.commandId});
  }
  THarbor harbor(*this);
  harbor.Insert(*toolBar_, TLocation::kTop);

  for (int id : {kCmBlockSelectionPopup, kCmAngularPopup, kCmHorizontalSpacePopup, kCmVerticalSpacePopup,
                 kCmEnergyPopup, kCmChargeStatesPopup})
    SetCommandHandler(id, [this, id] { PopupPlotSubmenu(id); });
  SetCommandHandler(kCmMonteCarloPopup, [this] { PopupMonteCarloMenu(); });
  SetCommandHandler(kCmExit, [this] { CloseWindow(); });
}

void TFrame::EvCommand(int id) {
  // A menu or tool bar command chosen while a calculation lets the events through.
  if (!MayRunInsideCalculation(id) && RefuseInsideCalculation(GetHandle())) {
    // The status bar's box shows the option as it stays.
    if (TApp* app = GetApp(); id == kCmChargeStateSwitch && app && app->GetChargeStateBox())
      app->GetChargeStateBox()->SetChecked(MechanismOptions.chargeStateOption == 1);
    return;
  }
  TWindow* client = GetClientWindow();
  // A negative group means that the id is no per-block item. Such items end here even without a
  // client and do not fall through to the base class.
  if (const int group = BlockPlotGroupOf(id); group >= 0) {
    if (client)
      client->SendMessage(group == kMonteCarloBlockGroup ? kMsgMonteCarloTransmission : kMsgBlockDistributionPlot,
                          static_cast<std::uintptr_t>(id), 0);
    return;
  }
  if (id == kCmChargeStateSwitch) {
    // Posted, not sent: the client handles it after this call has returned, unlike the plot
    // messages above.
    if (client) client->PostMessage(WM_COMMAND, static_cast<std::uintptr_t>(id));
    return;
  }
  TDecoratedFrame::EvCommand(id);
}

void TFrame::PopupPlotSubmenu(int id) {
  const QPoint cursor = QCursor::pos();
  // The distance from the first pop-up id is the sub-menu index: kCmFirstPlotPopup + 2 opens index
  // 2. The ids must therefore follow the order of the sub-menus.
  GetMenu().GetSubMenu(kOneDPlotMenu).GetSubMenu(id - kCmFirstPlotPopup).TrackPopupMenu(TPM_RIGHTBUTTON, {cursor.x(), cursor.y()});
}

void TFrame::PopupMonteCarloMenu() {
  const QPoint cursor = QCursor::pos();
  GetMenu().GetSubMenu(kCalculationsMenu).GetSubMenu(kMonteCarloSubMenu).TrackPopupMenu(TPM_RIGHTBUTTON, {cursor.x(), cursor.y()});
}
