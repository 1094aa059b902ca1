// The application object: a whole start in a temporary installation and home folder, the
// frame shown and closed, the teardown writing what the user marked; the start-up exits;
// the installation check; the question before closing; the save offered after an error;
// context help; the printer's orientation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QMainWindow>
#include <QTest>

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/ProcessEnd.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/owl/EscapedErrors.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/HelpWindow.h"
#include "platform/owl/Printer.h"
#include "platform/win/Profile.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "platform/win/Sound.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TestScripts.h"
#include "tools/utilities/raytrace/dialogs/MoterPlotDlg.h"

namespace {

using Application = AppFixture;

TEST_F(Application, StartsShowsItsFrameAndShutsDownWritingWhatTheUserMarked) {
  TFrameWindow* frame = Start();
  ASSERT_NE(frame, nullptr);
  frame->Show();
  EXPECT_TRUE(exitCodes_.empty());
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  EXPECT_EQ(frame->MainWindow()->windowTitle().toStdString(), " O R S O ++   [Noname]");
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_EQ(StartupStage, 9);
  ASSERT_NE(app_->GetPrinter(), nullptr);
  EXPECT_EQ(app_->GetPrinter()->GetOrientation(), DMORIENT_LANDSCAPE);
  EXPECT_EQ(GetDocumentationBase(), InstallationText() + "doc/");

  MechanismOptions.showNavigator = 0;
  SetMakeDefaultBit(kMakeDefaultPreferences);
  EXPECT_TRUE(frame->MainWindow()->close());
  app_.reset();
  EXPECT_EQ(StartupStage, 0);
  EXPECT_EQ(BlockLine.first, nullptr);
  EXPECT_EQ(FileNameText(kSlotWorkFolder), "");
  const fs::path ini = UserFolder() / "zidova.ini";
  EXPECT_EQ(win::GetPrivateProfileString("Version", "ORSO", "", 20, ini), "10.0.10");
  EXPECT_EQ(win::GetPrivateProfileInt("Display", "navigation", -1, ini), 0);
  EXPECT_NE(TemporaryFolder::ReadFile(UserFolder() / "options/FragSepDefault.lopt").find("NPsimple"),
            std::string::npos);
}

// The start reads the user's mass table twice (the default option file chooses its mass formula):
// a nucleus given twice in it is told once, and not as a line refused.
TEST_F(Application, AUserMassTableIsToldOnceAtTheStart) {
  Write(UserFolder(), "zidova.ini", "[Version]\nORSO=10.0.10\n[Mechanism]\nMassExcessFile=mine.vur\n");
  Write(UserFolder(), "bin/mine.vur", "6007 3.5 0.2\n6007 3.25 0.1\n");
  ASSERT_NE(Start(), nullptr);
  ASSERT_EQ(box_->Messages().size(), 1u) << Texts().back();
  EXPECT_EQ(box_->Messages()[0].caption, (UserFolder() / "bin" / "mine.vur").string());
  EXPECT_EQ(Texts()[0], "These nuclei are given more than once; 1 line was used:\n\nline 2: \"13C\" is given again "
                        "(first on line 1); the value of line 2 holds.");
}

TEST_F(Application, WithoutADocumentsFolderTellsTheUserAndEndsWithMinus101) {
  ScopedEnvironment noHome("HOME", std::nullopt);
  EXPECT_EQ(Start(), nullptr);
  EXPECT_EQ(exitCodes_, std::vector<int>{-101});
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text,
            "It is impossible to create\n~/Documents/ORSO/ directory!\n"
            "Reason: there is no home folder ($HOME is not set or names no folder).\n"
            "Contact to ORSO++'s authors");
  EXPECT_EQ(box_->Messages()[0].caption, "Error!");
}

// A home folder that cannot hold the work folder: the message names the folder and the reason,
// and the start ends before anything is written into the installation, which stands as the work
// folder (its settings file stays as it is; a teardown would have written 2 kB of settings).
TEST_F(Application, AWorkFolderThatCannotBeMadeIsNamedWithItsReason) {
  fs::remove_all(Home() / "Documents");
  std::ofstream(Home() / "Documents") << "a file where the documents folder should be";
  const std::string installationIni = "[Version]\nORSO=10.0.10\nWorkInROOT=0\n";
  Write(Installation(), "zidova.ini", installationIni);
  EXPECT_EQ(Start(), nullptr);
  app_.reset();
  EXPECT_EQ(TemporaryFolder::ReadFile(Installation() / "zidova.ini"), installationIni);
  EXPECT_EQ(exitCodes_, std::vector<int>{-101});
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text,
            "It is impossible to create\n" + (Home() / "Documents").string() + "/ORSO/ directory!\nReason: " +
                (Home() / "Documents").string() + " is not a folder.\nContact to ORSO++'s authors");
}

TEST_F(Application, MissingIsotopeFilesEndTheStartWithMinus1) {
  fs::remove(Installation() / "bin" / "table2016.iso");
  Start();
  EXPECT_EQ(exitCodes_, std::vector<int>{-1});
  EXPECT_NE(std::find(Texts().begin(), Texts().end(), "Isotope's file is absent!"), Texts().end());
}

TEST_F(Application, AfterAnErrorThatStoppedAnActionTheSetupCanBeSavedUnderANewName) {
  ASSERT_NE(Start(), nullptr);
  const win::ScriptedFileChoice files;  // the file dialog is cancelled
  box_->Answer(win::IDYES);
  ReportEscapedError("no stopping power for Z=0");
  QApplication::processEvents();
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_NE(box_->Messages()[0].text.find("Save the set-up under a new name"), std::string::npos);
  ASSERT_EQ(files.Requests().size(), 1u) << "Save As asks for the new name";
  EXPECT_EQ(files.Requests()[0].kind, win::FileChoiceKind::Save);
}

// The installation check: what the start found on the standard output, and the run's end. It
// never waits for a person: an old-format document's offer to save it in the current format
// (the question, then the file dialog) ends unanswered, and so does a configuration's (whose
// comments dialog comes first).
struct CheckCase {
  const char* name;
  const char* file;  // the start file in the installation: the example when null
  const char* text;  // written into it, when not null; no file at all when empty
  int exitStatus;
  const char* verdict;
};
PRINT_CASE_AS_NAME(CheckCase)

constexpr const char* kOldFormatText = "Version 5.2\n\n[beam]\nA,Z,Q = 48Ca20\nEnergy = 140\n";
constexpr const char* kRefusedValueText = "Version 10.0.10\n\n[settings]\nEnergy = 140,5\n";

class InstallationCheck : public AppFixture, public testing::WithParamInterface<CheckCase> {};

TEST_P(InstallationCheck, PrintsTheFoldersAndWhatTheStartFileGaveThenEndsTheRun) {
  const CheckCase& c = GetParam();
  fs::path document = Installation() / (c.file ? c.file : "gone.zad");
  if (!c.file) {
    document = CopyFromBuild("files/examples/48Ca_9Be_42S.zad");
  } else if (*c.text) {
    Write(Installation(), c.file, c.text);
  }
  MakeApp(document.string());
  app_->BeginInstallationCheck();
  testing::internal::CaptureStdout();
  // The start inside the run's loop, as Run does it; a check that never ended it would be
  // stopped after a while with -1.
  QTimer::singleShot(0, TestScriptOwner(), [this] { Start(); });
  QTimer::singleShot(60000, TestScriptOwner(), [] { QCoreApplication::exit(-1); });
  EXPECT_EQ(QCoreApplication::exec(), c.exitStatus);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Installation folder: " + InstallationText() + "\nWork folder: " + UserFolderText() + "\n" + c.verdict +
                ": " + document.string() + "\n");
  EXPECT_TRUE(box_->Messages().empty()) << "the check's messages go to the standard error";
}

INSTANTIATE_TEST_SUITE_P(Application, InstallationCheck,
                         testing::Values(CheckCase{"FileOpened", nullptr, nullptr, 0, "Opened"},
                                         CheckCase{"FileMissing", "gone.zad", "", 1, "Not opened"},
                                         CheckCase{"OldFormatDocument", "old.zad", kOldFormatText, 0, "Opened"},
                                         CheckCase{"OldFormatConfiguration", "old.lcn", kOldFormatText, 0, "Opened"},
                                         CheckCase{"RefusedValue", "bad.zad", kRefusedValueText, 1, "Not opened"}),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A check asked to end (by SIGTERM, say) ends at once: the save question, whose default answer
// is Cancel, would keep it running with nobody to answer (a document it opened with refused
// values counts as changed). It saves nothing.
TEST_F(Application, ACheckEndsWhenAskedWithoutTheSaveQuestion) {
  app_->BeginInstallationCheck();
  ASSERT_NE(Start(), nullptr);
  DocumentModified = true;
  EXPECT_TRUE(app_->CanClose());
}

TEST_F(Application, CancelOnUnsavedChangesKeepsItRunningAndSilent) {
  TFrameWindow* frame = Start();
  ASSERT_NE(frame, nullptr);
  frame->Show();
  MechanismOptions.sound = 1;
  DocumentModified = true;
  box_->Answer(win::IDCANCEL);
  EXPECT_FALSE(frame->MainWindow()->close());
  EXPECT_TRUE(frame->MainWindow()->isVisible());
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text, "Save changes in file?");
  EXPECT_TRUE(sounds_.empty());

  box_->Answer(win::IDNO);
  EXPECT_TRUE(frame->MainWindow()->close());
  EXPECT_EQ(sounds_, std::vector<std::string>{"later.wav"});
}

TEST_F(Application, RayTraceViewerEndsTheApplicationOnlyThroughItsNormalClose) {
  TFrameWindow* frame = Start();
  ASSERT_NE(frame, nullptr);
  frame->Show();
  DocumentModified = true;
  const auto closeFromViewer = [] {
    TMoterPlotDlg viewer(nullptr, kMoterStartTrace);
    viewer.Create();
    viewer.EvCommand(IDC_MOTER_CLOSE_APPLICATION);
  };
  box_->Answer(win::IDCANCEL);
  closeFromViewer();
  EXPECT_TRUE(frame->MainWindow()->isVisible()) << "Cancel keeps the application and its set-up";
  EXPECT_NE(std::find(Texts().begin(), Texts().end(), "Save changes in file?"), Texts().end());
  box_->Answer(win::IDNO);
  closeFromViewer();
  EXPECT_FALSE(frame->MainWindow()->isVisible());
}

TEST_F(Application, ContextHelpShowsThePageOfTheNextCommand) {
  TFrameWindow* frame = Start();
  ASSERT_NE(frame, nullptr);
  int handled = 0;
  constexpr int kFrameCommand = 32700;  // a command of the frame's own, none of the main window's
  frame->SetCommandHandler(kFrameCommand, [&handled] { ++handled; });

  MSG esc{WM_KEYDOWN, VK_ESCAPE, 0};
  EXPECT_FALSE(app_->ProcessAppMsg(esc)) << "Esc outside context help goes on to the windows";
  DispatchUserCommand(*frame, kFrameCommand);
  EXPECT_EQ(handled, 1);

  QTest::keyClick(frame->MainWindow(), Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(app_->IsContextHelpMode());
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
  DispatchUserCommand(*frame, kFrameCommand);
  EXPECT_EQ(handled, 1) << "the command shows its help instead of running";
  EXPECT_FALSE(app_->IsContextHelpMode());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].text, "The manual is not installed:\n" + InstallationText() + "doc/menus.md");

  QTest::keyClick(frame->MainWindow(), Qt::Key_F1, Qt::ShiftModifier);
  ASSERT_TRUE(app_->IsContextHelpMode());
  EXPECT_TRUE(app_->ProcessAppMsg(esc));
  EXPECT_FALSE(app_->IsContextHelpMode()) << "Esc leaves context help";
  DispatchUserCommand(*frame, kFrameCommand);
  EXPECT_EQ(handled, 2);
}

TEST_F(Application, HelpCommandsAndF1OpenTheManual) {
  TFrameWindow* frame = Start();
  ASSERT_NE(frame, nullptr);
  frame->EvCommand(CM_HELPCONTENTS);
  frame->EvCommand(CM_HELPUSINGHELP);
  QTest::keyClick(frame->MainWindow(), Qt::Key_F1);
  EXPECT_FALSE(app_->IsContextHelpMode());
  EXPECT_EQ(box_->Messages().size(), 3u) << "each asks for the manual, which is not installed";
  EXPECT_EQ(CommandHelpPage(14230), "menus.md#help") << "context help on the command";

  // With the manual where the build installs it.
  const std::string base = GetDocumentationBase();
  SetDocumentationBase((fs::path(ORSO_BIN_DIR).parent_path() / "doc").string() + "/");
  frame->EvCommand(CM_HELPUSINGHELP);
  EXPECT_EQ(ShownManualPage(), "index.md#using-help");
  frame->EvCommand(CM_HELPCONTENTS);
  EXPECT_EQ(ShownManualPage(), "index.md");
  SetDocumentationBase(base);
  CloseManualWindow();
  EXPECT_EQ(box_->Messages().size(), 3u);
}

TEST_F(Application, AStopRequestLeftBehindGoesWhenTheProgramWaitsForInput) {
  const auto waitInTheMainLoop = [] {
    QTimer::singleShot(20, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  };
  StopRequested = true;  // left by a command without a calculation run of its own
  waitInTheMainLoop();
  EXPECT_FALSE(StopRequested);
  {
    const CalculationRun run;  // a calculation waiting in a loop of its own keeps its request
    StopRequested = true;
    QEventLoop nested;
    QTimer::singleShot(20, &nested, [&nested] { nested.exit(0); });
    nested.exec();
    EXPECT_TRUE(StopRequested);
  }
}

TEST_F(Application, PrinterOrientationIsOneOrTwo) {
  app_->SetPrinterOrientation(DMORIENT_LANDSCAPE);  // no printer yet: nothing happens
  app_->CreatePrinter();
  app_->SetPrinterOrientation(DMORIENT_LANDSCAPE);
  EXPECT_EQ(app_->GetPrinter()->GetOrientation(), DMORIENT_LANDSCAPE);
  for (int other : {0, 3, -1}) {
    app_->SetPrinterOrientation(other);
    EXPECT_EQ(app_->GetPrinter()->GetOrientation(), DMORIENT_LANDSCAPE) << other;
  }
  app_->SetPrinterOrientation(DMORIENT_PORTRAIT);
  EXPECT_EQ(app_->GetPrinter()->GetOrientation(), DMORIENT_PORTRAIT);
}

}  // namespace
