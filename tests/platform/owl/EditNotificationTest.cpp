// Edit controls notify their dialog of every text write, as the classic edit control does: once
// per write, before the write returns, also when the text stays the same.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/owl/Dialog.h"

namespace {

constexpr int IDC_VALUE = 201;
constexpr int IDC_ECHO = 202;

// A dialog whose handler copies the value into a second edit, guarded by a ready flag as the
// material dialogs guard their derivation chains.
class EchoDlg : public TDialog {
 public:
  EchoDlg() : TDialog(nullptr, "Echo") {
    value = new TEdit(this, IDC_VALUE, 16);
    echo = new TEdit(this, IDC_ECHO, 16);
    SetChangeHandler(IDC_VALUE, [this] {
      ++changes;
      if (!ready) return;
      ++handled;
      echo->SetText("echo " + value->GetText());
    });
  }
  void SetupWindow() override {
    ready = false;
    value->SetText("1");
    ready = true;
  }

  TEdit* value;
  TEdit* echo;
  bool ready = false;
  int changes = 0;
  int handled = 0;
};

TEST(EditNotification, EveryProgramWriteNotifiesOnceBeforeReturning) {
  EchoDlg dialog;
  dialog.value->SetText("0");  // stored silently: no widget yet
  EXPECT_EQ(dialog.changes, 0);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.changes, 1);  // the fill's write
  EXPECT_EQ(dialog.handled, 0);  // while not ready
  EXPECT_EQ(dialog.echo->GetText(), "");

  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {{"new text", "2.5"}, {"same text again", "2.5"}, {"empty", ""}};
  for (const Case& c : cases) {
    const int before = dialog.handled;
    dialog.value->SetText(c.text);
    EXPECT_EQ(dialog.handled, before + 1) << c.name;
    EXPECT_EQ(dialog.echo->GetText(), std::string("echo ") + c.text) << c.name;
  }
}

TEST(EditNotification, TypingNotifiesPerKeystroke) {
  EchoDlg dialog;
  ASSERT_TRUE(dialog.Create());
  QLineEdit* line = dialog.value->LineEdit();
  line->end(false);
  QTest::keyClicks(line, "23");
  EXPECT_EQ(dialog.handled, 2);
  EXPECT_EQ(dialog.echo->GetText(), "echo 123");
}

TEST(EditNotification, ReadOnlyEditStillTakesProgramWritesAndRefusesKeys) {
  EchoDlg dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.value->SetReadOnly(true);
  EXPECT_TRUE(dialog.value->IsReadOnly());
  QTest::keyClicks(dialog.value->LineEdit(), "9");
  EXPECT_EQ(dialog.value->GetText(), "1");
  dialog.value->SetText("7");
  EXPECT_EQ(dialog.echo->GetText(), "echo 7");
  dialog.value->SetReadOnly(false);
  EXPECT_FALSE(dialog.value->IsReadOnly());
}

TEST(EditNotification, SelectAllSelectsTheWholeText) {
  EchoDlg dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.value->SetText("12.5");
  dialog.value->SetFocus();
  dialog.value->SelectAll();
  EXPECT_EQ(dialog.value->LineEdit()->selectedText(), "12.5");
}

}  // namespace
