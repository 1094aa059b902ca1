// The walk over the main menu of the started application, as a new user tries it: every
// enabled command is chosen; in every dialog it opens, modal or not, every button is pressed
// once (the dialogs these open are cancelled at once); every window left open is closed again;
// and no message on the way says that something is not available, or is the answer of a
// hook's fallback.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "numerics/ScopedValue.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/foil/FoilSettings.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tools/calculators/RangeOptimizer.h"
#include "transport/RangeDistribution.h"

namespace {

// Commands the walk leaves out: they compute for a long time without asking first (the
// transmission of every nucleus of the chart, the batch run, the wedge selection over the
// wedge's thicknesses) or start the program's own end.
const std::set<int> kLongOrEndingCommands = {kCmAllNuclei, 7017, kCmWedgeSelectionPlot, kCmExit};
// Buttons the walk does not press: they close the dialog, only open the manual, or wait for a
// click on the chart of nuclides.
const std::set<QString> kClosingButtons = {"Ok", "OK", "Cancel", "Quit", "Close", "Help", "Exit", "Table of\n Nuclides"};

class MenuWalk : public StartedAppFixture {
 protected:
  void TearDown() override {
    CloseOpenPlotWindows();
    StartedAppFixture::TearDown();
  }

  // The program's own dialogs (not the system's file, print and message dialogs).
  static bool IsProgramDialog(const QDialog& dialog) { return dialog.metaObject() == &QDialog::staticMetaObject; }
  // Presses every button of the dialog once; what they open modally is cancelled meanwhile.
  void PressEveryButton(QDialog& dialog) {
    if (!IsProgramDialog(dialog)) return;
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (!kClosingButtons.contains(button->text())) buttons.emplace_back(button);
    const QPointer<QDialog> alive(&dialog);
    for (const QPointer<QAbstractButton>& button : buttons) {
      if (!alive || !button || !button->isVisible() || !button->isEnabled()) continue;
      context_ = where_ + " / " + button->text().toStdString();
      StopRequested = false;
      const std::set<QWidget*> before = ShownWindows();
      button->click();
      CloseWindowsOpenedSince(before);
    }
  }
  // The walker's turn: a modal dialog of the command has its buttons pressed, then it is
  // cancelled.
  void WalkModal() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    walked_ = dialog;
    // A dialog that opens again after a button (a search that starts over) is walked once.
    if (walkedTitles_.insert(dialog->windowTitle().toStdString()).second) PressEveryButton(*dialog);
    if (QApplication::activeModalWidget() == dialog) dialog->reject();
    walked_ = nullptr;
  }
  // The canceller's turn: a modal dialog that a pressed button opened is cancelled at once.
  void CancelNested() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog && walked_ && dialog != walked_) dialog->reject();
  }
  static std::set<QWidget*> ShownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) shown.insert(window);
    return shown;
  }
  // Closes the windows that came up since (the modal ones are cancelled by the timers).
  static void CloseWindowsOpenedSince(const std::set<QWidget*>& before) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && !window->isModal() && !before.contains(window)) window->close();
    QApplication::processEvents();
  }
  // A message of a stand-in, or of a hook's fallback (which the application replaces).
  void NoteNotAvailable() {
    for (const std::string& text : Texts())
      for (const char* phrase : {"not available", "only in the application", "without the application"})
        if (text.find(phrase) != std::string::npos) notAvailable_.push_back(context_ + ": " + text);
    box_->Clear();
  }

  std::string where_, context_;
  QPointer<QDialog> walked_;  // the modal dialog whose buttons are being pressed
  std::set<std::string> walkedTitles_;  // the modal dialogs walked for the current command
  std::vector<std::string> notAvailable_;
  // The foil lifetime and range optimizer dialogs keep their choices for the process's whole
  // run. The walk presses them all (a pulsed beam on a rotating target, the longest pulsed run,
  // the scan of degrader and wedge, the sum of Gaussians): the next tests find them as the walk
  // found them.
  const ScopedValue<FoilSettingsRecord> foilSettings_{FoilSettings};
  const ScopedValue<RangeOptimizerSettingsRecord> rangeOptimizerSettings_{RangeOptimizerSettings};
  const ScopedValue<int> rangeStraggling_{rangeStragglingMode};
};

TEST_F(MenuWalk, NoCommandAndNoButtonOfItsDialogsSaysThatItIsNotAvailable) {
  win::ScriptedFileChoice noFiles;  // every file dialog cancelled
  const ScopedEnvironment noPrograms("PATH", "");  // no browser nor outside program starts
  // Two timers: one walks a command's modal dialog (and waits in its buttons' loops), the other
  // cancels what those buttons open meanwhile.
  QTimer walker, canceller;
  QObject::connect(&walker, &QTimer::timeout, [this] {
    WalkModal();
    NoteNotAvailable();
  });
  QObject::connect(&canceller, &QTimer::timeout, [this] { CancelNested(); });
  walker.start(5);
  canceller.start(5);
  int walked = 0;
  for (const CommandRow& row : CommandTable()) {
    if (!row.menuText || row.owner != CommandOwner::kMainWindow || kLongOrEndingCommands.contains(row.id)) continue;
    if (!Enabled(row.id)) continue;
    where_ = context_ = CommandHint(row.id);
    walkedTitles_.clear();
    const std::set<QWidget*> before = ShownWindows();
    box_->Clear();
    StopRequested = false;
    DispatchUserCommand(*frame_, row.id);
    NoteNotAvailable();
    // The modeless dialogs the command opened (pressing a button may close others).
    std::vector<QPointer<QDialog>> opened;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(window); dialog && !before.contains(dialog)) opened.emplace_back(dialog);
    for (const QPointer<QDialog>& dialog : opened)
      if (dialog && dialog->isVisible() && !dialog->isModal()) {
        PressEveryButton(*dialog);
        NoteNotAvailable();
      }
    CloseWindowsOpenedSince(before);
    ++walked;
  }
  EXPECT_GT(walked, 150);
  EXPECT_EQ(notAvailable_, std::vector<std::string>{});
}

}  // namespace
