#include "plot/MarkedText.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

enum class Run { kPlain, kRaised, kLowered };

struct MarkedCharacter {
  std::string_view text;  // one character (all bytes of a UTF-8 sequence)
  Run run;
};

// The drawn characters with their runs; markup characters switch the run.
std::vector<MarkedCharacter> ParseMarkup(std::string_view text) {
  std::vector<MarkedCharacter> characters;
  Run run = Run::kPlain;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '$') {
      run = run == Run::kRaised ? Run::kPlain : Run::kRaised;
      ++i;
      continue;
    }
    if (text[i] == '~') {
      run = run == Run::kLowered ? Run::kPlain : Run::kLowered;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    characters.push_back({text.substr(i, end - i), run});
    i = end;
  }
  return characters;
}

// The characters' widths in their fonts.
std::vector<int> CharacterWidths(TDC& dc, const std::vector<MarkedCharacter>& characters, const TFont& font) {
  const TFont previousFont = dc.GetFont();
  const TFont small = MarkedTextSmallFont(font);
  std::vector<int> widths;
  for (const MarkedCharacter& c : characters) {
    dc.SelectObject(c.run == Run::kPlain ? font : small);
    widths.push_back(dc.GetTextExtent(c.text).cx);
  }
  dc.SelectObject(previousFont);
  return widths;
}

bool StrictlyInside(const TRect& box, const TRect& clip) {
  return box.left > clip.left && box.right < clip.right && box.top > clip.top &&
         box.bottom < clip.bottom;
}

}  // namespace

TFont MarkedTextSmallFont(const TFont& font) {
  TFont small = font;
  small.height = static_cast<int>(std::lround(font.height * 0.75));
  if (font.width != 0) small.width = static_cast<int>(std::lround(font.width * 0.8));
  return small;
}

int DrawMarkedText(TDC& dc, int x, int y, std::string_view text, const TFont& font, int alignment,
                   int clipMode, const TRect* clipRect) {
  const TFont previousFont = dc.GetFont();
  // Characters are placed from their left edge; the vertical alignment stays the caller's.
  const unsigned previousAlign = dc.SetTextAlign((dc.GetTextAlign() & TA_BASELINE) | TA_LEFT);
  const TFont small = MarkedTextSmallFont(font);
  // Heights count as sizes whatever their sign (a negative height is a character height).
  const double up = dc.IsYAxisUp() ? 1.0 : -1.0;  // sign of a logical step toward the top
  const int raisedY = y + static_cast<int>(std::lround(up * 0.07 * std::abs(small.height)));
  const int loweredY = y - static_cast<int>(std::lround(up * 0.3 * std::abs(font.height)));
  const auto fontOf = [&](Run run) -> const TFont& { return run == Run::kPlain ? font : small; };
  const auto yOf = [&](Run run) {
    return run == Run::kPlain ? y : run == Run::kRaised ? raisedY : loweredY;
  };

  const std::vector<MarkedCharacter> characters = ParseMarkup(text);
  const std::vector<int> extents = CharacterWidths(dc, characters, font);
  int width = 0;
  for (const int extent : extents) width += extent;

  int start = x;
  int result = x + width;
  if (alignment == kMarkedTextCentre) {
    start = x - width / 2;
    result = x + width / 2;
  } else if (alignment == kMarkedTextRight) {
    start = x - width;
    result = x;
  }

  const TRect clip = clipRect ? clipRect->Normalized() : TRect();
  if (!clipRect) clipMode = kClipNone;
  bool draw = true;
  if (clipMode == kClipWholeText) {
    dc.SelectObject(font);
    TRect box = dc.GetTextBox(start, y, "");
    box.left = start;
    box.right = start + width;
    draw = StrictlyInside(box, clip);
  }
  if (draw) {
    int cx = start;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const MarkedCharacter& c = characters[i];
      dc.SelectObject(fontOf(c.run));
      const int cy = yOf(c.run);
      if (clipMode == kClipNone || StrictlyInside(dc.GetTextBox(cx, cy, c.text), clip))
        dc.TextOut(cx, cy, c.text);
      cx += extents[i];
    }
  }
  dc.SelectObject(previousFont);
  dc.SetTextAlign(previousAlign);
  return result;
}

int MarkedTextWidth(TDC& dc, std::string_view text, const TFont& font) {
  int width = 0;
  for (const int extent : CharacterWidths(dc, ParseMarkup(text), font)) width += extent;
  return width;
}

std::string FittedMarkedText(TDC& dc, std::string_view text, const TFont& font, int width) {
  if (MarkedTextWidth(dc, text, font) <= width) return std::string(text);
  const std::vector<MarkedCharacter> characters = ParseMarkup(text);
  const std::vector<int> extents = CharacterWidths(dc, characters, font);
  constexpr std::string_view kEllipsis = "...";
  const int room = width - MarkedTextWidth(dc, kEllipsis, font);
  // The characters that fit, with the markup before each; an open run is closed.
  std::string fitted;
  int used = 0;
  Run run = Run::kPlain;
  for (std::size_t i = 0; i < characters.size() && used + extents[i] <= room; ++i) {
    const MarkedCharacter& c = characters[i];
    const std::size_t at = static_cast<std::size_t>(c.text.data() - text.data());
    const std::size_t from = i == 0 ? 0 : static_cast<std::size_t>(characters[i - 1].text.data() - text.data()) +
                                              characters[i - 1].text.size();
    fitted.append(text.substr(from, at - from));
    fitted.append(c.text);
    used += extents[i];
    run = c.run;
  }
  if (run == Run::kRaised) fitted += '$';
  if (run == Run::kLowered) fitted += '~';
  return fitted + std::string(kEllipsis);
}
