#pragma once
// SchemePen: the pen that walks the separator line in the scheme window. It keeps an origin,
// offsets along (u) and across (v) the beam direction and the direction itself [degrees];
// screen y grows downward, so a positive turn is clockwise on the screen.

struct SchemePen {
  double x0 = 0.0;     // origin [pixels]
  double y0 = 0.0;
  double x = 0.0;      // position [pixels]
  double y = 0.0;
  double u = 0.0;      // offset along the direction [pixels]
  double v = 0.0;      // offset across the direction [pixels]
  double theta = 0.0;  // direction [degrees]

  // The position from origin, offsets and direction.
  void Update();
  // Moves along the direction by d pixels.
  void Advance(double d) {
    u += d;
    Update();
  }
  // Goes to the offsets (u, v) from the origin.
  void MoveToOffset(double along, double across) {
    u = along;
    v = across;
    Update();
  }
  // The position becomes the origin.
  void Rebase() {
    x0 = x;
    y0 = y;
    u = 0.0;
    v = 0.0;
  }
  // Screen coordinates: the position truncated toward zero.
  int ScreenX() const { return static_cast<int>(x); }
  int ScreenY() const { return static_cast<int>(y); }
};
