#pragma once
// Shared ground of the wedge dialog tests: the short line around a wedge with the fake transport
// (tests/transport/wedge/WedgeLineFixture.h), a fresh program state of the dialogs, a temporary
// "degrader" folder, and a main window that records every command and answers the profile file
// commands from a script (a name, or nothing for a cancelled file dialog).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/wedge/ProfileFileCommands.h"
#include "dialogs/blocks/wedge/ProfileWindows.h"
#include "documents/setup/SetupFolders.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProfileFileChoice.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/PostedMessages.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/transport/wedge/WedgeLineFixture.h"
#include "transport/RunState.h"

// The main window of the tests: keeps the commands given to it and plays the file dialogs of the
// profile commands from a script.
class ScriptedMainWindow {
 public:
  ScriptedMainWindow()
      : previous_(SetMainWindowCommandSink([this](int id, CommandDelivery delivery) { Receive(id, delivery); })) {}
  ~ScriptedMainWindow() { SetMainWindowCommandSink(previous_); }
  ScriptedMainWindow(const ScriptedMainWindow&) = delete;
  ScriptedMainWindow& operator=(const ScriptedMainWindow&) = delete;

  // The next file dialog's answer: the name chosen, or none (Cancel).
  void ChooseFile(std::optional<std::string> name) { files_.push_back(std::move(name)); }
  const std::vector<std::pair<int, CommandDelivery>>& Commands() const { return commands_; }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& c : commands_) ids.push_back(c.first);
    return ids;
  }
  int FileDialogsLeft() const { return static_cast<int>(files_.size()); }

 private:
  void Receive(int id, CommandDelivery delivery) {
    commands_.emplace_back(id, delivery);
    const bool curved = id == kCmCurvedProfileOpenName || id == kCmCurvedProfileSaveName;
    const bool custom = id == kCmCustomProfileOpenName || id == kCmCustomProfileSaveName;
    if (!curved && !custom) return;
    bool& chosen = curved ? CurvedProfileFileChosen : CustomShapeFileChosen;
    chosen = false;
    if (files_.empty()) return;
    const std::optional<std::string> name = files_.front();
    files_.pop_front();
    if (!name) return;
    SetFileNameText(curved ? kSlotCurvedDegraderFile : kSlotCustomDegraderFile, *name);
    chosen = true;
  }

  std::vector<std::pair<int, CommandDelivery>> commands_;
  std::deque<std::optional<std::string>> files_;
  MainWindowCommandSink previous_;
};

inline void ResetWedgeDialogState() {
  ClearBlockDialogRegistry();
  CloseOpenPlotWindows();
  ResetProfileFileChoice();
  ResetFileNameTable();
  ResetTransportRunState();
}

// Replaces the text of an edit keystroke by keystroke, as the user types it.
inline void TypeInto(TEdit* edit, const std::string& text) {
  QLineEdit* line = edit->LineEdit();
  line->setFocus();
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClicks(line, QString::fromStdString(text));
}

// Clicks a button, check box or radio button as the user does: a disabled one does nothing.
inline void ClickOn(TControl* control) {
  auto* button = qobject_cast<QAbstractButton*>(control->GetWidget());
  ASSERT_NE(button, nullptr);
  button->click();
}

// Chooses an item of a drop-down list as the user does.
inline void ChooseItem(TComboBox* box, int index) {
  box->Combo()->setCurrentIndex(index);
  emit box->Combo()->activated(index);
}

// Runs the dialog modally; the script runs inside its loop and must close it.
inline int RunModalWith(TDialog& dialog, const std::function<void()>& script) {
  QTimer::singleShot(0, script);
  return dialog.Execute();
}

class WedgeDialogTest : public WedgeLine {
 protected:
  void SetUp() override {
    WedgeLine::SetUp();
    ResetWedgeDialogState();
    SetDegraderFolder(folder.Path().string());
    // The scan sees V-shaped spreads of the slope angle; on a homogeneous wedge the position and
    // the energy at the setting block are straight lines of the slit position and thickness.
    probe->SetModel([this](BLOCK*, int plane) {
      SettingBlockBeam beam;
      beam.transmitted = transmitted;
      if (wedge->GetProfileMode() == kWedgeSlope) {
        const double a = wedge->GetSlopeAngle();
        beam.position.sigma = 1.0 + 0.5 * std::fabs(a - achromaticMinimum);
        beam.energy.sigma = 0.1 + 0.2 * std::fabs(a - monochromaticMinimum);
        beam.momentumPerPosition = 0.01 * probe->referenceMomentum * (a - achromaticMinimum);
        beam.positionPerMomentum = 2.0;
        return beam;
      }
      const double T = wedge->GetThicknessInUnit(kMillimetreAlongBeam);
      const double x = wedge->GetComponent(plane).slit.GetCentre();
      beam.position = {0.01 * x + 5 * (T - 1.0), 0.0, 1.0};
      beam.energy = {100.0 + 0.02 * x - 4 * (T - 1.0), 100.0, 0.5};
      return beam;
    });
  }
  void TearDown() override {
    FlushPostedMessages();
    ResetWedgeDialogState();
    SetDegraderFolder("");
    WedgeLine::TearDown();
  }
  // Opens the dialog without a modal loop; posted set-up commands are handled.
  static void Open(TDialog& dialog) {
    ASSERT_TRUE(dialog.Create());
    FlushPostedMessages();
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.Messages()) texts.push_back(m.text);
    return texts;
  }

  static constexpr double kAchromatic = 3.3;     // [mrad]
  static constexpr double kMonochromatic = -2.1;
  // Where the spreads the scan sees are smallest [mrad]: outside the scan range, no angle is found.
  double achromaticMinimum = kAchromatic;
  double monochromaticMinimum = kMonochromatic;
  bool transmitted = true;
  TemporaryFolder folder;
  ScriptedMainWindow mainWindow;
  TextLinesRecorder texts;
};
