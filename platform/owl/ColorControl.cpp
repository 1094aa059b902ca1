#include "platform/owl/ColorControl.h"

#include <QWidget>
#include <cstring>

namespace {

// The swatch's size in a laid-out dialog [pixels].
constexpr int kSwatchWidth = 80;
constexpr int kSwatchHeight = 24;

}  // namespace

TColorControl::TColorControl(TWindow* parent, int id, TColor colour)
    : TOwnerDrawnControl(parent, id, {}, 0, 0, kSwatchWidth, kSwatchHeight, 0), colour_(colour) {}

QWidget* TColorControl::CreateWidget(QWidget* parentWidget) {
  QWidget* widget = TOwnerDrawnControl::CreateWidget(parentWidget);
  widget->setMinimumSize(kSwatchWidth, kSwatchHeight);
  return widget;
}

void TColorControl::SetColor(TColor colour) {
  colour_ = colour;
  Invalidate();
}

unsigned TColorControl::Transfer(void* buffer, TTransferDirection direction) {
  std::uint32_t value = colour_.GetValue();
  if (direction == tdGetData) {
    std::memcpy(buffer, &value, sizeof value);
  } else if (direction == tdSetData) {
    std::memcpy(&value, buffer, sizeof value);
    colour_ = TColor(value);
  }
  return sizeof value;
}

void TColorControl::Paint(TDC& dc, bool, TRect&) {
  const TRect client = GetClientRect();
  dc.FillRect(client, TBrush{colour_});
  // Text in the colour of the swatch would vanish: write it in white then.
  const TColor oldText = dc.SetTextColor(colour_);
  if (oldText != colour_) dc.SetTextColor(oldText);
  else dc.SetTextColor(TColor::White);
  const TColor oldBackground = dc.SetBkColor(colour_);
  const std::string text = "change";
  const TSize size = dc.GetTextExtent(text);
  dc.TextOut((client.left + client.right - size.cx) / 2, (client.top + client.bottom - size.cy) / 2, text);
  dc.SetBkColor(oldBackground);
  dc.SetTextColor(oldText);
}

LRESULT TColorControl::HandleMessage(unsigned message, WPARAM, LPARAM) {
  if (message == WM_LBUTTONDOWN && GetParentO()) GetParentO()->EvCommand(GetId());
  return 0;
}
