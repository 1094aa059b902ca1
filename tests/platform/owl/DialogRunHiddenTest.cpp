// A modal dialog hidden while a long command of its own runs, then shown again: its Execute
// goes on and ends as the user closes it.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "platform/owl/Dialog.h"

namespace {

constexpr int IDC_LONG_COMMAND = 101;

class HidingDlg : public TDialog {
 public:
  HidingDlg() : TDialog(nullptr, "Hiding") { new TButton(this, IDC_LONG_COMMAND, "Run"); }
  void EvCommand(int id) override {
    if (id != IDC_LONG_COMMAND) return TDialog::EvCommand(id);
    RunHidden([this] {
      visibleDuringAction = Dialog()->isVisible();
      if (closeDuringAction) Destroy(win::IDCANCEL);
    });
  }
  bool visibleDuringAction = true;
  bool closeDuringAction = false;
};

TEST(DialogRunHiddenTest, ModalDialogComesBackAndEndsAsUsual) {
  HidingDlg d;
  bool visibleAfter = false;
  QTimer::singleShot(0, [&] {
    d.EvCommand(IDC_LONG_COMMAND);
    QTimer::singleShot(0, [&] {
      visibleAfter = d.Dialog()->isVisible();
      d.Dialog()->accept();
    });
  });
  EXPECT_EQ(d.Execute(), win::IDOK);
  EXPECT_FALSE(d.visibleDuringAction);
  EXPECT_TRUE(visibleAfter);
}

TEST(DialogRunHiddenTest, ClosedWhileHiddenEndsExecute) {
  HidingDlg d;
  d.closeDuringAction = true;
  QTimer::singleShot(0, [&] { d.EvCommand(IDC_LONG_COMMAND); });
  EXPECT_EQ(d.Execute(), win::IDCANCEL);
}

}  // namespace
