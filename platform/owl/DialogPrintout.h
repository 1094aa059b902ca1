#pragma once
// The printout of a dialog as it stands on the screen: its picture with every control, on one
// page, in the part of the page that PrintAreaMode chooses (TWindowPrintout::PrintArea), with
// its proportions kept. An overlay may draw over the picture in the dialog's own coordinates
// (a list written out in full where the screen shows only its visible rows).

#include <functional>
#include <utility>

#include "platform/owl/Printout.h"

class QPainter;
class TWindow;

using DialogPrintOverlay = std::function<void(QPainter& painter)>;

class TDialogPrintout : public TPrintout {
 public:
  TDialogPrintout(const std::string& title, TWindow& dialog, DialogPrintOverlay overlay = {})
      : TPrintout(title), dialog_(dialog), overlay_(std::move(overlay)) {}
  bool HasPage(int page) override { return page == 1; }
  void PrintPage(int page, TRect& rect, unsigned flags) override;

 private:
  TWindow& dialog_;
  DialogPrintOverlay overlay_;
};
