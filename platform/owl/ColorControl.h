#pragma once
// TColorControl ("ColorControl"): a colour swatch in a dialog. It shows its colour with the
// word "change" on it; a click reaches the dialog as the control's command (EvCommand with its
// id), upon which the dialog usually runs the colour dialog and gives the swatch the choice.

#include <cstdint>

#include "platform/owl/OwnerDrawnControl.h"

// Directions of a dialog's transfer buffer.
enum TTransferDirection { tdGetData, tdSetData, tdSizeData };

class TColorControl : public TOwnerDrawnControl {
 public:
  // Notification code of a click on the swatch (the word after the control id).
  static constexpr int kClicked = 1777;

  TColorControl(TWindow* parent, int id, TColor colour);

  // Keeps the colour and repaints the swatch.
  virtual void SetColor(TColor colour);
  TColor GetColor() const { return colour_; }
  static const char* GetClassName() { return "ColorControl"; }
  // The colour as 4 bytes (0x00BBGGRR) of a transfer buffer: tdGetData copies it into the
  // buffer, tdSetData takes it from there; every direction answers the size, 4.
  unsigned Transfer(void* buffer, TTransferDirection direction);

  void Paint(TDC& dc, bool erase, TRect& rect) override;
  LRESULT HandleMessage(unsigned message, WPARAM wParam, LPARAM lParam) override;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  TColor colour_;
};
