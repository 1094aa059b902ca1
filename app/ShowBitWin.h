#pragma once
// TShowBitWin: a free-standing window that shows one of the program's configured pictures (a
// file named in the file-name table: an SVG drawing, drawn anew at every zoom, or a bitmap)
// with scroll bars, a zoom menu, zooming by mouse clicks (left: in, right: out) and printing.
// A picture larger than the screen opens scaled to fit it.
//
// The zoom doubles or halves on each step, kept between a picture of one screen pixel and the
// largest picture the drawing buffer holds (kLargestScaledSide).

#include <QImage>
#include <QString>
#include <string>

#include "platform/owl/ScrollWindow.h"

inline constexpr int kCmZoomIn = 18700;
inline constexpr int kCmZoomOut = 18701;
inline constexpr int kCmPrintPicture = 18702;
// The longest side of a zoomed picture [pixels].
inline constexpr int kLargestScaledSide = 32767;

// The file-name-table slot of a picture kind: 0..3 and 5..8 their own, 14..16 the last
// spectrometer pictures, any other kind the third spectrometer picture.
int PictureFileSlot(int pictureKind);
// The zoom at which a picture opens: min((screen width - 90) / width, (screen height - 130) /
// height), at most 1.
double FitZoom(const TSize& picture, const TSize& screen);
// The zoom kept between 1 / min(width, height) and kLargestScaledSide / max(width, height).
double ClampZoom(double zoom, const TSize& picture);

class TShowBitWin : public TScrollWindow {
 public:
  // The picture of a kind from the file-name table.
  TShowBitWin(TWindow* parent, const std::string& caption, int pictureKind);
  // The picture of a file. A file that cannot be opened is told to the user ("Could Not
  // Open BMP-file", the path as caption); one that is no readable picture gives none.
  TShowBitWin(TWindow* parent, const std::string& caption, const std::string& file);

  bool HasPicture() const { return !picture_.isNull(); }
  // Sizes the window to the zoomed picture, centres it on the screen, creates and shows it; the
  // window is deleted when the user closes it.
  void Open();

  double GetZoom() const { return zoom_; }
  TSize PictureSize() const { return {picture_.width(), picture_.height()}; }
  void CmZoomIn();
  void CmZoomOut();
  // Prints the whole picture onto the printable area of one page.
  void CmPrint();

  void EvLButtonDown(unsigned keys, const TPoint& point) override;
  void EvRButtonDown() override;
  bool EvKeyDown(int virtualKey) override;
  void EvSize() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

 private:
  void LoadPicture(const std::string& file);
  void SetZoom(double zoom);
  void UpdateScrollRange();

  QImage picture_;  // ARGB, so that it can be a memory device context's picture
  QString drawing_;  // the SVG file when the picture is a drawing
  double zoom_ = 1;
};

// A picture window of parent on the picture of a kind, shown; one whose file cannot be read
// (told to the user) is not opened.
void OpenShowBitWin(TWindow* parent, const std::string& caption, int pictureKind);
