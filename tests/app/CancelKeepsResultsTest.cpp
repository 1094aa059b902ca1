// Editors left without a change, by Cancel or by quitting, leave the line and the results
// calculated on it as they were: in the started application with the example document.

#include <gtest/gtest.h>

#include <QApplication>

#include "app/CommandIds.h"
#include "dialogs/blocks/optical/WienDlg.h"
#include "physics/Globals.h"
#include "separator/BlockLine.h"
#include "separator/BlockWien.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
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
};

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
