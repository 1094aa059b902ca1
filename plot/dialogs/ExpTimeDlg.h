#pragma once
// TExpTimeDlg ("Expended time to calculate all nuclei"): a small modeless window that shows how
// long a calculation over many nuclei took, as hours:minutes:seconds and in seconds.

#include <string>

#include "platform/owl/Dialog.h"

inline constexpr int kExpTimeDialogResource = 8753;

enum ExpTimeDlgIds {
  IDC_EXPTIME_CLOCK = 11474,
  IDC_EXPTIME_SECONDS = 11475,
};

// "%02d:%02d:%02d" of the seconds (the hour field grows beyond two digits).
std::string ElapsedClockText(long seconds);

class TExpTimeDlg : public TDialog {
 public:
  TExpTimeDlg(TWindow* parent, long seconds, int resourceId = kExpTimeDialogResource);
  void SetupWindow() override;

  TStatic* clock;
  TStatic* secondsText;

 private:
  long seconds_;
};

// Opens the dialog modeless; it deletes itself when the user quits it.
void ShowExpendedTime(TWindow* parent, long seconds);
