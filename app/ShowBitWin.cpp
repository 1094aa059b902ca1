#include "app/ShowBitWin.h"

#include <QFile>
#include <QPainter>
#include <algorithm>

#include "app/AppResources.h"
#include "platform/owl/Printouts.h"
#include "documents/startup/FileNameTable.h"
#include "platform/owl/Dib.h"
#include "platform/owl/Module.h"
#include "platform/owl/Printer.h"
#include "platform/owl/SvgPictures.h"
#include "platform/owl/VirtualKeys.h"

namespace {

// The frame around the picture: scroll bars, caption and menu [pixels].
constexpr int kFrameWidth = 45;
constexpr int kFrameHeight = 65;
// One step of an arrow key or of the scroll bar's arrows, three of them a wheel notch [pixels].
constexpr int kScrollLine = 20;

}  // namespace

int PictureFileSlot(int pictureKind) {
  switch (pictureKind) {
    case 0: return 19;
    case 1: return 20;
    case 3: return 22;
    case 5: return kSlotTwinsolPicture;
    case 6: return kSlotLevelsPicture;
    case 7: return kSlotEdPicture;
    case 8: return kSlotFitConstraintsPicture;
    case 14: return 25;
    case 15: return 24;
    case 16: return 23;
    default: return 21;
  }
}

double FitZoom(const TSize& picture, const TSize& screen) {
  if (picture.cx <= 0 || picture.cy <= 0) return 1;
  const double fit = std::min(static_cast<double>(screen.cx - 90) / picture.cx,
                              static_cast<double>(screen.cy - 130) / picture.cy);
  return std::min(fit, 1.0);
}

double ClampZoom(double zoom, const TSize& picture) {
  const int shorter = std::max(1, std::min(picture.cx, picture.cy));
  const int longer = std::max(1, std::max(picture.cx, picture.cy));
  return std::clamp(zoom, 1.0 / shorter, static_cast<double>(kLargestScaledSide) / longer);
}

TShowBitWin::TShowBitWin(TWindow* parent, const std::string& caption, int pictureKind)
    : TShowBitWin(parent, caption, FileNameText(PictureFileSlot(pictureKind))) {}

TShowBitWin::TShowBitWin(TWindow* parent, const std::string& caption, const std::string& file)
    : TScrollWindow(parent, caption) {
  AddMenuItem(kCmZoomIn, "Zoom &In");
  AddMenuItem(kCmZoomOut, "Zoom &Out");
  AddMenuItem(kCmPrintPicture, "&Print");
  SetCommandHandler(kCmZoomIn, [this] { CmZoomIn(); });
  SetCommandHandler(kCmZoomOut, [this] { CmZoomOut(); });
  SetCommandHandler(kCmPrintPicture, [this] { CmPrint(); });
  SetDeleteOnClose(true);
  LoadPicture(file);
}

void TShowBitWin::LoadPicture(const std::string& file) {
  const QString name = QString::fromStdString(file);
  if (!QFile::exists(name)) {
    MessageBox("Could Not Open BMP-file", file, win::MB_OK);
    return;
  }
  if (name.endsWith(".svg", Qt::CaseInsensitive)) {
    // A drawing: its own size is the picture's, and every paint draws it anew at the zoom.
    const QSize size = SvgPictureSize(name);
    if (size.isEmpty()) return;
    drawing_ = name;
    picture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::white);
    QPainter painter(&picture_);
    DrawSvgPicture(painter, drawing_, QRectF(QPointF(0, 0), QSizeF(size)));
  } else {
    const TDib dib(file);
    if (!dib.IsOK()) return;
    picture_ = dib.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  zoom_ = ClampZoom(FitZoom(PictureSize(), ScreenSize()), PictureSize());
  SetScroller(std::make_unique<TScroller>(1, 1, picture_.width(), picture_.height()));
  GetScroller()->XLine = kScrollLine;
  GetScroller()->YLine = kScrollLine;
}

void TShowBitWin::Open() {
  const TSize screen = ScreenSize();
  const int width = static_cast<int>(picture_.width() * zoom_ + kFrameWidth);
  const int height = static_cast<int>(picture_.height() * zoom_ + kFrameHeight);
  MoveWindow((screen.cx - width) / 2, (screen.cy - height) / 2, width, height);
  Create();
  if (QWidget* widget = GetWidget()) {
    widget->setWindowIcon(TModule::LoadIcon(kIconFrameLarge));
    Show(true);
  }
  UpdateScrollRange();
}

void TShowBitWin::SetZoom(double zoom) {
  zoom_ = ClampZoom(zoom, PictureSize());
  UpdateScrollRange();
  Invalidate();
}

void TShowBitWin::CmZoomIn() { SetZoom(zoom_ * 2); }
void TShowBitWin::CmZoomOut() { SetZoom(zoom_ / 2); }

void TShowBitWin::EvLButtonDown(unsigned, const TPoint&) { CmZoomIn(); }
void TShowBitWin::EvRButtonDown() { CmZoomOut(); }

void TShowBitWin::EvSize() { UpdateScrollRange(); }

void TShowBitWin::UpdateScrollRange() {
  TScroller* scroller = GetScroller();
  if (!scroller) return;
  const TRect client = GetClientRect();
  scroller->XPage = std::max(1, client.Width());
  scroller->YPage = std::max(1, client.Height());
  scroller->SetRange(static_cast<long>(picture_.width() * zoom_), static_cast<long>(picture_.height() * zoom_));
}

bool TShowBitWin::EvKeyDown(int virtualKey) {
  TScroller* s = GetScroller();
  if (!s) return false;
  switch (virtualKey) {
    case VK_LEFT: s->ScrollBy(-s->XLine, 0); return true;
    case VK_RIGHT: s->ScrollBy(s->XLine, 0); return true;
    case VK_UP: s->ScrollBy(0, -s->YLine); return true;
    case VK_DOWN: s->ScrollBy(0, s->YLine); return true;
    case VK_PRIOR: s->ScrollBy(0, -s->YPage); return true;
    case VK_NEXT: s->ScrollBy(0, s->YPage); return true;
    case VK_HOME: s->ScrollTo(0, 0); return true;
    case VK_END: return true;
    default: return false;
  }
}

void TShowBitWin::Paint(TDC& dc, bool, TRect& rect) {
  if (picture_.isNull()) return;
  const int w = picture_.width();
  const int h = picture_.height();
  if (!drawing_.isEmpty()) {
    // The drawing goes onto the device through the painter: its logical place is mapped there as
    // the device context maps it (scrolled by the scroll position, placed on a printed page).
    const QRectF place = WindowPrintActive ? QRectF(rect.left, rect.top, rect.Width(), rect.Height())
                                           : QRectF(0, 0, w * zoom_, h * zoom_);
    const QRectF target =
        QRectF(dc.LogicalToDevice(place.left(), place.top()), dc.LogicalToDevice(place.right(), place.bottom())).normalized();
    dc.Painter().fillRect(target, Qt::white);
    DrawSvgPicture(dc.Painter(), drawing_, target);
    return;
  }
  TMemoryDC memory(picture_);
  // On paper the whole picture fills the printed area, whatever the zoom.
  if (WindowPrintActive)
    dc.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, w, h);
  else
    dc.StretchBlt(0, 0, static_cast<int>(w * zoom_), static_cast<int>(h * zoom_), memory, 0, 0, w, h);
}

void TShowBitWin::CmPrint() {
  TPrinter* printer = ApplicationPrinter();
  if (!printer) return;
  TWindowPrintout printout(GetCaption(), *this);
  PrintPrintout(*printer, this, printout);
}

void OpenShowBitWin(TWindow* parent, const std::string& caption, int pictureKind) {
  auto* window = new TShowBitWin(parent, caption, pictureKind);
  if (!window->HasPicture()) {
    delete window;  // an unreadable file has been told to the user
    return;
  }
  window->Open();
}
