// The nucleus dialogs of the scans and optimisations opened from the menus: each can be started
// with its OK button or Enter and left with Cancel; every command's nucleus dialog takes one that
// does not exist after the notice, and those that compute with it compute nothing. The close box
// of the target-wedge grid's progress window asks the grid to stop as Esc does.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "app/MyGauge.h"
#include "dialogs/models/SecReactDlg.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "platform/win/EscapeKey.h"
#include "plot/window/OpenPlotWindows.h"
#include "settings/IdentPlotSettings.h"
#include "settings/OptimisationSettings.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kCmOptimumTarget = 29705;
constexpr int kCmOptimumTargetWedge = 29706;
constexpr int kCmBrhoScanning = 29707;
constexpr int kCmTransmissionOneNucleus = 18869;
constexpr int kCmChooseNucleus = 209;
constexpr int kCmChooseNucleusWithCharges = 210;
constexpr int kCmEraseCalculationsOf = 28878;

// A command of the menus that asks for a nucleus.
struct NucleusCommand {
  const char* name;
  int command;
  bool modeDialogFirst = false;  // the optimum target asks for its scan kind before the nucleus
};
PRINT_CASE_AS_NAME(NucleusCommand)

class NucleusCommandFixture : public StartedAppFixture, public testing::WithParamInterface<NucleusCommand> {};

// Runs the command; the nucleus dialog (after the scan kind, accepted, where there is one) gets
// the script.
void RunWithNucleusDialog(const NucleusCommand& command, const std::function<void(QDialog&)>& script) {
  if (command.modeDialogFirst) {
    WhenModalShown([script](QDialog& mode) {
      WhenModalShown(script);
      mode.accept();
    });
  } else {
    WhenModalShown(script);
  }
  SendMainWindowCommand(command.command);
}

using ScanCommandDialogs = NucleusCommandFixture;

TEST_P(ScanCommandDialogs, NucleusDialogHasOkAndCancel) {
  bool seen = false;
  RunWithNucleusDialog(GetParam(), [&seen](QDialog& dialog) {
    seen = true;
    EXPECT_NE(ShownButton(dialog, "Ok"), nullptr) << dialog.windowTitle().toStdString();
    if (QAbstractButton* cancel = ShownButton(dialog, "Cancel")) {
      cancel->click();
      EXPECT_FALSE(dialog.isVisible());
    } else {
      ADD_FAILURE() << "no Cancel in " << dialog.windowTitle().toStdString();
    }
    if (dialog.isVisible()) dialog.done(0);
  });
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ScanCommandDialogs,
    testing::Values(NucleusCommand{"OptimumTarget", kCmOptimumTarget, true},
                    NucleusCommand{"OptimumTargetWedge", kCmOptimumTargetWedge, false},
                    NucleusCommand{"BrhoScanning", kCmBrhoScanning, false}),
    CaseName());

using TargetWedgeCommand = StartedAppFixture;

// Enter in the nucleus dialog goes on to the grid's settings as OK does.
TEST_F(TargetWedgeCommand, EnterAcceptsTheNucleus) {
  std::string next;
  WhenModalShown([&next](QDialog& dialog) {
    WhenModalShown([&next](QDialog& following) {
      next = following.windowTitle().toStdString();
      following.reject();
    });
    QTest::keyClick(&dialog, Qt::Key_Return);
    if (dialog.isVisible()) dialog.done(0);
  });
  SendMainWindowCommand(kCmOptimumTargetWedge);
  EXPECT_EQ(next, "Target & Wedge optimization");
}

struct GaugeCloseCase {
  const char* name;
  int answer;  // to "Do you really want to cancel calculations?"
};
PRINT_CASE_AS_NAME(GaugeCloseCase)

class TargetWedgeGaugeClosed : public ExampleDocumentApp, public testing::WithParamInterface<GaugeCloseCase> {};

// The grid's progress window closed through the window system while the grid calculates the
// rates of its rectangle: the window stays and the grid asks as on Esc. No: it goes on to its
// last point. Yes: it stops, and says so.
TEST_P(TargetWedgeGaugeClosed, AsksAsEscDoesAndTheWindowStays) {
  const TwoWedgeSettingsRecord settings = TwoWedgeSettings;
  TwoWedgeSettings.target = {1700.0, 1900.0, 2};
  TwoWedgeSettings.wedge1 = {50.0, 60.0, 2};
  box_->Answer(GetParam().answer);
  bool closed = false, stayed = false, gaugeLeft = false;
  QTimer person;
  QObject::connect(&person, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (!CalculationInProgress) dialog->accept();  // the nucleus and the grid's settings
      return;
    }
    if (closed || !CalculationInProgress || !win::IsListeningForEscapeKey() || CalcList.Last() < 2) return;
    for (TWindow* child : Main()->Children())
      if (auto* gauge = dynamic_cast<TMyGauge*>(child); gauge && gauge->GetWidget()->isVisible()) {
        closed = true;
        gauge->GetWidget()->windowHandle()->close();
        stayed = gauge->GetWidget()->isVisible();
      }
  });
  person.start(0);
  SendMainWindowCommand(kCmOptimumTargetWedge);
  person.stop();
  for (TWindow* child : Main()->Children())
    if (auto* gauge = dynamic_cast<TMyGauge*>(child); gauge && gauge->GetWidget()->isVisible()) gaugeLeft = true;
  TwoWedgeSettings = settings;
  ASSERT_TRUE(closed);
  EXPECT_TRUE(stayed);
  const std::vector<std::string> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "Do you really want to cancel calculations?");
  const bool stopped =
      std::find(texts.begin(), texts.end(),
                "The target and wedge optimization was stopped: the report leaves out the points, the merit and the "
                "maps.") != texts.end();
  EXPECT_EQ(stopped, GetParam().answer == win::IDYES);
  EXPECT_FALSE(gaugeLeft) << "the grid closes its window when it ends";
  EXPECT_FALSE(CalculationInProgress);
}

INSTANTIATE_TEST_SUITE_P(Answers, TargetWedgeGaugeClosed,
                         testing::Values(GaugeCloseCase{"GoOn", win::IDNO}, GaugeCloseCase{"Stop", win::IDYES}),
                         CaseName());

// The transmission of one nucleus takes a nucleus that does not exist (421S) after the notice,
// as the chart does: the dialog closes, and no rate is computed for it (no "No rate" box blames
// the line, no result is kept).
using OneNucleusCommand = StartedAppFixture;

TEST_F(OneNucleusCommand, ANucleusThatDoesNotExistIsTakenAfterTheNoticeAndNotComputed) {
  bool closed = false;
  WhenModalShown([&closed](QDialog& dialog) {
    const QList<QLineEdit*> cells = dialog.findChildren<QLineEdit*>();
    ASSERT_GE(cells.size(), 3);
    cells[2]->setText("16");  // Z
    cells[0]->setText("421");  // A
    if (QAbstractButton* ok = ShownButton(dialog, "Ok")) ok->click();
    closed = !dialog.isVisible();
    if (dialog.isVisible()) dialog.done(0);
  });
  SendMainWindowCommand(18869);
  EXPECT_TRUE(closed);
  EXPECT_EQ(Texts(), std::vector<std::string>{"This isotope doesn't exist!"});
  EXPECT_TRUE(CurrentNucleus.IsNuclide(421, 16));
  EXPECT_EQ(CalcList.Last(), -1);
}

// A nucleus that does not exist (421S) has nothing to compute it from. Every command that asks
// for a nucleus to compute with takes it after the notice, as the chart does: the dialog closes,
// and the command computes, plots and changes nothing (no result, no window, no other box; the
// setting fragment stays). Those that ask for a place on the chart have nothing to compute either.
using NucleusToCompute = NucleusCommandFixture;

TEST_P(NucleusToCompute, ANucleusThatDoesNotExistIsTakenAfterTheNoticeAndNothingIsComputed) {
  const NucleusCommand& command = GetParam();
  IdentPlotSettings.plotSettingFragment = 0;  // the identification plots ask for their isotope
  const Creglage setting = SettingFragment;
  bool closed = false;
  RunWithNucleusDialog(command, [&closed](QDialog& dialog) {
    const QList<QLineEdit*> cells = dialog.findChildren<QLineEdit*>();
    ASSERT_GE(cells.size(), 3);
    cells[2]->setText("16");  // Z
    cells[0]->setText("421");  // A
    if (QAbstractButton* ok = ShownButton(dialog, "Ok")) ok->click();
    closed = !dialog.isVisible();
    if (QAbstractButton* cancel = ShownButton(dialog, "Cancel")) cancel->click();
  });
  ResetIdentPlotSettings();
  EXPECT_TRUE(closed);
  EXPECT_EQ(Texts(), std::vector<std::string>{"This isotope doesn't exist!"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(CalcList.Last(), -1);
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  EXPECT_TRUE(SettingFragment.IsSameNuclide(setting));
  // The dialog made it the current nucleus; the setting fragment's command puts the former back.
  EXPECT_EQ(CurrentNucleus.IsNuclide(421, 16), command.command != kCmSettingFragment);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NucleusToCompute,
    testing::Values(NucleusCommand{"EnvelopePlot", kCmEnvelopePlot},
                    NucleusCommand{"OptimumTarget", kCmOptimumTarget, true},
                    NucleusCommand{"OptimumTargetWedge", kCmOptimumTargetWedge},
                    NucleusCommand{"BrhoScanning", kCmBrhoScanning},
                    NucleusCommand{"GasPressureScan", kCmGasPressureOptimization},
                    NucleusCommand{"IdentificationPlot", kCmFirstIdentificationPlot},
                    NucleusCommand{"TargetFragmentsPlot", kCmTargetFragmentsPlot},
                    NucleusCommand{"SettingFragment", kCmSettingFragment},
                    NucleusCommand{"OneNucleus", kCmTransmissionOneNucleus},
                    NucleusCommand{"ChooseNucleus", kCmChooseNucleus},
                    NucleusCommand{"ChooseNucleusWithCharges", kCmChooseNucleusWithCharges},
                    NucleusCommand{"EraseCalculationsOf", kCmEraseCalculationsOf}),
    CaseName());

using ScanPickOnChart = StartedAppFixture;

// The chart button of the scan's nucleus dialog closes the dialog for a pick on the chart of
// nuclides: a nucleus picked there brings the dialog back on it; a window closing during the
// pick ends the pick and the command with it, the dialog not shown again over what is closing.
TEST_F(ScanPickOnChart, APickedNucleusBringsTheDialogBackAClosedWindowEndsTheCommand) {
  struct Row {
    const char* name;
    bool closeAWindow;
    int dialogsAgain;
  };
  for (const Row& row : {Row{"picked", false, 1}, Row{"window closed", true, 0}}) {
    QWidget other;
    other.show();
    TIsoTable& chart = *Main()->GetIsoTable();
    Celement picked;
    int dialogsAgain = 0;
    bool commandDone = false;
    QObject scope;  // its timers go with it
    // The dialog shown again (the command still running): counted and cancelled.
    std::function<void()> closeShownAgain = [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++dialogsAgain;
        dialog->reject();
      } else if (!commandDone) {
        QTimer::singleShot(10, &scope, closeShownAgain);
      }
    };
    WhenModalShown([&](QDialog& dialog) {
      // In the pick: the nucleus at the centre of the chart (the scan's fragment), or a window
      // closing.
      QTimer::singleShot(0, &scope, [&] {
        if (row.closeAWindow) {
          other.close();
        } else {
          const QPoint centre(chart.ColumnsPerPage() / 2 * chart.CellWidth() + chart.CellWidth() / 2,
                              chart.RowsPerPage() / 2 * chart.CellHeight() + chart.CellHeight() / 2);
          picked = chart.NucleusAt({centre.x(), centre.y()});
          QCoreApplication::postEvent(chart.ViewWidget(),
                                      new QMouseEvent(QEvent::MouseButtonPress, QPointF(centre),
                                                      chart.ViewWidget()->mapToGlobal(QPointF(centre)),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        }
        QTimer::singleShot(10, &scope, closeShownAgain);
      });
      QAbstractButton* chartButton = ShownButton(dialog, "Table of\n Nuclides");
      ASSERT_NE(chartButton, nullptr);
      chartButton->click();
    });
    SendMainWindowCommand(kCmBrhoScanning);
    commandDone = true;
    EXPECT_EQ(dialogsAgain, row.dialogsAgain) << row.name;
    if (!row.closeAWindow) {
      EXPECT_TRUE(CurrentNucleus.IsSameNuclide(picked));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

}  // namespace
