#pragma once
// What a device context tells about its device and its font, and the clipping, coordinate
// conversion and focus frame that windows and printouts need beside TDC's drawing.

#include "platform/owl/DeviceContext.h"
#include "platform/owl/SystemMetrics.h"  // LOGPIXELSY, the same index for the display

// Indices of GetDeviceCaps.
inline constexpr int HORZRES = 8;      // width of the device [pixels]
inline constexpr int VERTRES = 10;     // height of the device [pixels]
inline constexpr int LOGPIXELSX = 88;  // pixels per inch along x

// Metrics of the selected font, in logical units: height is the cell (ascent plus descent),
// internal leading the part of the cell above the character height.
struct TTextMetric {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmOverhang = 0;
};

TTextMetric GetTextMetrics(TDC& dc);
// A device capability above, 0 for other indices.
int GetDeviceCaps(TDC& dc, int index);
// Extra pixels between characters (always 0 here).
inline int GetTextCharacterExtra(const TDC&) { return 0; }

// Device to logical coordinates through the inverse of the mapping.
TPoint DPtoLP(const TDC& dc, const TPoint& device);
TRect DPtoLP(const TDC& dc, const TRect& device);

// Limits drawing to the part of the present clip region inside the logical rectangle.
void IntersectClipRect(TDC& dc, const TRect& rect);
// Drawing is limited to the logical rectangle alone.
void SelectClipRect(TDC& dc, const TRect& rect);
// The logical box of the clip region, or of the whole device without one.
TRect GetClipBox(TDC& dc);

// The dotted frame of the keyboard focus, inside the rectangle.
void DrawFocusRect(TDC& dc, const TRect& rect);

// 'multiplicand × multiplier / divisor' rounded to the nearest integer; -1 for divisor 0.
int MulDiv(int multiplicand, int multiplier, int divisor);
