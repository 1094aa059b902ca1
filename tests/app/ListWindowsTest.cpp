// The text windows: reading files, adding lines, tabs, the marker characters, the scroll
// extent, saving through the file choice and printing to a PDF file.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <fstream>

#include "app/ListWindows.h"
#include "platform/owl/Printouts.h"
#include "platform/owl/VirtualKeys.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/app/PrintFixture.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

struct TabCase {
  const char* name;
  std::string line;
  std::string expanded;
  int tabs;
};
PRINT_CASE_AS_NAME(TabCase)

class ExpandTabsCase : public ::testing::TestWithParam<TabCase> {};

TEST_P(ExpandTabsCase, TabStopsEveryTenColumns) {
  std::string line = GetParam().line;
  EXPECT_EQ(ExpandTabs(line), GetParam().tabs);
  EXPECT_EQ(line, GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ExpandTabsCase,
    ::testing::Values(TabCase{"TabAtIndexThreeGivesSevenBlanks", "abc\tx", "abc       x", 1},
                      TabCase{"TabAtIndexTenGivesTenBlanks", "0123456789\tx",
                              "0123456789          x", 1},
                      TabCase{"TwoTabsInARow", "\t\ty", std::string(20, ' ') + "y", 2},
                      TabCase{"NoTab", "plain", "plain", 0}),
    CaseName());

TEST(ListWin, FileOfFortyThousandLinesShowsItsFirst32000AndSplitsLongLines) {
  TemporaryFolder folder;
  std::string text(3000, 'x');
  text += "\n";
  for (int i = 1; i < 40000; ++i) text += "line " + std::to_string(i) + "\n";
  const auto path = folder.WriteFile("long.txt", text);
  TListWin window(nullptr, path.string(), true);
  ASSERT_EQ(window.Lines().size(), 32000u);
  EXPECT_EQ(window.Lines()[0].size(), 1023u);
  EXPECT_EQ(window.Lines()[1].size(), 1023u);
  EXPECT_EQ(window.Lines()[2].size(), 954u);
  EXPECT_EQ(window.Lines()[3], "line 1");
  EXPECT_EQ(window.GetLongestLine(), 1023);
  EXPECT_EQ(window.GetCaption(), path.string());
}

TEST(ListWin, MissingFileGivesAnEmptyWindowCaptionedWithThePath) {
  win::ScriptedMessageBox box;
  TListWin window(nullptr, "/no/such/folder/list.txt", true);
  EXPECT_TRUE(window.Lines().empty());
  EXPECT_EQ(window.GetCaption(), "/no/such/folder/list.txt");
  EXPECT_TRUE(box.Messages().empty());
}

TEST(ListWin, AddLineCutsTheNewlineAndRefusesEmptyText) {
  TListWin window(nullptr, "ignored", false);
  EXPECT_EQ(window.AddLine("abc\n"), 1);
  EXPECT_EQ(window.AddLine(""), 0);
  ASSERT_EQ(window.Lines().size(), 1u);
  EXPECT_EQ(window.Lines()[0], "abc");
  EXPECT_EQ(window.GetCaption(), "");
  EXPECT_TRUE(window.GetFileName().empty());
}

TEST(ListWin, ScrollExtentFollowsTheText) {
  TListWin window(nullptr, "", false);
  window.Create();
  for (int i = 0; i < 200; ++i) window.AddLine("row " + std::to_string(i) + " $2$ ~b~");
  window.UpdateExtent();
  const TScroller& s = *window.GetScroller();
  EXPECT_EQ(window.GetExtent().cy, 201 * s.YUnit);
  EXPECT_GE(s.YPage, 1);
  EXPECT_GE(s.YRange, 200 - s.YPage);
  EXPECT_EQ(s.YLine, s.YUnit);
  // End goes to the last page, Home back to the top.
  window.EvKeyDown(VK_END);
  EXPECT_EQ(s.YPos, s.YMax());
  window.EvKeyDown(VK_HOME);
  EXPECT_EQ(s.YPos, 0);
  window.EvKeyDown(VK_NEXT);
  EXPECT_EQ(s.YPos, std::min(s.YPage, s.YMax()));
}

TEST(ListWin, TinyClientAreaStillHasPagesOfOneUnit) {
  TListWin window(nullptr, "", false);
  window.Create();
  window.AddLine("a line longer than the window");
  window.GetWidget()->resize(40, 30);  // the client area is below one line after the bars
  window.UpdateExtent();
  EXPECT_GE(window.GetScroller()->XPage, 1);
  EXPECT_GE(window.GetScroller()->YPage, 1);
}

TEST(ListWin, FileModeHidesFileSaveAndButtonsFollowTheRightEdge) {
  TemporaryFolder folder;
  const auto path = folder.WriteFile("a.txt", "one\ntwo\n");
  TListWin window(nullptr, path.string(), true);
  window.Create();
  window.Show();
  EXPECT_FALSE(window.FileSaveButton()->IsWindowVisible());
  window.GetWidget()->resize(500, 300);
  QApplication::processEvents();
  const TRect client = window.GetClientRect();
  EXPECT_EQ(window.PrintButton()->GetWindowRect().right, client.Width() - 2);
  EXPECT_EQ(window.PrintButton()->GetWindowRect().top, 2);
}

TEST(ListWin, SaveWritesEveryLineAndKeepsTheName) {
  TemporaryFolder folder;
  win::ScriptedFileChoice choice;
  const auto target = folder / "out";
  choice.Answer(target.string());
  TListWin window(nullptr, "", false);
  window.AddLine("first");
  window.AddLine("  second $2$");
  window.EvCommand(CM_LIST_FILESAVE);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder / "out.txt"), "first\n  second $2$\n");
  EXPECT_EQ(window.GetFileName(), (folder / "out.txt").string());
  ASSERT_EQ(choice.Requests().size(), 1u);
  EXPECT_EQ(choice.Requests()[0].data.filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*|");
  EXPECT_EQ(choice.Requests()[0].data.defaultExtension, "txt");
}

TEST(ListWin, CancelledSaveIsSilentAndUnwritableFileIsReported) {
  TemporaryFolder folder;
  win::ScriptedFileChoice choice;
  win::ScriptedMessageBox box;
  TListWin window(nullptr, "", false);
  window.AddLine("kept");
  choice.Cancel();
  window.SaveAs();
  EXPECT_TRUE(box.Messages().empty());
  choice.Answer((folder / "missing" / "x.txt").string());
  window.SaveAs();
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_NE(box.Messages()[0].text.find("could not be saved"), std::string::npos);
  EXPECT_TRUE(window.GetFileName().empty());
}

TEST(ListWin, SecondSaveStartsFromTheFirstChoice) {
  TemporaryFolder folder;
  win::ScriptedFileChoice choice;
  choice.Answer((folder / "a.txt").string());
  choice.Cancel();
  TListWin window(nullptr, "", false);
  window.AddLine("x");
  window.SaveAs();
  window.SaveAs();
  ASSERT_EQ(choice.Requests().size(), 2u);
  EXPECT_EQ(choice.Requests()[1].data.fileName, (folder / "a.txt").string());
  EXPECT_EQ(choice.Requests()[1].data.initialFolder, folder.Path().string());
}

TEST(ListWin, PaintsTheTextInItsColour) {
  TListWin window(nullptr, "", false);
  window.Create();
  window.AddLine("XXXXXXXX");
  window.UpdateExtent();
  QImage image(300, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    TDC dc(image);
    window.PaintTo(dc, TRect(0, 0, 300, 100));
  }
  int ink = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 300; ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_GT(ink, 20);
}

// Ink in the rows of the image from top to bottom (excluded).
int InkInRows(const QImage& image, int top, int bottom) {
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
  return ink;
}

// A log whose lines run under the Print button starts below it; a narrow text stays at the top.
TEST(ListWin, ThePrintButtonNeverCoversTheFirstLines) {
  for (const std::size_t length : {std::size_t{8}, std::size_t{400}}) {
    TListWin window(nullptr, "", false);
    window.Create();
    window.AddLine(std::string(length, 'X'));
    window.UpdateExtent();
    const int buttonBottom = window.PrintButton()->GetWindowRect().bottom;
    QImage image(window.GetClientRect().Width(), 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      TDC dc(image);
      window.PaintTo(dc, TRect(0, 0, image.width(), image.height()));
    }
    if (length > 100) {
      EXPECT_GE(window.TextTop(), buttonBottom);
      EXPECT_EQ(InkInRows(image, 0, buttonBottom), 0) << "nothing in the band of the button";
      EXPECT_GT(InkInRows(image, buttonBottom, image.height()), 20);
    } else {
      EXPECT_EQ(window.TextTop(), 0);
      EXPECT_GT(InkInRows(image, 0, buttonBottom), 20);
    }
  }
}

// ---- TListShowWindow

struct LookCase {
  const char* name;
  int mode;
  std::vector<std::string> lines;
  int row;
  bool bold;
  bool underlined;
  TColor color;
  std::string text;
};
PRINT_CASE_AS_NAME(LookCase)

class ShowWindowLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(ShowWindowLook, MarkersChooseFontColourAndText) {
  const LookCase& c = GetParam();
  TListShowWindow window(nullptr, 100, c.mode);
  window.Create();
  for (const std::string& line : c.lines) window.AddLine(line);
  const TListShowWindow::RowLook look = window.LookOfRow(c.row);
  EXPECT_EQ(look.font.weight == FW_BOLD, c.bold);
  EXPECT_EQ(look.font.underline, c.underlined);
  EXPECT_EQ(look.color, c.color);
  EXPECT_EQ(look.text, c.text);
}

const TColor kText = TColor(0, 0, 0);
const std::vector<std::string> kSixRows = {" r0", " r1", " r2", " r3", " r4"};

std::vector<std::string> With(std::vector<std::string> lines, std::vector<std::string> more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShowWindowLook,
    ::testing::Values(
        LookCase{"ModeOneBoldRed", 1, {"_+alpha"}, 0, true, false, TColor(255, 0, 0), "alpha"},
        LookCase{"ModeOneUnderlinedGreen", 1, {"--  rule"}, 0, false, true, TColor(6, 144, 48), "  rule"},
        LookCase{"ModeOnePlainBlue", 1, {" _x"}, 0, false, false, TColor(0, 0, 255), "x"},
        LookCase{"ModeOneMarkersOnly", 1, {"_+"}, 0, true, false, TColor(255, 0, 0), ""},
        LookCase{"ModeTwoPlusOnRowFiveBoldGreen", 2, With(kSixRows, {"+five"}), 5, true, false,
                 TColor(6, 144, 48), "five"},
        LookCase{"ModeTwoPlainBeforeStarUnderlined", 2, With(kSixRows, {" five", "*six"}), 5, false,
                 true, kText, "five"},
        LookCase{"ModeTwoBlueMarker", 2, With(kSixRows, {"_five"}), 5, true, false, TColor(0, 0, 255),
                 "five"},
        LookCase{"ModeTwoRowZeroNormalRed", 2, {"_zero", "_one"}, 0, false, false, TColor(255, 0, 0),
                 "zero"},
        LookCase{"ModeTwoRowOneBoldRed", 2, {" zero", " one"}, 1, true, false, TColor(255, 0, 0),
                 "one"},
        LookCase{"ModeTwoMarkerOnly", 2, With(kSixRows, {"+"}), 5, true, false, TColor(6, 144, 48),
                 ""}),
    CaseName());

TEST(ListShowWindow, CountsRowsAndColumnsAndSavesWithMarkers) {
  TemporaryFolder folder;
  win::ScriptedFileChoice choice;
  choice.Answer((folder / "stat.txt").string());
  TListShowWindow window(nullptr, 50, 1);
  window.Create();
  EXPECT_EQ(window.DashLine(), std::string(44, '-'));
  EXPECT_EQ(window.BlankLine().size(), 199u);
  EXPECT_TRUE(window.AddLine("_+" + std::string(60, 'a') + "\n"));
  EXPECT_FALSE(window.AddLine(""));
  EXPECT_EQ(window.GetRowCount(), 31);
  EXPECT_EQ(window.GetColumnCount(), 62);
  window.EvCommand(CM_LIST_FILESAVE);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder / "stat.txt"), "_+" + std::string(60, 'a') + "\n");
}

TEST(ListShowWindow, RightButtonAndEscapeClose) {
  TListShowWindow window(nullptr, 10, 0);
  window.Show();
  ASSERT_TRUE(window.IsWindowVisible());
  window.EvRButtonDown();
  EXPECT_FALSE(window.IsWindowVisible());
  window.Show();
  QTest::keyClick(window.GetWidget(), Qt::Key_Escape);
  EXPECT_FALSE(window.IsWindowVisible());
}

TEST(ListShowWindow, ModeTwoMakesNoButtonsOfItsOwn) {
  TListShowWindow two(nullptr, 10, 2);
  TListShowWindow one(nullptr, 10, 1);
  EXPECT_EQ(two.PrintButton(), nullptr);
  ASSERT_NE(one.PrintButton(), nullptr);
  EXPECT_EQ(one.PrintButton()->GetId(), CM_LISTSHOW_PRINT);
}

// ---- printing

TEST_F(PrintToPdf, TextWindowPrintsItsLinesInPortrait) {
  printer_.SetOrientation(DMORIENT_LANDSCAPE);
  TListWin window(nullptr, "", false);
  for (int i = 0; i < 250; ++i) window.AddLine("line " + std::to_string(i));
  ExpectPdf();
  window.EvCommand(CM_LISTWIN_PRINT);
  EXPECT_EQ(printer_.GetOrientation(), DMORIENT_PORTRAIT);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].minPage, 1);
  EXPECT_GE(dialogs_[0].maxPage, 2);
  EXPECT_EQ(PdfPageCount(), dialogs_[0].maxPage);
}

TEST_F(PrintToPdf, ShowWindowPrintsUnderItsTitle) {
  TListShowWindow window(nullptr, 10, 1);
  window.Create();
  window.AddLine("_+head");
  ExpectPdf();
  window.EvCommand(CM_LISTSHOW_PRINT);
  EXPECT_EQ(PdfPageCount(), 1);
}

TEST(ListPrint, WithoutPrinterNothingHappens) {
  SetPrinterSource([] { return nullptr; });
  TListWin window(nullptr, "", false);
  window.AddLine("x");
  window.Print();  // no dialog, no crash
  SetPrinterSource({});
}

}  // namespace
