#pragma once
// What the catcher plot shows besides its events, as plain data: the compressed z scale
// (real z to displayed z, so that thin layers stay visible), labelled marks of the layers, the
// target and the catcher's seven slices, the target's x window, the titles and the three
// header lines.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"

class o_isol_catcher;

// Fill colour codes of the marks.
inline constexpr int kCatcherLayerColour = 5;
inline constexpr int kCatcherTargetColour = 8;
inline constexpr int kCatcherSliceColour = 12;

struct CatcherMark {
  int colour = 0;
  std::string label;
  double x1 = 0, x2 = 0;  // displayed z [mm]
  double y1 = 0, y2 = 0;  // [mm]
};

struct CatcherPlotLayout {
  std::unique_ptr<distribution2> displayMap;  // real z to displayed z [mm]
  std::vector<CatcherMark> marks;             // none for plot option 4 (X and Y)
  double targetCentre = 0;                    // the target's displayed interval
  double targetHalfWidth = 0;
  double xMax = 0;  // displayed end of the catcher + 2 mm
  std::string title;  // the mode's name
  std::string xTitle, yTitle;
  std::array<std::string, 3> header;
};

// The layout of a catcher run of the settings.
CatcherPlotLayout BuildCatcherPlotLayout(const o_isol_catcher& settings);

// The mode's name ("Reaction place", "Fragment stopping place", "Projectile stopping place").
std::string CatcherModeName(int mode);
