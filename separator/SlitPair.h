#pragma once
// How a block reaches the slits of its two acceptance components, with the shapes of the slit
// opening and of the aperture (0 slits, 1 ellipse).

class s_slit_one;

inline constexpr int kShapeSlits = 0;
inline constexpr int kShapeEllipse = 1;

struct SlitPair {
  SlitPair() = default;
  SlitPair(s_slit_one* x, s_slit_one* y) : xSlit(x), ySlit(y) {}

  void Bind(s_slit_one* x, s_slit_one* y) {
    xSlit = x;
    ySlit = y;
  }

  // Both slits out of use and off the schematics: a slit not in use is not shown (the slit
  // editor clears "Show" with "Use", and a set-up document reads an unused slit so).
  void TurnOffAndHide();

  s_slit_one* xSlit = nullptr;
  s_slit_one* ySlit = nullptr;
  int SlitsShape = kShapeSlits;
  int ApertureShape = kShapeEllipse;
};
