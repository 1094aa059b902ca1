#pragma once
// The place of a view of the main window that is not built yet (the setup panel, the chart of
// nuclides): a quiet panel with the view's name. It ignores the commands sent to the view.

#include "platform/owl/Window.h"

class TViewPlaceholder : public TWindow {
 public:
  TViewPlaceholder(TWindow* parent, const std::string& title, const std::string& label);

  void Paint(TDC& dc, bool erase, const TRect& rect) override;

 private:
  std::string label_;
};
