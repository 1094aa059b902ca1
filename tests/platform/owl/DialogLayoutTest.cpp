// The layout of a dialog's controls: rows of the controls declared without a cell, group boxes
// that frame the controls after them or hide while they stand empty, and controls that scroll
// when the dialog would be taller than the screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <vector>

#include "platform/owl/Dialog.h"
#include "platform/owl/DialogBody.h"
#include "platform/owl/NoteTab.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/WindowClicks.h"

namespace {

constexpr int kNucleusGroup = 300;
constexpr int kFirstValue = 310;
constexpr int kFrame = 320;
constexpr int kFramedEdit = 321;
constexpr int kSecondFrame = 330;
constexpr int kModeA = 331;
constexpr int kModeB = 332;
constexpr int kLoose = 340;

// Some controls in cells (a nucleus group), the rest declared one after the other.
class MixedDlg : public TDialog {
 public:
  MixedDlg() : TDialog(nullptr, "Mixed") {
    (new TGroupBox(this, kNucleusGroup, "Nucleus"))->SetLayoutCell({0, 0, 0});
    (new TStatic(this, -1, "A"))->SetLayoutCell({kNucleusGroup, 0, 0});
    new TStatic(this, -1, "Barrier at L=0");
    value = new TStatic(this, kFirstValue, "35.87");
    new TGroupBox(this, kFrame, "Odd-Even Delta parameters");
    new TStatic(this, -1, "for Protons");
    framedEdit = new TEdit(this, kFramedEdit, 15);
    new TGroupBox(this, kSecondFrame, "Barrier of the tables");
    modeA = new TRadioButton(this, kModeA, "in");
    modeB = new TRadioButton(this, kModeB, "out");
  }
  TStatic* value;
  TEdit* framedEdit;
  TRadioButton* modeA;
  TRadioButton* modeB;
};

QRect PlaceInDialog(const TDialog& d, const TControl* control) {
  return QRect(control->GetWidget()->mapTo(d.GetWidget(), QPoint(0, 0)), control->GetWidget()->size());
}

TEST(DialogLayout, ControlsWithoutCellsShareRowsWithTheirLabelsAndFillTheGroupBoxesBeforeThem) {
  MixedDlg d;
  ASSERT_TRUE(d.Create());
  d.Dialog()->show();
  const auto* frame = d.ControlById<TGroupBox>(kFrame);
  EXPECT_EQ(d.framedEdit->GetWidget()->parentWidget(), frame->GetWidget()) << "the box frames the edit after it";
  EXPECT_EQ(d.modeA->GetWidget()->parentWidget(), d.ControlById<TGroupBox>(kSecondFrame)->GetWidget());
  const auto* label = frame->GetWidget()->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "for Protons");
  EXPECT_EQ(label->geometry().center().y(), d.framedEdit->GetWidget()->geometry().center().y()) << "one row";
  EXPECT_LT(PlaceInDialog(d, d.value).top(), PlaceInDialog(d, frame).top()) << "declaration order";
  d.modeB->Button()->click();
  d.modeA->Button()->click();
  EXPECT_FALSE(d.modeB->IsChecked()) << "the radio buttons of one box are exclusive";
}

// A group whose controls the program hides.
class GroupsDlg : public TDialog {
 public:
  GroupsDlg() : TDialog(nullptr, "Groups") {
    (new TGroupBox(this, kFrame, "Pulse structure"))->SetLayoutCell({0, 0, 0});
    first = new TEdit(this, kFramedEdit);
    first->SetLayoutCell({kFrame, 0, 0});
    second = new TCheckBox(this, kLoose, "pulsed");
    second->SetLayoutCell({kFrame, 1, 0});
  }
  TEdit* first;
  TCheckBox* second;
};

TEST(DialogLayout, AGroupBoxHidesWhileEveryControlInItIsHidden) {
  GroupsDlg d;
  ASSERT_TRUE(d.Create());
  d.first->Show(false);
  d.second->Show(false);
  d.Dialog()->show();
  QWidget* box = d.GetControl(kFrame)->GetWidget();
  EXPECT_TRUE(box->isHidden()) << "no empty frame when the dialog opens";
  d.second->Show(true);
  EXPECT_FALSE(box->isHidden()) << "back with its first control";
  d.second->Show(false);
  EXPECT_TRUE(box->isHidden());
}

TEST(DialogLayout, AGroupBoxTheProgramHidesStaysHidden) {
  GroupsDlg d;
  ASSERT_TRUE(d.Create());
  d.Dialog()->show();
  d.GetControl(kFrame)->Show(false);
  d.first->Show(false);
  d.first->Show(true);
  EXPECT_TRUE(d.GetControl(kFrame)->GetWidget()->isHidden());
}

// A title written over two lines keeps its second line, on the box's one title line.
TEST(DialogLayout, AGroupBoxTitleOfTwoLinesShowsBothOnOne) {
  GroupsDlg d;
  ASSERT_TRUE(d.Create());
  auto* frame = d.ControlById<TGroupBox>(kFrame);
  frame->SetText("Asymmetry coefficient for\nGaussian-like distributions [1-3]");
  EXPECT_EQ(static_cast<QGroupBox*>(frame->GetWidget())->title(),
            "Asymmetry coefficient for Gaussian-like distributions [1-3]");
  EXPECT_EQ(frame->GetText(), "Asymmetry coefficient for\nGaussian-like distributions [1-3]");
}

// A dialog of a few controls still shows its whole caption in its title bar.
TEST(DialogLayout, ANarrowDialogIsAsWideAsItsCaption) {
  TDialog d(nullptr, "Choose a range to calculate");
  (new TStatic(&d, -1, "Z"))->SetLayoutCell({0, 0, 0});
  ASSERT_TRUE(d.Create());
  d.Dialog()->show();
  EXPECT_GE(d.Dialog()->width(), WidthForCaption(*d.Dialog()));
  EXPECT_GT(WidthForCaption(*d.Dialog()), 150);
}

// The title bar of a common window manager (openbox) keeps about 7.5 text heights beside the
// caption for its icon, its three buttons and their spacing; a narrow dialog leaves that room.
TEST(DialogLayout, ANarrowDialogLeavesRoomForTheTitleBarsButtons) {
  for (const char* caption : {"Range and Energy Loss Plots", "Charge Distribution plot AFTER:",
                              "Define parameters for QAMT isotope plot"}) {
    TDialog d(nullptr, caption);
    (new TStatic(&d, -1, "Z"))->SetLayoutCell({0, 0, 0});
    ASSERT_TRUE(d.Create());
    d.Dialog()->show();
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    EXPECT_GE(d.Dialog()->width(), metrics.horizontalAdvance(caption) + 7.5 * metrics.height()) << caption;
  }
}

// More rows than a screen holds.
class TallDlg : public TDialog {
 public:
  explicit TallDlg(int rows) : TDialog(nullptr, "Tall") {
    for (int row = 0; row < rows; ++row) {
      (new TStatic(this, -1, "Energy " + std::to_string(row)))->SetLayoutCell({0, row, 0});
      (new TEdit(this, 400 + row, 10))->SetLayoutCell({0, row, 1});
    }
  }
};

TEST(DialogLayout, ADialogTallerThanTheScreenScrollsItsControlsAboveItsButtons) {
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  struct Case {
    int rows;
    bool scrolls;
  } cases[] = {{5, false}, {200, true}};
  for (const Case& c : cases) {
    TallDlg d(c.rows);
    ASSERT_TRUE(d.Create());
    d.Dialog()->show();
    QApplication::processEvents();
    EXPECT_EQ(d.Dialog()->findChild<QScrollArea*>() != nullptr, c.scrolls) << c.rows;
    EXPECT_LE(d.Dialog()->height(), screen.height()) << c.rows;
    const QRect ok = PlaceInDialog(d, d.GetControl(win::IDOK));
    EXPECT_TRUE(d.Dialog()->rect().contains(ok)) << c.rows << " rows: OK in view";
    // A control moved to another row after the dialog was laid out finds its grid.
    d.MoveControl(400, {0, c.rows + 1, 1});
    auto* grid = qobject_cast<QGridLayout*>(DialogBodyLayout(*d.Dialog())->itemAt(0)->layout());
    ASSERT_NE(grid, nullptr);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(d.GetControl(400)->GetWidget()), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, c.rows + 1) << c.rows;
  }
}

// A dialog that fits the screen on its first tab, with a second tab of more rows than the
// screen holds (the production mechanism's charge states on a laptop).
class TabbedDlg final : public TDialog {
 public:
  static constexpr int kTabs = 600, kShortPage = 601, kTallPage = 602;
  TabbedDlg() : TDialog(nullptr, "Tabbed") {
    tabs = new TNoteTab(this, kTabs);
    tabs->SetLayoutCell({0, 0, 0});
    for (const int page : {kShortPage, kTallPage}) (new TGroupBox(this, page, ""))->SetLayoutCell({0, 1, 0});
    (new TStatic(this, -1, "Reactions"))->SetLayoutCell({kShortPage, 0, 0});
    for (int row = 0; row < 200; ++row) {
      (new TStatic(this, -1, "Charge " + std::to_string(row)))->SetLayoutCell({kTallPage, row, 0});
      (new TEdit(this, 700 + row, 10))->SetLayoutCell({kTallPage, row, 1});
    }
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    tabs->Add("Reactions");
    tabs->Add("Charge states");
    tabs->AssignControls(0, {kShortPage});
    tabs->AssignControls(1, {kTallPage});
    tabs->SetSel(0);
  }
  TNoteTab* tabs;
};

// Another tab taller than the screen, clicked after the dialog opened: its controls scroll then,
// the dialog stays on the screen and its OK in view, whichever tab the user goes back and forth to.
TEST(DialogLayout, ATabTallerThanTheScreenScrollsWhenTheUserTurnsToIt) {
  TabbedDlg d;
  ASSERT_TRUE(d.Create());
  QWidget& window = *d.Dialog();
  window.show();
  QApplication::processEvents();
  ASSERT_EQ(window.findChild<QScrollArea*>(), nullptr) << "the first tab fits";
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  auto* bar = qobject_cast<QTabBar*>(d.GetControl(TabbedDlg::kTabs)->GetWidget());
  ASSERT_NE(bar, nullptr);
  for (const int tab : {1, 0, 1}) {
    ClickThroughWindow(*bar, bar->tabRect(tab).center());
    QTest::qWait(50);
    QApplication::processEvents();
    ASSERT_EQ(d.tabs->GetSel(), tab);
    EXPECT_LE(window.frameGeometry().bottom(), screen.bottom()) << "tab " << tab;
    EXPECT_GE(window.frameGeometry().top(), screen.top()) << "tab " << tab;
    const QRect ok = PlaceInDialog(d, d.GetControl(win::IDOK));
    EXPECT_TRUE(window.rect().contains(ok)) << "tab " << tab << ": OK in view";
  }
  EXPECT_NE(window.findChild<QScrollArea*>(), nullptr) << "the tall tab scrolls";
}

// A button of a scrolled dialog that its own click disables (a Calculate button): the focus
// goes on to the next control, and the dialog stays where the user sees it.
TEST(DialogLayout, AButtonDisabledByItsClickLeavesTheScrolledDialogWhereItIs) {
  TallDlg d(200);
  constexpr int kCalculate = 990;
  auto* calculate = new TButton(&d, kCalculate, "Calculate");
  calculate->SetLayoutCell({0, 100, 1});
  d.SetCommandHandler(kCalculate, [calculate] { calculate->EnableWindow(false); });
  ASSERT_TRUE(d.Create());
  QWidget& window = *d.Dialog();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* area = window.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  QWidget& button = *calculate->GetWidget();
  area->ensureWidgetVisible(&button, 0, 0);  // the button at the edge of the view
  const int scrolled = area->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  ASSERT_TRUE(ClickThroughWindow(button));
  QApplication::processEvents();
  EXPECT_FALSE(button.isEnabled());
  EXPECT_NE(window.focusWidget(), &button) << "the focus went on";
  EXPECT_EQ(area->verticalScrollBar()->value(), scrolled);
}

// A tall dialog whose set-up puts the keyboard in a field far down (a material's thickness under
// its compound): it opens scrolled to that field, and the digits typed at once replace its text
// where the user sees them.
class ChosenLowDlg final : public TallDlg {
 public:
  static constexpr int kChosen = 400 + 150;  // the edit of row 150
  ChosenLowDlg() : TallDlg(200) {}
  void SetupWindow() override {
    TallDlg::SetupWindow();
    ControlById<TEdit>(kChosen)->SetText("250");
    ControlById<TEdit>(kChosen)->SetFocus();
  }
};

TEST(DialogLayout, AScrolledDialogOpensWithTheFieldOfItsSetUpInView) {
  ChosenLowDlg d;
  ASSERT_TRUE(d.Create());
  QWidget& window = *d.Dialog();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* area = window.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  const QWidget& field = *d.GetControl(ChosenLowDlg::kChosen)->GetWidget();
  ASSERT_TRUE(field.hasFocus());
  const QRect inView(field.mapTo(area->viewport(), QPoint(0, 0)), field.size());
  EXPECT_TRUE(area->viewport()->rect().contains(inView)) << "the field lies at " << inView.y() << " of "
                                                         << area->viewport()->height();
  KeyThroughWindow(window, Qt::Key_7);
  EXPECT_EQ(d.ControlById<TEdit>(ChosenLowDlg::kChosen)->GetText(), "7");
}

}  // namespace

namespace {

// Panels side by side (group boxes with a long label each, and a button), or labels beside
// fields, `width` pixels wide each, across `columns` columns.
class WideDlg : public TDialog {
 public:
  WideDlg(bool panels, int columns, int width) : TDialog(nullptr, "Wide") {
    const QFontMetrics metrics(QApplication::font());
    std::string words;
    while (metrics.horizontalAdvance(QString::fromStdString(words)) < width) words += "word ";
    for (int column = 0; column < columns; ++column) {
      if (panels) {
        (new TGroupBox(this, 500 + column, "Panel"))->SetLayoutCell({0, 0, column});
        (new TStatic(this, 510 + column, words))->SetLayoutCell({500 + column, 0, 0});
        (new TButton(this, 520 + column, "Open"))->SetLayoutCell({0, 1, column});
      } else {
        (new TStatic(this, 510 + column, words))->SetLayoutCell({0, 0, 2 * column});
        (new TEdit(this, 530 + column, 10))->SetLayoutCell({0, 0, 2 * column + 1});
      }
    }
  }
};

}  // namespace

// A dialog of panels wider than the screen (a scaled one) stacks them in one column, and a
// panel's label wider than the screen wraps: the dialog fits the screen's width and scrolls, if
// at all, up and down. One that fits keeps its columns; labels beside their fields keep theirs.
TEST(DialogLayout, PanelsWiderThanTheScreenGoUnderEachOtherAndLongLabelsWrap) {
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  struct Case {
    const char* name;
    bool panels;
    int columns, width;
    bool stacked;
  } cases[] = {
      {"panels that fit", true, 2, screen / 4, false},
      {"panels wider than the screen", true, 3, screen / 2, true},
      {"a panel of a label wider than the screen", true, 1, 2 * screen, false},
      {"labels beside fields", false, 3, screen / 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WideDlg d(c.panels, c.columns, c.width);
    ASSERT_TRUE(d.Create());
    d.Dialog()->show();
    QApplication::processEvents();
    const int first = c.panels ? 500 : 510;
    if (c.columns > 1) {
      EXPECT_EQ(PlaceOf(d, first + 1).top() > PlaceOf(d, first).bottom(), c.stacked) << "the second column";
    }
    if (!c.panels) continue;
    EXPECT_LE(d.Dialog()->width(), screen);
    for (const QScrollArea* area : d.Dialog()->findChildren<QScrollArea*>())
      EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
  }
}

namespace {

// Two panels without frame (TPanel) side by side, `width` pixels wide each: one button in the
// first, three under each other in the second.
class FramelessPanelsDlg : public TDialog {
 public:
  explicit FramelessPanelsDlg(int width) : TDialog(nullptr, "Panels") {
    for (int panel = 0; panel < 2; ++panel) (new TPanel(this, 600 + panel))->SetLayoutCell({0, 0, panel});
    for (int k = 0; k < 4; ++k) {
      auto* button = new TButton(this, 610 + k, "Open");
      button->SetLayoutCell({k == 0 ? 600 : 601, k == 0 ? 0 : k - 1, 0});
      buttons.push_back(button);
    }
    width_ = width;
  }
  void SetupWindow() override {
    for (TButton* button : buttons) button->GetWidget()->setMinimumWidth(width_);
  }
  std::vector<TButton*> buttons;

 private:
  int width_ = 0;
};

}  // namespace

// A panel frames nothing and keeps no room for a frame: its controls stand at its edges, and a
// panel beside a higher one stands at the top of the row, as high as its controls. Too wide for
// the screen together, the panels go under each other.
TEST(DialogLayout, PanelsWithoutFrameHoldTheirControlsAtTheirEdgesAndStackOnANarrowScreen) {
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  for (const bool narrow : {false, true}) {
    SCOPED_TRACE(narrow ? "too wide together" : "side by side");
    FramelessPanelsDlg d(narrow ? screen * 3 / 5 : screen / 5);
    ASSERT_TRUE(d.Create());
    d.Dialog()->show();
    QApplication::processEvents();
    const QRect first = PlaceOf(d, 600), second = PlaceOf(d, 601);
    EXPECT_EQ(PlaceOf(d, 610).topLeft(), first.topLeft());
    EXPECT_EQ(PlaceOf(d, 611).topLeft(), second.topLeft());
    EXPECT_EQ(second.top() > first.bottom(), narrow);
    if (!narrow) {
      EXPECT_EQ(first.top(), second.top());
      EXPECT_LT(first.height(), second.height());
    }
    for (const QScrollArea* area : d.Dialog()->findChildren<QScrollArea*>())
      EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
  }
}
