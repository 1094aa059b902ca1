#include "app/ListWindows.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "app/App.h"
#include "documents/setup/SetupFileText.h"
#include "documents/startup/FileNameTable.h"
#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/Printouts.h"
#include "platform/owl/VirtualKeys.h"
#include "platform/win/FileLines.h"
#include "platform/win/Profile.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"
#include "plot/MarkedText.h"

namespace {

TColor SystemColor(QPalette::ColorRole role) {
  const QColor color = QApplication::palette().color(QPalette::Active, role);
  return TColor(color.red(), color.green(), color.blue());
}

constexpr int kButtonWidth = 125;
constexpr int kButtonHeight = 25;

// A device context with the screen's resolution, for measuring fonts outside painting.
class ScreenDC {
 public:
  explicit ScreenDC(int dpiY) : image_(1, 1, QImage::Format_RGB32) {
    const int dotsPerMetre = static_cast<int>(dpiY / 0.0254 + 0.5);
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
    dc_ = std::make_unique<TDC>(image_);
  }
  TDC& DC() { return *dc_; }

 private:
  QImage image_;
  std::unique_ptr<TDC> dc_;
};

std::string_view WithoutNewline(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

}  // namespace

int ExpandTabs(std::string& line) {
  int replaced = 0;
  for (std::size_t a = line.find('\t'); a != std::string::npos; a = line.find('\t', a)) {
    line.replace(a, 1, 10 - a % 10, ' ');
    ++replaced;
  }
  return replaced;
}

// ---- TListWindowBase

TListWindowBase::TListWindowBase(TWindow* parent, const std::string& title)
    : TScrollWindow(parent, title), textColor_(SystemColor(QPalette::Text)) {
  saveData_.flags = win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT | win::OFN_PATHMUSTEXIST |
                    win::OFN_FILEMUSTEXIST;
  saveData_.filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*|";
  saveData_.defaultExtension = "txt";
  saveData_.initialFolder = FileNameText(kSlotDocumentsFolder);
}

void TListWindowBase::MakeButtons(int printId, int initialWindowWidth) {
  const int x = initialWindowWidth * 7 / 8;
  printButton_ = new TMyButton(this, printId, "Print", x, 2, kButtonWidth, kButtonHeight, true);
  fileSaveButton_ =
      new TMyButton(this, CM_LIST_FILESAVE, "File Save", x, 29, kButtonWidth, kButtonHeight, true);
  SetCommandHandler(printId, [this] { Print(); });
  SetCommandHandler(CM_LIST_FILESAVE, [this] { SaveAs(); });
}

int TListWindowBase::ScreenPixelsPerInchY() const {
  if (GetWidget()) return GetWidget()->logicalDpiY();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
}

void TListWindowBase::AdjustScroller(int lineCount, int columnCount, int cellWidth, int cellHeight,
                                     int extra, int leading) {
  extent_ = {extra + (extra + cellWidth) * (columnCount + 1) + ButtonColumnWidth(),
             leading + (lineCount + 1) * (leading + cellHeight)};
  TScroller* scroller = GetScroller();
  if (!scroller || lineCount == 0) return;
  const int xUnit = std::max(1, cellWidth + extra);
  const int yUnit = std::max(1, cellHeight + leading);
  scroller->SetUnits(xUnit, yUnit);
  const TRect client = GetClientRect();
  // A client area smaller than one cell still has a page of one unit.
  const long xPage = std::max(1, client.Width() / xUnit);
  const long yPage = std::max(1, client.Height() / yUnit);
  scroller->XLine = xUnit;
  scroller->YLine = yUnit;
  const long xRange = xPage * ((extent_.cx - client.Width()) / (xPage * xUnit) + 1);
  const long yRange = yPage * ((extent_.cy - client.Height()) / (yPage * yUnit) + 2);
  scroller->XPage = xPage;
  scroller->YPage = yPage;
  scroller->SetRange(xRange, yRange);
}

int TListWindowBase::ButtonColumnWidth() const {
  constexpr int kMargins = 4;  // 2 pixels on either side of the buttons
  return printButton_ ? printButton_->GetWindowRect().Width() + kMargins : 0;
}

int TListWindowBase::TextTopFor(int textWidth) const {
  if (textWidth <= GetClientRect().Width() - ButtonColumnWidth()) return 0;
  int bottom = 0;
  for (const TMyButton* button : {printButton_, fileSaveButton_})
    if (button && button->IsWindowVisible()) bottom = std::max(bottom, button->GetWindowRect().bottom);
  return bottom > 0 ? bottom + 2 : 0;
}

void TListWindowBase::WidenClientTo(int clientWidth) {
  const TRect window = GetWindowRect();
  const TSize screen = ScreenSize();
  const int width = std::min(std::max(window.Width(), clientWidth + NonClientWidth()), screen.cx);
  if (width == window.Width()) return;
  const int left = std::clamp(window.left, 0, std::max(0, screen.cx - width));
  MoveWindow(left, window.top, width, window.Height());
}

bool TListWindowBase::EvKeyDown(int virtualKey) {
  TScroller* s = GetScroller();
  switch (virtualKey) {
    case VK_ESCAPE: CloseWindow(); return true;
    case VK_PRIOR: if (s) s->ScrollBy(0, -s->YPage); return true;
    case VK_NEXT: if (s) s->ScrollBy(0, s->YPage); return true;
    case VK_HOME: if (s) s->ScrollTo(0, 0); return true;
    case VK_END: if (s) s->ScrollTo(0, EndRow()); return true;
    case VK_LEFT: if (s) s->ScrollBy(-s->XLine, 0); return true;
    case VK_RIGHT: if (s) s->ScrollBy(s->XLine, 0); return true;
    case VK_UP: if (s) s->ScrollBy(0, -s->YLine); return true;
    case VK_DOWN: if (s) s->ScrollBy(0, s->YLine); return true;
    default: return false;
  }
}

void TListWindowBase::EvSize() {
  if (IsMinimized()) return;
  UpdateExtent();
  MoveButtons(GetClientRect().Width());
  Invalidate();
}

void TListWindowBase::MoveButtons(int clientWidth) {
  for (TMyButton* button : {printButton_, fileSaveButton_}) {
    if (!button) continue;
    const TRect r = button->GetWindowRect();
    const int x = clientWidth - r.Width() - 2;
    if (x != r.left) button->MoveWindow(x, r.top, r.Width(), r.Height());
  }
}

void TListWindowBase::SaveAs() {
  if (!win::ChooseFileToSave(GetHandle(), saveData_)) return;
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  if (!win::WriteFileAtomically(saveData_.fileName, text)) {
    MessageBox(win::WriteFailureText("The text could not be saved in", saveData_.fileName),
               "File Save", win::MB_OK | win::MB_ICONERROR);
    return;
  }
  Saved(saveData_.fileName);
}

void TListWindowBase::Print() {
  TPrinter* printer = ApplicationPrinter();
  if (!printer) return;
  printer->SetOrientation(DMORIENT_PORTRAIT);
  TListPrintout printout(PrintTitle(), *printer, static_cast<int>(lines_.size()), lines_);
  PrintPrintout(*printer, this, printout);
}

// ---- TListWin

TListWin::TListWin(TWindow* parent, const std::string& text, bool fileMode)
    : TListWindowBase(parent, fileMode ? text : std::string()), fileMode_(fileMode) {
  const TSize screen = ScreenSize();
  MoveWindow(screen.cx / 10, screen.cy / 10, 8 * (screen.cx / 10), 8 * (screen.cy / 10));
  MakeButtons(CM_LISTWIN_PRINT, 8 * (screen.cx / 10));
  lines_.reserve(512);
  if (fileMode_) {
    fileName_ = text;
    ReadFile();
  }
}

int TListWin::AddLine(std::string_view text) {
  if (text.empty()) return 0;
  text = WithoutNewline(text);
  longestLine_ = std::max(longestLine_, static_cast<int>(text.size()));
  lines_.emplace_back(text);
  return 1;
}

bool TListWin::ReadFile() {
  // A pipe (whose reader would wait for a writer) or a device is not read, as for documents.
  const win::UserTextFile file = win::OpenUserTextFile(fileName_);
  if (!file) return false;
  lines_.clear();
  longestLine_ = 0;
  std::string line;
  while (static_cast<int>(lines_.size()) < kListWinMaxLines && win::ReadFileLine(file.get(), line)) {
    // A long line is shown as several lines of kListWinReadChunk characters.
    constexpr std::size_t kChunk = kListWinReadChunk;
    std::size_t start = 0;
    do {
      const std::string_view piece = std::string_view(line).substr(start, kChunk);
      longestLine_ = std::max(longestLine_, static_cast<int>(piece.size()));
      lines_.emplace_back(piece);
      start += kChunk;
    } while (start < line.size() && static_cast<int>(lines_.size()) < kListWinMaxLines);
  }
  for (std::string& line : lines_) {
    // Set-up documents and their kin are written in code page 1252 (the "±" of the units).
    line = FromCodePage1252(line);
    ExpandTabs(line);
  }
  return true;
}

void TListWin::SetupWindow() {
  TListWindowBase::SetupWindow();
  GetWidget()->setWindowIcon(TApp::GetSmallIcon());
  font_ = TFont{"Courier", -MulDiv(pointSize_, ScreenPixelsPerInchY(), 72), 0, FW_NORMAL};
  font_.fixedPitch = true;
  auto scroller = std::make_unique<TScroller>(1, 1, 0, 0);
  scroller->AutoOrg = false;
  scroller->TrackMode = false;
  SetScroller(std::move(scroller));
  UpdateExtent();
  if (fileMode_) fileSaveButton_->Show(false);
}

void TListWin::UpdateExtent() {
  ScreenDC screen(ScreenPixelsPerInchY());
  screen.DC().SelectObject(font_);
  const TTextMetric metric = GetTextMetrics(screen.DC());
  characterExtra_ = GetTextCharacterExtra(screen.DC());
  maxCharacterWidth_ = metric.tmMaxCharWidth;
  characterHeight_ = metric.tmHeight;
  externalLeading_ = metric.tmExternalLeading;
  // Lines that start below the buttons take the rows of that band as well.
  const int step = std::max(1, characterHeight_ + externalLeading_);
  const int bandRows = (TextTop() + step - 1) / step;
  AdjustScroller(static_cast<int>(lines_.size()) + bandRows, longestLine_, maxCharacterWidth_, characterHeight_,
                 characterExtra_, externalLeading_);
}

int TListWin::TextTop() const {
  return TextTopFor(characterExtra_ + (characterExtra_ + maxCharacterWidth_) * longestLine_);
}

// The text follows both scroll positions: the line at the vertical position is drawn first,
// at the top, and the columns left of the horizontal position are scrolled out to the left.
void TListWin::Paint(TDC& dc, bool, TRect&) {
  if (lines_.empty()) return;
  dc.SetTextColor(textColor_);
  dc.SetBkColor(SystemColor(QPalette::Base));
  dc.SelectObject(font_);
  const TScroller* s = GetScroller();
  const int step = std::max(1, characterHeight_ + externalLeading_);
  const long first = s ? s->YPos : 0;
  const long last = std::min<long>(static_cast<long>(lines_.size()) - 1,
                                   first + (s ? s->YPage : 0) + 1);
  const int x = characterExtra_ - (s ? static_cast<int>(s->XPos * s->XUnit) : 0);
  int y = TextTop() + externalLeading_;
  for (long i = first; i <= last; ++i, y += step)
    DrawMarkedText(dc, x, y, lines_[static_cast<std::size_t>(i)], font_, kMarkedTextLeft);
}

// ---- TListShowWindow

TListShowWindow::TListShowWindow(TWindow* parent, int upperBound, int mode)
    : TListWindowBase(parent, {}), upperBound_(std::max(1, upperBound)), mode_(mode) {
  const TSize screen = ScreenSize();
  MoveWindow(screen.cx / 6, screen.cy / 40, 4 * (screen.cx / 6), 38 * (screen.cy / 40));
  if (mode_ != 2) MakeButtons(CM_LISTSHOW_PRINT, 4 * (screen.cx / 6));
  lines_.reserve(static_cast<std::size_t>(upperBound_));
}

bool TListShowWindow::AddLine(std::string_view text) {
  if (text.empty()) return false;
  text = WithoutNewline(text);
  columnCount_ = std::max(columnCount_, static_cast<int>(text.size()));
  lines_.emplace_back(text);
  ++rowCount_;
  return true;
}

void TListShowWindow::SetupWindow() {
  TListWindowBase::SetupWindow();
  GetWidget()->setWindowIcon(TApp::GetSmallIcon());
  StartText();
  SetScroller(std::make_unique<TScroller>(1, 1, 0, 0));
  const int height = -MulDiv(pointSize_, ScreenPixelsPerInchY(), 60);
  normalFont_ = TFont{"Courier New", height, 0, FW_NORMAL};
  normalFont_.fixedPitch = true;
  underlinedFont_ = normalFont_;
  underlinedFont_.underline = true;
  boldFont_ = normalFont_;
  boldFont_.weight = FW_BOLD;
  fontsMade_ = true;
  ScreenDC screen(ScreenPixelsPerInchY());
  screen.DC().SelectObject(normalFont_);
  const TTextMetric metric = GetTextMetrics(screen.DC());
  maxCharacterWidth_ = metric.tmMaxCharWidth;
  characterHeight_ = metric.tmHeight;
  externalLeading_ = metric.tmExternalLeading;
  extent_.cx = characterExtra_ + (characterExtra_ + maxCharacterWidth_) * (columnCount_ + 1);
}

void TListShowWindow::StartText() {
  blankLine_.assign(static_cast<std::size_t>(std::max(0, lineBufferLength_ - 1)), ' ');
  dashLine_.assign(static_cast<std::size_t>(std::max(0, columnCount_ - 1)), '-');
  lines_.clear();
}

// The scroll extent covers the stored lines (the reserved rows beyond them stay empty).
void TListShowWindow::UpdateExtent() {
  if (!fontsMade_) return;
  AdjustScroller(static_cast<int>(lines_.size()), columnCount_, maxCharacterWidth_,
                 characterHeight_, characterExtra_, externalLeading_);
}

TListShowWindow::RowLook TListShowWindow::LookOfRow(int i) const {
  RowLook look{normalFont_, textColor_, {}};
  if (i < 0 || i >= static_cast<int>(lines_.size())) return look;
  const std::string& line = lines_[static_cast<std::size_t>(i)];
  const auto marker = [&line](std::size_t k) { return k < line.size() ? line[k] : '\0'; };
  if (mode_ == 2) {
    const char m = marker(0);
    const bool nextUnderlines = i + 1 < static_cast<int>(lines_.size()) &&
                                !lines_[static_cast<std::size_t>(i) + 1].empty() &&
                                (lines_[static_cast<std::size_t>(i) + 1][0] == '_' ||
                                 lines_[static_cast<std::size_t>(i) + 1][0] == '*');
    if (i != 0 && (m == '_' || m == '+' || i == 1))
      look.font = boldFont_;
    else if (i != 0 && nextUnderlines)
      look.font = underlinedFont_;
    if (i == 0 || i == 1)
      look.color = TColor(255, 0, 0);
    else if (m == '_')
      look.color = TColor(0, 0, 255);
    else if (m == '+')
      look.color = TColor(6, 144, 48);
    look.text = line.size() > 1 ? line.substr(1) : std::string();
  } else {
    const char first = marker(0);
    const char second = marker(1);
    if (first == '_') look.font = boldFont_;
    else if (first == '-') look.font = underlinedFont_;
    if (second == '+') look.color = TColor(255, 0, 0);
    else if (second == '_') look.color = TColor(0, 0, 255);
    else if (second == '-') look.color = TColor(6, 144, 48);
    look.text = line.size() > 2 ? line.substr(2) : std::string();
  }
  return look;
}

int TListShowWindow::PaintedTextWidth() const {
  ScreenDC screen(ScreenPixelsPerInchY());
  int widest = 0;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    RowLook look = LookOfRow(i);
    look.text.erase(look.text.find_last_not_of(' ') + 1);
    if (look.text.empty()) continue;
    screen.DC().SelectObject(look.font);
    widest = std::max(widest, screen.DC().GetTextExtent(look.text).cx);
  }
  // Paint starts the text 10 pixels in; as much again keeps it off the buttons.
  return characterExtra_ + 2 * 10 + widest;
}

void TListShowWindow::Paint(TDC& dc, bool, TRect& rect) {
  if (rowCount_ == 0 || !fontsMade_) return;
  dc.SetBkColor(SystemColor(QPalette::Base));
  const int unit = std::max(1, characterHeight_ + externalLeading_);
  const int first = std::max(0, rect.top / unit - 1);
  const int end = std::min(rowCount_, rect.bottom / unit + 1);
  for (int i = first; i < end; ++i) {
    if (i >= static_cast<int>(lines_.size())) break;
    const RowLook look = LookOfRow(i);
    if (look.text.empty()) continue;
    dc.SelectObject(look.font);
    dc.SetTextColor(look.color);
    dc.TextOut(characterExtra_ + 10, externalLeading_ + unit * i, look.text);
  }
}
