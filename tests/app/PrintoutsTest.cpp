// Printouts: pages of text windows, the placement of their lines, and window printouts into
// the part of the page that PrintAreaMode chooses, checked on PDF files and images.

#include <gtest/gtest.h>

#include <QImage>

#include "app/ListWindows.h"
#include "platform/owl/Printouts.h"
#include "platform/owl/DeviceMetrics.h"
#include "tests/app/PrintFixture.h"
#include "tests/platform/owl/OffscreenImage.h"
#include "tests/support/ParamCases.h"

namespace {

struct PagesCase {
  const char* name;
  int lines;
  int perPage;
  int pages;
};
PRINT_CASE_AS_NAME(PagesCase)

class ListPages_ : public ::testing::TestWithParam<PagesCase> {};

TEST_P(ListPages_, PagesOfALineCount) {
  EXPECT_EQ(ListPages(GetParam().lines, GetParam().perPage), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Counts, ListPages_,
                         ::testing::Values(PagesCase{"TwoHundredFiftyAtSixty", 250, 60, 5},
                                           PagesCase{"SixtyAtSixty", 60, 60, 1},
                                           PagesCase{"SixtyOneAtSixty", 61, 60, 2},
                                           PagesCase{"NoLines", 0, 60, 1},
                                           PagesCase{"ZeroLinesPerPageCountsAsOne", 3, 0, 3}),
                         CaseName());

TEST(ListLinesPerPage, PageHeightOverLineHeightAndNeverBelowOne) {
  EXPECT_EQ(ListLinesPerPage(6000, 100), 60);
  EXPECT_EQ(ListLinesPerPage(50, 100), 1);
  EXPECT_EQ(ListLinesPerPage(50, 0), 1);
}

// A 1200-dpi picture of the top of a page, as the printer prints it.
QImage PageTop(int width, int height, int dpi) {
  QImage image = WhiteImage(width, height);
  const int dotsPerMetre = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return image;
}

TEST(ListPrintout, PageHoldsPageHeightOverLineHeightLinesIndentedByFiveCharacters) {
  TPrinter printer;
  const TPrinterPageInfo page = GetPrinterPageInfo(printer);
  std::vector<std::string> lines(250, "MMMMMMMMMM");
  TListPrintout printout("t", printer, 250, lines);
  int minPage, maxPage, from, to;
  printout.GetDialogInfo(minPage, maxPage, from, to);

  TPrinterInfoDC info(printer);
  TFont font{"Courier New", -MulDiv(7, page.dpiY, 72), 0, FW_NORMAL};
  font.fixedPitch = true;
  info.DC().SelectObject(font);
  const TTextMetric metric = GetTextMetrics(info.DC());
  const int lineHeight = metric.tmHeight + metric.tmInternalLeading;
  EXPECT_EQ(printout.LinesPerPage(), page.height / lineHeight);
  EXPECT_EQ(maxPage, ListPages(250, printout.LinesPerPage()));
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, maxPage);

  QImage image = PageTop(3000, 3 * lineHeight, page.dpiY);
  {
    TDC dc(image);
    printout.SetPrintParams(&dc, {3000, page.height});
    TRect rect(0, 0, 3000, page.height);
    printout.PrintPage(2, rect, 0);
  }
  const InkBox ink = FindInk(image);
  ASSERT_FALSE(ink.Empty());
  // The left edge of "M" lies within a few pixels of five character widths.
  EXPECT_NEAR(ink.left, 5 * metric.tmAveCharWidth, metric.tmAveCharWidth / 4);
  EXPECT_NEAR(ink.right, 15 * metric.tmAveCharWidth, metric.tmAveCharWidth / 4);
  // Three line heights show three lines: the ink reaches into the third.
  EXPECT_GT(ink.bottom, 2 * lineHeight);
}

TEST_F(PrintToPdf, ListOfNoLinesPrintsOneEmptyPage) {
  std::vector<std::string> none;
  TListPrintout printout("empty", printer_, 0, none);
  ExpectPdf();
  ASSERT_TRUE(PrintPrintout(printer_, nullptr, printout));
  EXPECT_EQ(PdfPageCount(), 1);
  EXPECT_EQ(dialogs_[0].maxPage, 1);
}

TEST_F(PrintToPdf, CancelledDialogPrintsNothing) {
  std::vector<std::string> lines(3, "x");
  TListPrintout printout("t", printer_, 3, lines);
  EXPECT_FALSE(PrintPrintout(printer_, nullptr, printout));
  EXPECT_FALSE(std::filesystem::exists(Pdf()));
}

// ---- window printouts

struct AreaCase {
  const char* name;
  int mode;
  TRect area;  // of a 4000 x 2000 printable page
};
PRINT_CASE_AS_NAME(AreaCase)

class PrintAreaCase : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PrintAreaCase, PartOfThePageInsideTheMargins) {
  EXPECT_EQ(TWindowPrintout::PrintArea(TRect(0, 0, 4000, 2000), GetParam().mode), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PrintAreaCase,
    ::testing::Values(AreaCase{"WholePage", 0, TRect(100, 50, 3900, 1950)},
                      AreaCase{"DoubleMarginRightAndBottom", 1, TRect(100, 50, 3800, 1900)},
                      AreaCase{"UpperHalf", 2, TRect(100, 50, 3800, 950)},
                      AreaCase{"UpperLeftQuarter", 3, TRect(100, 50, 1900, 950)},
                      AreaCase{"UpperLeftEighth", 4, TRect(100, 50, 1900, 450)},
                      AreaCase{"UpperLeftSixteenth", 5, TRect(100, 50, 900, 450)}),
    CaseName());

// A window that fills its client area and notes whether it painted for paper.
class FilledWindow : public TScrollWindow {
 public:
  FilledWindow() : TScrollWindow(nullptr, "filled") { MoveWindow(0, 0, 300, 200); }
  void Paint(TDC& dc, bool, TRect&) override {
    sawPrint = WindowPrintActive;
    const TRect client = GetClientRect();
    dc.FillRect(client, TBrush{TColor(0, 0, 0)});
  }
  bool sawPrint = false;
};

struct InkCase {
  const char* name;
  int mode;
};
PRINT_CASE_AS_NAME(InkCase)

class WindowPrintInk : public ::testing::TestWithParam<InkCase> {};

TEST_P(WindowPrintInk, WindowFillsItsPartOfThePage) {
  FilledWindow window;
  window.Show();
  const int saved = PrintAreaMode;
  PrintAreaMode = GetParam().mode;
  QImage page = WhiteImage(800, 600);
  {
    TDC dc(page);
    TWindowPrintout printout("w", window);
    printout.SetPrintParams(&dc, {800, 600});
    TRect rect(0, 0, 800, 600);
    printout.PrintPage(1, rect, 0);
  }
  PrintAreaMode = saved;
  EXPECT_TRUE(window.sawPrint);
  EXPECT_FALSE(WindowPrintActive);
  const TRect expected = TWindowPrintout::PrintArea(TRect(0, 0, 800, 600), GetParam().mode);
  const InkBox ink = FindInk(page);
  EXPECT_NEAR(ink.left, expected.left, 1);
  EXPECT_NEAR(ink.top, expected.top, 1);
  EXPECT_NEAR(ink.right, expected.right - 1, 1);
  EXPECT_NEAR(ink.bottom, expected.bottom - 1, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowPrintInk,
                         ::testing::Values(InkCase{"WholePageInsideMargins", 0},
                                           InkCase{"UpperLeftQuarter", 3}),
                         CaseName());

TEST_F(PrintToPdf, WindowPrintoutOffersNoRangeAndPrintsOnePage) {
  FilledWindow window;
  window.Show();
  TWindowPrintout printout("w", window);
  ExpectPdf();
  ASSERT_TRUE(PrintPrintout(printer_, nullptr, printout));
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].minPage, 0);
  EXPECT_EQ(dialogs_[0].maxPage, 0);
  EXPECT_EQ(dialogs_[0].fromPage, 0);
  EXPECT_EQ(dialogs_[0].toPage, 0);
  EXPECT_EQ(PdfPageCount(), 1);
}

}  // namespace
