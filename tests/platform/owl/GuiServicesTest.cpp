// The core's user services while the GUI runs: the Esc poll dispatches what is waiting and
// loses nothing, and sounds go to the installed player.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/owl/DialogBody.h"
#include "platform/owl/GuiServices.h"
#include "platform/win/MessageBox.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Pause.h"
#include "platform/win/Sound.h"

namespace {

// Counts the events of one custom type that reach it.
class EventCounter final : public QWidget {
 public:
  static constexpr QEvent::Type kPing = static_cast<QEvent::Type>(QEvent::User + 1);
  bool event(QEvent* e) override {
    if (e->type() == kPing) ++pings;
    return QWidget::event(e);
  }
  int pings = 0;
};

class GuiServices : public testing::Test {
 protected:
  void SetUp() override { InstallGuiServices(); }
  void TearDown() override { UninstallGuiServices(); }
};

TEST_F(GuiServices, EscPollDeliversEveryWaitingEventAndSeesEscOnce) {
  EventCounter widget;
  EXPECT_FALSE(win::PollEscapeKey()) << "nothing waiting: answers at once";

  QCoreApplication::postEvent(&widget, new QEvent(EventCounter::kPing));
  QCoreApplication::postEvent(&widget,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(&widget, new QEvent(EventCounter::kPing));
  EXPECT_TRUE(win::PollEscapeKey());
  EXPECT_EQ(widget.pings, 2) << "the events around the key press were delivered, not dropped";
  EXPECT_FALSE(win::PollEscapeKey()) << "one press is seen once";

  QCoreApplication::postEvent(&widget,
                              new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
  QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  EXPECT_FALSE(win::PollEscapeKey()) << "an Esc release or another key is no Esc press";
}

// Only an Esc the calculation hears is a stop request: not one that closed a menu before it.
TEST_F(GuiServices, EscDeliveredBeforeTheRunIsNoStopRequest) {
  EventCounter widget;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &escape);
  EXPECT_FALSE(win::PollEscapeKey());

  // Pressed while the calculation pauses (its events go through the pauser): heard next poll.
  const win::Pauser previous = win::SetPauser([&widget](unsigned) {
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::processEvents();
  });
  win::Pause(1);
  win::SetPauser(previous);
  EXPECT_TRUE(win::PollEscapeKey());
}

TEST_F(GuiServices, SoundOfAMissingFileIsNotPlayed) {
  EXPECT_FALSE(win::PlayWaveFile("/nonexistent/break.wav", win::SND_ASYNC));
}

// A message shorter than its caption still shows the whole caption in its title bar.
TEST_F(GuiServices, AShortMessageIsAsWideAsItsCaption) {
  int width = 0, wanted = 0;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      width = box->width();
      wanted = WidthForCaption(*box);
      box->accept();
    }
  });
  win::MessageBox(nullptr, "Fix first.", "Angle is not calculated!", win::MB_OK | win::MB_ICONINFORMATION);
  EXPECT_GT(wanted, 100);
  EXPECT_GE(width, wanted);
}

}  // namespace
