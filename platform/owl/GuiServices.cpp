#include "platform/owl/GuiServices.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "platform/owl/ColorDialog.h"
#include "platform/owl/DialogBody.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/NobodyAnswers.h"
#include "platform/owl/Painting.h"
#include "platform/owl/SharedStandardIcons.h"
#include "platform/owl/TopLevelWindows.h"
#include "platform/owl/WavePlayer.h"
#include "platform/owl/WindowTeardown.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Sound.h"

namespace {

QMessageBox::StandardButton QtButton(int button) {
  static const std::map<int, QMessageBox::StandardButton> buttons = {
      {win::IDOK, QMessageBox::Ok},         {win::IDCANCEL, QMessageBox::Cancel},
      {win::IDABORT, QMessageBox::Abort},   {win::IDRETRY, QMessageBox::Retry},
      {win::IDIGNORE, QMessageBox::Ignore}, {win::IDYES, QMessageBox::Yes},
      {win::IDNO, QMessageBox::No}};
  return buttons.at(button);
}

QMessageBox::Icon QtIcon(unsigned style) {
  switch (style & 0xF0) {
    case win::MB_ICONERROR: return QMessageBox::Critical;
    case win::MB_ICONQUESTION: return QMessageBox::Question;
    case win::MB_ICONWARNING: return QMessageBox::Warning;
    case win::MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A message that comes while the start picture shows (an option file's, the start file's) is what
// the user must see now: the picture, which stays on top of every window, goes, so that it
// neither covers the box nor keeps the keys from it.
void HideStartPicture() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowType() == Qt::SplashScreen) window->hide();
}

// The last key press the application saw: the key and the window system's time of the press
// [ms] (0 for an event the program made itself).
struct KeyPressSeen {
  int key = 0;
  quint64 timestamp = 0;
};

// Whether a press of the window system repeats an earlier press of its key that a person made
// once: the same key within the double-click interval of it. A key the program sends itself (a
// script) carries no time of the window system and repeats nothing.
bool RepeatsPress(const QKeyEvent& key, KeyPressSeen earlier) {
  if (key.timestamp() == 0 || key.key() != earlier.key || earlier.timestamp == 0) return false;
  const qint64 since = static_cast<qint64>(key.timestamp() - earlier.timestamp);  // [ms]
  return since >= 0 && since < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// Notes the Esc key presses a calculation hears (win::IsListeningForEscapeKey), anywhere in the
// application. Such a press is the calculation's alone: it goes no further, so the dialog the
// calculation runs from does not take it for its Cancel and lose its edits. An Esc given to a
// window during the calculation's poll (a plot window's shortcut, which asks the calculation to
// stop) is the calculation's too. An Esc pressed outside a calculation goes on to its window,
// but for the second press of a double press whose first press went to the calculation (or a
// key held down since): that one goes nowhere, so that the window showing what the stopped
// calculation left does not close under it. Every key press is noted as the last one seen, also
// one that a window's shortcut takes (its override comes first; the press then none).
class EscapeKeyWatcher final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!press && event->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape) {
      if (press) lastPress_ = {key->key(), key->timestamp()};
      return QObject::eventFilter(watched, event);
    }
    if (!press) {
      if (!key->isAutoRepeat()) heldForCalculation_ = false;
      return std::exchange(releaseLeftOut_, false);
    }
    lastPress_ = {key->key(), key->timestamp()};
    if (win::IsListeningForEscapeKey()) {
      calculationPress_ = lastPress_;
      heldForCalculation_ = true;
      if (event->type() != QEvent::KeyPress) return false;
      pressed_ = true;
      return true;
    }
    if (!(key->isAutoRepeat() && heldForCalculation_) && !RepeatsPress(*key, calculationPress_)) return false;
    // Left out: the override keeps the window's shortcut from taking the press, which then goes
    // nowhere; a further press close behind it is left out too.
    calculationPress_ = lastPress_;
    releaseLeftOut_ = true;
    if (event->type() == QEvent::ShortcutOverride) event->accept();
    return true;
  }
  bool TakePressed() { return std::exchange(pressed_, false); }
  KeyPressSeen LastPress() const { return lastPress_; }

 private:
  bool pressed_ = false;
  bool releaseLeftOut_ = false;
  bool heldForCalculation_ = false;  // Esc held down since its press went to a calculation
  KeyPressSeen lastPress_;
  KeyPressSeen calculationPress_;  // the last Esc press that went to a calculation
};

EscapeKeyWatcher* watcher = nullptr;

// While a message box waits for its answer, the keys that were not pressed for it go nowhere: a
// key that reaches the box before its window is on the screen (pressed before the question could
// be read), a key held down (its auto-repeats), and the second press of a double press whose
// first press brought the question (Esc pressed twice to stop a calculation, Return twice on a
// dialog): a press of the key pressed last before the box, within the double-click interval of
// it (or of such a press left out before it). The releases of the presses left out go too.
class AnswerKeyFilter final : public QObject {
 public:
  AnswerKeyFilter(const QWidget& box, KeyPressSeen before) : box_(box), repeated_(before) {
    QApplication::instance()->installEventFilter(this);
  }
  ~AnswerKeyFilter() override { QApplication::instance()->removeEventFilter(this); }
  AnswerKeyFilter(const AnswerKeyFilter&) = delete;
  AnswerKeyFilter& operator=(const AnswerKeyFilter&) = delete;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !ForTheBox(receiver)) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!press) return key->key() == leftOut_;
    if (IsAnswer(*key)) {
      leftOut_ = 0;
      return false;
    }
    leftOut_ = key->key();
    repeated_ = {key->key(), key->timestamp()};
    return true;
  }

 private:
  bool ForTheBox(QObject* receiver) const {
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) return widget->window() == &box_;
    return receiver == box_.windowHandle();
  }
  bool IsAnswer(const QKeyEvent& key) const {
    // A key the program sends itself (a script) carries no time of the window system: it is meant.
    if (key.timestamp() == 0) return true;
    const QWindow* window = box_.windowHandle();
    if (!window || !window->isExposed() || key.isAutoRepeat()) return false;
    return !RepeatsPress(key, repeated_);
  }

  const QWidget& box_;
  KeyPressSeen repeated_;
  int leftOut_ = 0;  // the key of the last press left out
};

// A message box or one of Qt's standard dialogs on the screen, innermost last; closed for an end
// that waits for nobody, a box is answered as its Esc answers it, a dialog as cancelled.
struct StandingQuestion {
  QDialog* dialog;
  bool onlyTells = false;  // a box with an OK alone
  bool closedForTheEnd = false;
};
std::vector<StandingQuestion*> standingQuestions;

// Runs the box or dialog modally while it counts among the questions standing.
void ExecStanding(StandingQuestion& standing) {
  standingQuestions.push_back(&standing);
  standing.dialog->exec();
  std::erase(standingQuestions, &standing);
}

// Where nobody answers: the text goes where a person may read it later, and the answer leaves
// things as they are.
int AnswerWithoutAPerson(const win::MessageRequest& request) {
  std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
  return win::EscapeAnswerOfStyle(request.style);
}

int ShowQtMessageBox(const win::MessageRequest& request) {
  // The box's loop would run the events of windows half destroyed.
  if (IsTearingDownWindows()) return win::ConsoleMessageBox(request);
  // A box with an OK alone asks nothing: it tells.
  const bool onlyTells = win::ButtonsOfStyle(request.style).size() == 1;
  if (NobodyAnswers() || (onlyTells && NobodyReadsNotices())) return AnswerWithoutAPerson(request);
  QMessageBox box(QtIcon(request.style), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text), QMessageBox::NoButton,
                  static_cast<QWidget*>(request.owner));
  // Messages quote file names and texts of files: never markup, never a link.
  box.setTextFormat(Qt::PlainText);
  std::map<QAbstractButton*, int> answers;
  for (int button : win::ButtonsOfStyle(request.style))
    answers[static_cast<QAbstractButton*>(box.addButton(QtButton(button)))] = button;
  box.setDefaultButton(QtButton(win::DefaultButtonOfStyle(request.style)));
  // A short message still shows its whole caption: the box takes its size from its layout's
  // minimum, which a spacer as wide as the caption needs widens.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(WidthForCaption(box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
  FitMessageToScreen(box);
  HideStartPicture();
  // The window the user was in when the message came (a text window over the main window, say)
  // comes back in front once the box has given the activation to its owner; a window that opened
  // just before the message (its activation still on its way) is the window the user is in.
  const QPointer<QWidget> arriving = ArrivingTopLevelWindow();
  const QPointer<QWidget> active = arriving ? arriving.data() : QApplication::activeWindow();
  StandingQuestion standing{&box, onlyTells};
  {
    const AnswerKeyFilter answerKeys(box, watcher ? watcher->LastPress() : KeyPressSeen{});
    ExecStanding(standing);
  }
  if (standing.closedForTheEnd) return win::EscapeAnswerOfStyle(request.style);
  const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
  if (active && active->isVisible() && (active != owner || arriving)) BringToFrontSoon(*active);
  const auto answer = answers.find(box.clickedButton());
  // Closing the box without a button counts as Cancel when offered, else as the default.
  if (answer != answers.end()) return answer->second;
  const std::vector<int> offered = win::ButtonsOfStyle(request.style);
  return std::find(offered.begin(), offered.end(), win::IDCANCEL) != offered.end()
             ? win::IDCANCEL
             : win::DefaultButtonOfStyle(request.style);
}

// Closes the boxes and dialogs standing (the boxes that only tell alone), innermost first.
void CloseStanding(bool noticesOnly) {
  for (auto it = standingQuestions.rbegin(); it != standingQuestions.rend(); ++it) {
    if (noticesOnly && !(*it)->onlyTells) continue;
    QDialog& dialog = *(*it)->dialog;
    // Qt's own question of a standard dialog (the file dialog's "replace it?") stands above it.
    for (QDialog* inner : dialog.findChildren<QDialog*>())
      if (inner->isVisible()) inner->done(QDialog::Rejected);
    (*it)->closedForTheEnd = true;
    dialog.done(QDialog::Rejected);
  }
}

}  // namespace

int RunStandardDialog(QDialog& dialog) {
  if (NobodyAnswers()) return QDialog::Rejected;
  StandingQuestion standing{&dialog};
  ExecStanding(standing);
  return standing.closedForTheEnd ? QDialog::Rejected : dialog.result();
}

void CloseStandingQuestions() { CloseStanding(false); }

void CloseStandingNotices() { CloseStanding(true); }

void InstallGuiServices() {
  ShareStandardIcons();
  win::SetMessageBoxHandler(ShowQtMessageBox);
  if (!watcher) {
    watcher = new EscapeKeyWatcher;
    QApplication::instance()->installEventFilter(watcher);
  }
  // Dispatch what is pending (nothing is dropped, nothing is waited for), then answer.
  win::SetEscapeKeyPoller([] {
    win::ListenForEscapeKeyDuring([] { ProcessEventsOutsidePaint(QEventLoop::AllEvents); });
    return watcher && watcher->TakePressed();
  });
  win::SetSoundPlayer(MakeWavePlayer(AudioEnvironment::OfThisProcess()));
  InstallQtFileDialogs();
  InstallQtColorDialog();
}

void UninstallGuiServices() {
  win::SetMessageBoxHandler({});
  win::SetEscapeKeyPoller({});
  win::SetSoundPlayer({});
  win::SetFileChoiceHandler({});
  SetColorChoiceHandler({});
  if (watcher && QApplication::instance()) QApplication::instance()->removeEventFilter(watcher);
  delete watcher;
  watcher = nullptr;
}
