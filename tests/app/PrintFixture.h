#pragma once
// Printing in tests: the application's printer is a test printer, the print dialog is
// scripted to print into a PDF file of a temporary folder, and the PDF's pages are counted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/Printouts.h"
#include "platform/owl/Printer.h"
#include "tests/support/TemporaryFolder.h"

class PrintToPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPrinterSource([this] { return &printer_; });
    previous_ = SetPrintDialogHandler([this](TPrinter&, TPrintDialogData& data) {
      dialogs_.push_back(data);
      if (!printToPdf_) return false;
      data.outputFile = Pdf().string();
      return true;
    });
  }
  void TearDown() override {
    SetPrintDialogHandler(previous_);
    SetPrinterSource({});
  }

  void ExpectPdf() { printToPdf_ = true; }
  std::filesystem::path Pdf() const { return folder_ / "print.pdf"; }
  // Pages of the PDF written (each page object names its type "/Page").
  int PdfPageCount() const {
    const std::string pdf = TemporaryFolder::ReadFile(Pdf());
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
      if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
  }

  TemporaryFolder folder_;
  TPrinter printer_;
  std::vector<TPrintDialogData> dialogs_;
  bool printToPdf_ = false;
  PrintDialogHandler previous_;
};
