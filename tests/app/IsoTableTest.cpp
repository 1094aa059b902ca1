// The chart of nuclides painted off-screen and driven headless: which cells are drawn and how,
// the value texts, navigation and the modal pick.

#include "app/IsoTable.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <vector>

#include "models/NuclideCodeTables.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/TopLevelWindows.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/CalcBlock.h"
#include "settings/DecayColourTables.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/WindowClicks.h"
#include "transport/records/CalcList.h"

namespace {

class ChartOfNuclides : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetNuclideCodeTables();
    ResetDecayColourTables();
    ClearCalcList();
    GlobalProjectile.SetNuclide(20, 28, 20);
    SettingFragment.SetFullyStripped(16, 20, 16);
    // The chart in a window of its own as in the main window, beside another panel.
    holder_ = std::make_unique<TWindow>(nullptr, "Holder");
    holder_->MoveWindow(TRect(0, 0, 900, 620));
    chart_ = std::make_unique<TIsoTable>(holder_.get());
    chart_->MoveWindow(TRect(90, 10, 890, 610));
    holder_->Create();
    holder_->Show(true);
    QApplication::processEvents();
  }
  void TearDown() override {
    chart_.reset();
    holder_.reset();
    ResetNuclideCodeTables();
    ClearCalcList();
    FreshLine::TearDown();
  }

  // The cell of (Z, N) drawn alone on white.
  QImage Cell(int Z, int N) {
    QImage image(chart_->CellWidth() + 2, chart_->CellHeight() + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      TDC dc(image);
      chart_->DrawCell(dc, 0, 0, Z, N);
    }
    return image;
  }
  static bool Holds(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) return true;
    return false;
  }
  // A pixel within 40 of the colour in every channel (text edges are smoothed).
  static bool HoldsNear(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) <= 40 && std::abs(c.green() - colour.green()) <= 40 &&
            std::abs(c.blue() - colour.blue()) <= 40)
          return true;
      }
    return false;
  }
  static QColor Background(int code) {
    const TColor c(DecayColourTables.background[static_cast<std::size_t>(code)]);
    return QColor(c.Red(), c.Green(), c.Blue());
  }
  QColor Centre(const QImage& image) const { return image.pixelColor(chart_->CellWidth() / 2, chart_->CellHeight() / 2 + 3); }
  void Store(int Z, int N, int mechanism, double rate) {
    Ccalc record(Z, N);
    record.SetChargesFromStrippers();
    record.EnsureResultRow();
    record.Row()[kColumnRate] = rate;
    record.Row()[kColumnMechanism] = mechanism;
    CalcList.Append(record);
  }

  std::unique_ptr<TWindow> holder_;
  std::unique_ptr<TIsoTable> chart_;
};

struct VisibilityCase {
  const char* name;
  int code;
  int showUnbound;
  int showUnknown;
  bool drawn;
};

class CellVisibility : public ChartOfNuclides, public testing::WithParamInterface<VisibilityCase> {};

TEST_P(CellVisibility, UnboundAndUnknownFollowTheirSwitches) {
  const VisibilityCase& c = GetParam();
  SetIsoTableCode(Celement(40, 80), c.code);
  MechanismOptions.showUnbound = c.showUnbound;
  MechanismOptions.showUnknown = c.showUnknown;
  const QImage cell = Cell(40, 80);
  EXPECT_EQ(Centre(cell) == Background(c.code), c.drawn);
  if (!c.drawn) {
    EXPECT_EQ(Centre(cell), QColor(Qt::white));
  }
}

INSTANTIATE_TEST_SUITE_P(Codes, CellVisibility,
                         testing::Values(VisibilityCase{"UnboundOff", 15, 0, 1, false},
                                         VisibilityCase{"UnboundOn", 15, 1, 1, true},
                                         VisibilityCase{"UnknownOff", 16, 1, 0, false},
                                         VisibilityCase{"UnknownOn", 16, 0, 1, true},
                                         VisibilityCase{"StableAlways", 1, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartOfNuclides, NotInTheChartIsLeftGray) {
  EXPECT_EQ(Centre(Cell(40, 80)), QColor(Qt::white));
}

TEST_F(ChartOfNuclides, ProjectileThatIsAlsoTheSettingFragmentGetsTheLightYellowBand) {
  SetIsoTableCode(Celement(20, 28), 1);
  SettingFragment.SetFullyStripped(20, 28, 20);
  EXPECT_EQ(Cell(20, 28).pixelColor(3, 3), QColor(255, 255, 0));
  SettingFragment.SetFullyStripped(16, 20, 16);
  SetIsoTableCode(Celement(16, 20), 1);
  EXPECT_EQ(Cell(16, 20).pixelColor(3, 3), QColor(255, 255, 255));
}

TEST_F(ChartOfNuclides, ThreeRecordsOfOtherMechanismsShowCountSquareAndLargestRateValues) {
  SetIsoTableCode(Celement(30, 40), 3);
  MechanismOptions.reaction = 0;
  Store(30, 40, 1, 10.0);
  Store(30, 40, 2, 30.0);
  Store(30, 40, 3, 20.0);
  const QImage cell = Cell(30, 40);
  EXPECT_TRUE(HoldsNear(cell, QColor(137, 31, 3)));  // the count (thin, smoothed glyph)
  EXPECT_TRUE(Holds(cell, QColor(128, 128, 255)));  // values of the largest-rate record
  const int bottom = chart_->CellHeight();
  EXPECT_EQ(cell.pixelColor(10, bottom - 3), QColor(255, 255, 255));  // another mechanism

  // A record of the current mechanism is shown in the label colour instead.
  Store(30, 40, 0, 5.0);
  EXPECT_FALSE(Holds(Cell(30, 40), QColor(128, 128, 255)));
}

// The beam's record has no cross section in the target: its cell shows "beam" there whatever the
// column holds, as its statistics window does.
TEST_F(ChartOfNuclides, TheBeamsCellShowsNoCrossSection) {
  SetIsoTableCode(Celement(20, 28), 3);
  MechanismOptions.reaction = 0;
  const ScopedValue<int> crossSectionShown(MechanismOptions.chartDisplay2, kColumnCrossSectionTarget);
  const auto cellWithCrossSection = [this](double sigma, bool beam) {
    ClearCalcList();
    Ccalc record(20, 28);
    record.SetChargesFromStrippers();
    record.Row()[kColumnRate] = 3.2e9;
    record.Row()[kColumnCrossSectionTarget] = sigma;
    record.SetBeamFlag(beam ? 1 : 0);
    CalcList.Append(record);
    return Cell(20, 28);
  };
  const QImage beam = cellWithCrossSection(8.31e3, true);
  EXPECT_TRUE(cellWithCrossSection(1.0, true) == beam) << "the value of the column is not shown";
  EXPECT_FALSE(cellWithCrossSection(8.31e3, false) == beam);
}

struct ValueCase {
  const char* name;
  double value;
  bool percent;
  const char* format;
  const char* text;
};

class CellValueText : public testing::TestWithParam<ValueCase> {};

TEST_P(CellValueText, PercentColumnsAreScaledAndMarked) {
  ColumnRecord column;
  column.percent = GetParam().percent;
  column.format = GetParam().format;
  EXPECT_EQ(ChartCellValueText(GetParam().value, column), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, CellValueText,
                         testing::Values(ValueCase{"HalfIsFiftyPercent", 0.5, true, "%.3f", "50%"},
                                         ValueCase{"AboveHundredPercentInE", 2.5, true, "%.3f", "2.5e+2%"},
                                         ValueCase{"RateInItsFormat", 1234.5, false, "%.2e", "1.23e+3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartOfNuclides, CentringOnTheCurrentNucleusLeavesItOneColumnLeft) {
  CurrentNucleus.SetFullyStripped(50, 70, 50);
  chart_->CmNavigate(kCmChartCentre);
  EXPECT_EQ(CurrentNucleus.GetZ(), 50);
  EXPECT_EQ(CurrentNucleus.GetN(), 69);
}

TEST_F(ChartOfNuclides, PagingStopsAtTheChartsEdgeAndTakesTheNucleusAtTheCentre) {
  CurrentNucleus.SetFullyStripped(2, 3, 2);
  chart_->CmChartChanged();
  chart_->CmNavigate(217);  // down and left, beyond both edges
  const TScroller& s = *chart_->GetScroller();
  EXPECT_EQ(s.XPos, 0);
  EXPECT_EQ(s.YPos, s.YMax());
  EXPECT_GE(CurrentNucleus.GetZ(), 1);
  EXPECT_EQ(CurrentNucleus.GetZ(), 130 - s.YPos - chart_->RowsPerPage() / 2);
  EXPECT_EQ(CurrentNucleus.GetN(), chart_->ColumnsPerPage() / 2 - 1);
}

TEST_F(ChartOfNuclides, ResizingCentresTheSettingFragment) {
  CurrentNucleus.SetFullyStripped(60, 80, 60);
  chart_->MoveWindow(TRect(0, 0, 700, 500));
  QApplication::processEvents();
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(SettingFragment));
}

TEST_F(ChartOfNuclides, NucleusUnderAPointFollowsTheScroll) {
  CurrentNucleus.SetFullyStripped(50, 70, 50);
  chart_->CmChartChanged();
  const TScroller& s = *chart_->GetScroller();
  const Celement at = chart_->NucleusAt({chart_->CellWidth() * 2 + 1, chart_->CellHeight() * 3 + 1});
  EXPECT_EQ(at.GetZ(), 130 - s.YPos - 3);
  EXPECT_EQ(at.GetN(), s.XPos + 2);
}

// A panel that counts the presses and keys it receives, and may refuse to close.
class CountingPanel : public QWidget {
 public:
  int presses = 0;
  int keys = 0;
  bool refusesToClose = false;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
  void closeEvent(QCloseEvent* event) override { event->setAccepted(!refusesToClose); }
};

void PostPress(QWidget* widget, QPoint at, Qt::MouseButton button) {
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), button, button,
                              Qt::NoModifier));
}

TEST_F(ChartOfNuclides, PickCancelledByARightClickInAnotherPanelThatHearsNothing) {
  CountingPanel panel;
  panel.show();
  PostPress(&panel, {5, 5}, Qt::RightButton);
  EXPECT_EQ(chart_->ChooseNucleus(), kPickCancelled);
  QApplication::processEvents();
  EXPECT_EQ(panel.presses, 0);
}

TEST_F(ChartOfNuclides, PickIgnoresGrayCellsAndTakesACodedOne) {
  CurrentNucleus.SetFullyStripped(50, 70, 50);
  chart_->CmChartChanged();
  const QPoint gray(chart_->CellWidth() / 2, chart_->CellHeight() / 2);
  const QPoint coded(chart_->CellWidth() * 3 / 2, chart_->CellHeight() / 2);
  const Celement wanted = chart_->NucleusAt({coded.x(), coded.y()});
  SetIsoTableCode(wanted, 2);
  chart_->Show(true);
  PostPress(chart_->ViewWidget(), gray, Qt::LeftButton);
  PostPress(chart_->ViewWidget(), coded, Qt::LeftButton);
  EXPECT_EQ(chart_->ChooseNucleus(), kPickChosen);
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(wanted));
}

// During a pick the closing of another window ends it (-1); a window that refuses to close
// leaves it going, until a right click cancels it.
TEST_F(ChartOfNuclides, PickEndsWhenAnotherWindowCloses) {
  struct Row {
    bool refuses;
    int result;
  };
  for (const Row row : {Row{false, kPickInterrupted}, Row{true, kPickCancelled}}) {
    CountingPanel other;
    other.refusesToClose = row.refuses;
    other.show();
    QTimer::singleShot(0, &other, [&other] {
      other.close();
      if (other.isVisible()) PostPress(&other, {5, 5}, Qt::RightButton);
    });
    EXPECT_EQ(chart_->ChooseNucleus(), row.result) << row.refuses;
    EXPECT_EQ(other.isVisible(), row.refuses);
    EXPECT_EQ(other.presses, 0);
  }
}

// The owner of a dialog that waits in its modal run for the pick (hidden for it) does not close
// meanwhile, as the owner of a modal dialog does not: the dialog would go under the command
// that waits for the pick.
TEST_F(ChartOfNuclides, TheOwnerOfADialogWaitingForThePickStays) {
  CountingPanel owner;
  owner.show();
  QDialog waiting(&owner);
  const ModalRun run(waiting);
  QTimer::singleShot(0, &owner, [&owner] {
    owner.close();
    PostPress(&owner, {5, 5}, Qt::RightButton);
  });
  EXPECT_EQ(chart_->ChooseNucleus(), kPickCancelled);
  EXPECT_TRUE(owner.isVisible());
}

// Keys reach the chart during a pick (a page key scrolls it), never as menu keys; a key for
// another window is dropped as its clicks are.
TEST_F(ChartOfNuclides, KeysReachTheChartAndChooseNoMenuItemDuringAPick) {
  QWidget* view = chart_->GetWidget();
  QAction item;
  item.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  item.setShortcutContext(Qt::ApplicationShortcut);
  view->addAction(&item);
  int chosen = 0;
  QObject::connect(&item, &QAction::triggered, [&chosen] { ++chosen; });
  QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
  ASSERT_EQ(chosen, 1) << "outside a pick the key chooses the item";

  CountingPanel other;
  other.show();
  int top = -1;
  QTimer::singleShot(0, view, [&] {
    top = chart_->GetScroller()->YPos;
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(&other, Qt::Key_A);
    PostPress(&other, {5, 5}, Qt::RightButton);
  });
  EXPECT_EQ(chart_->ChooseNucleus(), kPickCancelled);
  EXPECT_GT(chart_->GetScroller()->YPos, top);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(other.keys, 0);
}

// The program ending during a pick (its loop told to end) ends the pick with -2.
TEST_F(ChartOfNuclides, PickEndsWithTheProgram) {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  EXPECT_EQ(chart_->ChooseNucleus(), kPickQuit);
  // Qt keeps the request for the next loop (a later test's dialogs would end at once): an empty
  // loop takes it.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// A chart destroyed during its pick (the program's windows going) ends the pick, and the pick
// uses nothing of it afterwards.
TEST_F(ChartOfNuclides, PickEndsWithTheChartDestroyed) {
  TIsoTable* chart = chart_.get();
  QTimer::singleShot(0, [this] { chart_.reset(); });
  EXPECT_EQ(chart->ChooseNucleus(), kPickInterrupted);
}

// Input as the user's arrives: given to the platform window of the chart's window, which hands
// it on to the widget under the mouse or with the focus.
class ChartPickThroughTheWindow : public ChartOfNuclides {
 protected:
  void SetUp() override {
    ChartOfNuclides::SetUp();
    panel_ = new CountingPanel;
    panel_->setParent(holder_->GetWidget());
    panel_->setGeometry(0, 0, 80, 600);
    panel_->show();
    CurrentNucleus.SetFullyStripped(50, 70, 50);
    chart_->CmChartChanged();
    chart_->SetFocus();  // as the main window's pick gives it
    QApplication::processEvents();
  }

  QWidget& View() const { return *chart_->ViewWidget(); }
  // The centre of the cell in view column `column`, row `row`.
  QPoint CellCentre(int column, int row) const {
    return {column * chart_->CellWidth() + chart_->CellWidth() / 2, row * chart_->CellHeight() + chart_->CellHeight() / 2};
  }
  Celement NucleusAt(QPoint at) const { return chart_->NucleusAt({at.x(), at.y()}); }
  // Runs the pick; `during` runs inside it.
  int PickWith(const std::function<void()>& during) {
    QTimer::singleShot(0, &View(), during);
    return chart_->ChooseNucleus();
  }

  CountingPanel* panel_ = nullptr;  // a panel of the chart's window beside it (the window owns it)
};

// A left click on a coded cell chooses it, however the button goes down and up; a click on a
// gray cell and a click on the panel beside the chart are dropped and the pick goes on.
TEST_F(ChartPickThroughTheWindow, LeftClickOnACodedCellChoosesIt) {
  struct Row {
    const char* name;
    std::function<void(const QWidget&, QPoint)> click;
  };
  const Row rows[] = {
      {"click", [](const QWidget& view, QPoint at) { ClickThroughWindow(view, at); }},
      {"double click", [](const QWidget& view, QPoint at) { DoubleClickThroughWindow(view, at); }},
      {"press, move, release",
       [](const QWidget& view, QPoint at) {
         PressThroughWindow(view, at);
         MoveThroughWindow(view, at + QPoint(3, 2));
         ReleaseThroughWindow(view, at + QPoint(3, 2));
       }},
  };
  for (const Row& row : rows) {
    CurrentNucleus.SetFullyStripped(50, 70, 50);
    chart_->CmChartChanged();
    const QPoint gray = CellCentre(1, 1), coded = CellCentre(2, 1);
    const Celement wanted = NucleusAt(coded);
    SetIsoTableCode(wanted, 2);
    const int result = PickWith([&] {
      ClickThroughWindow(View(), gray);
      ClickThroughWindow(*panel_, {40, 300});
      row.click(View(), coded);
    });
    EXPECT_EQ(result, kPickChosen) << row.name;
    EXPECT_TRUE(CurrentNucleus.IsSameNuclide(wanted)) << row.name;
    EXPECT_EQ(panel_->presses, 0) << row.name;
    SetIsoTableCode(wanted, 0);
  }
}

// During a pick the keys, the chart's scroll-bar arrows and the wheel scroll the chart; a right
// click anywhere then cancels, reaching nobody, and the window takes clicks again afterwards.
TEST_F(ChartPickThroughTheWindow, KeysScrollBarsAndWheelScrollTheChartARightClickCancels) {
  struct Row {
    const char* name;
    std::function<void()> scroll;
    int columns;  // the view's move: its sign, or 0 for none
    int rows;
  };
  const auto key = [this](Qt::Key k) { return [this, k] { KeyThroughWindow(View(), k); }; };
  // The arrow at the far end of a scroll bar of the chart.
  const auto arrow = [this](Qt::Orientation orientation) {
    return [this, orientation] {
      for (QScrollBar* bar : chart_->GetWidget()->findChildren<QScrollBar*>())
        if (bar->orientation() == orientation && bar->isVisible()) {
          const QPoint end = orientation == Qt::Vertical ? QPoint(bar->width() / 2, bar->height() - bar->width() / 2)
                                                         : QPoint(bar->width() - bar->height() / 2, bar->height() / 2);
          ClickThroughWindow(*bar, end);
        }
    };
  };
  const Row rows[] = {
      {"Right", key(Qt::Key_Right), 1, 0},
      {"Left", key(Qt::Key_Left), -1, 0},
      {"Up", key(Qt::Key_Up), 0, -1},
      {"Page Up", key(Qt::Key_PageUp), 0, -1},
      {"Page Down", key(Qt::Key_PageDown), 0, 1},
      {"vertical scroll-bar arrow", arrow(Qt::Vertical), 0, 1},
      {"horizontal scroll-bar arrow", arrow(Qt::Horizontal), 1, 0},
      {"wheel towards the user", [this] { WheelThroughWindow(View(), CellCentre(3, 3)); }, 0, 1},
  };
  for (const Row& row : rows) {
    CurrentNucleus.SetFullyStripped(50, 70, 50);
    chart_->CmChartChanged();
    const TScroller& scroller = *chart_->GetScroller();
    const long column = scroller.XPos, top = scroller.YPos;
    long columnDuring = column, topDuring = top;
    const int result = PickWith([&] {
      row.scroll();
      columnDuring = scroller.XPos;
      topDuring = scroller.YPos;
      ClickThroughWindow(*panel_, {40, 300}, Qt::RightButton);
    });
    EXPECT_EQ(result, kPickCancelled) << row.name;
    const auto sign = [](long v) { return static_cast<int>((v > 0) - (v < 0)); };
    EXPECT_EQ(sign(columnDuring - column), row.columns) << row.name;
    EXPECT_EQ(sign(topDuring - top), row.rows) << row.name;
    EXPECT_EQ(panel_->presses, 0) << row.name << ": the cancelling click reaches nobody";
  }
  ClickThroughWindow(*panel_, {40, 300});
  EXPECT_EQ(panel_->presses, 1) << "after the pick the window takes clicks as before";
}

// The wheel turned over another window ends the pick where it scrolls that window (a list, a
// panel with a scroll bar of its own); over a window that has nothing to scroll (a panel, a list
// too short to scroll, a value control) it does nothing, and the pick goes on until a right
// click cancels it.
TEST_F(ChartPickThroughTheWindow, WheelOverAnotherWindowEndsThePickOnlyWhereItScrolls) {
  QWidget other;  // another window of the program
  other.setGeometry(950, 10, 300, 400);
  auto* longList = new QListWidget(&other);
  auto* shortList = new QListWidget(&other);
  auto* spinBox = new QSpinBox(&other);
  longList->setGeometry(0, 0, 300, 200);
  shortList->setGeometry(0, 210, 300, 100);
  spinBox->setGeometry(0, 320, 100, 30);
  for (int i = 0; i < 100; ++i) longList->addItem(QString::number(i));
  shortList->addItem("one");
  spinBox->setValue(50);
  // A panel with a scroll bar of its own, as the setup panel's block list has, and a tile on it.
  auto* scrolled = new QWidget(&other);
  scrolled->setGeometry(110, 320, 190, 80);
  auto* ownBar = new QScrollBar(Qt::Vertical, scrolled);
  ownBar->setGeometry(170, 0, 20, 80);
  ownBar->setRange(0, 100);
  auto* tile = new QWidget(scrolled);
  tile->setGeometry(0, 0, 160, 80);
  other.show();
  QApplication::processEvents();
  struct Row {
    const char* name;
    QWidget* under;
    int result;
  };
  const Row rows[] = {
      {"the panel beside the chart", panel_, kPickCancelled},
      {"a list too short to scroll", shortList->viewport(), kPickCancelled},
      {"a value control", spinBox, kPickCancelled},
      {"a list that scrolls", longList->viewport(), kPickInterrupted},
      {"a panel with a scroll bar of its own", tile, kPickInterrupted},
  };
  for (const Row& row : rows) {
    const int result = PickWith([&] {
      WheelThroughWindow(*row.under, row.under->rect().center());
      ClickThroughWindow(*panel_, {40, 300}, Qt::RightButton);  // after the pick, if it went on
    });
    EXPECT_EQ(result, row.result) << row.name;
    EXPECT_EQ(spinBox->value(), 50) << row.name << ": the turn did nothing";
  }
  EXPECT_GT(longList->verticalScrollBar()->value(), 0) << "the list scrolled";
}

// A person's double click leaves 100 to 200 ms between its presses: the second comes after the
// pick that the first ended has returned, where the window that asked (here a panel) has come
// back under the pointer, or on the chart again. It, and a third press, belong to the click that
// chose and reach no window (neither the panel nor the chart, whose double click opens a nucleus
// window); a click after the double-click interval, or farther away than a double click's
// presses lie, is the user's next one and reaches its window.
TEST_F(ChartPickThroughTheWindow, TheRestOfTheClickThatChoseReachesNoWindow) {
  win::ScriptedMessageBox boxes;
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  const auto shownWindows = [] {
    int shown = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) shown += widget->isVisible();
    return shown;
  };
  struct Row {
    const char* name;
    bool onTheChart;                // the later presses: on the chosen cell, else on the panel come under the pointer
    std::vector<int> laterPresses;  // each after the one before [ms]
    QPoint shift;                   // of the later presses from the first
    int reaching;                   // presses that reach the panel or windows that open
  };
  const Row rows[] = {
      {"double click", false, {150}, {}, 0},
      {"double click on the chart", true, {150}, {}, 0},
      {"triple click", false, {150, 150}, {}, 0},
      {"double click, the mouse moved a little", false, {150}, {distance, -distance}, 0},
      {"a click after the double-click interval", false, {interval + 100}, {}, 1},
      {"a double click, then a click", false, {150, interval + 100}, {}, 1},
      {"a quick click farther away", false, {150}, {distance + 20, 0}, 1},
  };
  const QPoint coded = CellCentre(2, 1);
  QWidget& window = *holder_->GetWidget();
  for (const Row& row : rows) {
    CurrentNucleus.SetFullyStripped(50, 70, 50);
    chart_->CmChartChanged();
    SetIsoTableCode(NucleusAt(coded), 2);
    panel_->setGeometry(0, 0, 80, 600);
    panel_->presses = 0;
    const int windowsBefore = shownWindows();
    PersonsMouse mouse;
    EXPECT_EQ(PickWith([&] { mouse.Click(View(), coded, 0); }), kPickChosen) << row.name;
    // The panel back under the pointer.
    const QPoint pointer = View().mapTo(&window, coded);
    if (!row.onTheChart) panel_->setGeometry(QRect(pointer - QPoint(50, 50), QSize(100, 100)));
    for (const int after : row.laterPresses) {
      QTest::qWait(after);  // the person's pause: the program is free meanwhile
      if (row.onTheChart)
        mouse.Click(View(), coded + row.shift, after);
      else
        mouse.Click(*panel_, panel_->mapFrom(&window, pointer) + row.shift, after);
    }
    EXPECT_EQ(panel_->presses + shownWindows() - windowsBefore, row.reaching) << row.name;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != holder_->GetWidget() && widget->isVisible()) widget->close();
    QApplication::processEvents();
  }
  panel_->setGeometry(0, 0, 80, 600);
}

// Outside a pick, through the window: a double click opens the information window of the
// nucleus under it and leaves the current nucleus; a right click makes the nucleus current and
// opens its window: the information window of that nucleus turns into the full one, as a
// nucleus has one window.
TEST_F(ChartPickThroughTheWindow, DoubleAndRightClickOpenTheNucleusWindow) {
  win::ScriptedMessageBox boxes;
  const auto shownWindows = [] {
    int shown = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) shown += widget->isVisible();
    return shown;
  };
  const QPoint at = CellCentre(2, 1);
  const Celement clicked = NucleusAt(at);
  SetIsoTableCode(clicked, 2);
  const int before = shownWindows();
  DoubleClickThroughWindow(View(), at);
  EXPECT_EQ(shownWindows(), before + 1) << "the information window";
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(Celement(50, 70))) << "the current nucleus stays";
  ClickThroughWindow(View(), at, Qt::RightButton);
  EXPECT_EQ(shownWindows(), before + 1) << "the same window, now the full one";
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(clicked));
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget != holder_->GetWidget() && widget->isVisible()) widget->close();
  QApplication::processEvents();
}

}  // namespace
