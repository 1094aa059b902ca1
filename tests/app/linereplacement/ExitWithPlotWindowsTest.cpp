// The program ended from its File menu on the example document while every plot window that the
// Utilities and the plot menus keep is open: each command of those menus run with its dialogs
// confirmed, after a calculation of the setting fragment, and the windows drawn. The windows go
// with the application, before the main window, the line and the results they show, and while
// Qt is there: none is left for the end of the process. Run under AddressSanitizer
// (scripts/test.sh), a window that reads what went before it fails.

#include <gtest/gtest.h>

#include <QApplication>
#include <set>
#include <string>

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/ToolDialogs.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/win/ScriptedFileChoice.h"
#include "tests/app/AppFixture.h"
#include "tests/app/linereplacement/WindowWalk.h"
#include "tests/support/ScopedEnvironment.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

namespace {

// Transmission and rate > One nucleus.
constexpr int kCmOneNucleusRate = 18869;
// The menus whose commands open the kept plot windows.
const std::set<std::string> kPlotMenus = {"Utilities", "1D-Plot", "2D-Plot"};
// Commands left out: they compute for a long time without asking first (the batch run, the
// wedge selection over the wedge's thicknesses, the gas pressure scan).
const std::set<int> kLongCommands = {7017, kCmWedgeSelectionPlot, kCmGasPressureOptimization};

class ExitWithPlotWindows : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeApp(CopyFromBuild("files/examples/48Ca_9Be_42S.zad").string());
    frame_ = Start();
    ASSERT_NE(frame_, nullptr);
    frame_->Show();
    InstallToolDialogMakers();
  }
  void TearDown() override {
    closer_.reset();
    CloseOpenPlotWindows();
    ClearToolDialogMakers();
    AppFixture::TearDown();
  }

  TFrameWindow* frame_ = nullptr;
  std::unique_ptr<ModalDialogCloser> closer_ = std::make_unique<ModalDialogCloser>();
};

TEST_F(ExitWithPlotWindows, EveryKeptPlotGoesWithTheApplication) {
  win::ScriptedFileChoice noFiles;                  // every file dialog cancelled
  const ScopedEnvironment noPrograms("PATH", "");  // no browser nor outside program starts
  closer_->Run(true, [] { SendMainWindowCommand(kCmOneNucleusRate); });  // the setting fragment
  ASSERT_GE(CalcList.Last(), 0);
  int commands = 0;
  for (int id : MainMenuCommands()) {
    if (!kPlotMenus.contains(TopMenuTitleOf(id)) || kLongCommands.contains(id)) continue;
    StopRequested = false;
    closer_->Run(true, [this, id] { DispatchUserCommand(*frame_, id); });
    ++commands;
  }
  RepaintEveryWindow();
  EXPECT_GT(commands, 80);
  EXPECT_GT(OpenPlotWindowCount(), 20);
  EXPECT_TRUE(exitCodes_.empty());

  // File > Exit, the changes not saved, and the end of the program's run.
  if (DocumentModified) box_->Answer(win::IDNO);
  closer_.reset();
  DispatchUserCommand(*frame_, kCmExit);
  app_.reset();
  EXPECT_EQ(NewestPlotWindow(), nullptr) << "a plot window is left for the end of the process";
}

}  // namespace
