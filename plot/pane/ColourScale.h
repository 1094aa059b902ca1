#pragma once
// The colour scale of panes that colour cells by value: 17 levels, each a threshold and a
// colour, from a fixed colour table or a fixed grey table.

#include <array>

#include "platform/owl/GdiObjects.h"

inline constexpr int kColourLevels = 17;

struct ColourLevel {
  double threshold = 0;
  TColor colour;
};

// Level colours, lowest level first: blues and greens through yellow to reds and magenta.
inline constexpr std::array<TColor, kColourLevels> ScaleColours{{
    {79, 63, 143}, {0, 0, 255}, {176, 216, 224}, {0, 207, 208}, {127, 255, 208}, {143, 191, 143},
    {32, 136, 32}, {159, 207, 48}, {175, 255, 47}, {255, 255, 0}, {255, 215, 0}, {255, 167, 0},
    {255, 143, 0}, {255, 96, 64}, {255, 0, 111}, {255, 0, 191}, {255, 31, 255}}};

// Level greys for black-and-white plots, from near white to black.
inline constexpr std::array<int, kColourLevels> ScaleGreyValues{
    240, 235, 220, 205, 190, 181, 172, 163, 154, 145, 136, 128, 119, 100, 80, 48, 0};

constexpr std::array<TColor, kColourLevels> MakeScaleGreys() {
  std::array<TColor, kColourLevels> greys{};
  for (int i = 0; i < kColourLevels; ++i)
    greys[i] = TColor(ScaleGreyValues[i], ScaleGreyValues[i], ScaleGreyValues[i]);
  return greys;
}
inline constexpr std::array<TColor, kColourLevels> ScaleGreys = MakeScaleGreys();

// The four tables of a pane's scale: value or axis thresholds, with colours or greys.
enum ColourScaleTable {
  kValueColours = 0,  // value thresholds, colour table
  kAxisColours = 1,   // axis thresholds (logarithms on a logarithmic scale), colour table
  kValueGreys = 2,
  kAxisGreys = 3,
};
