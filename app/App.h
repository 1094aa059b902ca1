#pragma once
// TApp: the ORSO++ application object. It chooses the work folder, creates the global objects,
// the main window and the frame, routes the help commands, gives context help on F1 (Shift+F1
// and then a command shows that command's page of the manual), asks to save on exit, stores the
// program settings and the marked options while the windows stand, and tears the model down in
// a fixed order. Its second base is the File menu's recent-files list, kept in
// the user's program INI file.

#include <QMetaObject>
#include <memory>
#include <string>

#include "app/MyRecentFiles.h"
#include "platform/owl/Application.h"
#include "platform/owl/Printer.h"

class TCheckBox;
class TFrame;
class TMainWindow;
class TStatusBar;

inline constexpr const char* kApplicationName = "O R S O application";
inline constexpr const char* kFrameTitle = "O R S O ++";

// Help commands.
inline constexpr int CM_HELPCONTENTS = 14210;  // "Help table of contents"
inline constexpr int CM_HELPUSINGHELP = 14230;  // "Help on using online Help"

// The contents page of the manual in the installation's "doc" folder.
inline constexpr const char* kManualFileName = "index.md";
// The section of the manual on how to use the help.
inline constexpr const char* kUsingHelpPage = "index.md#using-help";
// The manual page of the menus, one section per top-level menu.
inline constexpr const char* kMenusManualPage = "menus.md";
// The manual page of a command (context help): the section of the menu that holds it.
std::string CommandHelpPage(int commandId);

class TApp : public TApplication, public TMyRecentFiles {
 public:
  TApp(int& argc, char** argv);
  ~TApp() override;

  // Work folder, global objects, main window and frame; ends the process with -101 when there
  // is no user folder.
  void InitMainWindow() override;
  // Asks to save the document (Cancel keeps the application), then plays the closing sound.
  bool CanClose() override;
  // Context help: F1, Shift+F1, Esc and the command chosen in context-help mode.
  bool ProcessAppMsg(MSG& msg) override;

  bool IsContextHelpMode() const { return contextHelpMode_; }
  void CmHelpContents();
  void CmHelpOnHelp();

  // The printer, made by the main window once it is set up.
  void CreatePrinter();
  TPrinter* GetPrinter() const { return printer_.get(); }
  // 1 portrait, 2 landscape; other values and a missing printer change nothing.
  void SetPrinterOrientation(int orientation);

  static QIcon GetBigIcon();
  static QIcon GetSmallIcon();

  // The main window (the frame's client); null before InitMainWindow.
  TMainWindow* GetMainClient() const { return mainClient_; }

  // The status bar: the message area, then "Ncalc=", "Sum=", the charge states and the line
  // (dispersion, distribution points, reaction selection), and the charge-state check box on
  // it. Null before InitMainWindow.
  TStatusBar* GetStatusBar() const { return statusBar_; }
  TCheckBox* GetChargeStateBox() const { return chargeStateBox_; }
  // "Ncalc=" with the number of stored results and "Sum=" with the sum of their rates, shown at
  // once (a long calculation takes no messages); SetCalculationGadgets leaves them to the status
  // bar's next paint, for a caller that paints itself (a window may not paint another while
  // it paints).
  void UpdateCalculationGadgets();
  void SetCalculationGadgets();
  // "Z-Q=" with the electrons kept in each section, or "No charge states".
  void UpdateChargeStateGadget();
  // "DG=" the line's dispersion [mm/%], "NP=" the distribution points, "R=" the selected
  // reactions (one bit per mechanism).
  void UpdateLineGadget();
  // The check box at the left of the charge-state gadget, centred on its height.
  void PlaceChargeStateBox();
  // The message area shows the text (a blank without one) at once, in front of any hint.
  void ShowStatusMessage(const std::string& text = {});

  // The start as an installation check (--check): the messages go to the standard error with
  // their default answer; once the start-up has finished, StartupFinished prints the
  // installation and work folders and what the start file gave, and ends the run: exit status
  // 0 when the file opened without an error message, else 1. Nobody is there to answer: a file
  // to choose is not chosen and every dialog ends as if cancelled, while this object lives.
  void BeginInstallationCheck();
  // Called by the main window when its start-up (the start file included) is done.
  void StartupFinished();

 protected:
  // Once the application may end, while every window stands: the program INI file, then the
  // option groups marked "Make default" (with the shutdown mark), each failure told once.
  void FinishRun() override;
  // During a calculation the end waits for it: the calculation stops as on Esc (a dialog or a
  // pick on the chart it waits for ends as cancelled), then the end goes on as every other:
  // the question about unsaved changes, the settings written.
  void EndFromOutside() override;

 private:
  // CanClose's answer: every question of the end answered so that the program may end.
  bool AgreesToEnd();
  void EnterContextHelp();
  void LeaveContextHelp();
  void CreateStatusBar(TFrame& frame);
  void RepaintStatusBar();

  bool contextHelpMode_ = false;
  bool checkingInstallation_ = false;
  int checkErrors_ = 0;  // error and warning messages of the installation check
  bool endWaitsForCalculation_ = false;  // an end asked from outside follows the calculation
  bool endingFromOutside_ = false;       // from such an end to the program's, or to its Cancel
  bool closing_ = false;                 // while CanClose asks its questions
  bool endAskedWhileClosing_ = false;    // an end from outside asked meanwhile, to follow
  std::unique_ptr<TPrinter> printer_;
  TMainWindow* mainClient_ = nullptr;
  TStatusBar* statusBar_ = nullptr;   // a decoration of the frame, which owns it
  TCheckBox* chargeStateBox_ = nullptr;  // a child of the status bar
  // When the program waits for input in its main loop no command runs: a stop request that a
  // command without a calculation run of its own left behind is dropped there.
  QMetaObject::Connection idleStopReset_;
};

// The application object as TApp, or null.
TApp* GetApp();

// The program's main function: the command line, then the application run; the exit code.
int ProgramMain(int argc, char** argv);
