// The calculator window driven headless: its buttons, the keyboard through the accelerator
// table, the mnemonics, the angle switches, the error state and closing with Esc; and the
// calculator of the started program used during a long calculation.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "app/Calc.h"
#include "app/UnitsConverterDlg.h"
#include "app/CommandIds.h"
#include "physics/CalculationRun.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/MainWindowCommands.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/WindowClicks.h"

namespace {

class CalcTest : public testing::Test {
 protected:
  TCalc& Open() {
    calc_ = std::make_unique<TCalc>(nullptr);
    EXPECT_TRUE(calc_->Create());
    calc_->Show(true);
    return *calc_;
  }
  // Clicks the buttons of the keys, one character a key.
  void Click(const std::string& keys) {
    for (char key : keys) ::Click(calc_->GetControl(std::toupper(key)));
  }
  void Type(const char* keys) { QTest::keyClicks(calc_->GetWidget(), keys); }
  std::string Shown() const { return calc_->ControlById<TStatic>(IDC_CALC_DISPLAY)->GetText(); }
  QAbstractButton* Button(int id) const { return static_cast<QAbstractButton*>(calc_->GetControl(id)->GetWidget()); }

  std::unique_ptr<TCalc> calc_;
};

TEST_F(CalcTest, ButtonsAreKeys) {
  Open();
  EXPECT_EQ(Shown(), "0");
  Click("7+5=");
  EXPECT_EQ(Shown(), "12");
  Click("C2X10=");
  EXPECT_EQ(Shown(), "1024");
  Click("4Q5");
  EXPECT_EQ(Shown(), "25");
  Click("C5");
  ::Click(calc_->GetControl(95));  // "+/-"
  EXPECT_EQ(Shown(), "-5");
  ::Click(calc_->GetControl(8));  // "<-"
  EXPECT_EQ(Shown(), "-0");
}

TEST_F(CalcTest, KeyboardReachesTheKeysThroughTheAcceleratorTable) {
  Open();
  Type("2/3=");
  EXPECT_EQ(Shown(), "0.666666666667");
  Type("c1/3");
  QTest::keyClick(calc_->GetWidget(), Qt::Key_Return);
  EXPECT_EQ(Shown(), "0.3333333333333");
  Type("c50+10%");
  EXPECT_EQ(Shown(), "55");
  Type("C50*10%");
  EXPECT_EQ(Shown(), "5");
  QTest::keyClick(calc_->GetWidget(), Qt::Key_Backspace);
  EXPECT_EQ(Shown(), "0");  // after a result backspace starts a new number
  Type("12");
  QTest::keyClick(calc_->GetWidget(), Qt::Key_Backspace);
  EXPECT_EQ(Shown(), "1");
  EXPECT_TRUE(calc_->IsWindowVisible());
}

// The decimal key of a comma keypad types ','; the calculator takes it for the point.
TEST_F(CalcTest, CommaKeyIsTheDecimalPoint) {
  Open();
  Type("2,5");
  EXPECT_EQ(Shown(), "2.5");
  Type("*2=");
  EXPECT_EQ(Shown(), "5");
}

TEST_F(CalcTest, AcceleratorFlashesItsButton) {
  Open();
  Type("7");
  EXPECT_TRUE(Button('7')->isDown());
  QTest::keyClick(calc_->GetWidget(), Qt::Key_Enter);
  EXPECT_TRUE(Button('=')->isDown());
  QTest::qWait(200);
  EXPECT_FALSE(Button('7')->isDown());
  EXPECT_FALSE(Button('=')->isDown());
}

TEST_F(CalcTest, FunctionButtonsHaveTheirMnemonics) {
  Open();
  const std::pair<int, Qt::Key> mnemonics[] = {{'Q', Qt::Key_Q}, {'G', Qt::Key_G}, {'N', Qt::Key_N},
                                               {'E', Qt::Key_E}, {'X', Qt::Key_X}, {'I', Qt::Key_I},
                                               {'S', Qt::Key_S}, {'A', Qt::Key_A}, {'O', Qt::Key_O},
                                               {'T', Qt::Key_T}, {IDC_CALC_DEGREES, Qt::Key_D},
                                               {IDC_CALC_RADIANS, Qt::Key_R}};
  for (const auto& [id, key] : mnemonics) EXPECT_EQ(Button(id)->shortcut(), QKeySequence(Qt::ALT | key)) << id;
}

TEST_F(CalcTest, AngleSwitchesConvertAndSetTheMode) {
  Open();
  EXPECT_TRUE(Button(IDC_CALC_DEGREES)->isChecked());
  Type("30");
  Click("I");
  EXPECT_EQ(Shown(), "0.5");
  Type("c180");
  Button(IDC_CALC_RADIANS)->click();
  EXPECT_EQ(calc_->Calculator().GetAngleMode(), PocketCalculator::kRadians);
  EXPECT_EQ(Shown(), "3.14159265359");
  Button(IDC_CALC_DEGREES)->click();
  EXPECT_EQ(calc_->Calculator().GetAngleMode(), PocketCalculator::kDegrees);
  EXPECT_EQ(Shown(), "180.000000000012");  // the shown radians were rounded
}

TEST_F(CalcTest, OnlyClearLeavesTheErrorState) {
  Open();
  Type("1/0=");
  EXPECT_EQ(Shown(), "Error");
  Type("5+");
  Click("Q");
  EXPECT_EQ(Shown(), "Error");
  Type("C");
  EXPECT_EQ(Shown(), "0");
}

TEST_F(CalcTest, TwentyThirdDigitIsIgnored) {
  Open();
  Type("12345678901234567890123");
  EXPECT_EQ(Shown(), "1234567890123456789012");
}

TEST_F(CalcTest, DisplayIsLightYellowOnBlackOnBlue) {
  Open();
  const QWidget* display = calc_->GetControl(IDC_CALC_DISPLAY)->GetWidget();
  EXPECT_EQ(display->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_EQ(display->palette().color(QPalette::Window), QColor(0, 0, 0));
  EXPECT_EQ(calc_->GetWidget()->palette().color(QPalette::Window), QColor(0, 0, 255));
  EXPECT_FALSE(calc_->GetControl(win::IDOK)->IsWindowVisible());
}

TEST(CalcWindows, EscClosesAndDeletesTheWindow) {
  TWindow owner(nullptr);
  ASSERT_TRUE(owner.Create());
  RunCalculator(&owner);
  RunCalculator(&owner);
  ASSERT_EQ(owner.Children().size(), 2u);  // several calculators at once
  auto* calc = dynamic_cast<TCalc*>(owner.Children().front());
  ASSERT_NE(calc, nullptr);
  EXPECT_TRUE(calc->IsWindowVisible());
  QTest::keyClick(calc->GetWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(owner.Children().size(), 1u);
}

using CalculatorDuringACalculation = StartedAppFixture;

// While a calculation runs (a Brho scan lets the events through at its polls of Esc), the
// calculator takes its keys clicked as it takes them typed: the number shows, and no "A
// calculation is running" message comes.
TEST_F(CalculatorDuringACalculation, TakesClickedAndTypedKeysWithoutAMessage) {
  ShowFrame();
  SendMainWindowCommand(kCmMathCalculator);
  TCalc* calc = nullptr;
  for (TWindow* child : Main()->Children())
    if (auto* found = dynamic_cast<TCalc*>(child)) calc = found;
  ASSERT_NE(calc, nullptr);
  const QWidget& window = *calc->GetWidget();
  {
    const CalculationRun scan(Main()->GetHandle());
    win::ListenForEscapeKeyDuring([&] {
      ASSERT_TRUE(IsInsideCalculation());
      ASSERT_TRUE(ClickThroughWindow(*calc->GetControl('7')->GetWidget()));
      KeyThroughWindow(window, Qt::Key_8);
      ASSERT_TRUE(ClickThroughWindow(*calc->GetControl('+')->GetWidget()));
      ASSERT_TRUE(ClickThroughWindow(*calc->GetControl('2')->GetWidget()));
      KeyThroughWindow(window, Qt::Key_Equal);
    });
  }
  EXPECT_EQ(calc->ControlById<TStatic>(IDC_CALC_DISPLAY)->GetText(), "80");
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  calc->CloseWindow(win::IDCANCEL);
}

// The same for a choice the tool window reads later, a box of choices it does not answer at once:
// the units converter takes the quantity chosen and converts it, and no message comes.
TEST_F(CalculatorDuringACalculation, TheUnitsConverterTakesItsChoiceWithoutAMessage) {
  ShowFrame();
  SendMainWindowCommand(kCmUnitsConverter);
  TUnitsConverterDlg* converter = nullptr;
  for (TWindow* child : Main()->Children())
    if (auto* found = dynamic_cast<TUnitsConverterDlg*>(child)) converter = found;
  ASSERT_NE(converter, nullptr);
  QWidget& window = *converter->GetWidget();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  {
    const CalculationRun scan(Main()->GetHandle());
    win::ListenForEscapeKeyDuring([&] {
      ASSERT_TRUE(IsInsideCalculation());
      ASSERT_TRUE(TabThroughWindowTo(*converter->GetControl(IDC_UC_QUANTITY)->GetWidget()));
      KeyThroughWindow(window, Qt::Key_End);  // the last quantity, the electric rigidity
      ASSERT_TRUE(ClickThroughWindow(*converter->GetControl(win::IDOK)->GetWidget()));  // Convert
    });
  }
  EXPECT_EQ(converter->ControlById<TComboBox>(IDC_UC_QUANTITY)->GetSelIndex(), kErho);
  EXPECT_EQ(converter->ResultText(kErho), "100");
  EXPECT_EQ(Texts(), std::vector<std::string>{});
  converter->CloseWindow(win::IDCANCEL);
}

}  // namespace
