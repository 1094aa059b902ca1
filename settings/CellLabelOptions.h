#pragma once
// How the cells of the chart of nuclides and of the other cell maps label themselves: the style
// of the identification labels (mass number and element) and of the values (cross sections,
// half-lives ...), and the frame switches of the map. The program keeps one default record,
// stored in the program INI file (sections "RDG_Ident" and "RDG_Value"); every new plot pane
// copies it.

#include <cstdint>

// The steps of a label's size and shift, and the last show and colour modes.
inline constexpr int kLeastLabelStep = -3;
inline constexpr int kMostLabelStep = 6;
inline constexpr int kLastLabelShowMode = 2;
inline constexpr int kLastLabelColourMode = 5;

struct CellLabelStyle {
  int width = 0;          // -3 .. +6: font width step relative to the default
  int height = 0;         // -3 .. +6: font height step
  int italic = 0;
  int bold = 0;
  int underline = 0;
  int showMode = 1;       // 0 always, 1 when it can be read, 2 never
  int colourMode = 0;     // 0 black, 1 white, 2 black with white shading, 3 white with black
                          // shading, 4 palette, 5 palette with black-and-white shading
  int verticalShift = 0;  // -3 .. +6
};

struct CellLabelOptions {
  CellLabelStyle identification;
  CellLabelStyle values;
  int showDimension = 1;        // the unit text after a value
  int halfLifeUnits = 1;        // half-lives 0 all in seconds, 1 in ms, s, days, years ...
  int secondAsS = 0;            // the second written 0 "sec", 1 "s"
  std::uint32_t borderColour = 0;  // 0x00BBGGRR
  int drawCellBorders = 0;
  int drawGrids = 1;
  int drawProjectileLines = 1;  // lines through the projectile (2: the pane's window marks)
};

// The program-wide default record.
extern CellLabelOptions DefaultCellLabelOptions;

void ResetDefaultCellLabelOptions();
