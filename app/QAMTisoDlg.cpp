#include "app/QAMTisoDlg.h"

#include <cstdio>
#include <cstdlib>

#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"

namespace {

constexpr std::size_t kNumberTextLimit = 30;

}  // namespace

TQAMTisoDlg::TQAMTisoDlg(TWindow* parent, double& days, int& events, int resourceId)
    : TDialog(parent, "Define parameters for QAMT isotope plot"), days_(days), events_(events) {
  (void)resourceId;  // one layout serves the resource
  new TStatic(this, -1, "Number of days to run");
  daysEdit = new TEdit(this, kQAMTDaysEditId, kNumberTextLimit);
  daysEdit->SetValidator(new TFilterValidator("0-9.eE+ -"));
  new TStatic(this, -1, "Minimum number of events");
  eventsEdit = new TEdit(this, kQAMTEventsEditId, kNumberTextLimit);
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel);
}

void TQAMTisoDlg::SetupWindow() {
  TDialog::SetupWindow();
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", days_);
  std::string days = text;
  TrimNumberText(days);
  daysEdit->SetText(days);
  eventsEdit->SetText(std::to_string(events_));
}

void TQAMTisoDlg::CmOk() {
  const double days = ReadLeadingNumber(daysEdit->GetText());
  const int events = std::atoi(eventsEdit->GetText().c_str());
  days_ = days > 0.0 ? days : 1.0;
  events_ = events > 0 ? events : 1;
  TDialog::CmOk();
}
