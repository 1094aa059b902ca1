#include "app/Printouts.h"

#include <algorithm>

#include "app/App.h"
#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/ScrollWindow.h"

int PrintAreaMode = 1;
bool WindowPrintActive = false;

namespace {

std::function<TPrinter*()>& PrinterSource() {
  static std::function<TPrinter*()> source;
  return source;
}

}  // namespace

TPrinter* ApplicationPrinter() {
  if (PrinterSource()) return PrinterSource()();
  auto* app = dynamic_cast<TApp*>(GetApplicationObject());
  return app ? app->GetPrinter() : nullptr;
}

void SetPrinterSource(std::function<TPrinter*()> source) { PrinterSource() = std::move(source); }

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
    : TPrintout(title), window_(window) {}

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
  WindowPrintActive = true;
  const TRect client = window_.GetClientRect();
  const int oldMode = DC->SetMapMode(scale_ ? MM_ANISOTROPIC : MM_TEXT);
  const TSize oldViewportExt = DC->SetViewportExt({area.Width(), area.Height()});
  const TSize oldWindowExt = DC->SetWindowExt({std::max(1, client.Width()), std::max(1, client.Height())});
  const TPoint oldViewportOrg = DC->SetViewportOrg(area.TopLeft());
  const TPoint oldWindowOrg = DC->GetWindowOrg();
  IntersectClipRect(*DC, client);
  window_.PaintTo(*DC, area, false);
  WindowPrintActive = false;
  DC->SetWindowOrg(oldWindowOrg);
  DC->SetViewportOrg(oldViewportOrg);
  DC->SetWindowExt(oldWindowExt);
  DC->SetViewportExt(oldViewportExt);
  DC->SetMapMode(oldMode);
  window_.UpdateWindow();
}
