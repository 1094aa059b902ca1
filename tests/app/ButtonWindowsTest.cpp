// Every button reaches its window: in the started application no hook of any layer is left at
// its fallback, and the buttons whose windows belong to the application or to another library
// open those windows with their content.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AboutWindow.h"
#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "app/ListWindows.h"
#include "app/NewVersionDlg.h"
#include "app/ShowCalc.h"
#include "app/ToolLinks.h"
#include "dialogs/blocks/material/CalibrThickDlg.h"
#include "dialogs/blocks/wedge/CurvedDlg.h"
#include "dialogs/blocks/wedge/CurvedWedgeDlg.h"
#include "dialogs/models/SecReactDlg.h"
#include "dialogs/nuclides/DifCSFileDlg.h"
#include "distributions/distribution.h"
#include "models/SecondaryReactionTable.h"
#include "physics/Globals.h"
#include "physics/NuclideAxes.h"
#include "platform/owl/Printer.h"
#include "platform/owl/Printouts.h"
#include "platform/win/Hook.h"
#include "plot/chains/PlotChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "separator/WedgeEditCompanion.h"
#include "settings/ExternalLinks.h"
#include "settings/MechanismOptions.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/calculators/dialogs/CalculDlg.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"
#include "tools/kinematics/dialogs/MonitorDlg.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"

namespace {

// Shared ground for the button tests: the helpers find a block of the set-up, the child windows a
// click has made, the points drawn in a pane and the messages shown. The tests change global state
// (block line, options, launchers), so those that leave something behind put it back themselves.
class ButtonWindows : public StartedAppFixture {
 protected:
  // The order matters: pictures can only be taken while the windows are still open, and the plot
  // windows are closed before the base fixture takes down the application.
  void TearDown() override {
    SavePicturesOfOpenWindows();
    CloseOpenPlotWindows();
    StartedAppFixture::TearDown();
  }

  // The cast is unchecked, so the caller must pass the type code that belongs to Block;
  // kBlockWedge goes with BLOCK_Wedge. Gives nullptr when the line holds no such block, which the
  // tests assert before using the result.
  template <class Block>
  static Block* FirstBlockOfType(int type) {
    for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext())
      if (b->GetType() == type) return static_cast<Block*>(b);
    return nullptr;
  }
  // The children of a window of one class.
  template <class Window>
  static std::vector<Window*> ChildrenOf(TWindow& parent) {
    // Looks at direct children only, not at windows nested deeper, and keeps their order.
    // dynamic_cast also accepts classes derived from Window.
    std::vector<Window*> found;
    for (TWindow* child : parent.Children())
      if (auto* window = dynamic_cast<Window*>(child)) found.push_back(window);
    return found;
  }
  static int PointsOf(const TMyPlot& pane) {
    // GetLastIndex() is an index, hence the + 1: two curves with last indices 0 and 4 give 1 + 5 =
    // 6 points. The tests ask for more than 1, so a pane with a single point fails.
    int points = 0;
    for (const auto& curve : pane.curves) points += curve.curve->GetLastIndex() + 1;
    return points;
  }
  // A click can end in a message instead of a window. The tests expect this list to be empty,
  // which tells the two outcomes apart; the search is case-sensitive.
  std::vector<std::string> NotAvailableTexts() const {
    std::vector<std::string> found;
    for (const std::string& text : Texts())
      if (text.find("not available") != std::string::npos) found.push_back(text);
    return found;
  }
};

TEST_F(ButtonWindows, NoHookOfAnyLayerIsLeftAtItsFallback) {
  // The lower bound keeps the next check meaningful, since an empty list of hooks would have none
  // left at its fallback either.
  EXPECT_GT(ProgramHooks().size(), 60u) << "the openers, runners, services and block editors";
  // Compared with an empty vector rather than tested with empty(), so that a failure prints the
  // entries found.
  EXPECT_EQ(HooksLeftAtFallback(), std::vector<std::string>{});
}

TEST_F(ButtonWindows, TheWedgeScanPlotsItsFourCurvesInAPlotWindow) {
  auto* wedge = FirstBlockOfType<BLOCK_Wedge>(kBlockWedge);
  ASSERT_NE(wedge, nullptr);
  // The thickness is set before the record and the dialog are built from the block.
  wedge->SetThicknessInUnit(1000.0, kMicron);
  BLOCK_Wedge_Dlg record(wedge);
  TCurvedWedgeDlg dialog(Main(), record);
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(dialog.plotButton->IsWindowEnabled()) << testing::PrintToString(Texts());
  // Only the difference is tested, so plot windows already open do not matter. The ASSERT on the
  // count also guards the dereference of NewestPlotWindow() below it.
  const int before = OpenPlotWindowCount();
  Click(dialog.plotButton);
  ASSERT_EQ(OpenPlotWindowCount(), before + 1);
  const TGraph& plot = *NewestPlotWindow();
  EXPECT_EQ(plot.titleCopy, "Wedge calculations for " + wedge->GetName());
  ASSERT_EQ(plot.panes.size(), 4u);
  for (const auto& pane : plot.panes) EXPECT_GT(PointsOf(*pane), 1) << pane->subtitle;
  EXPECT_TRUE(NotAvailableTexts().empty());
}

TEST_F(ButtonWindows, TheCurvedProfilePlotsItsShapeAndListsItsFileInATextWindow) {
  auto* wedge = FirstBlockOfType<BLOCK_Wedge>(kBlockWedge);
  ASSERT_NE(wedge, nullptr);
  wedge->SetThicknessInUnit(1000.0, kMicron);
  wedge->SetProfileReadInternal(1);
  BLOCK_Wedge_Dlg record(wedge);
  TCurvedDlg dialog(Main(), record);
  ASSERT_TRUE(dialog.Create());
  // Calculate is clicked before the count is taken, so only a window opened by the plot button can
  // raise it.
  Click(dialog.calculateButton);
  const int before = OpenPlotWindowCount();
  Click(dialog.plotProfileButton);
  ASSERT_EQ(OpenPlotWindowCount(), before + 1);
  const TGraph& plot = *NewestPlotWindow();
  EXPECT_EQ(plot.titleCopy, "Curved Profile Degrader");
  ASSERT_EQ(plot.panes.size(), 2u) << "thickness and height";
  for (const auto& pane : plot.panes) EXPECT_GT(PointsOf(*pane), 1) << pane->subtitle;
  Click(dialog.makeCurrentButton);
  Click(dialog.showButton);
  const std::vector<TListWin*> texts = ChildrenOf<TListWin>(dialog);
  ASSERT_EQ(texts.size(), 1u) << testing::PrintToString(Texts());
  EXPECT_TRUE(texts[0]->IsWindowVisible());
  // Asserted, not expected, because the next line reads Lines()[0]. There rfind with position 0
  // can match only at the start, so a result of 0 means that the line begins with ";".
  ASSERT_GT(texts[0]->Lines().size(), 7u);
  EXPECT_EQ(texts[0]->Lines()[0].rfind(";", 0), 0u) << "the profile file's comment head";
}

TEST_F(ButtonWindows, TheDetectorsCalibrationButtonsOpenTheChannelCalibration) {
  auto* detector = FirstBlockOfType<BLOCK_M>(kBlockMaterial);
  ASSERT_NE(detector, nullptr);
  TCalibrThickDlg dialog(Main(), *detector, detector->GetMaterial());
  ASSERT_TRUE(dialog.Create());
  std::vector<std::string> titles;
  // The four buttons are reached as IDC_CALIBRATE_ENERGY_LOSS + 0 to + 3, so their ids must stay
  // consecutive.
  for (int k = 0; k < 4; ++k) {
    // Armed before the command, because the modal dialog runs inside EvCommand and would otherwise
    // wait for a user. It is armed anew in each pass, and the four titles collected prove that
    // each command opened a dialog.
    OnNextModal([&titles](QDialog& calibration) {
      titles.push_back(calibration.windowTitle().toStdString());
      calibration.reject();
    });
    dialog.EvCommand(IDC_CALIBRATE_ENERGY_LOSS + k);
  }
  EXPECT_EQ(titles.size(), 4u);
  EXPECT_TRUE(NotAvailableTexts().empty()) << testing::PrintToString(Texts());
}

TEST_F(ButtonWindows, TheTwoBodyKinematicsOpensTheDifferentialCrossSectionConverter) {
  MechanismOptions.reaction = 7;  // the calculator opens on the two-body reaction
  TMonitorDlg calculator(Main());
  ASSERT_TRUE(calculator.CreateModeless());
  // The caption is checked before the click: it shows that the button under this id stands for the
  // converter with the reaction chosen above.
  ASSERT_EQ(calculator.ControlById<TButton>(kIdRutherfordPlot)->GetText(), "Diff.CS converter");
  Click(calculator.ControlById<TButton>(kIdRutherfordPlot));
  const std::vector<T_DifCSFileDlg*> converters = ChildrenOf<T_DifCSFileDlg>(calculator);
  ASSERT_EQ(converters.size(), 1u) << testing::PrintToString(Texts());
  EXPECT_TRUE(converters[0]->GetWidget()->isVisible());
  EXPECT_TRUE(NotAvailableTexts().empty());
  // The options are global and outlive the test, so the reaction goes back to 0.
  MechanismOptions.reaction = 0;
}

TEST_F(ButtonWindows, TheDiscoveryButtonOfTheNucleusWindowOpensTheAbstract) {
  std::vector<std::string> addresses;
  // The second launcher is replaced by one that records the address and reports success, so no
  // browser starts. It holds a reference to the local vector, so the previous launchers must be
  // back before the test returns.
  const DesktopLaunchers previous = SetDesktopLaunchers({{}, [&addresses](const std::string& address) {
                                                           addresses.push_back(address);
                                                           return true;
                                                         }});
  ExternalLinks.isotopeAbstracts = "https://a.example.org/";
  // Z = 26 and N = 30 give A = 56, which is where the 26 and the 56 in the expected file name come
  // from.
  TShowCalc window(Main(), Creglage(26, 30), kShowCalcFull);
  window.Create();
  ASSERT_NE(window.Button(CM_SHOWCALC_DISCOVERY), nullptr) << "56Fe has a discovery record";
  window.EvCommand(CM_SHOWCALC_DISCOVERY);
  SetDesktopLaunchers(previous);
  ResetExternalLinks();
  EXPECT_EQ(addresses, std::vector<std::string>{"https://a.example.org/26-iron/26-Fe-56.pdf"});
}

// The button of a modal dialog by its text.
QAbstractButton* ButtonOf(QDialog& dialog, const QString& text) {
  // Searches nested widgets too and compares the whole text, so a changed caption gives nullptr.
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

TEST_F(ButtonWindows, TheFissionBarrierOfTheMainMenuPlotsAlongTheChart) {
  const int before = OpenPlotWindowCount();
  bool chainsAsked = false;
  // Two modal dialogs are nested here. The outer handler is armed before the command, the inner
  // one only once the barrier dialog is up and before its plot button is clicked, because the
  // chains dialog runs inside that click. Rejecting the barrier dialog at the end lets the command
  // return.
  OnNextModal([&chainsAsked](QDialog& barrier) {
    // The chains as the dialog proposes them.
    OnNextModal([&chainsAsked](QDialog& chains) {
      chainsAsked = true;
      QAbstractButton* ok = ButtonOf(chains, "Ok");
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
    QAbstractButton* plot = ButtonOf(barrier, "Fission Barrier Plot : f (A,Z,N)");
    ASSERT_NE(plot, nullptr);
    plot->click();
    barrier.reject();
  });
  DispatchUserCommand(*frame_, 18022);
  // An ASSERT inside a handler leaves only that handler, so the flag is checked here to show that
  // the inner dialog really came.
  EXPECT_TRUE(chainsAsked);
  ASSERT_EQ(OpenPlotWindowCount(), before + 1) << testing::PrintToString(Texts());
  EXPECT_GT(PointsOf(*NewestPlotWindow()->panes[0]), 1);
  EXPECT_TRUE(NotAvailableTexts().empty());
}

TEST_F(ButtonWindows, TheReducedCrossSectionPlotsDrawTheTableAlongItsChains) {
  ASSERT_NE(SecondaryReactionTable, nullptr);
  distribution factors(0.0, 1000.0, 4);  // a correction factor of 1.5 at every thickness
  for (int i = 0; i <= factors.GetLastIndex(); ++i) factors.SetBinValue(i, 1.5);
  const int Z = GlobalProjectile.GetZ() - 2;
  // Both ends are included: with a projectile of N = 28 the loop runs from 22 to 26. These five
  // nuclei are the 5 expected in the plot's header below.
  for (int N = GlobalProjectile.GetN() - 6; N <= GlobalProjectile.GetN() - 2; ++N)
    SecondaryReactionTable->AddNucleus(Celement(Z, N), factors);
  TSecReactDlg dialog(Main());
  ASSERT_TRUE(dialog.Create());
  // One chain, the isotopes of Z along N, as curves: the plot-type dialog's answers, forgotten
  // again for the plots of later tests.
  struct ForgetPlotChoices {
    // A destructor runs on every return from the test, a failed ASSERT included, so the choices
    // cannot leak into later plots.
    ~ForgetPlotChoices() { ResetCSPlotMemory(); }
  } laterTests;
  ResetCSPlotMemory();
  CSPlotMemory.plotType = kAxisZ;
  CSPlotMemory.axis = kAxisN;
  // Equal limits leave a single chain, the one of the Z filled above. The reset has to come before
  // these assignments, as it would wipe them.
  CSPlotMemory.lower = CSPlotMemory.upper = Z;
  OnNextModal([](QDialog& choice) {
    ASSERT_NE(ButtonOf(choice, "Ok"), nullptr);
    ButtonOf(choice, "Ok")->click();
  });
  Click(dialog.reducedPlotsButton);
  // The plot is the dialog's window.
  const TGraph* newest = nullptr;
  for (TWindow* child : dialog.Children())
    if (auto* graph = dynamic_cast<TGraph*>(child)) newest = graph;
  ASSERT_NE(newest, nullptr) << testing::PrintToString(Texts());
  const TGraph& plot = *newest;
  EXPECT_EQ(plot.titleCopy, "Reduced cross sections");
  EXPECT_GT(PointsOf(*plot.panes[0]), 1);
  EXPECT_EQ(*plot.GetHeaderText(2),
            "Total number of SR coefficients = 5;   Number of reduced CS = 5  $(bad1=0  bad2=0  bad3=0)$");
  EXPECT_TRUE(NotAvailableTexts().empty());
}

TEST_F(ButtonWindows, ThePrintButtonsOfTheCalculatorsPrintTheirWindowOnAPortraitPage) {
  TemporaryFolder folder;
  std::vector<std::string> files;
  // The handler stands in for the print dialog. The name is built before push_back adds to the
  // list, so the files are numbered 0 and 1. It refers to local variables, so the previous handler
  // is restored before they go out of scope.
  const PrintDialogHandler previous = SetPrintDialogHandler([&](TPrinter&, TPrintDialogData& data) {
    files.push_back((folder.Path() / ("calculation" + std::to_string(files.size()) + ".pdf")).string());
    data.outputFile = files.back();
    return true;
  });
  Main()->EvCommand(kCmPhysicalCalculator);
  ASSERT_NE(Main()->GetPhysicalCalculator(), nullptr);
  Main()->GetPhysicalCalculator()->EvCommand(9707);
  TCalculDlg goodies(Main());
  ASSERT_TRUE(goodies.Create());
  goodies.EvCommand(713);
  SetPrintDialogHandler(previous);
  ASSERT_EQ(files.size(), 2u);
  // file_size throws if the file does not exist, so this also proves that both files were written.
  for (const std::string& file : files) EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
  EXPECT_EQ(app_->GetPrinter()->GetOrientation(), DMORIENT_PORTRAIT);
  EXPECT_EQ(PrintCounter, 0);
}

TEST_F(ButtonWindows, TheSpectrometerDesignClosesThePhysicalCalculatorFirst) {
  Main()->EvCommand(kCmPhysicalCalculator);
  // Without this check the final one would pass even if the calculator had never opened.
  ASSERT_NE(Main()->GetPhysicalCalculator(), nullptr);
  CloseNextModal(false);
  Main()->EvCommand(kCmSpectrometerDesign);
  EXPECT_EQ(Main()->GetPhysicalCalculator(), nullptr);
}

TEST_F(ButtonWindows, CancelOfTheLastZOfSecondaryReactionsEndsTheChartsPendingCalculation) {
  MechanismOptions.reaction = 0;
  SecondaryReactionsOn = 1;
  SecondaryReactionTable->Clear();
  // Set by hand so that the later EXPECT_FALSE shows a change made by the cancelled question and
  // not just a flag that was never raised.
  TIsoTable::PendingClick = true;
  CloseNextModal(false);
  EXPECT_FALSE(Main()->EnsureSecondaryReactionRange(Celement(20, 28), Celement(12, 12)));
  EXPECT_FALSE(TIsoTable::PendingClick);
  SecondaryReactionsOn = 0;
}

TEST_F(ButtonWindows, TheAboutWindowGivesTheDayTheProgramWasBuilt) {
  Main()->EvCommand(kCmAbout);
  const std::string revision = AboutWindowRevision();
  EXPECT_EQ(revision.rfind("Last revision ", 0), 0u);
  EXPECT_NE(revision, "Last revision 31-JAN-2017");
  const std::string built =
      QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toString("dd").toStdString();
  // "Last revision " has 14 characters, so substr(14, 2) is the day: "31" in "Last revision
  // 31-JAN-2017". It is compared with the day on which the executable was last modified,
  // zero-padded by "dd"; month and year are not compared.
  EXPECT_EQ(revision.substr(14, 2), built) << revision;

  TNewVersionDlg check(Main(), false);
  ASSERT_TRUE(check.CreateModeless());
  EXPECT_EQ("Last revision " + check.ControlById<TStatic>(IDC_NV_THIS_DATE)->GetText(), revision)
      << "the new-version check gives the running version's date as About does";
}

// A slow display (a remote one, the program under a memory checker) can run the event loop
// while the start-up window is being shown, for longer than the window stays: it is still
// there when the showing ends, and closes on its own time after that.
class StallWhileAboutIsShown : public QObject {
 public:
  // Installed on the application object, the filter sees the events of every widget, so it can
  // catch a window that ShowAboutWindow creates itself.
  explicit StallWhileAboutIsShown(int ms) : ms_(ms) { qApp->installEventFilter(this); }
  ~StallWhileAboutIsShown() override { qApp->removeEventFilter(this); }
  bool stalled = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!stalled && event->type() == QEvent::Show && widget && widget->isWindow() &&
        widget->windowTitle() == "About ORSO++") {
      // Set before the wait, because qWait runs the event loop and further Show events pass
      // through this same filter; a late flag could start a second, nested wait.
      stalled = true;
      QTest::qWait(ms_);
    }
    // False lets the event go on to its widget, so the window is shown as usual after the stall.
    return false;
  }

 private:
  int ms_;
};

TEST_F(ButtonWindows, TheStartUpAboutWindowOutlivesAShowingLongerThanItsTime) {
  // Must exceed the window's own time for both halves of the test: if shorter, still being open
  // after the stall would prove nothing, and the second wait would end too early.
  constexpr int kLongerThanItStays = 4500;  // [ms]
  {
    StallWhileAboutIsShown stall(kLongerThanItStays);
    ShowAboutWindow("Version 10.0.10", "Last revision", kAboutAtStartup);
    // Makes sure the filter recognised the window by its title; otherwise the test would pass
    // without any slow showing.
    ASSERT_TRUE(stall.stalled);
  }
  EXPECT_TRUE(IsAboutWindowOpen());
  QTest::qWait(kLongerThanItStays);
  EXPECT_FALSE(IsAboutWindowOpen());
}

}  // namespace
