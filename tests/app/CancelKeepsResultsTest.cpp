// Editors left by Cancel or by quitting, after a change or none, and by OK without a change, leave
// the line and the results calculated on it as they were: in the started application with the
// example document.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/MyButtons.h"
#include "app/ShowBlock.h"
#include "app/ShowSetup.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/optical/BrhoDlg.h"
#include "dialogs/blocks/optical/WienDlg.h"
#include "physics/Globals.h"
#include "platform/owl/Application.h"
#include "platform/owl/Controls.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockWien.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/WindowClicks.h"
#include "transport/CalcListOperations.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

namespace {

class CancelKeepsResults : public ExampleDocumentApp {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    ASSERT_NE(CalculateSettingFragment(), nullptr) << "the example gives a rate at once";
    ASSERT_FALSE(DocumentModified);
  }

  static BLOCK_Wien& Wien() {
    for (BLOCK* b = BlockLine.first; b; b = b->GetNext())
      if (auto* wien = dynamic_cast<BLOCK_Wien*>(b)) return *wien;
    throw std::logic_error("the example has a Wien filter");
  }
  static int Records() { return CalcList.Last() + 1; }
  static std::vector<double> SettingFragmentResults() {
    for (int i = 0; i <= CalcList.Last(); ++i)
      if (CalcList.At(i)->IsSameNuclide(SettingFragment)) return {CalcList.At(i)->Row().begin(), CalcList.At(i)->Row().end()};
    return {};
  }
  // The texts of the tiles of the setup panel, block by block.
  std::vector<std::string> TileTexts() const {
    auto* panel = dynamic_cast<TShowSetup*>(Main()->GetSetupPanel());
    std::vector<std::string> texts;
    for (const TShowBlock* tile : panel->GetBlockList()->Tiles()) {
      const BlockTileTexts& t = tile->GetTexts();
      texts.push_back(tile->GetBlock()->GetName() + ": " + t.text1 + t.text2 + t.text3);
    }
    return texts;
  }
};

// The first dipole set to 3.2 Tm, the optic blocks behind it calculated for it, then Cancel: the
// second dipole, the Wien filter and their tiles are the example's again, the rate of 42S is
// kept, and calculated anew it is the same to the last digit.
TEST_F(CancelKeepsResults, DipoleEditorCancelledAfterRetuningTheOtherBlocks) {
  const std::string document = SetupText(kSetupModeDocument);
  const std::vector<std::string> tiles = TileTexts();
  const std::vector<double> results = SettingFragmentResults();
  BLOCK_D* first = nullptr;
  for (BLOCK* b = BlockLine.first; b && !first; b = b->GetNext()) first = dynamic_cast<BLOCK_D*>(b);
  ASSERT_NE(first, nullptr);
  TBrhoDlg editor(Main(), *first);
  RunModal(editor, [&] {
    Type(editor.ControlById<TEdit>(IDC_DOB_CELL0), "3.2");
    Click(editor.ControlById<TButton>(IDC_DOB_OTHER_BLOCKS));
    QApplication::processEvents();
    EXPECT_NE(TileTexts(), tiles) << "the tiles show the retuned line";
    editor.EvCommand(win::IDCANCEL);
  });
  QApplication::processEvents();
  EXPECT_EQ(ChangedLines(document, SetupText(kSetupModeDocument)), std::vector<std::string>{});
  EXPECT_EQ(TileTexts(), tiles);
  EXPECT_FALSE(DocumentModified);
  EXPECT_EQ(SettingFragmentResults(), results) << "the rates stay";
  ClearAllCalculations();
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  EXPECT_EQ(SettingFragmentResults(), results);
}

// The first dipole set off its tuning, then its editor's retune from the target: the dipole's
// tile shows the retuned Brho while the editor is open, and after Cancel the set-off value again.
TEST_F(CancelKeepsResults, DipoleRetunedFromTheTargetShowsInItsTileWhileTheEditorIsOpen) {
  BLOCK_D* first = nullptr;
  for (BLOCK* b = BlockLine.first; b && !first; b = b->GetNext()) first = dynamic_cast<BLOCK_D*>(b);
  ASSERT_NE(first, nullptr);
  const std::vector<std::string> tuned = TileTexts();
  first->SetBrho(3.0);
  SendMainWindowCommand(kCmSetupViewChanged);
  const std::vector<std::string> setOff = TileTexts();
  ASSERT_NE(setOff, tuned);
  TBrhoDlg editor(Main(), *first);
  RunModal(editor, [&] {
    auto* retune = editor.ControlById<TGlyphButton>(IDC_DOB_PREVIOUS);
    ASSERT_EQ(retune->GetText(), "Target");
    Click(retune);
    QApplication::processEvents();
    EXPECT_EQ(TileTexts(), tuned) << "the tile shows the dipole retuned";
    editor.EvCommand(win::IDCANCEL);
  });
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(first->GetBrho(), 3.0);
  EXPECT_EQ(TileTexts(), setOff);
}

TEST_F(CancelKeepsResults, WienEditorCancelledAfterTyping) {
  BLOCK_Wien& wien = Wien();
  const int records = Records();
  const double E = wien.E_F, B = wien.B_F;
  TWienDlg editor(Main(), wien);
  RunModal(editor, [&editor] {
    Type(editor.ControlById<TEdit>(IDC_DOB_CELL0), "5");
    Type(editor.ControlById<TEdit>(IDC_DOB_ZMQ), "2");
    editor.EvCommand(win::IDCANCEL);
  });
  QApplication::processEvents();
  EXPECT_EQ(Records(), records);
  EXPECT_EQ(wien.E_F, E);
  EXPECT_EQ(wien.B_F, B);
  EXPECT_EQ(wien.GetZmQ(), 0);
  EXPECT_FALSE(DocumentModified);
}

// Every tile's editor opened by a click and left by Return, nothing touched: the rate of 42S
// stays, the document stays unchanged (File > Exit asks nothing) and writes its calculations.
TEST_F(CancelKeepsResults, EveryTilesEditorLeftByReturnWithoutAChange) {
  TFrameWindow& frame = *app_->GetMainWindow();
  frame.Show();
  frame.GetWidget()->resize(1200, 1600);  // every tile in view, no scrolling
  QApplication::processEvents();
  DispatchUserCommand(frame, kCmFileSave);  // the rate saved with the document
  ASSERT_TRUE(box_->Messages().empty()) << Texts()[0];
  ASSERT_FALSE(DocumentModified);
  ASSERT_FALSE(CalcList.HasUnsavedResults());
  const std::string document = SetupText(kSetupModeDocument);
  ASSERT_NE(document.find("[Calculations]"), std::string::npos);
  const std::vector<double> results = SettingFragmentResults();

  auto* panel = dynamic_cast<TShowSetup*>(Main()->GetSetupPanel());
  std::vector<TShowBlock*> tiles = {panel->GetTargetTile(), panel->GetStripperTile()};
  for (TShowBlock* tile : panel->GetBlockList()->Tiles()) tiles.push_back(tile);
  int opened = 0;
  for (TShowBlock* tile : tiles) {
    const QWidget* button = tile->GetButton()->GetWidget();
    if (!button->isEnabled()) continue;
    const std::string name = tile->GetBlock()->GetName();
    bool shown = false;
    QTimer::singleShot(0, [&] {
      QWidget* editor = QApplication::activeModalWidget();
      ASSERT_NE(editor, nullptr) << name;
      shown = true;
      KeyThroughWindow(*editor, Qt::Key_Return);
      if (editor->isVisible()) {
        ADD_FAILURE() << name << ": Return left the editor open";
        qobject_cast<QDialog*>(editor)->reject();
      }
    });
    ASSERT_TRUE(ClickThroughWindow(*button)) << name;
    QApplication::processEvents();
    EXPECT_TRUE(shown) << name;
    opened += shown ? 1 : 0;
    EXPECT_EQ(SettingFragmentResults(), results) << name;
    EXPECT_FALSE(DocumentModified) << name;
  }
  EXPECT_GT(opened, 10);
  EXPECT_EQ(ChangedLines(document, SetupText(kSetupModeDocument)), std::vector<std::string>{});
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];

  DispatchUserCommand(frame, kCmExit);
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  EXPECT_FALSE(frame.IsWindowVisible());
}

TEST_F(CancelKeepsResults, FastOpticsEditingClosedWithoutAChange) {
  for (const bool quit : {false, true}) {
    const int records = Records();
    OnNextModal([quit](QDialog& dialog) { quit ? dialog.accept() : dialog.reject(); });
    SendMainWindowCommand(kCmOpticsFastEditing);
    QApplication::processEvents();
    EXPECT_EQ(Records(), records) << (quit ? "Quit" : "Esc");
    EXPECT_FALSE(DocumentModified) << (quit ? "Quit" : "Esc");
  }
}

}  // namespace
