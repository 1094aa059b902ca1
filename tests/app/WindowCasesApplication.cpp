// The main frame, the application's own dialogs and text windows, and the commands' dialogs.

#include <string>

#include "app/App.h"
#include "app/AppendDlg.h"
#include "app/Calc.h"
#include "app/CommentsDlg.h"
#include "app/ErrorMeanDlg.h"
#include "app/ListWindows.h"
#include "app/MyGauge.h"
#include "app/NewVersionDlg.h"
#include "app/OptDlg.h"
#include "app/QAMTisoDlg.h"
#include "app/SchemeOptDlg.h"
#include "app/ShowBitWin.h"
#include "app/ShowCalc.h"
#include "app/UnitsConverterDlg.h"
#include "commands/BatchFileDlg.h"
#include "commands/ChargeStateDialogs.h"
#include "commands/DataFitDlg.h"
#include "commands/OpticFitSettingsDlg.h"
#include "commands/OpticsFitDlg.h"
#include "commands/TargetWedgeDlg.h"
#include "commands/TransmissionStatisticsDlg.h"
#include "commands/core/BatchRun.h"
#include "physics/Globals.h"
#include "platform/owl/Frame.h"
#include "tests/app/WindowCases.h"

namespace {

// The frame the application opened, looked at in place.
std::shared_ptr<TWindow> MainFrame(WindowContext& c) {
  // The climb starts at the main window and ends at the first window whose GetParentO gives null,
  // which is the outermost one. With no parent at all the loop body is skipped and the main window
  // itself is returned. The context's main window must not be null, since it is dereferenced at
  // once.
  TWindow* frame = c.Main();
  while (frame->GetParentO()) frame = frame->GetParentO();
  // The empty deleter leaves the frame alive when the last shared_ptr goes, because the
  // application owns it. The other rows convert a unique_ptr from NewWindow, so their windows are
  // deleted by the holder. A default deleter here would destroy the running frame.
  return std::shared_ptr<TWindow>(frame, [](TWindow*) {});
}

// Building the table opens nothing: each lambda runs when its row's open is called, so
// SettingFragment, BatchSettings and CurrentNucleus are read with the values they have then.
const WindowCase kCases[] = {
    // The main frame and the windows of texts and pictures.
    {"TFrame", MainFrame},
    {"TListShowWindow", [](WindowContext& c) { return NewWindow<TListShowWindow>(c.Main(), 60, 1); }},
    {"TListWin", [](WindowContext& c) { return NewWindow<TListWin>(c.Main(), "", false); }},
    {"TMyGauge", [](WindowContext& c) { return NewWindow<TMyGauge>(c.Main(), "Transmission calculation", 0, 0); }},
    {"TShowBitWin", [](WindowContext& c) { return NewWindow<TShowBitWin>(c.Main(), "Twinsol", 5); }},
    {"TShowCalc", [](WindowContext& c) { return NewWindow<TShowCalc>(c.Main(), SettingFragment, kShowCalcFull); }},

    // The application's dialogs.
    {"TAppendDlg", [](WindowContext& c) { return NewWindow<TAppendDlg>(c.Main(), c.Keep<BLOCK*>(nullptr)); }},
    {"TCalc", [](WindowContext& c) { return NewWindow<TCalc>(c.Main()); }},
    {"TCommentsDlg",
     [](WindowContext& c) { return NewWindow<TCommentsDlg>(c.Main(), c.Keep<std::string>("48Ca on Be: 42S")); }},
    {"TErrorMeanDlg", [](WindowContext& c) { return NewWindow<TErrorMeanDlg>(c.Main()); }},
    {"TNewVersionDlg", [](WindowContext& c) { return NewWindow<TNewVersionDlg>(c.Main(), false); }},
    {"TOptDlg", [](WindowContext& c) { return NewWindow<TOptDlg>(c.Main()); }},
    {"TQAMTisoDlg",
     [](WindowContext& c) { return NewWindow<TQAMTisoDlg>(c.Main(), c.Keep<double>(6.0), c.Keep<int>(1000)); }},
    {"TSchemeOptDlg", [](WindowContext& c) { return NewWindow<TSchemeOptDlg>(c.Main()); }},
    {"TUnitsConverterDlg", [](WindowContext& c) { return NewWindow<TUnitsConverterDlg>(c.Main()); }},

    // The dialogs of scans, optimisations and fits.
    {"TBatchFileDlg",
     [](WindowContext& c) { return NewWindow<TBatchFileDlg>(c.Main(), c.Keep<BatchSettingsRecord>(BatchSettings)); }},
    {"TCN2chargeDlg",
     [](WindowContext& c) {
       // The int has to come from Keep because the dialog is given its address and is returned
       // from the lambda. A local variable would already be gone by the time the window is used.
       return NewWindow<TCN2chargeDlg>(c.Main(), &CurrentNucleus, "Optimum charge state combination", &c.Keep<int>(0));
     }},
    {"TDataFitDlg", [](WindowContext& c) { return NewWindow<TDataFitDlg>(c.Main()); }},
    {"TOptChargeShowResultsDlg",
     [](WindowContext& c) {
       // Two Keep calls give two separate copies of SettingFragment, so a write through one
       // pointer changes neither the other copy nor the global.
       return NewWindow<TOptChargeShowResultsDlg>(c.Main(), &c.Keep<Creglage>(SettingFragment),
                                                  &c.Keep<Creglage>(SettingFragment), &c.Keep<int>(0), 5.07e3, 230.0);
     }},
    {"TOpticFitSettingsDlg", [](WindowContext& c) { return NewWindow<TOpticFitSettingsDlg>(c.Main()); }},
    {"TOpticsFitDlg", [](WindowContext& c) { return NewWindow<TOpticsFitDlg>(c.Main()); }},
    {"TShowRateDlg",
     [](WindowContext& c) { return NewWindow<TShowRateDlg>(c.Main(), &c.Keep<Creglage>(SettingFragment)); }},
    {"T_TW_Dlg", [](WindowContext& c) { return NewWindow<T_TW_Dlg>(c.Main(), false); }},
};

}  // namespace

// The span views the static table without copying it. The rows are built during static
// initialization, so this must not be called before main from another source file. WindowCases
// puts these rows last.
std::span<const WindowCase> ApplicationWindowCases() { return kCases; }
