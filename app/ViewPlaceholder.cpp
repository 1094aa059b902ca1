#include "app/ViewPlaceholder.h"

#include "app/ProgramFonts.h"
#include "platform/owl/DeviceContext.h"

TViewPlaceholder::TViewPlaceholder(TWindow* parent, const std::string& title, const std::string& label)
    : TWindow(parent, title), label_(label) {
  SetBkgndColor(TColor(236, 240, 244));
}

void TViewPlaceholder::Paint(TDC& dc, bool, const TRect&) {
  const TRect client = GetClientRect();
  dc.SelectObject(TPen{TColor(170, 180, 190), 1, PS_SOLID});
  dc.SelectObject(TBrush::Hollow());
  dc.Rectangle(client);
  dc.SelectObject(ProgramFont(3));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(TColor(120, 130, 140));
  dc.SetTextAlign(TA_CENTER | TA_BASELINE);
  dc.TextOut(client.Width() / 2, client.Height() / 2, label_);
}
