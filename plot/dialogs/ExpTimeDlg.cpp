/*
 * Shows a calculation's duration in a modeless window, as a clock text and as plain seconds, both
 * filled at set-up from the stored count.
 */
#include "plot/dialogs/ExpTimeDlg.h"

#include <cstdio>

#include "platform/owl/ControlTable.h"

namespace {

using K = TControlKind;

const TControlRow kExpTimeRows[] = {
    {IDC_EXPTIME_CLOCK, K::kStatic, "00:00:00", {0, 0, 0, 1, 3}},
    {-1, K::kStatic, "or", {0, 1, 0}},
    {IDC_EXPTIME_SECONDS, K::kStatic, "0", {0, 1, 1}},
    {-1, K::kStatic, "sec", {0, 1, 2}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

}  // namespace

std::string ElapsedClockText(long seconds) {
  char text[48];
  // 3725 seconds give 1 hour, 125 left over as 2 minutes, and 5 seconds: "01:02:05".
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return text;
}

TExpTimeDlg::TExpTimeDlg(TWindow* parent, long seconds, int)
    : TDialog(parent, "Expended time to calculate all nuclei"), seconds_(seconds) {
  CreateControls(this, kExpTimeRows);
  clock = ControlById<TStatic>(IDC_EXPTIME_CLOCK);
  secondsText = ControlById<TStatic>(IDC_EXPTIME_SECONDS);
}

void TExpTimeDlg::SetupWindow() {
  TDialog::SetupWindow();
  clock->SetText(ElapsedClockText(seconds_));
  secondsText->SetText(std::to_string(seconds_));
}

void ShowExpendedTime(TWindow* parent, long seconds) {
  // The window outlives this call, so it lives on the heap and frees itself on closing. If it
  // cannot be created, it will never close, and is deleted here.
  auto* dialog = new TExpTimeDlg(parent, seconds);
  dialog->SetDeleteOnClose(true);
  if (!dialog->CreateModeless()) delete dialog;
}
