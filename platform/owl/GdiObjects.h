#pragma once
// Drawing objects selected into a device context: colours, pens, brushes and fonts, as
// plain values. Sizes are in the logical units of the device context they are used on.

#include <cstdint>
#include <string>

// A colour as the drawing code stores it: 0x00bbggrr (red in the lowest byte).
class TColor {
 public:
  constexpr TColor() = default;
  constexpr TColor(int red, int green, int blue)
      : value_(
            static_cast<std::uint32_t>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16)) {}
  constexpr explicit TColor(std::uint32_t value) : value_(value & 0xFFFFFF) {}

  constexpr int Red() const { return value_ & 0xFF; }
  constexpr int Green() const { return (value_ >> 8) & 0xFF; }
  constexpr int Blue() const { return (value_ >> 16) & 0xFF; }
  constexpr std::uint32_t GetValue() const { return value_; }
  friend constexpr bool operator==(const TColor&, const TColor&) = default;

  static const TColor Black;
  static const TColor White;

 private:
  std::uint32_t value_ = 0;
};

inline const TColor TColor::Black{0, 0, 0};
inline const TColor TColor::White{255, 255, 255};

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;

// Width 0 or 1 draws one device pixel wide at any scale; wider pens scale with the mapping.
struct TPen {
  TColor color = TColor::Black;
  int width = 1;
  int style = PS_SOLID;
  friend bool operator==(const TPen&, const TPen&) = default;
};

// A solid brush, or a hollow one that fills nothing.
struct TBrush {
  TColor color = TColor::White;
  bool hollow = false;
  static TBrush Hollow() { return {TColor::White, true}; }
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

// Font weights.
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// A font by face name and size in logical units. A negative height is the character
// height (the em size), a positive one the cell height (ascent plus descent); width 0
// keeps the face's own proportions, another width sets the average character width. A
// fixed-pitch font falls back on the system's fixed-pitch face when its face is missing.
struct TFont {
  std::string faceName = "Sans Serif";
  int height = -12;
  int width = 0;
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool fixedPitch = false;
  friend bool operator==(const TFont&, const TFont&) = default;
};
