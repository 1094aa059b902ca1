// Every dialog of the program opens ready for the keyboard: its first field read (or the field
// its set-up chose) has the focus and its whole text selected, so that the digits typed at once,
// before any click, replace it; in the dialogs that ask for a nucleus or a beam they are typed.
// The editors of the line open on their list, whose arrow keys choose a block. This test runs on
// the scaled screens too, where a dialog too tall for the screen scrolls to that field.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <set>
#include <string>

#include "platform/owl/Dialog.h"
#include "tests/app/AppFixture.h"
#include "tests/app/WindowCases.h"
#include "tests/support/WindowClicks.h"

namespace {

// The editors of the line: they open on the list of its blocks.
const std::set<std::string> kOpenOnTheirList = {"TSetupQDlg", "TSetupQuadDlg", "TSpectrometerDlg"};
// Dialogs that keep what is typed to themselves until OK: the digits are typed into them (the
// others would change settings of the program at the first key).
const std::set<std::string> kTypedInto = {"TCN2Dlg", "TCNSDlg", "TCNscanDlg", "TCNoptimalDlg", "TBeamDlg"};

bool HasAField(const QWidget& dialog) {
  for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
    if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) return true;
  return false;
}

class DialogOpening : public ExampleAppFixture, public testing::WithParamInterface<WindowCase> {};

TEST_P(DialogOpening, AFieldHasTheKeyboardWithItsTextSelected) {
  WindowContext context(Main());
  const std::shared_ptr<TWindow> window = GetParam().open(context);
  if (!dynamic_cast<TDialog*>(window.get())) GTEST_SKIP() << "no dialog";
  ASSERT_TRUE(window->Create());
  QWidget& dialog = *window->GetWidget();
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  const QWidget* focus = dialog.focusWidget();
  ASSERT_NE(focus, nullptr) << "the dialog opens without a focus";
  if (kOpenOnTheirList.contains(GetParam().className)) {
    EXPECT_NE(qobject_cast<const QAbstractItemView*>(focus), nullptr) << focus->metaObject()->className();
    return;
  }
  if (!HasAField(dialog)) GTEST_SKIP() << "no field";
  auto* field = qobject_cast<QLineEdit*>(dialog.focusWidget());
  ASSERT_NE(field, nullptr) << "it opens on a " << focus->metaObject()->className();
  ASSERT_TRUE(field->isVisible());
  // In view on a scaled screen too, where a tall dialog scrolls: the user sees the digits land.
  EXPECT_EQ(field->visibleRegion().boundingRect().height(), field->height()) << "the field lies out of view";
  EXPECT_EQ(field->selectedText(), field->text()) << "the typed digits replace its text";
  if (!kTypedInto.contains(GetParam().className)) return;
  KeyThroughWindow(dialog, Qt::Key_7);
  KeyThroughWindow(dialog, Qt::Key_5);
  EXPECT_EQ(field->text().toStdString(), "75");
  EXPECT_EQ(dialog.focusWidget(), field);
}

INSTANTIATE_TEST_SUITE_P(AllWindows, DialogOpening, testing::ValuesIn(WindowCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.className; });

}  // namespace
