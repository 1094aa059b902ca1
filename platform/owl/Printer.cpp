#include "platform/owl/Printer.h"

#include <QPageLayout>
#include <QPrinter>

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TPrinter::~TPrinter() = default;

int TPrinter::GetOrientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                        : DMORIENT_PORTRAIT;
}

void TPrinter::SetOrientation(int orientation) {
  if (orientation == DMORIENT_PORTRAIT)
    printer_->setPageOrientation(QPageLayout::Portrait);
  else if (orientation == DMORIENT_LANDSCAPE)
    printer_->setPageOrientation(QPageLayout::Landscape);
}

// ---- Printing a printout

#include <QImage>
#include <QPrintDialog>
#include <utility>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/Printout.h"
#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"

namespace {

PrintDialogHandler& PrintDialog() {
  static PrintDialogHandler handler;
  return handler;
}

bool ShowQtPrintDialog(TPrinter& printer, TWindow* parent, TPrintDialogData& data) {
  QPrinter& qtPrinter = printer.GetQPrinter();
  QPrintDialog dialog(&qtPrinter, parent ? parent->GetWidget() : nullptr);
  if (data.maxPage > 0) {
    dialog.setMinMax(data.minPage, data.maxPage);
    qtPrinter.setFromTo(data.fromPage, data.toPage);
  } else {
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  }
  if (RunStandardDialog(dialog) != QDialog::Accepted) return false;
  if (data.maxPage > 0 && qtPrinter.fromPage() > 0) {
    data.fromPage = qtPrinter.fromPage();
    data.toPage = qtPrinter.toPage();
  }
  return true;
}

}  // namespace

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler) {
  return std::exchange(PrintDialog(), std::move(handler));
}

TPrinterPageInfo GetPrinterPageInfo(TPrinter& printer) {
  QPrinter& qtPrinter = printer.GetQPrinter();
  return {qtPrinter.width(), qtPrinter.height(), qtPrinter.logicalDpiX(), qtPrinter.logicalDpiY()};
}

struct TPrinterInfoDC::Device {
  QImage image{1, 1, QImage::Format_RGB32};
};

TPrinterInfoDC::TPrinterInfoDC(TPrinter& printer) : device_(std::make_unique<Device>()) {
  const TPrinterPageInfo page = GetPrinterPageInfo(printer);
  constexpr double kInchesPerMetre = 1 / 0.0254;
  device_->image.setDotsPerMeterX(static_cast<int>(page.dpiX * kInchesPerMetre + 0.5));
  device_->image.setDotsPerMeterY(static_cast<int>(page.dpiY * kInchesPerMetre + 0.5));
  dc_ = std::make_unique<TDC>(device_->image);
}

TPrinterInfoDC::~TPrinterInfoDC() = default;

bool PrintPrintout(TPrinter& printer, TWindow* parent, TPrintout& printout, bool prompt) {
  TPrintDialogData data;
  printout.GetDialogInfo(data.minPage, data.maxPage, data.fromPage, data.toPage);
  if (prompt) {
    const bool accepted = PrintDialog() ? PrintDialog()(printer, data)
                                        : ShowQtPrintDialog(printer, parent, data);
    if (!accepted) return false;
  }
  QPrinter& qtPrinter = printer.GetQPrinter();
  if (!data.outputFile.empty()) {
    qtPrinter.setOutputFormat(QPrinter::PdfFormat);
    qtPrinter.setOutputFileName(QString::fromStdString(data.outputFile));
  }
  qtPrinter.setDocName(QString::fromStdString(printout.GetTitle()));
  const int first = data.maxPage > 0 ? std::max(1, data.fromPage) : 1;
  const int last = data.maxPage > 0 ? std::max(first, data.toPage) : 1;
  TDC dc(qtPrinter);
  if (!dc.IsValid()) {
    win::MessageBox(parent ? parent->GetHandle() : nullptr,
                    "The printer could not be opened; nothing was printed.", "Print",
                    win::MB_OK | win::MB_ICONERROR);
    return false;
  }
  TRect page(0, 0, qtPrinter.width(), qtPrinter.height());
  printout.SetPrintParams(&dc, {page.Width(), page.Height()});
  printout.BeginPrinting();
  printout.BeginDocument(first, last, 0);
  bool firstPage = true;
  for (int p = first; p <= last && printout.HasPage(p); ++p) {
    if (!firstPage) qtPrinter.newPage();
    firstPage = false;
    TRect rect = page;
    printout.PrintPage(p, rect, 0);
  }
  printout.EndDocument();
  printout.EndPrinting();
  printout.SetPrintParams(nullptr, {});
  return true;
}
