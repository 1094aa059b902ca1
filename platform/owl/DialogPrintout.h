#pragma once
// The printout of a dialog as it stands on the screen: its picture with every control, on one
// page, in the part of the page that PrintAreaMode chooses (TWindowPrintout::PrintArea), with
// its proportions kept.

#include "platform/owl/Printout.h"

class TWindow;

class TDialogPrintout : public TPrintout {
 public:
  TDialogPrintout(const std::string& title, TWindow& dialog) : TPrintout(title), dialog_(dialog) {}
  bool HasPage(int page) override { return page == 1; }
  void PrintPage(int page, TRect& rect, unsigned flags) override;

 private:
  TWindow& dialog_;
};
