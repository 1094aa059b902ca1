// The list view with its image list, the sliders, window timers in dialogs, button captions
// set at run time and the pictures of the blocks.

#include <gtest/gtest.h>

#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTreeView>

#include "platform/owl/Dialog.h"
#include "platform/owl/ListWindow.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/PostedMessages.h"
#include "platform/owl/Slider.h"
#include "tests/support/WindowClicks.h"

namespace {

// Drives the list, slider, timer, button and picture wrappers against real Qt widgets, reading
// results both from the wrapper and from the widget underneath. For the list tests a dialog owns
// the image list and answers for the cell texts, and the fixture creates it, fills three rows and
// shows it before each test. The remaining tests build a small dialog of their own or need none.
// Controls are constructed with the dialog as parent before Create(), and their Qt widgets are
// touched only after it.
constexpr int IDC_LIST = 150;

// A list that records the order of its handlers and the platform's handling.
class RecordingList : public TListWindow {
 public:
  using TListWindow::TListWindow;
  // The default handling runs first so that the selection has already moved when GetNextItem(-1)
  // reads it. Recorded the other way round, a first click on row 1 would log -1 instead of 1.
  void EvLButtonDown() override {
    DefaultProcessing();
    events.push_back("down, selected " + std::to_string(GetNextItem(-1)));
  }
  void EvLButtonDblClk() override { events.push_back("double"); }
  void EvKeyDown(int) override {
    DefaultProcessing();
    events.push_back("key, selected " + std::to_string(GetNextItem(-1)));
  }
  std::vector<std::string> events;
};

class ListDlg : public TDialog {
 public:
  ListDlg() : TDialog(nullptr, "List"), images(31, 20, 15, 5) {
    list = new RecordingList(this, IDC_LIST);
    // The handler captures this and reads suffix at the moment of the call, so a changed suffix
    // shows in the next answer without touching the rows. The dialog must therefore stay at its
    // address while the list can still ask.
    list->SetDispInfoHandler([this](int item, int subItem) {
      ++requests;
      return "cell " + std::to_string(item) + "." + std::to_string(subItem) + suffix;
    });
  }
  RecordingList* list;
  TImageList images;
  int requests = 0;
  std::string suffix;
};

class ListWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // Columns and rows go in only after creation; a failed Create() ends the set-up here, and
    // GoogleTest then skips the test body.
    ASSERT_TRUE(dialog_.Create());
    TListWindow& list = *dialog_.list;
    list.InsertColumn(0, {"Block", 90, TListWindColumn::Left});
    list.InsertColumn(1, {"Name", 100, TListWindColumn::Center});
    list.SetImageList(&dialog_.images);
    // Rows inserted at the top, last first: they stand in the order a, b, c.
    for (const char* label : {"c", "b", "a"})
      list.InsertItem({label, dialog_.images.Add(PictureById(kPictureBlockTypes + 5))}, 0);
    dialog_.Dialog()->show();
  }
  // The point is in viewport coordinates, so mouse events using it must go to the view's viewport,
  // not to the view itself.
  QPoint RowCentre(int row) {
    QTreeView* view = dialog_.list->View();
    return view->visualRect(view->model()->index(row, 0)).center();
  }
  ListDlg dialog_;
};

TEST_F(ListWindowTest, ColumnsRowsAndCellsAskedOnDemand) {
  TListWindow& list = *dialog_.list;
  EXPECT_EQ(list.GetColumnCount(), 2);
  EXPECT_EQ(list.GetColumnText(1), "Name");
  EXPECT_EQ(list.GetColumnWidth(0), 90);
  EXPECT_EQ(list.GetColumnFormat(1), TListWindColumn::Center);
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(0, 0), "a");
  // "c" was inserted first and so got image 0; the two later inserts at index 0 pushed it down to
  // row 2.
  EXPECT_EQ(list.GetItemImage(2), 0);
  EXPECT_EQ(dialog_.images.GetImageCount(), 3);
  EXPECT_EQ(dialog_.images.GetImage(0).size(), QSize(31, 20));
  // The owner's cell is asked each time it is read or drawn.
  EXPECT_EQ(list.GetItemText(2, 1), "cell 2.1");
  dialog_.suffix = " new";
  list.Invalidate();
  EXPECT_EQ(list.View()->model()->index(1, 1).data().toString().toStdString(), "cell 1.1 new");
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetNextItem(-1), -1);
}

TEST_F(ListWindowTest, OneSelectedRowAndItsPlaceInThePage) {
  TListWindow& list = *dialog_.list;
  EXPECT_EQ(list.GetNextItem(-1), -1);
  EXPECT_TRUE(list.SetSel(2, true));
  EXPECT_TRUE(list.SetSel(1, true));
  // The search starts after the given index, so -1 begins at row 0. Selecting row 1 must have
  // dropped row 2: the first search finds 1, and the next, from 1, finds nothing.
  EXPECT_EQ(list.GetNextItem(-1), 1);
  EXPECT_EQ(list.GetNextItem(1), -1);
  EXPECT_EQ(list.GetTopIndex(), 0);
  EXPECT_GT(list.GetItemHeight(), 0);
  EXPECT_GE(list.GetCountPerPage(), 1);
  EXPECT_TRUE(list.EnsureVisible(2, false));
  // With three rows the last valid index is 2, so selecting 3 is refused.
  EXPECT_FALSE(list.SetSel(3, true));
}

// A list whose columns fit their texts is as wide as it was designed, or wider where a text
// needs it, but never wider than the screen: beyond it the list scrolls its columns itself.
TEST_F(ListWindowTest, ColumnsFittingTheirTextsKeepTheListWithinTheScreen) {
  TListWindow& list = *dialog_.list;
  QTreeView& view = *list.View();
  const int screen = view.screen()->availableGeometry().width();
  for (const int designed : {screen / 4, 2 * screen}) {
    SCOPED_TRACE(designed);
    // The frame takes its width on both sides, so it is added twice to leave a client area exactly
    // as wide as designed.
    view.setFixedWidth(designed + 2 * view.frameWidth());
    // Each of the two columns asks for half the client width, so together they just fill it. On a
    // screen 800 wide the designed widths are 200, which must not shrink, and 1600, which must
    // come out below 800.
    list.SetColumnsFitTexts([](int, int clientWidth) { return clientWidth / 2; });
    // One check covers both directions: the narrow design must keep at least its width, the wide
    // one must lose some.
    EXPECT_EQ(view.width() >= designed, designed < screen);
    EXPECT_LT(view.width(), screen);
  }
}

TEST_F(ListWindowTest, MouseAndKeysReachTheHandlersAfterThePlatformsHandling) {
  RecordingList& list = *dialog_.list;
  QTest::mouseClick(list.View()->viewport(), Qt::LeftButton, {}, RowCentre(1));
  QTest::keyClick(list.View(), Qt::Key_Down);
  QTest::mouseDClick(list.View()->viewport(), Qt::LeftButton, {}, RowCentre(0));
  // A simulated double click also sends ordinary presses, so more "down" entries may stand before
  // "double". That is why the count is a minimum and the last event is read with back(). The
  // assertion guards the indexing below.
  ASSERT_GE(list.events.size(), 3u);
  EXPECT_EQ(list.events[0], "down, selected 1");
  EXPECT_EQ(list.events[1], "key, selected 2");
  EXPECT_EQ(list.events.back(), "double");
}

TEST_F(ListWindowTest, MouseAndKeysThroughTheWindowReachTheHandlers) {
  RecordingList& list = *dialog_.list;
  QWidget& rows = *list.View()->viewport();
  ClickThroughWindow(rows, RowCentre(1));
  // The key must follow the click, which gives the focus and selects row 1; Down then moves the
  // selection to 2.
  KeyThroughWindow(rows, Qt::Key_Down);  // the clicked list has the focus
  DoubleClickThroughWindow(rows, RowCentre(0));
  ASSERT_GE(list.events.size(), 3u);
  EXPECT_EQ(list.events[0], "down, selected 1");
  EXPECT_EQ(list.events[1], "key, selected 2");
  EXPECT_EQ(list.events.back(), "double");
}

TEST(Sliders, RangeRulerAndPositionKeptWithinTheRange) {
  TDialog dialog(nullptr, "Sliders");
  auto* horizontal = new THSlider(&dialog, 1);
  auto* vertical = new TVSlider(&dialog, 2);
  horizontal->SetRange(-50, 30);
  horizontal->SetPosition(40);  // stored before creation, kept within the range
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(horizontal->GetPosition(), 30);
  EXPECT_EQ(horizontal->Slider()->value(), 30);
  horizontal->SetRuler(5);
  EXPECT_EQ(horizontal->Slider()->tickInterval(), 5);
  // The user's drag is read back; the slider tells nobody.
  horizontal->Slider()->setValue(-12);
  // -12 lies inside -50 to 30, so it comes back unchanged.
  EXPECT_EQ(horizontal->GetPosition(), -12);
  // A vertical slider has its first position at the top.
  EXPECT_TRUE(vertical->Slider()->invertedAppearance());
  EXPECT_EQ(vertical->Slider()->orientation(), Qt::Vertical);
}

class TimerDlg : public TDialog {
 public:
  TimerDlg() : TDialog(nullptr, "Timers") {}
  // The timer is not killed here, so it goes on ticking and each tick adds its id.
  void EvTimer(unsigned id) override { ticks.push_back(static_cast<int>(id)); }
  std::vector<int> ticks;
};

TEST(WindowTimers, TickUntilKilledAndNeedAWindow) {
  TimerDlg dialog;
  // Before Create() there is no window to carry the timer, so the call reports failure.
  EXPECT_FALSE(dialog.SetTimer(7, 1));
  ASSERT_TRUE(dialog.Create());
  EXPECT_TRUE(dialog.SetTimer(7, 1));
  // Two ticks show that the timer repeats; the 5000 ms are only an upper limit for a slow machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.ticks.size() >= 2; }, 5000));
  EXPECT_EQ(dialog.ticks.front(), 7);
  EXPECT_TRUE(dialog.KillTimer(7));
  EXPECT_FALSE(dialog.KillTimer(7));
  // The count is taken after the kill. Waiting 20 ms, many times the 1 ms period, would let a
  // timer still running add ticks.
  const std::size_t ticks = dialog.ticks.size();
  QTest::qWait(20);
  EXPECT_EQ(dialog.ticks.size(), ticks);
}

TEST(Buttons, CaptionSetAtRunTime) {
  TDialog dialog(nullptr, "Buttons");
  auto* button = new TButton(&dialog, 5, "L slit: 0");
  button->SetText("L slit: -20");  // before creation
  ASSERT_TRUE(dialog.Create());
  // The text given before creation must reach the Qt button, replacing the constructor's caption.
  // The cast is unchecked and relies on the widget being a QPushButton.
  EXPECT_EQ(static_cast<QPushButton*>(button->GetWidget())->text().toStdString(), "L slit: -20");
  button->SetText("L slit: 3");
  EXPECT_EQ(button->GetText(), "L slit: 3");
  EXPECT_EQ(static_cast<QPushButton*>(button->GetWidget())->text().toStdString(), "L slit: 3");
}

TEST(BlockPictures, EveryTypeAndDriftRowHasAPictureAndAGreyForm) {
  for (int type = 0; type < kBlockTypePictureCount; ++type) {
    // The size matches the 31 by 20 images of the list above; the type is streamed so that a
    // failure names the picture.
    EXPECT_EQ(PictureById(kPictureBlockTypes + type).size(), QSize(31, 20)) << type;
    EXPECT_FALSE(PictureById(kPictureBlockTypesDisabled + type).isNull()) << type;
  }
  for (int id : {kPictureQuadrupole, kPictureElectricQuadrupole, kPictureDriftSlits})
    EXPECT_FALSE(PictureById(id).isNull()) << id;
}

}  // namespace
