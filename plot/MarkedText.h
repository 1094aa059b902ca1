#pragma once
// Text with the small markup of display texts: '$' switches raised text (superscript) on,
// or off when it is on; '~' switches lowered text (subscript) on or off; '$' while lowered
// and '~' while raised switch straight to the other mode. Markup characters are not drawn.
// "$48$Ca" shows a raised 48, "mg/cm$2$" a raised 2.

#include <string>
#include <string_view>

#include "platform/owl/DeviceContext.h"

// Horizontal placement of the text at x.
enum MarkedTextAlignment {
  kMarkedTextLeft = 0,    // starts at x
  kMarkedTextCentre = 1,  // centred on x
  kMarkedTextRight = 2,   // ends at x
};

// Clipping against a rectangle (without one, nothing is clipped).
enum MarkedTextClip {
  kClipNone = 0,
  kClipCharacters = 1,  // each character is drawn only when its box lies inside
  kClipWholeText = 2,   // nothing is drawn unless the whole text lies inside, then as 1
};

// Draws text in font at (x, y), placed by the device context's vertical text alignment, with
// raised and lowered runs in the small font (height x 0.75, width x 0.8). Raised runs are
// moved up by 0.07 small-font heights, lowered runs down by 0.3 font heights, "up" being
// toward the top of the device whichever way logical y grows. The device context's font
// and text alignment are as before afterwards.
// Returns the x after the text for left alignment, x + width / 2 centred, x right-aligned.
int DrawMarkedText(TDC& dc, int x, int y, std::string_view text, const TFont& font, int alignment,
                   int clipMode = kClipNone, const TRect* clipRect = nullptr);

// The small font of raised and lowered runs.
TFont MarkedTextSmallFont(const TFont& font);

// The width of the text as DrawMarkedText draws it in the font [logical units].
int MarkedTextWidth(TDC& dc, std::string_view text, const TFont& font);
// The text as it fits into `width`: whole when it fits, else cut after its last character that
// leaves room for "..." (in the plain font: the markup of an open run is closed first).
std::string FittedMarkedText(TDC& dc, std::string_view text, const TFont& font, int width);
