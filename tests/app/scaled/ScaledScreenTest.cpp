// The program on a scaled screen (CTest runs these tests at QT_SCALE_FACTOR 2 and 1.5): the
// start with the example set-up, the rate of its fragment and a plot, shown and painted, without
// a warning of Qt (a repaint inside a paint ends with one at scale 1 and with a crash when the
// screen is scaled); the navigator's picture at the screen's resolution, so that it is sharp.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "app/ShowCalc.h"
#include "physics/Globals.h"
#include "plot/blockplots/BlockPlotKinds.h"
#include "plot/window/OpenPlotWindows.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/QtWarnings.h"
#include "tests/support/WindowClicks.h"
#include "tools/calculators/dialogs/RadiationCalculatorDlg.h"
#include "tools/calculators/dialogs/RangeOptimDlg.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kCmOneNucleus = 18869;

class ScaledScreen : public AppFixture {
 protected:
  // Starts as Run does with the example on the command line: the frame shown and painted.
  TFrameWindow* StartWithTheExample() {
    MakeApp(CopyFromBuild("files/examples/48Ca_9Be_42S.zad").string());
    TFrameWindow* frame = Start();
    if (!frame) return nullptr;
    frame->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame->MainWindow()));
    QApplication::processEvents();
    return frame;
  }
};

TEST_F(ScaledScreen, StartsWithTheExampleComputesARateAndPlotsWithoutAQtWarning) {
  ASSERT_GT(qApp->devicePixelRatio(), 1.0) << "the tests run with QT_SCALE_FACTOR set";
  const QtWarnings warnings;
  TFrameWindow* frame = StartWithTheExample();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  EXPECT_EQ(frame->MainWindow()->windowTitle().toStdString(), " O R S O ++  [48Ca_9Be_42S.zad]");

  // The separator tuned for the set-up's fragment, then its transmission and rate (the choice
  // of the nucleus offers that fragment).
  DispatchUserCommand(*frame, kCmTuneSettingFragment);
  ConfirmNextModal();
  DispatchUserCommand(*frame, kCmOneNucleus);
  QApplication::processEvents();
  ASSERT_EQ(CalcList.Last(), 0) << "one nucleus calculated";
  EXPECT_EQ(CalcList.At(0)->GetZ(), 16);
  EXPECT_EQ(CalcList.At(0)->GetN(), 26);
  EXPECT_GT(CalcList.RateSum(), 0.0);

  // The momentum distributions behind the target.
  const int windows = OpenPlotWindowCount();
  DispatchUserCommand(*frame, BlockPlotId(kPlotMomentum, 0));
  QApplication::processEvents();
  EXPECT_EQ(OpenPlotWindowCount(), windows + 1);
  CloseOpenPlotWindows();
  QApplication::processEvents();

  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  EXPECT_EQ(warnings.Texts(), std::vector<std::string>{});
}

TEST_F(ScaledScreen, TheNavigatorIsDrawnAtTheScreensResolution) {
  ASSERT_NE(StartWithTheExample(), nullptr);
  const TNavigation* navigator = nullptr;
  for (const TWindow* child : Main()->Children())
    if (const auto* found = dynamic_cast<const TNavigation*>(child)) navigator = found;
  ASSERT_NE(navigator, nullptr) << "shown at the start";
  const QImage& overview = navigator->Overview();
  const qreal ratio = navigator->GetWidget()->devicePixelRatioF();
  EXPECT_GT(ratio, 1.0);
  EXPECT_EQ(overview.devicePixelRatio(), ratio);
  EXPECT_EQ(overview.width(), qRound(navigator->GetClientRect().Width() * ratio));
}

// The nucleus window on the narrow scaled screen: the header with the element's name, and every
// other line, stand left of the button column, not behind it.
TEST_F(ScaledScreen, TheNucleusWindowShowsItsTextBesideItsButtons) {
  ASSERT_NE(StartWithTheExample(), nullptr);
  auto* window = new TShowCalc(Main(), Creglage(16, 26), kShowCalcInformation);
  window->Create();
  window->Show();
  QApplication::processEvents();
  ASSERT_NE(window->PrintButton(), nullptr);
  EXPECT_LE(window->PaintedTextWidth(), window->PrintButton()->GetWindowRect().left);
  EXPECT_LE(window->GetWindowRect().Width(), TScrollWindow::ScreenSize().cx);
  window->CloseWindow();
  QApplication::processEvents();
}

// The calculators' windows on the small scaled screen: their controls scroll, but Help and Quit
// stay in view and take the user's clicks.
TEST_F(ScaledScreen, CalculatorsKeepHelpAndQuitInView) {
  ASSERT_NE(StartWithTheExample(), nullptr);
  Celement nucleus = SettingFragment;
  const struct {
    const char* name;
    std::function<TDialog*()> open;
    int help;
  } cases[] = {
      {"range optimizer", [this] { return new TRangeOptimDlg(Main()); }, IDC_RO_HELP},
      {"radiation residue calculator", [this, &nucleus] { return new TRadiationCalculatorDlg(Main(), nucleus); },
       IDC_RADCALC_HELP},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TDialog> dialog(c.open());
    ASSERT_TRUE(dialog->CreateModeless()) << c.name;
    dialog->Show();
    QWidget& window = *dialog->GetWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.name;
    for (int id : {c.help, static_cast<int>(win::IDCANCEL)}) {
      // The window shows the button whole: not scrolled away, not covered.
      QWidget* button = dialog->GetControl(id)->GetWidget();
      const QRect shown(button->mapTo(&window, QPoint(0, 0)), button->size());
      EXPECT_TRUE(window.rect().contains(shown)) << c.name << ": button " << id;
      for (const QPoint& at : {shown.topLeft() + QPoint(2, 2), shown.center(), shown.bottomRight() - QPoint(2, 2)})
        EXPECT_EQ(window.childAt(at), button) << c.name << ": button " << id;
    }
    const QPointer<QWidget> shownWindow(&window);  // Quit may destroy the window
    ASSERT_TRUE(ClickThroughWindow(*dialog->GetControl(win::IDCANCEL)->GetWidget()));
    EXPECT_TRUE(!shownWindow || !shownWindow->isVisible()) << c.name << ": Quit closes";
  }
}

}  // namespace
