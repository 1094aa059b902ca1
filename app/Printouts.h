#pragma once
// Printouts of the program's windows. TListPrintout prints the lines of a text window, page
// after page, in a 7-point fixed-pitch font, as they are stored. TWindowPrintout prints one
// page on which a window paints itself, scaled from its client area into the part of the page
// that PrintAreaMode chooses.

#include <functional>
#include <string>
#include <vector>

#include "platform/owl/Printer.h"
#include "platform/owl/Printout.h"

class TScrollWindow;

// The part of the page a window printout fills (0 to 5, see TWindowPrintout::PrintPage);
// the print commands set it before printing.
extern int PrintAreaMode;
// True only while a window paints itself for a printout: painters then draw for paper.
extern bool WindowPrintActive;

// The printer of the program's application, or null (no application, no printer yet).
TPrinter* ApplicationPrinter();
// Replaces where ApplicationPrinter looks (tests); an empty source restores the application's.
void SetPrinterSource(std::function<TPrinter*()> source);

class TListPrintout : public TPrintout {
 public:
  static constexpr int kPointSize = 7;

  TListPrintout(const std::string& title, TPrinter& printer, int lineCount,
                const std::vector<std::string>& lines);

  void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override;
  void SetPrintParams(TDC* dc, TSize pageSize) override;
  void BeginDocument(int startPage, int endPage, unsigned flags) override;
  bool HasPage(int page) override;
  void PrintPage(int page, TRect& rect, unsigned flags) override;

  int LinesPerPage() const { return linesPerPage_; }
  int Pages() const { return pages_; }

 private:
  TPrinter& printer_;
  int lineCount_;
  const std::vector<std::string>& lines_;
  TFont font_;
  int characterHeight_ = 0;
  int internalLeading_ = 0;
  int linesPerPage_ = 1;
  int pages_ = 1;
  int minPage_ = 1;
  int maxPage_ = 1;
};

// Lines per page and pages of a text: max(1, pageHeight / lineHeight) lines; at least one page.
int ListLinesPerPage(int pageHeight, int lineHeight);
int ListPages(int lineCount, int linesPerPage);

class TWindowPrintout : public TPrintout {
 public:
  TWindowPrintout(const std::string& title, TScrollWindow& window);
  void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override;
  bool HasPage(int page) override { return page == 1; }
  void PrintPage(int page, TRect& rect, unsigned flags) override;

  // The part of the printable rectangle a window fills in the given mode.
  static TRect PrintArea(const TRect& printable, int mode);

 private:
  TScrollWindow& window_;
  bool scale_ = true;
};
