// A wheel turn over a control of a dialog taller than the screen: it steps the control's value
// only while the user has given the control the focus; over any other control the dialog
// scrolls on and the value stays. The turns come through the dialog's window, as the window
// system gives them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <string>

#include "platform/owl/Controls.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Slider.h"
#include "tests/support/WindowClicks.h"

namespace {

constexpr int kFirstField = 600;
constexpr int kShape = 601;
constexpr int kMaterial = 602;
constexpr int kSteps = 603;
constexpr int kCount = 604;
constexpr int kFillerRows = 100;  // more than a screen holds

// A spin box the window makes with Qt itself, not as one of the dialog classes' controls.
class CountSpinBox : public TControl {
 public:
  CountSpinBox(TWindow* parent, int id) : TControl(parent, id, {}) {}
  QSpinBox* Box() const { return static_cast<QSpinBox*>(GetWidget()); }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override {
    auto* box = new QSpinBox(parentWidget);
    box->setRange(0, 100);
    box->setValue(50);
    return box;
  }
};

// A field, then a combo box, an editable one, a slider and a spin box, above rows enough to
// make the dialog scroll.
class TallControlsDlg : public TDialog {
 public:
  TallControlsDlg() : TDialog(nullptr, "Controls") {
    const auto row = [this](int r, const std::string& label, TControl* control) {
      (new TStatic(this, -1, label))->SetLayoutCell({0, r, 0});
      control->SetLayoutCell({0, r, 1});
    };
    row(0, "Energy", field = new TEdit(this, kFirstField, 10));
    row(1, "Shape", shape = new TComboBox(this, kShape));
    row(2, "Material", material = new TComboBox(this, kMaterial, true));
    row(3, "Steps", steps = new THSlider(this, kSteps));
    row(4, "Count", count = new CountSpinBox(this, kCount));
    for (int r = 5; r < 5 + kFillerRows; ++r) row(r, "Energy " + std::to_string(r), new TEdit(this, 700 + r, 10));
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    for (TComboBox* box : {shape, material})
      for (const char* item : {"gaussian", "uniform", "triangle"}) box->AddString(item);
    shape->SetSelIndex(0);
    material->SetSelIndex(0);
    steps->SetRange(0, 100);
    steps->SetPosition(50);
  }

  TEdit* field;
  TComboBox* shape;
  TComboBox* material;
  TSlider* steps;
  CountSpinBox* count;
};

struct ControlCase {
  const char* name;
  QWidget* (*widget)(TallControlsDlg&);
  int (*value)(TallControlsDlg&);  // as the program reads it
};

const ControlCase kControls[] = {
    {"combo box", [](TallControlsDlg& d) -> QWidget* { return d.shape->GetWidget(); },
     [](TallControlsDlg& d) { return d.shape->GetSelIndex(); }},
    {"editable combo box", [](TallControlsDlg& d) -> QWidget* { return d.material->GetWidget(); },
     [](TallControlsDlg& d) { return d.material->GetSelIndex(); }},
    {"slider", [](TallControlsDlg& d) -> QWidget* { return d.steps->GetWidget(); },
     [](TallControlsDlg& d) { return d.steps->GetPosition(); }},
    {"spin box made with Qt", [](TallControlsDlg& d) -> QWidget* { return d.count->GetWidget(); },
     [](TallControlsDlg& d) { return d.count->Box()->value(); }},
};

class WheelOverControls : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Create());
    dialog.Dialog()->show();
    dialog.Dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.Dialog()));
    area = dialog.Dialog()->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr) << "the dialog scrolls";
    // The user works in the first field.
    ClickThroughWindow(*dialog.field->GetWidget(), dialog.field->GetWidget()->rect().center());
    ASSERT_TRUE(dialog.field->GetWidget()->hasFocus());
  }
  int ScrolledTo() const { return area->verticalScrollBar()->value(); }

  TallControlsDlg dialog;
  QScrollArea* area = nullptr;
};

TEST_F(WheelOverControls, AControlWithoutTheFocusLeavesItsValueAndTheDialogScrollsOn) {
  for (const ControlCase& c : kControls) {
    area->verticalScrollBar()->setValue(0);
    QWidget& control = *c.widget(dialog);
    const int value = c.value(dialog);
    WheelThroughWindow(control, control.rect().center());  // a notch towards the user
    EXPECT_EQ(c.value(dialog), value) << c.name;
    EXPECT_GT(ScrolledTo(), 0) << c.name << ": the dialog scrolls down";
    EXPECT_FALSE(control.hasFocus()) << c.name << ": the turn gives no focus";
    EXPECT_TRUE(dialog.field->GetWidget()->hasFocus()) << c.name;
  }
}

TEST_F(WheelOverControls, AControlTheUserTabbedIntoStepsItsValueAndTheDialogStays) {
  for (const ControlCase& c : kControls) {
    area->verticalScrollBar()->setValue(0);
    QWidget& control = *c.widget(dialog);
    ASSERT_TRUE(TabThroughWindowTo(control)) << c.name;
    const int value = c.value(dialog);
    const int scrolledTo = ScrolledTo();
    WheelThroughWindow(control, control.rect().center());
    EXPECT_NE(c.value(dialog), value) << c.name;
    EXPECT_EQ(ScrolledTo(), scrolledTo) << c.name;
  }
}

}  // namespace
