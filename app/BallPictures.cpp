/*
 * Computes the ball pictures and their panel. BallPalette and BallPicture share one layout of
 * colour indices, a run of shades for each ball kind, so a ball's pixels have their meaning only
 * with that palette. BallPanelPicture stands apart and draws a bevelled frame in direct colours.
 */
#include "app/BallPictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "tools/animation/BallScene.h"

namespace {

constexpr int kShades = 127;
// The runs cover 1 to 127 and 128 to 254, so entries 0 and 255 stay black; a larger kShades would
// make them overlap.
constexpr int kFirstShade[kBallKinds] = {1, 128};  // light blue, pink red
const TColor kBallColour[kBallKinds] = {TColor(120, 190, 255), TColor(255, 80, 120)};

// The shade of a colour at brightness t (0 dark .. 1 white highlight).
TColor Shade(const TColor& colour, double t) {
  constexpr double kFullColour = 0.75;  // above it the colour turns to white
  const auto mix = [](int a, int b, double f) { return static_cast<int>(std::lround(a + (b - a) * f)); };
  // For example, t = 0.375 gives f = 0.5, and light blue (120, 190, 255) becomes (60, 95, 128).
  if (t <= kFullColour) {
    const double f = t / kFullColour;
    return TColor(mix(0, colour.Red(), f), mix(0, colour.Green(), f), mix(0, colour.Blue(), f));
  }
  const double f = (t - kFullColour) / (1 - kFullColour);
  return TColor(mix(colour.Red(), 255, f), mix(colour.Green(), 255, f), mix(colour.Blue(), 255, f));
}

// Lambert shading with a highlight, lit from the upper left in front.
double Brightness(double nx, double ny, double nz) {
  constexpr double lx = -0.45, ly = -0.55, lz = 0.70;
  const double norm = std::sqrt(lx * lx + ly * ly + lz * lz);
  const double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / norm);
  // The high power keeps the highlight small: a diffuse part of 0.9 adds only about 0.03 to the
  // brightness.
  const double highlight = std::pow(diffuse, 24);
  // Facing the light the sum is 1.2, hence the clamp; the 0.1 keeps the side turned away from
  // going black.
  return std::clamp(0.1 + 0.75 * diffuse + 0.35 * highlight, 0.0, 1.0);
}

}  // namespace

TPalette BallPalette() {
  std::vector<TColor> entries(256, TColor::Black);
  for (int kind = 0; kind < kBallKinds; ++kind)
    for (int shade = 0; shade < kShades; ++shade)
      entries[static_cast<std::size_t>(kFirstShade[kind] + shade)] =
          Shade(kBallColour[kind], (shade + 1.0) / kShades);
  return TPalette(std::move(entries));
}

TDiBitmap BallPicture(int pictureId) {
  const bool pink = pictureId >= kBallPicturesPink && pictureId < kBallPicturesPink + 10;
  const bool blue = pictureId >= kBallPicturesLightBlue && pictureId < kBallPicturesLightBlue + 10;
  // An id outside both groups of ten gives a single-pixel bitmap.
  if (!pink && !blue) return TDiBitmap(1, 1, BallPalette());
  const int kind = pink ? 1 : 0;
  const int size = kBallPictureSizes[static_cast<std::size_t>(pictureId - (pink ? kBallPicturesPink : kBallPicturesLightBlue))];
  TDiBitmap picture(size, size, BallPalette());
  const double radius = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured at pixel centres, the ball is symmetric: with size 10, columns 0 and 9 give -0.9
      // and 0.9.
      const double nx = (x + 0.5 - radius) / radius, ny = (y + 0.5 - radius) / radius;
      const double r2 = nx * nx + ny * ny;
      // Skipping the pixels outside the disc also keeps the square root below from a negative
      // argument.
      if (r2 > 1) continue;
      const double t = Brightness(nx, ny, std::sqrt(1 - r2));
      const int shade = std::clamp(static_cast<int>(std::lround(t * (kShades - 1))), 0, kShades - 1);
      picture.SetPixel(x, y, static_cast<std::uint8_t>(kFirstShade[kind] + shade));
    }
  return picture;
}

QImage BallPanelPicture() {
  QImage panel(kBallPanelWidth, kBallPanelHeight, QImage::Format_RGB32);
  panel.fill(Qt::black);
  QPainter painter(&panel);
  constexpr int kBevel = 4;
  const QColor light(200, 200, 200), middle(150, 150, 150), dark(80, 80, 80);
  const int w = kBallPanelWidth, h = kBallPanelHeight;
  for (int i = 0; i < kBevel; ++i) {
    // Raised outer edge, sunk inner edge.
    const bool outer = i < kBevel / 2;
    painter.setPen(outer ? light : dark);
    painter.drawLine(i, i, w - 1 - i, i);
    painter.drawLine(i, i, i, h - 1 - i);
    painter.setPen(outer ? dark : light);
    painter.drawLine(i, h - 1 - i, w - 1 - i, h - 1 - i);
    painter.drawLine(w - 1 - i, i, w - 1 - i, h - 1 - i);
  }
  painter.setPen(middle);
  // The outline of drawRect ends at x + width, here w - 1 - kBevel, the column just inside the
  // bevel.
  painter.drawRect(kBevel, kBevel, w - 1 - 2 * kBevel, h - 1 - 2 * kBevel);
  return panel;
}
