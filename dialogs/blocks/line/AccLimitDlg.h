#pragma once
// TAccLimitDlg (resource 6097, captioned with the value's name): one number typed within
// optional bounds, both included; -777 stands for no bound. A value outside them is refused
// with a message and the dialog stays open; OK replaces the caller's value, Cancel leaves it.

#include <string>

#include "platform/owl/Dialog.h"

inline constexpr int kAccLimitResource = 6097;

enum AccLimitDlgIds {
  IDC_LIMIT_VALUE = 6070,
  IDC_LIMIT_PROMPT = 6071,
  IDC_LIMIT_UPPER = 6063,
  IDC_LIMIT_LOWER = 6064,
  IDC_LIMIT_UPPER_LABEL = 96063,
  IDC_LIMIT_LOWER_LABEL = 96064,
};

class TAccLimitDlg : public TDialog {
 public:
  TAccLimitDlg(TWindow* parent, double* value, double lower, double upper, const std::string& name,
               int resourceId = kAccLimitResource);

  void SetupWindow() override;
  void CmOk() override;

  // The value may also be typed in exponent form and with a "+" ("0-9.+Ee -"), and is shown with
  // its significant digits (a coefficient of 2.5e-05 is offered as such, not as 0.00), all that
  // it needs to read back as itself. A cell that is not one whole number is then refused.
  void AcceptExponentForm();

  TEdit* valueEdit;

 private:
  void ShowBound(int id, int labelId, double bound);

  bool exponentForm_ = false;

  double* value_;
  double lower_;
  double upper_;
  std::string name_;
};
