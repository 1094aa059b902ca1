#pragma once
// TPrintout: what a print job asks of the thing it prints. The printer (TPrinter::Print)
// asks GetDialogInfo for the page range its dialog offers, gives the printout the device
// context of the job and the page size (SetPrintParams), then prints every page of the range
// that HasPage accepts through PrintPage.

#include <string>

#include "platform/owl/DeviceContext.h"

class TPrintout {
 public:
  explicit TPrintout(const std::string& title) : title_(title) {}
  virtual ~TPrintout() = default;
  TPrintout(const TPrintout&) = delete;
  TPrintout& operator=(const TPrintout&) = delete;

  const std::string& GetTitle() const { return title_; }

  // The pages the print dialog offers (all 0: no page range, one page is printed).
  virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage);
  // The device context of the print job and the printable page in device pixels.
  virtual void SetPrintParams(TDC* dc, TSize pageSize);
  virtual void BeginPrinting() {}
  virtual void BeginDocument(int /*startPage*/, int /*endPage*/, unsigned /*flags*/) {}
  // Whether page (from 1) exists; the default prints page 1 only.
  virtual bool HasPage(int page) { return page == 1; }
  // Draws the page on DC; rect is the printable page in device pixels.
  virtual void PrintPage(int page, TRect& rect, unsigned flags) = 0;
  virtual void EndDocument() {}
  virtual void EndPrinting() {}

 protected:
  TDC* DC = nullptr;
  TSize PageSize;

 private:
  std::string title_;
};
