// The core's user services while the GUI runs: the Esc poll dispatches what is waiting and
// loses nothing, sounds go to the installed player, messages fit the screen, and the file
// dialogs take a typed file's name and go into a typed folder.

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/owl/ColorDialog.h"
#include "platform/owl/DialogBody.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/NobodyAnswers.h"
#include "platform/owl/Printer.h"
#include "platform/owl/Printout.h"
#include "platform/owl/SharedStandardIcons.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/MessageBox.h"
#include "platform/win/FileChoice.h"
#include "platform/win/Pause.h"
#include "platform/win/Sound.h"
#include "tests/support/ParamCases.h"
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

// A calculation polls for Esc while `press` (KeyThroughWindowAt, ShortcutKeyThroughWindowAt)
// gives the window an Esc stamped `timestamp` [ms of the window system]; whether the poll heard it.
bool PollHearsEscPressedAt(QWidget& window, quint64 timestamp, void (*press)(const QWidget&, Qt::Key, quint64)) {
  QMetaObject::invokeMethod(
      &window, [&window, timestamp, press] { press(window, Qt::Key_Escape, timestamp); }, Qt::QueuedConnection);
  return win::PollEscapeKey();
}

// Esc held down: the window system's repeat of its press, stamped `timestamp` [ms].
void EscRepeatThroughWindowAt(const QWidget& widget, quint64 timestamp) {
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, {}, true);
  repeat.setTimestamp(timestamp);
  QCoreApplication::sendEvent(widget.windowHandle(), &repeat);
}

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

// A question asked because of a key (Esc stopping a calculation) is answered only by a key pressed
// for it: not by the second Esc of a double press a person makes (150 ms apart), nor by a key held
// down; an Esc pressed after a person's thought (600 ms) is an answer. The keys come through the
// window, stamped with the window system's times; the answers are clicked on the box.
TEST_F(GuiServices, TheSecondKeyOfARepeatIsNoAnswer) {
  struct Row {
    const char* name;
    int pauseMs;       // from the first Esc to the key on the box
    bool autoRepeat;   // the key on the box is the first Esc held down
    int answer;        // the box's answer
    bool keyAnswered;  // the key on the box closed it
  };
  const Row rows[] = {{"Esc twice quickly", 150, false, win::IDYES, false},
                      {"Esc held down", 600, true, win::IDYES, false},
                      {"Esc again after a thought", 600, false, win::IDNO, true}};
  EventCounter window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  quint64 firstEsc = 100000;  // [ms] of the window system
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    firstEsc += 10000;
    // The first Esc stops the calculation: its poll hears it.
    ASSERT_TRUE(PollHearsEscPressedAt(window, firstEsc, KeyThroughWindowAt));
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !QTest::qWaitForWindowExposed(box->windowHandle())) return;
      const quint64 at = firstEsc + static_cast<quint64>(row.pauseMs);
      if (row.autoRepeat)
        EscRepeatThroughWindowAt(*box, at);
      else
        KeyThroughWindowAt(*box, Qt::Key_Escape, at);
      QApplication::processEvents();
      stayed = box->isVisible();
      if (stayed) ClickThroughWindow(*box->button(QMessageBox::Yes));
    });
    EXPECT_EQ(win::MessageBox(nullptr, "Do you really want to cancel calculations?", "Cancel?",
                              win::MB_YESNO | win::MB_ICONQUESTION),
              row.answer);
    EXPECT_EQ(stayed, !row.keyAnswered);
  }
}

// Where nobody answers (an end of the program asked from outside), no box waits: one standing
// closes, the inner one first, and one asked meanwhile is not shown; each takes the answer of its
// Esc, the one that leaves things as they are.
TEST_F(GuiServices, NoBoxWaitsWhereNobodyAnswers) {
  struct Row {
    const char* name;
    unsigned style;
    int answer;
  };
  const Row rows[] = {{"OK", win::MB_OK | win::MB_ICONINFORMATION, win::IDOK},
                      {"Cancel?", win::MB_YESNO | win::MB_ICONQUESTION, win::IDNO},
                      {"Save changes", win::MB_YESNOCANCEL | win::MB_DEFBUTTON1, win::IDCANCEL},
                      {"Go on", win::MB_OKCANCEL, win::IDCANCEL},
                      {"Retry", win::MB_RETRYCANCEL, win::IDCANCEL},
                      {"Abort", win::MB_ABORTRETRYIGNORE, win::IDABORT}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A box standing over another one: both close, the inner one first.
    std::vector<std::string> closedInOrder;
    QTimer::singleShot(0, [&] {
      QTimer::singleShot(0, [&] {
        auto* inner = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->text().toStdString(), "inner");
        CloseStandingQuestions();
      });
      closedInOrder.push_back(std::to_string(win::MessageBox(nullptr, "inner", row.name, row.style)));
    });
    closedInOrder.push_back(std::to_string(win::MessageBox(nullptr, "outer", row.name, row.style)));
    const std::string answer = std::to_string(row.answer);
    EXPECT_EQ(closedInOrder, (std::vector<std::string>{answer, answer}));

    // Asked while nobody answers: no box comes at all.
    const auto previous = SetNobodyAnswers([] { return true; });
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = true;
        box->reject();
      }
    });
    watch.start(0);
    EXPECT_EQ(win::MessageBox(nullptr, "Do you really want to cancel calculations?", row.name, row.style), row.answer);
    watch.stop();
    SetNobodyAnswers(previous);
    EXPECT_FALSE(shown);
  }
}

// Where nobody reads a notice (an end asked from outside, past the calculation), a box with an
// OK alone does not wait: one standing closes, one asked is not shown. A question stands and
// comes as before: a person may answer the end's own question.
TEST_F(GuiServices, NoNoticeWaitsWhereNobodyReadsNotices) {
  struct Row {
    const char* name;
    unsigned style;
    bool waits;
  };
  const Row rows[] = {{"OK", win::MB_OK | win::MB_ICONERROR, false},
                      {"Save changes", win::MB_YESNOCANCEL | win::MB_DEFBUTTON3, true},
                      {"Go on", win::MB_OKCANCEL, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Standing when the end comes: the notice closes, the question stays for the person.
    bool stoodOn = false;
    QTimer::singleShot(0, [&] {
      CloseStandingNotices();
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      stoodOn = box && box->isVisible();
      if (stoodOn) box->defaultButton()->click();
    });
    win::MessageBox(nullptr, "standing", row.name, row.style);
    EXPECT_EQ(stoodOn, row.waits);

    const auto previous = SetNobodyReadsNotices([] { return true; });
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = true;
        box->defaultButton()->click();
      }
    });
    watch.start(0);
    win::MessageBox(nullptr, "The program settings could not be written to", row.name, row.style);
    watch.stop();
    SetNobodyReadsNotices(previous);
    EXPECT_EQ(shown, row.waits);
  }
}

// Qt's own dialogs that wait for the user's answer, opened as the program opens them; each says
// whether it was answered (a file chosen, a colour, a print started).
struct StandardDialogRow {
  const char* name;
  std::function<bool()> ask;
};

// A page that draws nothing.
class BlankPrintout final : public TPrintout {
 public:
  BlankPrintout() : TPrintout("blank") {}
  void PrintPage(int, TRect&, unsigned) override {}
};

std::vector<StandardDialogRow> StandardDialogRows(const std::string& folder) {
  const auto fileData = [folder] {
    win::FileDialogData data;
    data.initialFolder = folder;
    data.filter = "Documents (*.zad)|*.zad|";
    return data;
  };
  return {
      {"Open", [fileData] {
         win::FileDialogData data = fileData();
         return win::ChooseFileToOpen(nullptr, data);
       }},
      {"SaveAs", [fileData] {
         win::FileDialogData data = fileData();
         return win::ChooseFileToSave(nullptr, data);
       }},
      {"Folder", [fileData] {
         win::FileDialogData data = fileData();
         return win::ChooseFolder(nullptr, data);
       }},
      {"Colour", [] {
         TChooseColorDialog::TData data;
         return TChooseColorDialog(nullptr, data).Execute() == win::IDOK;
       }},
      {"Print", [] {
         TPrinter printer;
         BlankPrintout page;
         return PrintPrintout(printer, nullptr, page);
       }},
  };
}

// Where nobody answers, no standard dialog waits either: one standing when the end comes closes as
// cancelled, a question Qt's dialog asks above it (the file dialog's "replace it?") first, and one
// asked meanwhile is not shown at all.
TEST_F(GuiServices, NoStandardDialogWaitsWhereNobodyAnswers) {
  const QTemporaryDir folder;
  QFile(folder.filePath("plan.zad")).open(QIODevice::WriteOnly);
  for (const StandardDialogRow& row : StandardDialogRows(folder.path().toStdString())) {
    SCOPED_TRACE(row.name);
    bool stood = false, innerClosed = false, waitedForAPerson = false;
    QTimer person;  // answers what still stands long after the end, as nobody would
    int turns = 0;
    QObject::connect(&person, &QTimer::timeout, [&] {
      if (++turns < 100) return;
      if (QWidget* standing = QApplication::activeModalWidget()) {
        waitedForAPerson = true;
        standing->close();
      }
    });
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      stood = dialog && dialog->isVisible() && !qobject_cast<QMessageBox*>(dialog);
      // Qt's own question above its dialog, as its "replace it?" stands.
      QMessageBox* inner = dialog ? new QMessageBox(QMessageBox::Question, "Replace", "replace it?",
                                                    QMessageBox::Yes | QMessageBox::No, dialog)
                                  : nullptr;
      QTimer::singleShot(0, [&] {
        CloseStandingQuestions();
        person.start(0);
      });
      if (inner) innerClosed = inner->exec() != QMessageBox::Yes;
    });
    EXPECT_FALSE(row.ask());
    person.stop();
    EXPECT_TRUE(stood);
    EXPECT_TRUE(innerClosed);
    EXPECT_FALSE(waitedForAPerson) << "the dialog stood after the end until somebody answered it";

    const auto previous = SetNobodyAnswers([] { return true; });
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        shown = true;
        dialog->close();
      }
    });
    watch.start(0);
    EXPECT_FALSE(row.ask());
    watch.stop();
    SetNobodyAnswers(previous);
    EXPECT_FALSE(shown);
  }
}

// An Esc that a calculation heard stopped it; the second press of a person's double press
// (150 ms after), or the key held down since, comes after the calculation and reaches neither
// the window's Esc shortcut nor the window, and its release goes too. An Esc after a person's
// thought (600 ms), or one the program sends itself, is meant and arrives.
TEST_F(GuiServices, TheSecondEscOfADoublePressThatStoppedACalculationGoesNowhere) {
  struct Row {
    const char* name;
    int pauseMs;      // from the Esc the calculation heard
    bool autoRepeat;  // the first Esc held down
    bool stamped;     // with the window system's time (not sent by the program)
    bool arrives;
  };
  const Row rows[] = {{"Esc twice quickly", 150, false, true, false},
                      {"Esc held down", 700, true, true, false},
                      {"Esc again after a thought", 600, false, true, true},
                      {"Esc the program sends", 150, false, false, true}};
  EventCounter window;
  int shortcuts = 0;
  QShortcut escape(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(&escape, &QShortcut::activated, [&shortcuts] { ++shortcuts; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  quint64 firstEsc = 100000;  // [ms] of the window system
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    firstEsc += 10000;
    // The calculation hears the first Esc in its poll (the window's shortcut takes it there).
    const int heard = shortcuts;
    PollHearsEscPressedAt(window, firstEsc, ShortcutKeyThroughWindowAt);
    ASSERT_EQ(shortcuts, heard + 1) << "the window's shortcut took the first Esc in the poll";
    const int shortcutsBefore = shortcuts, keysBefore = window.keys;
    const quint64 at = row.stamped ? firstEsc + static_cast<quint64>(row.pauseMs) : 0;
    if (row.autoRepeat) {
      EscRepeatThroughWindowAt(window, at);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
      release.setTimestamp(at + 30);
      QCoreApplication::sendEvent(window.windowHandle(), &release);
    } else {
      ShortcutKeyThroughWindowAt(window, Qt::Key_Escape, at);
    }
    QApplication::processEvents();
    EXPECT_EQ(shortcuts - shortcutsBefore + window.keys - keysBefore, row.arrives ? 1 : 0);
  }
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

// A folder the file dialogs open in, with the sub-folders "examples" (holding a set-up) and
// "other".
class TypedNamesInTheFileDialog : public GuiServices {
 protected:
  void SetUp() override {
    GuiServices::SetUp();
    ASSERT_TRUE(QDir(root_.path()).mkpath("examples"));
    ASSERT_TRUE(QDir(root_.path()).mkpath("other"));
    QFile(root_.filePath("examples/plan.zad")).open(QIODevice::WriteOnly);
  }

  // What the dialog did with the text typed into it and Return.
  struct Outcome {
    bool chosen = false;      // the dialog gave a file
    std::string fileName;     // the file given
    bool stayed = false;      // the dialog was still open after Return
    QString shownFolder;      // the folder it showed after Return
    std::string told;         // the text of the message it gave, if any
  };

  // Opens the dialog in a folder under the root, types `typed` and Return through its window,
  // then `thenTyped` and Return when given; the dialog is cancelled if it stays.
  Outcome Type(win::FileChoiceKind kind, const QString& startIn, const QString& typed, const QString& thenTyped = {}) {
    Outcome outcome;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // A message of the dialog runs in a loop of its own: its text is kept and it is closed.
      QTimer messages;
      QObject::connect(&messages, &QTimer::timeout, [&outcome] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          outcome.told = box->text().toStdString();
          box->done(QMessageBox::Ok);
        }
      });
      messages.start(10);
      TypeThroughWindow(*dialog, typed);
      KeyThroughWindow(*dialog, Qt::Key_Return);
      outcome.stayed = dialog->isVisible();
      outcome.shownFolder = dialog->directory().absolutePath();
      if (outcome.stayed && !thenTyped.isEmpty()) {
        TypeThroughWindow(*dialog, thenTyped);
        KeyThroughWindow(*dialog, Qt::Key_Return);
      }
      if (dialog->isVisible()) dialog->reject();
    });
    win::FileDialogData data;
    data.filter = "Set-up documents (*.zad)|*.zad|";
    data.initialFolder = root_.filePath(startIn).toStdString();
    outcome.chosen = kind == win::FileChoiceKind::Open ? win::ChooseFileToOpen(nullptr, data)
                                                       : win::ChooseFileToSave(nullptr, data);
    outcome.fileName = data.fileName;
    return outcome;
  }

  QString Folder(const QString& relative) const { return QDir::cleanPath(root_.filePath(relative)); }

  QTemporaryDir root_;
};

// A typed name and the folder the dialog then shows, or the message it gives.
struct TypedFolder {
  const char* name;
  win::FileChoiceKind kind;
  const char* startIn;  // the folder the dialog opens in, under the root
  const char* typed;    // "ROOT" stands for the root's absolute path
  const char* shown;    // the folder the dialog shows after Return, under the root
  const char* told;     // the start of the message given ("": none)
};
PRINT_CASE_AS_NAME(TypedFolder)

const TypedFolder kTypedFolders[] = {
    {"OpenSubFolder", win::FileChoiceKind::Open, "", "examples", "examples", ""},
    {"OpenSubFolderWithSlash", win::FileChoiceKind::Open, "", "examples/", "examples", ""},
    {"OpenParentFolder", win::FileChoiceKind::Open, "examples", "..", "", ""},
    {"OpenPathThroughParent", win::FileChoiceKind::Open, "examples", "../other/", "other", ""},
    {"OpenAbsoluteFolder", win::FileChoiceKind::Open, "other", "ROOT/examples", "examples", ""},
    {"OpenFolderThatDoesNotExist", win::FileChoiceKind::Open, "", "nosuch/", "", "The folder\n"},
    {"OpenFileInFolderThatDoesNotExist", win::FileChoiceKind::Open, "", "nosuch/plan.zad", "", "The folder\n"},
    {"SaveSubFolder", win::FileChoiceKind::Save, "", "examples", "examples", ""},
    {"SaveSubFolderWithSlash", win::FileChoiceKind::Save, "", "examples/", "examples", ""},
    {"SaveInFolderThatDoesNotExist", win::FileChoiceKind::Save, "", "nosuch/plan", "", "The folder\n"},
};

class TypedFolderInTheFileDialog : public TypedNamesInTheFileDialog, public testing::WithParamInterface<TypedFolder> {};

// The dialog goes into a folder typed relative to the folder it shows, or absolute; it takes no
// file for it (none is written under the folder's name), and a folder that does not exist is told
// by name, the dialog staying where it was.
TEST_P(TypedFolderInTheFileDialog, GoesIntoTheFolderOrTellsItDoesNotExist) {
  const TypedFolder& row = GetParam();
  const QString typed = QString(row.typed).replace("ROOT", QDir(root_.path()).absolutePath());
  const QStringList before = QDir(root_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  const Outcome outcome = Type(row.kind, row.startIn, typed);
  EXPECT_FALSE(outcome.chosen) << outcome.fileName;
  EXPECT_TRUE(outcome.stayed);
  EXPECT_EQ(outcome.shownFolder, Folder(row.shown));
  EXPECT_EQ(outcome.told.rfind(row.told, 0), 0u) << outcome.told;
  if (*row.told) {
    EXPECT_NE(outcome.told.find(Folder("nosuch").toStdString()), std::string::npos) << outcome.told;
  }
  EXPECT_EQ(QDir(root_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

INSTANTIATE_TEST_SUITE_P(Names, TypedFolderInTheFileDialog, testing::ValuesIn(kTypedFolders), CaseName());

// Gone into a typed folder, the dialog takes the file named next in it: to open, and to save
// (with the extension of its type).
TEST_F(TypedNamesInTheFileDialog, AFileNamedAfterTheFolderIsTakenInIt) {
  const Outcome open = Type(win::FileChoiceKind::Open, "", "examples", "plan.zad");
  EXPECT_TRUE(open.chosen);
  EXPECT_EQ(open.fileName, Folder("examples/plan.zad").toStdString());
  const Outcome save = Type(win::FileChoiceKind::Save, "", "other/", "run");
  EXPECT_TRUE(save.chosen);
  EXPECT_EQ(save.fileName, Folder("other/run.zad").toStdString());
}

}  // namespace
