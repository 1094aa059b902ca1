#pragma once
// The program's text windows. TListWin shows results, listings and text files in a
// fixed-pitch font, with '$' and '~' marking raised and lowered text. TListShowWindow shows
// lines whose first one or two characters choose the font and colour of the line (the base of
// the nucleus information window and the Monte Carlo statistics window). Both scroll, close
// on Esc, and carry a "Print" and a "File Save" button; they are popups of the window that
// opens them and show what they were given when they opened.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/MyButtons.h"
#include "platform/owl/ScrollWindow.h"
#include "platform/win/FileChoice.h"

// Command ids of the buttons.
inline constexpr int CM_LISTWIN_PRINT = 12038;
inline constexpr int CM_LISTSHOW_PRINT = 12043;
inline constexpr int CM_LIST_FILESAVE = 14321;

inline constexpr int kListWinMaxLines = 32000;
// Physical lines of a file longer than this are shown as several lines.
inline constexpr int kListWinReadChunk = 1023;

// Replaces every tab by the blanks up to the next tab stop (every 10 columns from the start
// of the line); returns the number of tabs replaced.
int ExpandTabs(std::string& line);

// What the two text windows share: the scroll set-up from the text extent, the keys, the
// two buttons and saving and printing their lines.
class TListWindowBase : public TScrollWindow {
 public:
  const std::vector<std::string>& Lines() const { return lines_; }
  // Saves the lines into a file the user chooses ("*.txt" in the work folder's "files"
  // folder at first). Cancel does nothing; a file that cannot be written is reported.
  void SaveAs();
  // Prints the lines on the application's printer, in portrait.
  void Print();
  win::FileDialogData& SaveDialogData() { return saveData_; }
  TMyButton* PrintButton() const { return printButton_; }
  TMyButton* FileSaveButton() const { return fileSaveButton_; }

  // Extent of the whole text [pixels].
  TSize GetExtent() const { return extent_; }

  bool EvKeyDown(int virtualKey) override;
  void EvSize() override;

 protected:
  TListWindowBase(TWindow* parent, const std::string& title);
  // The two buttons at x = window width * 7 / 8 and y = 2 and 29.
  void MakeButtons(int printId, int initialWindowWidth);
  // The scroller's units, pages, steps and ranges for a text of lineCount lines and
  // columnCount characters in cells of cellWidth x cellHeight pixels.
  void AdjustScroller(int lineCount, int columnCount, int cellWidth, int cellHeight, int extra,
                      int leading);
  virtual void UpdateExtent() = 0;
  // The title of printouts.
  virtual std::string PrintTitle() const = 0;
  // After a successful save to path.
  virtual void Saved(const std::string&) {}
  // The number of lines scrolled to by End.
  virtual int EndRow() const { return static_cast<int>(lines_.size()); }
  // The button x for a client width; every button of the window moves there.
  virtual void MoveButtons(int clientWidth);
  // The room of the button column at the right edge [pixels]; the text's scroll extent reaches
  // past it, so that no column stays hidden behind the buttons.
  int ButtonColumnWidth() const;
  // Widens the window, as far as the screen allows, to a client area of the width [pixels].
  void WidenClientTo(int clientWidth);
  // The top of the text [pixels]: 0 when a text of the width [pixels] fits beside the buttons,
  // else below them, so that the buttons never cover the first lines.
  int TextTopFor(int textWidth) const;
  // Logical pixels per inch of the screen, for font heights.
  int ScreenPixelsPerInchY() const;

  std::vector<std::string> lines_;
  TColor textColor_;
  TSize extent_;
  int externalLeading_ = 0;
  int characterExtra_ = 0;
  int maxCharacterWidth_ = 0;
  int characterHeight_ = 0;
  TMyButton* printButton_ = nullptr;
  TMyButton* fileSaveButton_ = nullptr;

 private:
  win::FileDialogData saveData_;
};

class TListWin : public TListWindowBase {
 public:
  // fileMode: text is the path of a text file, shown at once and named in the caption;
  // otherwise text is ignored and the caller adds lines after Create.
  TListWin(TWindow* parent, const std::string& text, bool fileMode);

  // Appends a line (one trailing newline cut off); 0 for an empty text, which stores nothing.
  int AddLine(std::string_view text);
  // Measures the text and sets the scroll extent; after the last AddLine, once created.
  void UpdateExtent() override;
  // Reads the file (at most 32000 lines); false when it cannot be opened or is no plain file.
  bool ReadFile();

  // The top of the first line shown [pixels] (below the buttons when the lines are too wide
  // to pass beside them).
  int TextTop() const;
  const std::string& GetFileName() const { return fileName_; }
  bool IsFileMode() const { return fileMode_; }
  int GetLongestLine() const { return longestLine_; }
  const TFont& GetFont() const { return font_; }

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

 protected:
  std::string PrintTitle() const override { return fileName_; }
  void Saved(const std::string& path) override { fileName_ = path; }

 private:
  int pointSize_ = 10;
  int longestLine_ = 0;
  TFont font_;
  std::string fileName_;
  bool fileMode_;
};

class TListShowWindow : public TListWindowBase {
 public:
  // mode 2: one marker character per line (the nucleus information window, which makes its
  // own buttons); any other mode: two marker characters and the window's own buttons.
  TListShowWindow(TWindow* parent, int upperBound, int mode);

  // Appends a line with its markers (one trailing newline cut off); false for an empty text.
  bool AddLine(std::string_view text);
  void UpdateExtent() override;

  int GetMode() const { return mode_; }
  int GetRowCount() const { return rowCount_; }
  int GetColumnCount() const { return columnCount_; }
  const std::string& BlankLine() const { return blankLine_; }
  const std::string& DashLine() const { return dashLine_; }

  // The font and colour of row i as it is painted, and the text drawn.
  struct RowLook {
    TFont font;
    TColor color;
    std::string text;
  };
  RowLook LookOfRow(int i) const;
  // The width of the text as painted, trailing blanks aside [pixels]; after SetupWindow.
  int PaintedTextWidth() const;

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void EvRButtonDown() override { CloseWindow(); }

 protected:
  std::string PrintTitle() const override { return "statistics"; }
  // Empties the text and makes the blank and dash lines for the present line-buffer length and
  // column count (SetupWindow starts with it; a window that builds its text anew too).
  void StartText();

  int rowCount_ = 30;
  int columnCount_ = 45;
  int lineBufferLength_ = 200;
  std::string blankLine_;
  std::string dashLine_;

 private:
  int pointSize_ = 8;
  int upperBound_;
  int mode_;
  TFont normalFont_;
  TFont underlinedFont_;
  TFont boldFont_;
  bool fontsMade_ = false;
};
