// Dialogs driven headless: keystroke filters, validation on OK, controls by id, the control a
// dialog opens on.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/NobodyAnswers.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/WindowClicks.h"

namespace {

constexpr int IDC_ENERGY = 101;
constexpr int IDC_SOUND = 102;
constexpr int IDC_MODE_A = 103;
constexpr int IDC_MODE_B = 104;
constexpr int IDC_METHOD = 105;

// A small settings dialog: energy in MeV/u must lie in (0, 2000].
class EnergyDlg : public TDialog {
 public:
  explicit EnergyDlg(double& energy, TWindow* parent = nullptr) : TDialog(parent, "Beam"), energy_(energy) {
    new TStatic(this, -1, "Energy (MeV/u)");
    edit = new TEdit(this, IDC_ENERGY, 20);
    edit->SetValidator(new TFilterValidator("0-9.eE+ -"));
    sound = new TCheckBox(this, IDC_SOUND, "Sound");
    modeA = new TRadioButton(this, IDC_MODE_A, "A");
    modeB = new TRadioButton(this, IDC_MODE_B, "B");
    method = new TComboBox(this, IDC_METHOD);
  }
  void SetupWindow() override {
    edit->SetText(std::to_string(energy_));
    modeA->Check();
    method->AddString("first");
    method->AddString("second");
    method->SetSelIndex(1);
  }
  bool CanClose() override {
    if (!TDialog::CanClose()) return false;
    const double value = std::atof(edit->GetText().c_str());
    if (value <= 0 || value > 2000) {
      MessageBox("Energy must lie in the range 0 < E <= 2000 MeV/u", "Check cells!", win::MB_OK | win::MB_ICONERROR);
      return false;
    }
    energy_ = value;
    return true;
  }

  TEdit* edit;
  TCheckBox* sound;
  TRadioButton* modeA;
  TRadioButton* modeB;
  TComboBox* method;

 private:
  double& energy_;
};

TEST(Dialog, FilterRefusesKeystrokeAndKeepsText) {
  double energy = 100;
  EnergyDlg dialog(energy);
  ASSERT_TRUE(dialog.Create());
  dialog.edit->SetText("1.5");
  QLineEdit* line = dialog.edit->LineEdit();
  line->setFocus();
  line->end(false);
  QTest::keyClicks(line, "x!");
  EXPECT_EQ(dialog.edit->GetText(), "1.5");
  QTest::keyClicks(line, "e2");
  EXPECT_EQ(dialog.edit->GetText(), "1.5e2");
}

// A decimal comma typed where the filter expects the point (a comma desktop's habit, a German
// keypad's decimal key) becomes the point the user meant; a filter that admits commas keeps
// them, one without the point refuses them.
struct TypedCommaCase {
  const char* name;
  const char* filter;
  const char* typed;
  const char* shown;
};

class TypedDecimalComma : public testing::TestWithParam<TypedCommaCase> {};

TEST_P(TypedDecimalComma, IsTakenAsTheFilterMeansIt) {
  double energy = 100;
  EnergyDlg dialog(energy);
  ASSERT_TRUE(dialog.Create());
  dialog.edit->SetValidator(new TFilterValidator(GetParam().filter));
  dialog.edit->SetText("");
  QTest::keyClicks(dialog.edit->LineEdit(), GetParam().typed);
  EXPECT_EQ(dialog.edit->GetText(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, TypedDecimalComma,
    testing::Values(TypedCommaCase{"numberCell", "0-9.eE+ -", "-2,5e-3", "-2.5e-3"},
                    TypedCommaCase{"cellWithCommas", "0-9,. ", "2,5", "2,5"},
                    TypedCommaCase{"wholeNumberCell", "0-9", "2,5", "25"}),
    [](const testing::TestParamInfo<TypedCommaCase>& info) { return std::string(info.param.name); });

TEST(Dialog, OkWithBadValueShowsMessageAndStaysOpen) {
  double energy = 100;
  EnergyDlg dialog(energy);
  win::ScriptedMessageBox messages;
  int result = -1;
  bool openAfterBadOk = false;
  QTimer::singleShot(0, [&] {
    dialog.edit->SetText("5000");
    dialog.EvCommand(win::IDOK);
    openAfterBadOk = dialog.Dialog()->isVisible();
    dialog.edit->SetText("250");
    dialog.EvCommand(win::IDOK);
  });
  result = dialog.Execute();
  EXPECT_TRUE(openAfterBadOk);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "Check cells!");
  EXPECT_EQ(result, win::IDOK);
  EXPECT_DOUBLE_EQ(energy, 250);
}

TEST(Dialog, CancelLeavesValueAndEscCancels) {
  double energy = 100;
  EnergyDlg dialog(energy);
  QTimer::singleShot(0, [&] {
    dialog.edit->SetText("300");
    QTest::keyClick(dialog.Dialog(), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), win::IDCANCEL);
  EXPECT_DOUBLE_EQ(energy, 100);
}

// An end of the program asked from outside while a dialog stands under its message box: the box
// closes as its Esc answers it, then the dialog as its Cancel does; its value stays. A dialog
// that opens while nobody answers ends at once, shown to nobody.
TEST(Dialog, CancelledUnderItsMessageBoxAndNotShownWhileNobodyAnswers) {
  InstallGuiServices();
  double energy = 100;
  EnergyDlg dialog(energy);
  bool boxStood = false;
  QTimer::singleShot(0, [&] {
    dialog.edit->SetText("5000");
    QTimer::singleShot(0, [&] {
      boxStood = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
      CancelModalDialogs();
    });
    dialog.EvCommand(win::IDOK);  // "Check cells!" stands
  });
  EXPECT_EQ(dialog.Execute(), win::IDCANCEL);
  EXPECT_TRUE(boxStood);
  EXPECT_DOUBLE_EQ(energy, 100);

  const auto previous = SetNobodyAnswers([] { return true; });
  EnergyDlg unanswered(energy);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = QApplication::activeModalWidget() != nullptr;
    if (shown) QApplication::activeModalWidget()->close();
  });
  EXPECT_EQ(unanswered.Execute(), win::IDCANCEL);
  QApplication::processEvents();
  EXPECT_FALSE(shown);
  SetNobodyAnswers(previous);
  UninstallGuiServices();
}

TEST(Dialog, ControlsFoundByIdAndRadioRunIsExclusive) {
  double energy = 1;
  EnergyDlg dialog(energy);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.ControlById<TEdit>(IDC_ENERGY), dialog.edit);
  EXPECT_EQ(dialog.ControlById<TEdit>(IDC_SOUND), nullptr);
  EXPECT_NE(dialog.GetControl(win::IDOK), nullptr);  // OK and Cancel were added
  EXPECT_EQ(dialog.modeA->GetCheck(), BF_CHECKED);
  dialog.modeB->Button()->click();
  EXPECT_EQ(dialog.modeA->GetCheck(), BF_UNCHECKED);
  EXPECT_EQ(dialog.modeB->GetCheck(), BF_CHECKED);
  EXPECT_EQ(dialog.method->GetSelIndex(), 1);
  EXPECT_EQ(dialog.method->GetText(), "second");
}

// The window behind a dialog (a tool window's main window): the commands that reach it.
class WindowBehind : public TWindow {
 public:
  void EvCommand(int id) override { commands.push_back(id); }
  std::vector<int> commands;
};

// The clicks and choices of a dialog's controls are the dialog's: those it does not answer (a
// switch read at OK) reach no window behind it, where their numbers may stand for menu commands;
// an answered one runs its handler; a command the dialog's code gives that names none of its
// controls goes on to its parent.
TEST(Dialog, TheClicksOfItsControlsStayInTheDialog) {
  WindowBehind behind;
  double energy = 100;
  EnergyDlg dialog(energy, &behind);
  int modeBClicks = 0;
  dialog.SetCommandHandler(IDC_MODE_B, [&] { ++modeBClicks; });
  ASSERT_TRUE(dialog.Create());
  QWidget& window = *dialog.GetWidget();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Each switch clicked on its box, at the left of its row.
  for (const TControl* clicked : std::initializer_list<const TControl*>{dialog.sound, dialog.modeA, dialog.modeB}) {
    const QWidget& box = *clicked->GetWidget();
    ClickThroughWindow(box, QPoint(6, box.height() / 2));
  }
  ASSERT_TRUE(TabThroughWindowTo(*dialog.method->GetWidget()));
  KeyThroughWindow(window, Qt::Key_Up);
  EXPECT_EQ(dialog.sound->GetCheck(), BF_CHECKED);
  EXPECT_EQ(dialog.method->GetSelIndex(), 0);
  EXPECT_EQ(modeBClicks, 1);
  EXPECT_EQ(behind.commands, std::vector<int>{});
  dialog.EvCommand(4242);
  EXPECT_EQ(behind.commands, std::vector<int>{4242});
}

// A dialog whose first control read is no field: a switch above its two fields, A and Z.
class SwitchAboveFieldsDlg : public TDialog {
 public:
  explicit SwitchAboveFieldsDlg(bool zChosen) : TDialog(nullptr, "Nucleus"), zChosen_(zChosen) {
    new TCheckBox(this, IDC_SOUND, "Sound");
    a = new TEdit(this, IDC_ENERGY, 10);
    z = new TEdit(this, IDC_METHOD, 10);
  }
  void SetupWindow() override {
    a->SetText("42");
    z->SetText("16");
    if (zChosen_) z->SetFocus();
  }
  TEdit* a;
  TEdit* z;

 private:
  bool zChosen_;
};

// The digits typed at once land in the dialog's first field, or in the field its set-up chose,
// and replace its text.
TEST(DialogOpening, TheDigitsTypedAtOnceReplaceTheFirstFieldOrTheOneTheSetUpChose) {
  struct Row {
    const char* name;
    bool zChosen;
    std::string a, z;  // after "7" typed
  };
  const Row rows[] = {{"first field", false, "7", "16"}, {"field chosen", true, "42", "7"}};
  for (const Row& row : rows) {
    SwitchAboveFieldsDlg dialog(row.zChosen);
    ASSERT_TRUE(dialog.Create());
    QWidget& widget = *dialog.GetWidget();
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    KeyThroughWindow(widget, Qt::Key_7);
    EXPECT_EQ(dialog.a->GetText(), row.a) << row.name;
    EXPECT_EQ(dialog.z->GetText(), row.z) << row.name;
  }
}

// Shown again and given the focus (as after a pick on the chart), a dialog keeps the field the
// user was in, its text selected as at the opening: the digits typed then replace it.
TEST(DialogOpening, ShownAgainItKeepsTheFieldTheUserWasIn) {
  SwitchAboveFieldsDlg dialog(false);
  ASSERT_TRUE(dialog.Create());
  QWidget& widget = *dialog.GetWidget();
  widget.show();
  widget.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  ASSERT_TRUE(TabThroughWindowTo(*dialog.z->GetWidget()));
  KeyThroughWindow(widget, Qt::Key_1);
  dialog.Show(false);
  dialog.Show(true);
  dialog.SetFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  KeyThroughWindow(widget, Qt::Key_2);
  EXPECT_EQ(dialog.z->GetText(), "2");
  EXPECT_EQ(dialog.a->GetText(), "42");
}

TEST(FilterValidator, CharacterSets) {
  const TFilterValidator numbers("0-9.eE+ -");
  EXPECT_TRUE(numbers.IsValidInput("-1.5E+3 "));
  EXPECT_FALSE(numbers.IsValidInput("1,5"));
  const TFilterValidator signs("0-9.eE+- ");
  EXPECT_TRUE(signs.IsValidInput("-1.5e+3 "));
  EXPECT_FALSE(signs.IsValidInput(","));
  const TFilterValidator letters("a-c-");
  EXPECT_TRUE(letters.IsValidInput("abc-"));
  EXPECT_FALSE(letters.IsValidInput("d"));
  const TRangeValidator range(-5, 10);
  EXPECT_TRUE(range.IsValid("+10"));
  EXPECT_FALSE(range.IsValid("11"));
  EXPECT_FALSE(range.IsValid("1-"));
}

}  // namespace
