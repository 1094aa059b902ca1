// The sweep of every plot command on the example set-up after "All nuclei", as a new user tries
// them. The commands come from the main menu as the program builds it: every item of the plot
// menus, of a sub-menu or item named a plot, and the per-block items of the distribution and
// Monte Carlo sub-menus runs with each dialog it opens answered by its defaults (OK); every
// calculator and utility, and every modeless dialog a command opens, has each push button
// pressed, once more for the buttons a calculation enables (the choices keep their defaults),
// with the dialogs they open answered the same way. File dialogs are cancelled, messages take
// their default answers. Every plot window that comes up must draw finite values inside finite,
// ordered ranges, not pressed against an edge, or say in the pane why it draws nothing; and on a
// dipole a rigidity, momentum or energy axis must hold the setting fragment where the dipole's
// setting puts it, in the axis's unit. Every curve pane is drawn in every drawing method: no
// line across a point without a value, its saved table as drawn, and its legend naming only
// curves it draws, each drawn curve with a name.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/owl/Frame.h"
#include "platform/owl/Menu.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/app/PlotWindowChecks.h"
#include "tests/support/ScopedEnvironment.h"
#include "transport/IsomerList.h"
#include "transport/records/CalcList.h"

namespace {

// A part of the main menu swept in one case: the menu titles down to it, as the menus show them
// without access keys, joined by " > ". A command belongs to the longest part its menus begin
// with; the tool parts press the buttons of their dialogs.
struct SweepPart {
  const char* menus;
  bool tools;
};
void PrintTo(const SweepPart& part, std::ostream* out) { *out << part.menus; }

const SweepPart kParts[] = {
    {"1D-Plot > Block selection distributions", false},
    {"1D-Plot > Angular distributions", false},
    {"1D-Plot > Horizontal (X) space distributions", false},
    {"1D-Plot > Vertical (Y) space distributions", false},
    {"1D-Plot > Momentum distributions", false},
    {"1D-Plot > Energy distribution", false},
    {"1D-Plot > Total Kinetic Energy distributions", false},
    {"1D-Plot > Electrostatic rigidity distributions", false},
    {"1D-Plot > Beam and Setting fragment charge state distributions", false},
    {"1D-Plot > Debug distributions", false},
    {"1D-Plot", false},
    {"2D-Plot", false},
    {"Databases", false},
    {"Calculations > Monte Carlo calculation of transmission", false},
    {"Calculations > Calculators", true},
    {"Calculations", false},
    {"Utilities > CODES : Charge, Global, PACE4, etc.", true},
    {"Utilities > Radioactivity, decays", true},
    {"Utilities > Reactions utilities", true},
    {"Utilities > Plots : Energy loss, Ranges, Straggling, etc.", true},
    {"Utilities > VEDR / QAMT / ISOL rates and the primary beam lists", true},
    {"Utilities > Set-up utilities", true},
    {"Utilities", true},
    {"Experiment Settings", false},
    {"Physics Models", false},
    {"Options", false},
};
// Top-level menus without plots: documents, files and the manual.
const std::set<std::string> kMenusWithoutPlots = {"File", "Help"};

// Commands the sweep leaves out: they compute for a long time without asking first (the
// transmission of every nucleus, which the sweep makes once, and the batch run) or end the program.
const std::set<int> kLongOrEndingCommands = {kCmAllNuclei, 7017, kCmExit};
// Buttons never pressed: they close the dialog, only open the manual, or wait for a click on the
// chart of nuclides.
const std::set<QString> kClosingButtons = {"Ok",   "OK",   "Cancel",         "Quit", "Close",
                                           "Help", "Exit", "Save && Exit", "Table of\n Nuclides"};

// A menu text as the menu shows it: no access keys ("&&" shows one '&'), blanks single, no
// shortcut.
std::string ShownText(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
    if (text[i] == '&') {
      if (i + 1 == text.size() || text[i + 1] != '&') continue;
      ++i;
    }
    if (text[i] == ' ' && (shown.empty() || shown.back() == ' ')) continue;
    shown += text[i];
  }
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

bool NamesAPlot(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("plot") != std::string::npos;
}

struct MenuCommand {
  int id;
  std::vector<std::string> menus;  // the titles down to it
  std::string text;
};

void CollectMenuCommands(const TMenu& menu, std::vector<std::string>& menus, std::vector<MenuCommand>& commands) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const int id = menu.GetMenuItemID(i);
    if (id == -1) {
      const TMenu popup = menu.GetSubMenu(i);
      menus.push_back(ShownText(popup.GetTitle()));
      CollectMenuCommands(popup, menus, commands);
      menus.pop_back();
    } else if (id > 0) {
      commands.push_back({id, menus, ShownText(menu.GetMenuString(i, MF_BYPOSITION))});
    }
  }
}

std::string Joined(const std::vector<std::string>& menus, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < std::min(count, menus.size()); ++i) joined += (i ? " > " : "") + menus[i];
  return joined;
}

// The part of a command: the longest part its menus begin with; null for none.
const SweepPart* PartOf(const MenuCommand& command) {
  for (std::size_t depth = command.menus.size(); depth > 0; --depth)
    for (const SweepPart& part : kParts)
      if (Joined(command.menus, depth) == part.menus) return &part;
  return nullptr;
}

// The items of the per-block sub-menus, fixed ("Target", "Stripper") and of the line's blocks.
bool IsBlockPlotItem(int id) {
  return id >= kFirstFixedPlotItem && id < kFirstFixedPlotItem + kBlockPlotGroupStride * kBlockPlotGroups;
}

// The commands of the frame's menu bar as the program built it, each id once.
std::vector<MenuCommand> MenuCommands(TDecoratedFrame& frame) {
  std::vector<MenuCommand> commands;
  std::vector<std::string> menus;
  CollectMenuCommands(frame.GetMenu(), menus, commands);
  std::set<int> seen;
  std::erase_if(commands, [&seen](const MenuCommand& c) { return !seen.insert(c.id).second; });
  return commands;
}

// ---- The sweep -----------------------------------------------------------------------------

// The example after "All nuclei": the results are calculated by the first case of the process
// and given to the others.
void CalculateAllNucleiOnce() {
  static std::vector<Ccalc> results;
  if (results.empty()) {
    SendMainWindowCommand(kCmAllNuclei);
    for (int i = 0; i <= CalcList.Last(); ++i) results.push_back(*CalcList.At(i));
    return;
  }
  ClearCalcList();
  for (const Ccalc& record : results) CalcList.Append(record);
  RebuildIsomerList();
}

class PlotSweepBase : public ExampleDocumentApp {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    if (HasFatalFailure()) return;
    frame_ = dynamic_cast<TDecoratedFrame*>(app_->GetMainWindow());
    ASSERT_NE(frame_, nullptr);
    CalculateAllNucleiOnce();
    ASSERT_GT(CalcList.Last(), 50);
    // The distribution plots show the nuclei of the highest rates (the setting fragment first):
    // five of them show every unit and range, at a sixth of the time of the default thirty.
    MechanismOptions.plotDistributions = kPlottedNuclei;
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    ExampleDocumentApp::TearDown();
  }

  bool Enabled(int id) const {
    TCommandEnabler enabler(id);
    Main()->EvCommandEnable(enabler);
    return enabler.IsEnabled();
  }

  static bool IsProgramDialog(const QDialog& dialog) { return dialog.metaObject() == &QDialog::staticMetaObject; }

  // Runs the action; each modal dialog that comes up meanwhile gets `answer` (one level of
  // dialogs per timer: a dialog's answer may open the next one).
  void WhileAnswering(const std::function<void()>& action, const std::function<void(QDialog&)>& answer) {
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || answering_.contains(dialog)) return;
      answering_.insert(dialog);
      answer(*dialog);
      answering_.erase(dialog);
    });
    timer.start(5);
    action();
  }
  // OK, or Cancel when OK leaves the dialog open (a refused value), when it is no dialog of the
  // program (a print dialog) or when a command keeps asking.
  void AnswerWithDefaults(QDialog& dialog) {
    const QPointer<QDialog> alive(&dialog);
    if (IsProgramDialog(dialog) && ++answered_ < kMostAnswers)
      WhileAnswering([&] { dialog.accept(); }, [this](QDialog& next) { AnswerWithDefaults(next); });
    if (alive && alive->isVisible()) alive->reject();
  }
  // Presses every push button of a dialog once, in the dialog's order (its choices, check boxes
  // and radio buttons, keep their defaults); the buttons a press enables (the plots of a
  // calculation) are pressed right after it, before another button may take the results back.
  void PressEveryButton(QDialog& dialog) {
    if (!IsProgramDialog(dialog)) return;
    const QPointer<QDialog> alive(&dialog);
    std::set<QAbstractButton*> pressed;
    const auto pressable = [&] {
      std::vector<QPointer<QAbstractButton>> buttons;
      if (alive)
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
          if (!button->isCheckable() && !kClosingButtons.contains(button->text()) && !pressed.contains(button) &&
              button->isVisible() && button->isEnabled())
            buttons.emplace_back(button);
      return buttons;
    };
    std::function<void(QAbstractButton&)> press = [&](QAbstractButton& button) {
      const std::vector<QPointer<QAbstractButton>> before = pressable();
      pressed.insert(&button);
      const QPointer<QAbstractButton> kept(&button);
      RunAndCheck(where_ + " / " + ShownText(button.text().toStdString()), [&] {
        WhileAnswering([&] { kept->click(); }, [this](QDialog& next) { AnswerWithDefaults(next); });
      });
      for (const QPointer<QAbstractButton>& enabled : pressable())
        if (enabled && std::find(before.begin(), before.end(), enabled) == before.end() && !pressed.contains(enabled))
          press(*enabled);
    };
    for (std::vector<QPointer<QAbstractButton>> buttons = pressable(); !buttons.empty(); buttons = pressable())
      if (buttons.front()) press(*buttons.front());
  }
  // Runs the action and checks the plot windows it opened; then closes the windows it showed.
  void RunAndCheck(const std::string& context, const std::function<void()>& action) {
    std::set<QWidget*> shownBefore;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) shownBefore.insert(window);
    const std::set<TGraph*> plotsBefore(ExistingPlotWindows().begin(), ExistingPlotWindows().end());
    StopRequested = false;
    answered_ = 0;
    action();
    box_->Clear();  // the sweep checks the windows; the messages of each step go
    QApplication::processEvents();  // a window that found nothing to plot closes itself
    for (TGraph* graph : std::vector<TGraph*>(ExistingPlotWindows())) {
      if (plotsBefore.contains(graph) || !graph->IsWindowVisible()) continue;
      CheckPlot(context, *graph);
    }
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && !window->isModal() && !shownBefore.contains(window) && !qobject_cast<QDialog*>(window))
        window->close();
    QApplication::processEvents();
  }
  void CheckPlot(const std::string& context, TGraph& graph) {
    if (graph.IsMonteCarloKind()) RunLiveMonteCarlo(graph);
    const std::string title = graph.GetCaption();
    for (const std::string& fault : PlotWindowFaults(graph))
      faults_.push_back(context + " -> \"" + title + "\": " + fault);
  }
  // The command with its dialogs: a tool's modal dialog has every button pressed first; then the
  // modal dialogs are answered with their defaults; every modeless dialog the command opened has
  // every button pressed, then it is closed.
  void Sweep(const MenuCommand& command, bool plot) {
    where_ = Joined(command.menus, command.menus.size()) + " > " + command.text;
    std::set<QWidget*> dialogsBefore;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(window) && window->isVisible()) dialogsBefore.insert(window);
    RunAndCheck(where_, [&] {
      WhileAnswering([&] { DispatchUserCommand(*frame_, command.id); },
                     [this, plot](QDialog& dialog) {
                       if (!plot) PressEveryButton(dialog);
                       AnswerWithDefaults(dialog);
                     });
    });
    std::vector<QPointer<QDialog>> modeless;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && !dialog->isModal() &&
                                                         !dialogsBefore.contains(dialog))
        modeless.emplace_back(dialog);
    for (const QPointer<QDialog>& dialog : modeless) {
      if (dialog) PressEveryButton(*dialog);
      if (dialog) dialog->close();
    }
    QApplication::processEvents();
  }

  static constexpr int kMostAnswers = 40;  // dialogs answered for one command or button
  static constexpr int kPlottedNuclei = 5;
  TDecoratedFrame* frame_ = nullptr;
  std::string where_;
  std::set<QDialog*> answering_;
  int answered_ = 0;
  std::vector<std::string> faults_;
};

class PlotSweep : public PlotSweepBase, public testing::WithParamInterface<SweepPart> {};

TEST_P(PlotSweep, EveryPlotDrawsItsValuesInItsRangesOrSaysWhyNot) {
  win::ScriptedFileChoice noFiles;                 // every file dialog cancelled
  const ScopedEnvironment noPrograms("PATH", "");  // no browser nor outside program starts
  int inPart = 0;
  for (const MenuCommand& command : MenuCommands(*frame_)) {
    const SweepPart* part = PartOf(command);
    if (part == nullptr || std::string(part->menus) != GetParam().menus) continue;
    ++inPart;
    if (kLongOrEndingCommands.contains(command.id) || !Enabled(command.id)) continue;
    const bool plot =
        IsBlockPlotItem(command.id) || NamesAPlot(Joined(command.menus, command.menus.size()) + " " + command.text);
    if (!plot && !part->tools) continue;
    Sweep(command, plot);
  }
  EXPECT_GT(inPart, 0) << "the menu bar has no menu " << GetParam().menus;
  EXPECT_EQ(faults_, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(MenuParts, PlotSweep, testing::ValuesIn(kParts));

// Plots of many curves that cross, where the names over the curves' maxima crowd: with the
// thirty nuclei a distribution plot shows by default.
class CrowdedPlotSweep : public PlotSweepBase, public testing::WithParamInterface<const char*> {};

TEST_P(CrowdedPlotSweep, NamesCoverNoCurveNoLineAndNoOtherName) {
  MechanismOptions.plotDistributions = MechanismOptionsRecord{}.plotDistributions;
  int found = 0;
  for (const MenuCommand& command : MenuCommands(*frame_)) {
    if (Joined(command.menus, command.menus.size()) + " > " + command.text != GetParam()) continue;
    ++found;
    Sweep(command, true);
  }
  EXPECT_EQ(found, 1) << GetParam();
  EXPECT_EQ(faults_, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ManyCurves, CrowdedPlotSweep,
                         testing::Values("1D-Plot > Wedge selection plot",
                                         "1D-Plot > Horizontal (X) space distributions > Material 1",
                                         "1D-Plot > Horizontal (X) space distributions > Wien",
                                         "1D-Plot > Debug distributions > Dipole 1"));

using PlotSweepMenus = StartedAppFixture;

// A new top-level menu is swept too: it is a part, or one of the menus without plots.
TEST_F(PlotSweepMenus, EveryTopLevelMenuIsSwept) {
  std::set<std::string> swept;
  for (const SweepPart& part : kParts) {
    const std::string menus = part.menus;
    swept.insert(menus.substr(0, menus.find(" > ")));
  }
  for (const MenuCommand& command : MenuCommands(*frame_))
    EXPECT_TRUE(swept.contains(command.menus.front()) || kMenusWithoutPlots.contains(command.menus.front()))
        << command.menus.front();
}

}  // namespace
