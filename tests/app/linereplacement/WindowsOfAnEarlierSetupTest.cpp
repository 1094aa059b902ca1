// The windows that show a result of the set-up, on the shipped example, while the user changes
// the target thickness, the beam energy or the mechanism in their dialogs, or a block of the
// physical calculator's list on its tile: the statistics window of 42S that a right click on the
// chart opened, the transmission statistics dialog, the physical calculator and the Goodies
// follow the change or say in their captions and texts that they are out of date, and a second
// right click on 42S brings up the same statistics window, built anew. Under AddressSanitizer
// (scripts/test.sh) none reads what the change took away.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "app/ShowBlock.h"
#include "app/ShowCalc.h"
#include "commands/TransmissionStatisticsDlg.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/LineList.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/models/MechanismDlg.h"
#include "physics/Globals.h"
#include "platform/owl/PostedMessages.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/PrimaryBeam.h"
#include "settings/MechanismOptions.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/app/linereplacement/RepaintEveryWindow.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tools/calculators/PhysicalCalculatorIds.h"
#include "tools/calculators/GoodiesCalculator.h"
#include "tools/calculators/dialogs/CalculDlg.h"
#include "tools/calculators/dialogs/PhysCalculDlg.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kMechanismCoulombFission = 3;

// The created window of that class under the window that the test accepts, or null.
template <class Window>
Window* FindUnder(const TWindow& window, const std::function<bool(const Window&)>& wanted = {}) {
  for (TWindow* child : window.Children()) {
    if (auto* found = dynamic_cast<Window*>(child); found && found->IsCreated() && (!wanted || wanted(*found)))
      return found;
    if (Window* below = FindUnder<Window>(*child, wanted)) return below;
  }
  return nullptr;
}

// The open dialog of that class (a modal one runs among the main window's windows).
template <class Dialog>
Dialog* OpenDialogOf(const TWindow& main) {
  return FindUnder<Dialog>(main);
}

// The line of a text window whose text (the marker aside) starts with the label.
std::string Labelled(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines)
    if (line.size() > 1 && line.compare(1, label.size(), label) == 0) return line;
  return {};
}

// Clicks a widget in its top-level window's platform window, as the window system delivers it.
void ClickThroughPlatformWindow(QWidget& widget, const QPoint& at, Qt::MouseButton button) {
  QWidget* window = widget.window();
  ASSERT_NE(window->windowHandle(), nullptr);
  QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, widget.mapTo(window, at));
  QApplication::processEvents();
}

// The three changes, each in its dialog as the user makes it.
void ChangeTargetThickness() {
  OnNextModal([](QDialog&) {
    auto* target = OpenDialogOf<TThicknessDlg>(*GetApp()->GetMainClient());
    ASSERT_NE(target, nullptr);
    Click(target->unitRadio[1]);
    Type(target->thicknessEdit[1], "2500");  // mg/cm2, from 1800
    target->EvCommand(win::IDOK);
  });
  SendMainWindowCommand(kCmTargetDialog);
}

void ChangeBeamEnergy() {
  OnNextModal([](QDialog&) {
    auto* beam = OpenDialogOf<TBeamDlg>(*GetApp()->GetMainClient());
    ASSERT_NE(beam, nullptr);
    Type(beam->EnergyCell(kEnergyPerNucleon), "120");  // MeV/u, from 140
    beam->EvCommand(win::IDOK);
  });
  SendMainWindowCommand(kCmProjectileDialog);
}

void ChangeMechanism() {
  OnNextModal([](QDialog&) {
    auto* mechanism = OpenDialogOf<TMechanismDlg>(*GetApp()->GetMainClient());
    ASSERT_NE(mechanism, nullptr);
    mechanism->mechanismRadios[kMechanismCoulombFission]->Button()->click();
    mechanism->EvCommand(win::IDOK);
  });
  SendMainWindowCommand(kCmProductionMechanism);
}

struct SetupChange {
  const char* name;
  void (*change)();
  int mechanism;  // the mechanism after the change
};
PRINT_CASE_AS_NAME(SetupChange)

const SetupChange kSetupChanges[] = {
    {"TargetThickness", ChangeTargetThickness, 0},
    {"BeamEnergy", ChangeBeamEnergy, 0},
    {"Mechanism", ChangeMechanism, kMechanismCoulombFission},
};

// The commands the change posted, those they post in turn (the windows of results hear of the
// change, the dialog's calculation is told to the chart and the windows), and so on.
void HandlePostedCommands() {
  for (int round = 0; round < 4; ++round) FlushPostedMessages();
}

class WindowsOfAnEarlierSetup : public ExampleDocumentApp {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    QWidget* frame = Main()->GetWidget()->window();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  }
  void TearDown() override {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && widget != Main()->GetWidget()->window()) widget->close();
    QApplication::processEvents();
    ExampleDocumentApp::TearDown();
  }

  // A right click on the nucleus's cell of the chart (centred on the setting fragment).
  void RightClickOnChart(const Celement& nucleus) {
    TIsoTable& chart = *Main()->GetIsoTable();
    QWidget& view = *chart.ViewWidget();
    std::optional<QPoint> at;
    for (int y = chart.CellHeight() / 2; !at && y < view.height(); y += chart.CellHeight())
      for (int x = chart.CellWidth() / 2; !at && x < view.width(); x += chart.CellWidth())
        if (chart.NucleusAt({x, y}).IsSameNuclide(nucleus)) at = QPoint(x, y);
    ASSERT_TRUE(at.has_value()) << "the chart shows " << nucleus.GetName(0);
    ClickThroughPlatformWindow(view, *at, Qt::RightButton);
  }
  // The statistics windows of the setting fragment on the screen.
  static int StatisticsWindowsShown() {
    const QString caption = QString::fromStdString("statistics:  " + SettingFragment.GetName(0));
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      count += widget->isVisible() && widget->windowTitle().startsWith(caption);
    return count;
  }
  TShowCalc* StatisticsWindow() const { return FindNucleusWindow(Main(), SettingFragment); }
  static std::string RateLine(const TShowCalc& window) { return Labelled(window.Lines(), "Ion Production Rate"); }
};

class WindowsAfterASetupChange : public WindowsOfAnEarlierSetup, public testing::WithParamInterface<SetupChange> {};

// The statistics window alone says that its results are out of date, in its caption and its
// first line; the next right click on the nucleus calculates it again and brings up the same
// window, built anew, in front.
TEST_P(WindowsAfterASetupChange, StatisticsWindowIsMarkedAndTheNextRightClickRefreshesIt) {
  RightClickOnChart(SettingFragment);
  TShowCalc* window = StatisticsWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(StatisticsWindowsShown(), 1);
  const std::string rate = RateLine(*window);
  ASSERT_FALSE(rate.empty());

  GetParam().change();
  HandlePostedCommands();
  RepaintEveryWindow();
  ASSERT_EQ(MechanismOptions.reaction, GetParam().mechanism);
  EXPECT_TRUE(window->IsOutOfDate());
  EXPECT_EQ(window->GetCaption(), "statistics:  " + SettingFragment.GetName(0) + "  (out of date)");
  EXPECT_NE(window->Lines().front().find("Out of date"), std::string::npos);
  EXPECT_EQ(RateLine(*window), rate) << "the earlier results stay, marked";

  Main()->GetWidget()->window()->activateWindow();
  RightClickOnChart(SettingFragment);
  EXPECT_EQ(StatisticsWindow(), window);
  EXPECT_EQ(StatisticsWindowsShown(), 1) << "one window a nucleus";
  EXPECT_FALSE(window->IsOutOfDate());
  EXPECT_EQ(window->GetCaption(), "statistics:  " + SettingFragment.GetName(0));
  EXPECT_EQ(window->Lines().front().find("Out of date"), std::string::npos);
  EXPECT_NE(RateLine(*window), rate);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window->GetWidget()->window(), 1000));
  RepaintEveryWindow();
  EXPECT_TRUE(exitCodes_.empty());
}

// With the transmission statistics dialog open beside it, the dialog calculates the nucleus
// again for the new set-up (in the new mechanism), and the statistics window follows the result
// that calculation stored; neither shows a figure of the earlier set-up as current.
TEST_P(WindowsAfterASetupChange, TransmissionStatisticsDialogCalculatesAgain) {
  RightClickOnChart(SettingFragment);
  TShowCalc* window = StatisticsWindow();
  ASSERT_NE(window, nullptr);
  const std::string rate = RateLine(*window);
  SendMainWindowCommand(kCmTransmissionStatistics);
  auto* dialog = OpenDialogOf<TShowRateDlg>(*Main());
  ASSERT_NE(dialog, nullptr);
  auto* blocks = dialog->ControlById<TComboBox>(IDC_STAT_BLOCK_LIST);
  blocks->SetSelIndex(blocks->GetCount() - 1);
  dialog->EvCommand(IDC_STAT_BLOCK_LIST);
  const std::string produced = dialog->ControlById<TStatic>(IDC_STAT_PRODUCTION_RATE)->GetText();

  GetParam().change();
  HandlePostedCommands();
  RepaintEveryWindow();
  EXPECT_FALSE(dialog->IsOutOfDate());
  EXPECT_EQ(dialog->GetCaption(), "Transmission statistics dialog");
  EXPECT_EQ(dialog->ControlById<TComboBox>(IDC_STAT_REACTION_LIST)->GetSelIndex(), GetParam().mechanism);
  EXPECT_EQ(blocks->GetSelIndex(), blocks->GetCount() - 1) << "the block stays chosen";
  EXPECT_NE(dialog->ControlById<TStatic>(IDC_STAT_PRODUCTION_RATE)->GetText(), produced);
  // The window follows the dialog's calculation when it stored a result of 42S (Coulomb
  // fission makes none), and stays marked otherwise.
  const bool stored = FindCalcRecordOfNuclide(SettingFragment) >= 0;
  EXPECT_EQ(window->IsOutOfDate(), !stored);
  if (stored) {
    EXPECT_NE(RateLine(*window), rate);
  }

  dialog->EvCommand(win::IDCANCEL);  // "Quit"
  QApplication::processEvents();
  EXPECT_EQ(MechanismOptions.reaction, GetParam().mechanism) << "the mechanism chosen meanwhile stays";
  RepaintEveryWindow();
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, WindowsAfterASetupChange, testing::ValuesIn(kSetupChanges), CaseName());

// The physical calculator's "after/into" layer is the first block of its list (Si 300 micron in
// the example): edited on its tile, the block takes the calculator's layer with it.
TEST_F(WindowsOfAnEarlierSetup, PhysicalCalculatorLayerFollowsItsBlock) {
  SendMainWindowCommand(kCmPhysicalCalculator);
  auto* calculator = dynamic_cast<TPhysCalculDlg*>(Main()->GetPhysicalCalculator());
  ASSERT_NE(calculator, nullptr);
  const auto layerText = [calculator] { return calculator->ControlById<TStatic>(kTextLayerMaterial)->GetText(); };
  const std::string before = layerText();
  const std::string listed = calculator->BlockList().GetItemText(0, 0);
  BLOCK* detector = nullptr;
  for (BLOCK* b = BlockLine.first; b && !detector; b = b->GetNext())
    if (b->GetName() == listed) detector = b;
  ASSERT_NE(detector, nullptr);
  auto& material = static_cast<BLOCK_Compound*>(detector)->GetMaterial();
  ASSERT_EQ(before, material.GetName(1));
  ASSERT_NE(before.find("300"), std::string::npos) << before;

  TShowBlock* tile =
      FindUnder<TShowBlock>(*Main(), [detector](const TShowBlock& t) { return t.GetBlock() == detector; });
  ASSERT_NE(tile, nullptr);
  OnNextModal([](QDialog&) {
    auto* editor = OpenDialogOf<TMatDlg>(*GetApp()->GetMainClient());  // a dialog of the tile
    ASSERT_NE(editor, nullptr);
    Click(editor->unitRadio[0]);
    Type(editor->thicknessEdit[0], "500");  // micron
    editor->EvCommand(win::IDOK);
  });
  QWidget* button = tile->GetButton()->GetWidget();
  ClickThroughPlatformWindow(*button, button->rect().center(), Qt::LeftButton);
  QApplication::processEvents();
  RepaintEveryWindow();

  EXPECT_EQ(layerText(), material.GetName(1));
  EXPECT_NE(layerText().find("500"), std::string::npos) << layerText();
  EXPECT_EQ(calculator->BlockList().GetItemText(0, 1), material.GetName(1));
  EXPECT_TRUE(exitCodes_.empty());
}

// The Goodies' figures at their chosen block follow a slower beam.
TEST_F(WindowsOfAnEarlierSetup, GoodiesFollowTheBeam) {
  SendMainWindowCommand(kCmGoodies);
  auto* goodies = FindUnder<TCalculDlg>(*Main());
  ASSERT_NE(goodies, nullptr);
  const auto figure = [goodies](int id) { return goodies->ControlById<TStatic>(id)->GetText(); };
  const std::string energy = figure(kGoodiesEnergy);
  const std::string brho = figure(kGoodiesBrho);
  ASSERT_GT(std::stod(energy), 0) << "the setting fragment reaches the chosen block";
  ChangeBeamEnergy();
  HandlePostedCommands();
  EXPECT_LT(std::stod(figure(kGoodiesEnergy)), std::stod(energy));
  EXPECT_NE(figure(kGoodiesBrho), brho);
  EXPECT_TRUE(exitCodes_.empty());
}

}  // namespace
