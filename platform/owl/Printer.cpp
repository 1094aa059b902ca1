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
