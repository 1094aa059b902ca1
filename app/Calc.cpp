#include "app/Calc.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <cctype>

#include "app/ModelessTools.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Messages.h"

namespace {

using K = TControlKind;
constexpr int kFlashMilliseconds = 120;
const TColor kDialogBlue{0, 0, 255};
const TColor kLightYellow{255, 255, 0};

// The keypad: the functions in the two left columns, the numbers and operators on the right.
const TControlRow kRows[] = {
    {IDC_CALC_DISPLAY, K::kStatic, "0", {0, 0, 0, 1, 6}},
    {'I', K::kButton, "s&in", {0, 1, 0}},
    {'A', K::kButton, "&asin", {0, 1, 1}},
    {'C', K::kButton, "C", {0, 1, 2}},
    {8, K::kButton, "<-", {0, 1, 3}},
    {95, K::kButton, "+/-", {0, 1, 4}},
    {'/', K::kButton, "/", {0, 1, 5}},
    {'S', K::kButton, "co&s", {0, 2, 0}},
    {'O', K::kButton, "ac&os", {0, 2, 1}},
    {'7', K::kButton, "7", {0, 2, 2}},
    {'8', K::kButton, "8", {0, 2, 3}},
    {'9', K::kButton, "9", {0, 2, 4}},
    {'*', K::kButton, "*", {0, 2, 5}},
    {'T', K::kButton, "&tan", {0, 3, 0}},
    {'X', K::kButton, "&x^y", {0, 3, 1}},
    {'4', K::kButton, "4", {0, 3, 2}},
    {'5', K::kButton, "5", {0, 3, 3}},
    {'6', K::kButton, "6", {0, 3, 4}},
    {'-', K::kButton, "-", {0, 3, 5}},
    {'G', K::kButton, "l&g", {0, 4, 0}},
    {'N', K::kButton, "l&n", {0, 4, 1}},
    {'1', K::kButton, "1", {0, 4, 2}},
    {'2', K::kButton, "2", {0, 4, 3}},
    {'3', K::kButton, "3", {0, 4, 4}},
    {'+', K::kButton, "+", {0, 4, 5}},
    {'E', K::kButton, "&exp", {0, 5, 0}},
    {'Q', K::kButton, "s&qrt", {0, 5, 1}},
    {'0', K::kButton, "0", {0, 5, 2}},
    {'.', K::kButton, ".", {0, 5, 3}},
    {'%', K::kButton, "%", {0, 5, 4}},
    {'=', K::kButton, "=", {0, 5, 5}},
    {IDC_CALC_DEGREES, K::kRadioButton, "&deg", {0, 6, 0}},
    {IDC_CALC_RADIANS, K::kRadioButton, "&rad", {0, 6, 1}},
};

bool IsKeyId(int id) {
  for (const TControlRow& row : kRows)
    if (row.id == id) return id != IDC_CALC_DISPLAY;
  return false;
}

}  // namespace

void RunCalculator(TWindow* parent) { ShowModelessTool(new TCalc(parent)); }

const TAcceleratorTable& CalculatorAccelerators() {
  static const TAcceleratorTable table{
      {VK_BACK, 8}, {VK_RETURN, 13}, {VK_ESCAPE, 27}, {'C', 67}, {'c', 67}, {'_', 95},
      {'0', 48},    {'1', 49},       {'2', 50},       {'3', 51}, {'4', 52}, {'5', 53},
      {'6', 54},    {'7', 55},       {'8', 56},       {'9', 57}, {'%', 37}, {'/', 47},
      {'*', 42},    {'-', 45},       {'+', 43},       {'=', 61}, {'.', 46},
      {',', 46}};  // the decimal key of a comma keypad types ','
  return table;
}

TCalc::TCalc(TWindow* parent, int) : TDialog(parent, "Calculator") {
  CreateControls(this, kRows);
}

void TCalc::LayoutChildren() {
  TDialog::LayoutChildren();
  // The platform's OK and Cancel have no place on the keypad: Esc and the close box close it.
  for (int id : {win::IDOK, win::IDCANCEL})
    if (TControl* button = GetControl(id)) button->Show(false);
}

void TCalc::SetupWindow() {
  TDialog::SetupWindow();
  ControlById<TRadioButton>(IDC_CALC_DEGREES)->Check();
  ControlById<TRadioButton>(IDC_CALC_RADIANS)->Uncheck();
  InstallAccelerators(*this, CalculatorAccelerators(), [this](int key) { EvAccelerator(key); });
  // Numbers stand at the right of the display, as on a pocket calculator.
  static_cast<QLabel*>(GetControl(IDC_CALC_DISPLAY)->GetWidget())->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The switches' captions stand on the blue background.
  for (int id : {IDC_CALC_DEGREES, IDC_CALC_RADIANS}) {
    QWidget* radio = GetControl(id)->GetWidget();
    QPalette palette = radio->palette();
    palette.setColor(QPalette::WindowText, QColor(kLightYellow.Red(), kLightYellow.Green(), kLightYellow.Blue()));
    radio->setPalette(palette);
  }
  UpdateDisplay();
}

void TCalc::EvCommand(int id) {
  if (!IsKeyId(id)) {
    TDialog::EvCommand(id);
    return;
  }
  // A key's click is the calculator's alone, as its key typed is: passed on, the main window
  // would take its id for a command (refused during a calculation, with a message).
  PressKey(id & 0xFF);
  if (id == IDC_CALC_DEGREES || id == IDC_CALC_RADIANS) UpdateMode();
}

void TCalc::EvAccelerator(int key) {
  FlashButton(key);
  PressKey(key);
}

void TCalc::PressKey(int key) {
  if (!calculator_.PressKey(key)) {
    CloseWindow(win::IDCANCEL);
    return;
  }
  UpdateDisplay();
}

void TCalc::UpdateMode() {
  const bool degrees = ControlById<TRadioButton>(IDC_CALC_DEGREES)->IsChecked();
  calculator_.SetAngleMode(degrees ? PocketCalculator::kDegrees : PocketCalculator::kRadians);
}

void TCalc::UpdateDisplay() { ControlById<TStatic>(IDC_CALC_DISPLAY)->SetText(calculator_.DisplayText()); }

void TCalc::FlashButton(int key) {
  const int id = key == PocketCalculator::kKeyEnter ? '=' : (key < 128 ? std::toupper(key) : key);
  auto* button = ControlById<TButton>(id);
  if (!button || !button->IsCreated()) return;
  auto* widget = static_cast<QAbstractButton*>(button->GetWidget());
  widget->setDown(true);
  QTimer::singleShot(kFlashMilliseconds, widget, [widget] { widget->setDown(false); });
}

std::optional<TCtlColors> TCalc::EvCtlColor(TControl* control, TCtlColorKind kind) {
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, kDialogBlue};
  if (control && control->GetId() == IDC_CALC_DISPLAY) return TCtlColors{kLightYellow, TColor::Black};
  return std::nullopt;
}
