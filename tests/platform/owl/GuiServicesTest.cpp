// The core's user services while the GUI runs: the Esc poll dispatches what is waiting and
// loses nothing, and sounds go to the installed player.

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "platform/owl/DialogBody.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/SharedStandardIcons.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/MessageBox.h"
#include "platform/win/FileChoice.h"
#include "platform/win/Pause.h"
#include "platform/win/Sound.h"
#include "tests/support/WindowClicks.h"

namespace {

// Counts the events of one custom type that reach it.
class EventCounter final : public QWidget {
 public:
  static constexpr QEvent::Type kPing = static_cast<QEvent::Type>(QEvent::User + 1);
  bool event(QEvent* e) override {
    if (e->type() == kPing) ++pings;
    if (e->type() == QEvent::KeyPress) ++keys;
    return QWidget::event(e);
  }
  int pings = 0;
  int keys = 0;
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

// An Esc given to a window as the window system gives it, while the calculation polls, is its
// stop request and reaches no window.
TEST_F(GuiServices, EscGivenToAWindowDuringThePollStopsTheCalculationAlone) {
  EventCounter widget;
  widget.show();
  QCoreApplication::processEvents();
  QMetaObject::invokeMethod(
      &widget, [&widget] { KeyThroughWindow(widget, Qt::Key_Escape); }, Qt::QueuedConnection);
  EXPECT_TRUE(win::PollEscapeKey());
  EXPECT_EQ(widget.keys, 0);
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

// The three lists of a damaged document (up to 20 lines each, the rest counted): the box stands
// within the screen, its text scrolls and its OK button is on the screen, and Return closes it.
// A short message keeps its box as it is.
TEST_F(GuiServices, ATallMessageFitsTheScreenAndReturnClosesIt) {
  std::string text;
  for (const char* heading : {"These values of the file were refused:", "These lines of the file were not read:",
                              "These settings are not in the file:"}) {
    text += std::string(text.empty() ? "" : "\n\n") + heading + "\n";
    for (int line = 1; line <= 20; ++line)
      text += "\nline " + std::to_string(line) + ": \"BX\" names no setting of [OpticsBeam], a line long enough to wrap.";
    text += "\n... and 10 more";
  }
  struct Seen {
    QRect box, ok, screen;
    bool scrolls = false, closedByReturn = false;
  };
  const auto show = [](const std::string& message, Seen& seen) {
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen.box = box->frameGeometry();
      seen.ok = QRect(box->button(QMessageBox::Ok)->mapToGlobal(QPoint(0, 0)), box->button(QMessageBox::Ok)->size());
      seen.screen = box->screen()->availableGeometry();
      seen.scrolls = box->findChild<QScrollArea*>() != nullptr;
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
      seen.closedByReturn = !box->isVisible();
      if (box->isVisible()) box->reject();
    });
    return win::MessageBox(nullptr, message, "plan.zad", win::MB_OK | win::MB_ICONWARNING);
  };
  Seen tall;
  EXPECT_EQ(show(text, tall), win::IDOK);
  EXPECT_TRUE(tall.scrolls);
  EXPECT_LE(tall.box.height(), tall.screen.height());
  EXPECT_TRUE(tall.screen.contains(tall.ok)) << tall.ok.y() << " + " << tall.ok.height() << " on " << tall.screen.height();
  EXPECT_TRUE(tall.closedByReturn);

  Seen shortMessage;
  EXPECT_EQ(show("line 3: \"NPsimpel\" names no setting of [Distribution].", shortMessage), win::IDOK);
  EXPECT_FALSE(shortMessage.scrolls);
  EXPECT_TRUE(shortMessage.closedByReturn);
}

// A message during the start: the start picture, which stays on top of every window, goes, so
// that it neither covers the box nor keeps Return from it.
TEST_F(GuiServices, AMessageTakesTheStartPictureAway) {
  QWidget picture(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  picture.resize(440, 250);
  picture.show();
  bool pictureShown = true;
  QTimer::singleShot(0, [&] {
    pictureShown = picture.isVisible();
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  win::MessageBox(nullptr, "These lines of the file were not read: ...", "FragSepDefault.lopt", win::MB_OK);
  EXPECT_FALSE(pictureShown);
}

// The file dialog's icons are the style's, made once, and so is the picture beside its list's
// heading: each File > Open shows the icons of the first, whose pictures Qt keeps in its cache,
// rather than new ones whose pictures pile up there.
TEST_F(GuiServices, EveryFileDialogShowsTheSameIcons) {
  const auto iconKeys = [] {
    QFileDialog dialog;
    ShareHeadingIcon(dialog);
    std::vector<qint64> keys;
    for (const QToolButton* button : dialog.findChildren<QToolButton*>()) keys.push_back(button->icon().cacheKey());
    const QVariant heading = dialog.proxyModel()->headerData(0, Qt::Horizontal, Qt::DecorationRole);
    EXPECT_EQ(heading.typeId(), QMetaType::QIcon);
    keys.push_back(heading.value<QIcon>().cacheKey());
    return keys;
  };
  const std::vector<qint64> first = iconKeys();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(iconKeys(), first);
}

// The file dialog, shown through the model of its shared heading picture, still gives the file
// whose name is typed, on Return.
TEST_F(GuiServices, TheFileDialogGivesTheFileTypedInIt) {
  const QTemporaryDir folder;
  QFile(folder.filePath("plan.zad")).open(QIODevice::WriteOnly);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) return dialog->reject();
    name->setText("plan.zad");
    QTest::keyClick(name, Qt::Key_Return);
    if (dialog->isVisible()) dialog->reject();
  });
  win::FileDialogData data;
  data.filter = "Set-up documents (*.zad)|*.zad|";
  data.initialFolder = folder.path().toStdString();
  ASSERT_TRUE(win::ChooseFileToOpen(nullptr, data));
  EXPECT_EQ(data.fileName, folder.filePath("plan.zad").toStdString());
}

}  // namespace
