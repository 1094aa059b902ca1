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
class TWindow;

// The part of the page a window printout fills (0 to 5, see TWindowPrintout::PrintPage);
// the print commands set it before printing.
extern int PrintAreaMode;
// True only while a window paints itself for a printout: painters then draw for paper.
extern bool WindowPrintActive;

// Print jobs under way (a window that prints raises it while its job runs).
extern int PrintCounter;
// The printer of the program's application, or null when no application has installed one.
TPrinter* ApplicationPrinter();
// Where ApplicationPrinter finds the printer: the application installs its own at start,
// tests their own; an empty source leaves none.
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
  // A scroll window prints as it scrolls; another window paints straight onto the area.
  TWindowPrintout(const std::string& title, TScrollWindow& window);
  TWindowPrintout(const std::string& title, TWindow& window);
  // Off: no mapping of the client area onto the page; the window maps itself onto the area
  // that its Paint receives (in device pixels).
  void SetScaling(bool on) { scale_ = on; }
  void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) override;
  bool HasPage(int page) override { return page == 1; }
  void PrintPage(int page, TRect& rect, unsigned flags) override;

  // The part of the printable rectangle a window fills in the given mode.
  static TRect PrintArea(const TRect& printable, int mode);

 private:
  void PaintWindow(const TRect& area);
  void UpdateWindow();

  TWindow& window_;
  TScrollWindow* scrollWindow_ = nullptr;  // set when the window is one
  bool scale_ = true;
};
