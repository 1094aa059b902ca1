// The mouse and keys of the program's windows as the user's arrive: given to the platform window
// of the window, which hands them on to the widget under the mouse or with the focus. One row
// per window and input: the window is made and shown, the input given, its effect checked.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>
#include <memory>

#include "app/AboutWindow.h"
#include "app/AppResources.h"
#include "app/CommandIds.h"
#include "app/ListWindows.h"
#include "app/ShowBitWin.h"
#include "app/ShowBlock.h"
#include "app/SpeedBallWindow.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockDrift.h"
#include "separator/BlockTypes.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WindowClicks.h"

namespace {

class InputThroughWindows : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    RegisterAppResources();
  }
  void TearDown() override {
    ClearBlockDialogRegistry();
    FreshLine::TearDown();
  }

  // Shows the window on the screen, painted, the mouse come into it at its top-left corner.
  static QWidget& Shown(TWindow& window) {
    window.Show(true);
    QApplication::processEvents();
    window.GetWidget()->grab();
    MoveThroughWindow(*window.GetWidget(), {1, 1});
    return *window.GetWidget();
  }

  // A red picture as a BMP file.
  std::string Picture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const auto path = folder_ / "picture.bmp";
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string()), "BMP"));
    return path.string();
  }

  // A drift of 1 m behind the stripper with its horizontal slits shown on its tile.
  static BLOCK* DriftWithSlits() {
    auto* drift = new BLOCK_Drift("D", LineStripper());
    drift->SetLength(1.0, true);
    drift->GetSlits().xSlit->SetShow(true);
    return drift;
  }
  // Counts the dialogs opened on blocks: the block's own editor and its slits.
  void CountBlockDialogs() {
    RegisterBlockDialog(kBlockDrift, [this](const BlockDialogRequest&) {
      ++editors_;
      return win::IDCANCEL;
    });
    RegisterSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, [this](const BlockDialogRequest&) {
      ++slitDialogs_;
      return win::IDCANCEL;
    });
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox box_;
  int editors_ = 0;
  int slitDialogs_ = 0;
};

struct InputRow {
  const char* name;
  std::function<void()> run;  // makes the window, gives the input, checks
};

TEST_F(InputThroughWindows, EachWindowTakesItsMouseAndKeys) {
  const InputRow rows[] = {
      {"picture window: a left click zooms in, a right click out",
       [this] {
         auto* window = new TShowBitWin(nullptr, "Picture", Picture(40, 30));
         window->Open();
         QWidget& shown = Shown(*window);
         const double first = window->GetZoom();
         ClickThroughWindow(shown, shown.rect().center());
         EXPECT_DOUBLE_EQ(window->GetZoom(), 2 * first);
         ClickThroughWindow(shown, shown.rect().center(), Qt::RightButton);
         EXPECT_DOUBLE_EQ(window->GetZoom(), first);
         window->CloseWindow();
         QApplication::processEvents();  // deleted with its window
       }},
      {"list window: End goes to the last page, Home back",
       [] {
         TListWin window(nullptr, "", false);
         window.MoveWindow(0, 0, 300, 200);
         for (int i = 0; i < 200; ++i) window.AddLine("row " + std::to_string(i));
         window.UpdateExtent();
         QWidget& shown = Shown(window);
         window.SetFocus();
         const TScroller& s = *window.GetScroller();
         KeyThroughWindow(shown, Qt::Key_End);
         EXPECT_EQ(s.YPos, s.YMax());
         EXPECT_GT(s.YPos, 0);
         KeyThroughWindow(shown, Qt::Key_Home);
         EXPECT_EQ(s.YPos, 0);
       }},
      {"list show window: a right click closes it",
       [] {
         TListShowWindow window(nullptr, 10, 0);
         QWidget& shown = Shown(window);
         ClickThroughWindow(shown, shown.rect().center(), Qt::RightButton);
         EXPECT_FALSE(window.IsWindowVisible());
       }},
      {"About window: a click closes it",
       [] {
         ShowAboutWindow("Version 1.0.0", "Last revision", kAboutFromMenu);
         QApplication::processEvents();
         QWidget* about = nullptr;
         for (QWidget* widget : QApplication::topLevelWidgets())
           if (widget->isVisible() && widget->windowTitle() == "About ORSO++") about = widget;
         ASSERT_NE(about, nullptr);
         ClickThroughWindow(*about, about->rect().center());
         QApplication::processEvents();
         EXPECT_FALSE(IsAboutWindowOpen());
         CloseAboutWindow();
       }},
      {"ball window: either button opens the About window",
       [] {
         TWindow owner(nullptr);
         int about = 0;
         owner.SetCommandHandler(kCmAbout, [&about] { ++about; });
         auto* balls = new TSpeedBallWindow(&owner);
         balls->MoveWindow(TRect(0, 0, 200, 150));
         owner.MoveWindow(TRect(0, 0, 200, 150));
         QWidget& shown = Shown(owner);
         const QPoint inside = balls->GetWidget()->rect().center();
         ClickThroughWindow(*balls->GetWidget(), inside);
         ClickThroughWindow(*balls->GetWidget(), inside, Qt::RightButton);
         EXPECT_EQ(about, 2);
         (void)shown;
       }},
      {"block tile: over the slit gauge the hand, a click there opens the slits, elsewhere the editor",
       [this] {
         CountBlockDialogs();
         BLOCK* drift = DriftWithSlits();
         {
           TWindow panel(nullptr);
           panel.MoveWindow(TRect(0, 0, kTileWidth, 60));
           auto* tile = new TShowBlock(&panel, drift, false);
           tile->MoveWindow(TRect(0, 10, kTileWidth, 49));
           Shown(panel);
           const QWidget& face = *tile->GetWidget();
           const TRect gauge = tile->GetSlitGauge();
           ASSERT_GE(gauge.left, 0);
           const QPoint onGauge((gauge.left + gauge.right) / 2, (gauge.top + gauge.bottom) / 2);
           MoveThroughWindow(face, onGauge);
           EXPECT_EQ(face.cursor().shape(), Qt::PointingHandCursor);
           ClickThroughWindow(face, onGauge);
           EXPECT_EQ(slitDialogs_, 1);
           const QPoint besideTheButton(150, 10);
           MoveThroughWindow(face, besideTheButton);
           EXPECT_FALSE(face.testAttribute(Qt::WA_SetCursor)) << "elsewhere the standard arrow";
           ClickThroughWindow(face, besideTheButton, Qt::RightButton);
           EXPECT_EQ(slitDialogs_, 2) << "a right click anywhere on the tile";
           ClickThroughWindow(face, besideTheButton);
           EXPECT_EQ(editors_, 1);
         }
         delete drift;
       }},
  };
  for (const InputRow& row : rows) {
    SCOPED_TRACE(row.name);
    row.run();
  }
}

}  // namespace
