#pragma once
// The walk of the started application over a document's line, as a user clicks through it: every
// block's editor is opened and closed with OK, then again with Cancel; the windows that read the
// line (identification plot, nucleus window, physical calculator, twin-solenoid utility with its
// matrix window) are opened and drawn. Dialogs are closed from timers inside their own modal loops,
// without waiting for time to pass.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/ShowCalc.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "plot/window/IdentPlotWindow.h"
#include "plot/window/OpenPlotWindows.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "tests/app/linereplacement/RepaintEveryWindow.h"
#include "tools/calculators/dialogs/PhysCalculDlg.h"

inline constexpr int kCmTwinsolUtility = 19977;
inline constexpr const char* kTwinsolCaption = "TwinSol";
inline constexpr const char* kTwinsolMatrixButton = "Twinsol optical matrix";
inline constexpr const char* kTwinsolMatrixCaption = "Twinsol global matrix";

// The shown top-level window with that caption, or null.
inline QWidget* ShownWindow(const char* caption) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->windowTitle() == caption) return widget;
  return nullptr;
}

// Clicks the button of the window with that text; false when it has none.
inline bool ClickButton(QWidget& window, const char* text) {
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->text() == text && button->isVisible() && button->isEnabled()) {
      button->click();
      return true;
    }
  return false;
}

// The i-th block of the line, or null when the line is shorter.
inline BLOCK* LineBlockAt(int index) {
  BLOCK* block = BlockLine.first;
  for (int i = 0; block && i < index; ++i) block = block->GetNext();
  return block;
}

// Closes the modal dialogs of the program from two timers (one may be held up in the loop of a
// dialog that the first one's OK opened): the dialog that a step opens is closed with OK or Cancel,
// as its buttons do, and cancelled when it stays open (it refused a value); any dialog opened
// meanwhile is cancelled at once.
class ModalDialogCloser {
 public:
  ModalDialogCloser() {
    QObject::connect(&closer_, &QTimer::timeout, [this] { CloseStepDialog(); });
    QObject::connect(&canceller_, &QTimer::timeout, [this] { CancelNested(); });
    closer_.start(0);
    canceller_.start(0);
  }

  // Runs the step; the first modal dialog it opens is closed with OK (ok) or Cancel.
  template <class Step>
  void Run(bool ok, Step step) {
    ok_ = ok;
    armed_ = true;
    step();
    armed_ = false;
    stepDialog_ = nullptr;
  }

 private:
  static QDialog* ActiveModal() { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }
  void CloseStepDialog() {
    QDialog* dialog = ActiveModal();
    if (!armed_ || !dialog || stepDialog_) return;
    stepDialog_ = dialog;
    ok_ ? dialog->accept() : dialog->reject();
    if (stepDialog_ && stepDialog_->isVisible() && ActiveModal() == stepDialog_) stepDialog_->reject();
  }
  void CancelNested() {
    QDialog* dialog = ActiveModal();
    if (dialog && (!armed_ || (stepDialog_ && dialog != stepDialog_))) dialog->reject();
  }

  QTimer closer_, canceller_;
  bool ok_ = true;
  bool armed_ = false;  // a step runs
  QPointer<QDialog> stepDialog_;
};

// Opens the editor of every block of the line in turn and closes it with OK (ok) or Cancel. The
// target and the stripper have theirs by a command of the main window, as their tiles do.
inline int WalkBlockEditors(ModalDialogCloser& closer, TWindow* parent, bool ok) {
  int opened = 0;
  for (int index = 0; BLOCK* block = LineBlockAt(index); ++index) {
    closer.Run(ok, [&] {
      const int type = block->GetType();
      if (type == kBlockTarget || type == kBlockStripper)
        SendMainWindowCommand(type == kBlockTarget ? kCmTargetDialog : kCmStripperDialog);
      else if (OpenBlockDialog(BlockRequest(parent, block)) == win::IDOK)
        SendMainWindowCommand(kCmRefreshAll);
    });
    ++opened;
  }
  return opened;
}

// The windows that read the line, opened on the current document and drawn.
struct LineReadingWindows {
  TGraph* identificationPlot = nullptr;  // null when no fragment reaches the detectors
  TShowCalc* nucleusWindow = nullptr;    // of the setting fragment
  TPhysCalculDlg* calculator = nullptr;
  QPointer<QWidget> twinsol, twinsolMatrix;
};

inline LineReadingWindows OpenLineReadingWindows(ModalDialogCloser& closer, TMainWindow& main) {
  LineReadingWindows windows;
  // dE-TOF of the setting fragment (calculated first when no result is there).
  const int before = OpenPlotWindowCount();
  closer.Run(false, [] { SendMainWindowCommand(kCmFirstIdentificationPlot); });
  if (OpenPlotWindowCount() > before) windows.identificationPlot = dynamic_cast<TGraph2*>(NewestPlotWindow());

  windows.nucleusWindow = new TShowCalc(&main, SettingFragment, kShowCalcFull);
  windows.nucleusWindow->SetDeleteOnClose(true);
  windows.nucleusWindow->Create();
  windows.nucleusWindow->Show(true);
  TShowCalc* nucleus = windows.nucleusWindow;
  if (nucleus->Button(CM_SHOWCALC_TRANSM_ANALYSIS) && !nucleus->HasNoRecords())
    closer.Run(false, [nucleus] { nucleus->EvCommand(CM_SHOWCALC_TRANSM_ANALYSIS); });

  SendMainWindowCommand(kCmPhysicalCalculator);
  windows.calculator = dynamic_cast<TPhysCalculDlg*>(main.GetPhysicalCalculator());
  if (windows.calculator) windows.calculator->UpdateResults();

  main.EvCommand(kCmTwinsolUtility);
  windows.twinsol = ShownWindow(kTwinsolCaption);
  if (windows.twinsol && ClickButton(*windows.twinsol, kTwinsolMatrixButton))
    windows.twinsolMatrix = ShownWindow(kTwinsolMatrixCaption);
  RepaintEveryWindow();
  return windows;
}

// Closes the windows that keep what the line held, the utility's matrix window before the utility;
// the calculator stays, as it follows the line by itself.
inline void CloseLineReadingWindows(LineReadingWindows& windows) {
  if (windows.twinsolMatrix) windows.twinsolMatrix->close();
  QApplication::processEvents();
  if (windows.twinsol) windows.twinsol->close();
  if (windows.nucleusWindow) windows.nucleusWindow->CloseWindow();
  windows.nucleusWindow = nullptr;
  windows.identificationPlot = nullptr;
  CloseOpenPlotWindows();
  QApplication::processEvents();  // a closed window goes once its close has been handled
}
