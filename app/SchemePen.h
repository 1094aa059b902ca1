#pragma once
// SchemePen: the pen that walks the separator line in the scheme window. It keeps an origin,
// offsets along (u) and across (v) the beam direction and the direction itself [degrees];
// screen y grows downward, so a positive turn is clockwise on the screen.

// A pen coordinate as a screen coordinate, truncated toward zero. Blocks of huge lengths or
// radii put their figures far outside any window: such coordinates are held at +-1e7 pixels,
// where every int and the painter still hold them.
int ScreenCoordinate(double pixels);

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
  // Sets the direction, brought into (-360, 360) degrees by whole turns.
  void SetDirection(double degrees);
  // Screen coordinates: the position truncated toward zero.
  int ScreenX() const { return ScreenCoordinate(x); }
  int ScreenY() const { return ScreenCoordinate(y); }
};
