// The frame of the started application: the per-block items turned into the main window's
// private messages, the tool bar's buttons in their order, the status bar's texts, the keys of
// the File menu and the program-wide fonts.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QStatusTipEvent>
#include <QStyleHints>
#include <QTest>
#include <QToolBar>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/Frame.h"
#include "app/MainMenu.h"
#include "app/ProgramFonts.h"
#include "platform/owl/ControlBar.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Fonts.h"
#include "platform/owl/Menu.h"
#include "platform/owl/StatusBar.h"
#include "platform/owl/SystemMetrics.h"
#include "platform/win/ScriptedFileChoice.h"
#include "settings/MechanismOptions.h"
#include "tests/app/AppFixture.h"
#include "tests/support/WindowClicks.h"
#include "transport/records/CalcList.h"

namespace {

class FrameOfTheApplication : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    frame_ = dynamic_cast<TFrame*>(Start());
    ASSERT_NE(frame_, nullptr);
  }
  std::string GadgetText(int gadget) const { return app_->GetStatusBar()->GadgetWithId(gadget)->GetText(); }

  TFrame* frame_ = nullptr;
};

TEST_F(FrameOfTheApplication, PerBlockItemsReachTheMainWindowAsPrivateMessages) {
  struct Delivery {
    unsigned message;  // 0: passed on as a command
    int id;
  };
  std::vector<Delivery> seen;
  for (unsigned message : {kMsgBlockDistributionPlot, kMsgMonteCarloTransmission})
    Main()->SetMessageHandler(message, [&seen, message](std::uintptr_t wParam, std::intptr_t) {
      seen.push_back({message, static_cast<int>(wParam)});
      return 0;
    });
  frame_->SetCommandHandler(36797, [&seen] { seen.push_back({0, 36797}); });
  const Delivery expected[] = {
      {kMsgBlockDistributionPlot, 36303},   // first item of the first group
      {kMsgBlockDistributionPlot, 36796},   // last item of the first group
      {0, 36797},                           // after the group: an ordinary command
      {kMsgBlockDistributionPlot, 40803},   // group 9
      {kMsgMonteCarloTransmission, 41303},  // group 10, the Monte Carlo sub-menu
  };
  for (const Delivery& d : expected) frame_->EvCommand(d.id);
  ASSERT_EQ(seen.size(), std::size(expected));
  for (std::size_t k = 0; k < seen.size(); ++k) {
    EXPECT_EQ(seen[k].message, expected[k].message) << expected[k].id;
    EXPECT_EQ(seen[k].id, expected[k].id);
  }
}

TEST_F(FrameOfTheApplication, ToolBarHoldsItsButtonsInOrderWithTheirHints) {
  QToolBar* bar = frame_->GetToolBar()->Bar();
  std::vector<int> ids;
  for (QAction* action : bar->actions())
    if (const int id = CommandIdOf(*action); id != 0) ids.push_back(id);
  const std::vector<int> expected = {24332, 24333, 18018, 18900, 19706, 28881, 18820, 19901, 18859,
                                     18876, 8899,  10700, 21479, 10703, 93,    14755, 21478, 19008,
                                     19009, 19033, 18885, 18870, 18871, 18872, 18875, 36289, 36290,
                                     36291, 36292, 36294, 36297, 18883, 18884, 11855, 14250};
  EXPECT_EQ(ids, expected);
  for (int id : expected) {
    const QAction* button = frame_->GetToolBar()->ButtonOf(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(button->icon().isNull()) << id;
    EXPECT_FALSE(button->toolTip().isEmpty()) << id;
  }
}

// A person's double or triple click on a tool-bar button opens its window once (the tools open a
// window for each click); a click after the double-click interval is the next one and opens
// another.
TEST_F(FrameOfTheApplication, ADoubleOrTripleClickOnAToolBarButtonOpensOneWindow) {
  QWidget& frame = *frame_->GetWidget();
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  const auto shownWindows = [] {
    int shown = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) shown += widget->isVisible();
    return shown;
  };
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  struct Row {
    const char* name;
    std::vector<int> presses;  // each after the one before [ms]
    int windows;
  };
  const Row rows[] = {
      {"a double click", {0, 150}, 1},
      {"a triple click", {0, 150, 150}, 1},
      {"a double click, then a click of its own", {0, 150, interval + 100}, 2},
  };
  for (const int id : {kCmUnitsConverter, kCmMathCalculator}) {
    const QWidget* button = frame_->GetToolBar()->Bar()->widgetForAction(frame_->GetToolBar()->ButtonOf(id));
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isVisible()) << id << ": on the bar, not in its overflow menu";
    const QPoint centre = button->rect().center();
    for (const Row& row : rows) {
      const int before = shownWindows();
      {
        PersonsMouse mouse;
        for (const int after : row.presses) {
          QTest::qWait(after);  // the person's pause: the window opened meanwhile
          mouse.Click(*button, centre, after);
        }
      }
      QApplication::processEvents();
      EXPECT_EQ(shownWindows(), before + row.windows) << CommandHint(id) << ": " << row.name;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != &frame && widget->isVisible()) widget->close();
      QApplication::processEvents();
    }
  }
}

TEST_F(FrameOfTheApplication, StatusBarShowsTheResultsTheChargeStatesAndTheMessage) {
  CalcList.Clear();
  app_->UpdateCalculationGadgets();
  EXPECT_EQ(GadgetText(1), "Ncalc=0   ");
  EXPECT_EQ(GadgetText(2), "Sum=0");
  CalcList.Append(Ccalc(16, 26));
  app_->UpdateCalculationGadgets();
  EXPECT_EQ(GadgetText(1), "Ncalc=1   ");

  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.sectionElectrons = {0, 2, 2};
  app_->UpdateChargeStateGadget();
  EXPECT_EQ(GadgetText(3), "Z-Q=0,2,2");
  MechanismOptions.chargeStateOption = 0;
  app_->UpdateChargeStateGadget();
  EXPECT_EQ(GadgetText(3), "No charge states");

  MechanismOptions.reactionSelection = 0x15;
  app_->UpdateLineGadget();
  EXPECT_NE(GadgetText(4).find("R=0x15"), std::string::npos) << GadgetText(4);
  EXPECT_EQ(GadgetText(4).rfind("DG=", 0), 0u);

  app_->ShowStatusMessage("Building distributions");
  EXPECT_EQ(app_->GetStatusBar()->GetShownText(), "Building distributions");
  app_->ShowStatusMessage();
  EXPECT_EQ(app_->GetStatusBar()->GetShownText(), " ");
}

TEST_F(FrameOfTheApplication, HighlightedMenuItemShowsItsHintInFrontOfTheMessage) {
  frame_->Show();
  app_->ShowStatusMessage("Ready");
  // Hints as the manual words them, spelling and all.
  const std::pair<int, const char*> kHints[] = {
      {kCmGoodies, "Goodies: quick figures of the setting fragment in the line"},
      {18854, "Choice of cross-section"},
      {14751, "Works with experimental spectra: Automatical Search of bidimensional peaks"}};
  for (const auto& [id, hint] : kHints) {
    QAction* item = frame_->GetMenu().FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    item->showStatusText(frame_->MainWindow());
    EXPECT_EQ(app_->GetStatusBar()->GetShownText(), hint);
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(frame_->MainWindow(), &leave);
    EXPECT_EQ(app_->GetStatusBar()->GetShownText(), "Ready");
  }
}

TEST_F(FrameOfTheApplication, IsomericGammaItemsHaveTheirPopupInThe1DPlotMenu) {
  const TMenu plots = frame_->GetMenu().GetSubMenu(kOneDPlotMenu);
  std::string title;
  for (int position = 0; position < plots.GetMenuItemCount(); ++position) {
    const TMenu popup = plots.GetSubMenu(position);
    if (popup.IsValid() && popup.FindPosition(kCmIsomerGammaPlot) >= 0) title = popup.GetTitle();
  }
  EXPECT_EQ(title, "Isomeric Gamma spectrum");
}

// A key of the File menu, typed in the main window, and the file dialog it opens.
struct MenuKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  win::FileChoiceKind dialog;
};

class FileMenuKey : public FrameOfTheApplication, public testing::WithParamInterface<MenuKeyCase> {};

TEST_P(FileMenuKey, ChoosesItsItem) {
  const MenuKeyCase& c = GetParam();
  frame_->Show();
  frame_->MainWindow()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_->MainWindow()));
  const win::ScriptedFileChoice files;  // cancelled
  QTest::keyClick(frame_->MainWindow(), c.key, c.modifiers);
  ASSERT_EQ(files.Requests().size(), 1u) << "the item's file dialog";
  EXPECT_EQ(files.Requests()[0].kind, c.dialog);
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
}

INSTANTIATE_TEST_SUITE_P(
    FrameOfTheApplication, FileMenuKey,
    testing::Values(MenuKeyCase{"OpenIsCtrlO", Qt::Key_O, Qt::ControlModifier, win::FileChoiceKind::Open},
                    MenuKeyCase{"SaveOfAnUnnamedSetupAsksAName", Qt::Key_S, Qt::ControlModifier,
                                win::FileChoiceKind::Save},
                    MenuKeyCase{"SaveAsIsCtrlShiftS", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
                                win::FileChoiceKind::Save}),
    [](const testing::TestParamInfo<MenuKeyCase>& info) { return std::string(info.param.name); });

TEST_F(FrameOfTheApplication, CtrlQEndsTheProgramAsExitDoesAndTheMenuShowsTheKeys) {
  frame_->Show();
  frame_->MainWindow()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame_->MainWindow()));
  const TMenu menu = frame_->GetMenu();
  EXPECT_EQ(menu.FindItem(kCmFileOpen)->shortcut().toString(), "Ctrl+O");
  EXPECT_EQ(menu.GetMenuString(kCmExit, MF_BYCOMMAND), "E&xit\tAlt+F4") << "the text keeps the key it names";
  QTest::keyClick(frame_->MainWindow(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(frame_->MainWindow()->isVisible());
}

TEST_F(FrameOfTheApplication, ChargeStateBoxStandsAtTheLeftOfItsGadget) {
  frame_->Show();
  QApplication::processEvents();
  const TRect gadget = app_->GetStatusBar()->GadgetWithId(3)->GetBounds();
  const TRect box = app_->GetChargeStateBox()->GetWindowRect();
  EXPECT_EQ(box.left, gadget.left + 3);
  EXPECT_EQ(box.Width(), 14);
  EXPECT_EQ(box.top, (gadget.top + gadget.bottom) / 2 + 1 - 7);
  // Light yellow, the box's face included.
  const QImage picture = app_->GetChargeStateBox()->GetWidget()->grab().toImage();
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(255, 255, 0));
}

TEST(ProgramFonts, PointSizesFollowThePixelsPerInch) {
  const SystemMetricsSource previous = SetSystemMetricsSource([](int index) { return index == LOGPIXELSY ? 120 : 0; });
  CreateProgramFonts();
  struct Slot {
    int slot;
    int height;
    int weight;
  };
  for (const Slot& s : {Slot{1, -17, FW_BOLD}, Slot{2, -13, FW_BOLD}, Slot{4, -13, FW_NORMAL}, Slot{5, -12, FW_NORMAL},
                        Slot{6, 10, FW_NORMAL}, Slot{8, 10, FW_BOLD}, Slot{9, -15, FW_NORMAL}}) {
    EXPECT_EQ(ProgramFont(s.slot).height, s.height) << s.slot;
    EXPECT_EQ(ProgramFont(s.slot).weight, s.weight) << s.slot;
  }
  SetSystemMetricsSource(previous);
  CreateProgramFonts();
}

}  // namespace
