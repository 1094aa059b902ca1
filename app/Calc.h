#pragma once
// TCalc ("Calculator", resource 91): the pocket calculator window, modeless. Its buttons are
// keys whose control ids are the key codes; the keyboard reaches the same keys through the
// accelerator table 92, and the letters marked in the buttons' texts with Alt. A key from the
// keyboard flashes its button. The arithmetic is PocketCalculator's.

#include "platform/owl/Accelerators.h"
#include "platform/owl/Dialog.h"
#include "tools/calculator/PocketCalculator.h"

inline constexpr int kCalculatorDialogResource = 91;
inline constexpr int kCalculatorAcceleratorTable = 92;

enum CalcIds {
  IDC_CALC_DISPLAY = 94,
  IDC_CALC_DEGREES = 68,
  IDC_CALC_RADIANS = 82,
};

// Opens a calculator beside parent (several can be open).
void RunCalculator(TWindow* parent);

// Accelerator table 92: backspace, Enter, Esc, "C" and "c", "_", the digits, "%", "/", "*",
// "-", "+", "=" and ".".
const TAcceleratorTable& CalculatorAccelerators();

class TCalc : public TDialog {
 public:
  explicit TCalc(TWindow* parent, int resourceId = kCalculatorDialogResource);

  void SetupWindow() override;
  // A button click: the key of the button (the low byte of its id), also while a calculation
  // runs (the calculator changes nothing of the document).
  void EvCommand(int id) override;
  // An accelerator: flashes the key's button, then runs the key.
  void EvAccelerator(int key);
  void PressKey(int key);
  // Angle mode 0 when "&deg" is selected, else 1.
  void UpdateMode();
  // The display shows the calculator's number with its sign.
  virtual void UpdateDisplay();
  // Shows the button of the key pressed for a moment (Enter: the "=" button).
  void FlashButton(int key);
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;
  // Esc and the close box close the window; there is no OK.
  void CmOk() override {}

  const PocketCalculator& Calculator() const { return calculator_; }

 protected:
  void LayoutChildren() override;

 private:
  PocketCalculator calculator_;
};
