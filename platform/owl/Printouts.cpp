#include "platform/owl/Printouts.h"

#include <algorithm>

#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/ScrollWindow.h"
#include "platform/win/Hook.h"

int PrintAreaMode = 1;
bool WindowPrintActive = false;
int PrintCounter = 0;

namespace {

// Without an application there is no printer.
Hook<std::function<TPrinter*()>> printerHook("printer", [] { return static_cast<TPrinter*>(nullptr); });

}  // namespace

TPrinter* ApplicationPrinter() { return printerHook(); }

void SetPrinterSource(std::function<TPrinter*()> source) { printerHook.Install(std::move(source)); }

int ListLinesPerPage(int pageHeight, int lineHeight) {
  return lineHeight > 0 ? std::max(1, pageHeight / lineHeight) : 1;
}

int ListPages(int lineCount, int linesPerPage) {
  linesPerPage = std::max(1, linesPerPage);
  int pages = std::max(1, lineCount / linesPerPage);
  if (lineCount > linesPerPage && lineCount % linesPerPage != 0) ++pages;
  return pages;
}

// ---- TListPrintout

TListPrintout::TListPrintout(const std::string& title, TPrinter& printer, int lineCount,
                             const std::vector<std::string>& lines)
    : TPrintout(title), printer_(printer), lineCount_(lineCount), lines_(lines) {}

void TListPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  TPrinterInfoDC info(printer_);
  const int pageHeight = GetPrinterPageInfo(printer_).height;
  const int pixelsPerInch = GetDeviceCaps(info.DC(), LOGPIXELSY);
  font_ = TFont{"Courier New", -MulDiv(kPointSize, pixelsPerInch, 72), 0, FW_NORMAL};
  font_.fixedPitch = true;
  info.DC().SelectObject(font_);
  const TTextMetric metric = GetTextMetrics(info.DC());
  characterHeight_ = metric.tmHeight;
  internalLeading_ = metric.tmInternalLeading;
  linesPerPage_ = ListLinesPerPage(pageHeight, characterHeight_ + internalLeading_);
  pages_ = ListPages(lineCount_, linesPerPage_);
  minPage = selFromPage = 1;
  maxPage = selToPage = pages_;
  minPage_ = 1;
  maxPage_ = pages_;
}

void TListPrintout::SetPrintParams(TDC* dc, TSize pageSize) {
  TPrintout::SetPrintParams(dc, pageSize);
  if (DC) DC->SelectObject(font_);
}

void TListPrintout::BeginDocument(int startPage, int endPage, unsigned) {
  minPage_ = startPage;
  maxPage_ = endPage;
}

bool TListPrintout::HasPage(int page) { return page >= minPage_ && page <= maxPage_; }

void TListPrintout::PrintPage(int page, TRect&, unsigned) {
  if (!DC) return;
  DC->SelectObject(font_);
  DC->SetBkMode(TRANSPARENT);
  DC->SetTextColor(TColor::Black);
  const int x = 5 * GetTextMetrics(*DC).tmAveCharWidth;
  const int first = linesPerPage_ * (page - 1);
  const int end = std::min({page * linesPerPage_, lineCount_, static_cast<int>(lines_.size())});
  for (int i = first; i < end; ++i)
    DC->TextOut(x, (internalLeading_ + characterHeight_) * (i - first), lines_[static_cast<std::size_t>(i)]);
}

// ---- TWindowPrintout

TWindowPrintout::TWindowPrintout(const std::string& title, TScrollWindow& window)
    : TPrintout(title), window_(window), scrollWindow_(&window) {}

TWindowPrintout::TWindowPrintout(const std::string& title, TWindow& window)
    : TPrintout(title), window_(window) {}

void TWindowPrintout::PaintWindow(const TRect& area) {
  if (scrollWindow_)
    scrollWindow_->PaintTo(*DC, area, false);
  else
    window_.Paint(*DC, false, area);
}

void TWindowPrintout::UpdateWindow() {
  if (scrollWindow_)
    scrollWindow_->UpdateWindow();
  else
    window_.UpdateWindow();
}

void TWindowPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  minPage = maxPage = selFromPage = selToPage = 0;
}

TRect TWindowPrintout::PrintArea(const TRect& printable, int mode) {
  const int w = printable.Width();
  const int h = printable.Height();
  TRect r(printable.left + w / 40, printable.top + h / 40, printable.right - w / 40,
          printable.bottom - h / 40);
  switch (mode) {
    case 1: r.right -= w / 40; r.bottom -= h / 40; break;
    case 2: r.right -= w / 40; r.bottom -= h / 2; break;
    case 3: r.right -= w / 2; r.bottom -= h / 2; break;
    case 4: r.right -= w / 2; r.bottom -= 3 * h / 4; break;
    case 5: r.right -= 3 * w / 4; r.bottom -= 3 * h / 4; break;
    default: break;
  }
  return r;
}

void TWindowPrintout::PrintPage(int, TRect& rect, unsigned) {
  if (!DC) return;
  const TRect area = PrintArea(rect, PrintAreaMode);
  const int oldMode = DC->GetMapMode();
  const TSize oldViewportExt = DC->GetViewportExt();
  const TSize oldWindowExt = DC->GetWindowExt();
  const TPoint oldViewportOrg = DC->GetViewportOrg();
  const TPoint oldWindowOrg = DC->GetWindowOrg();
  if (scale_) {
    // The client area onto the print area.
    const TRect client = scrollWindow_ ? scrollWindow_->GetClientRect() : window_.GetClientRect();
    DC->SetMapMode(MM_ANISOTROPIC);
    DC->SetViewportExt({area.Width(), area.Height()});
    DC->SetWindowExt({std::max(1, client.Width()), std::max(1, client.Height())});
    DC->SetViewportOrg(area.TopLeft());
    IntersectClipRect(*DC, client);
  } else {
    // The window maps itself onto the area, given in device pixels.
    DC->SetMapMode(MM_TEXT);
    DC->SetViewportOrg(TPoint{0, 0});
    DC->SetWindowOrg(TPoint{0, 0});
    IntersectClipRect(*DC, area);
  }
  WindowPrintActive = true;
  PaintWindow(area);
  WindowPrintActive = false;
  DC->SetMapMode(oldMode);
  DC->SetWindowOrg(oldWindowOrg);
  DC->SetViewportOrg(oldViewportOrg);
  DC->SetWindowExt(oldWindowExt);
  DC->SetViewportExt(oldViewportExt);
  UpdateWindow();
}
