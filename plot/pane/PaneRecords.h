#pragma once
// What a pane holds per item: curves of the one-dimensional kinds, cells of the cell maps and
// Gaussian peaks of the peak kinds. The loaders fill them; the painters read them.

#include <array>
#include <memory>
#include <string>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "transport/records/Ccalc.h"

// One curve of kinds 0, 1, 2 and 5.
struct PaneCurve {
  std::unique_ptr<distribution2> curve;    // the pane's own copy of the data
  std::unique_ptr<distribution> errors;    // error of each value, may be null
  std::unique_ptr<distribution> errors2;   // second error distribution, may be null
  double weight = 1;                       // factor on every value drawn or exported
  bool isSettingFragment = false;          // the nuclide the separator is tuned on
  bool shown = true;
  std::string name;

  // Drawn: shown, with a weight and not missing (-777).
  bool Drawable() const { return shown && weight != 0 && weight != -777; }
};

// One cell of a cell map (kinds 25 and 35) or of its grey background: a box around (x, y).
struct PaneCell {
  double x = 0;
  double halfWidth = 0;
  double y = 0;
  double halfHeight = 0;
  double value = 0;  // selects the colour
  double extra = 0;  // second value, a percentage label with the pane's cell extras
  std::string name;  // replaces the value text when not empty
};

// Half the size of a nuclide's cell on the chart [axis units]: the chart behind a map paints each
// of its cells whole (an unknown nucleus as a smaller square on a lighter whole cell).
inline constexpr double kWholeCellHalf = 0.5;

// One Gaussian peak (kinds 6 and 20).
struct PanePeak {
  double xMean = 0;
  double sigmaX = 0;
  double yMean = 0;
  double sigmaY = 0;
  double value = 0;                  // the shown value (a copy of a column for nuclides)
  std::array<double, 3> columns{};   // rate, isomer rate, rate with isomer and detection
  std::unique_ptr<Ccalc> nuclide;    // the calculated nuclide (kind 20), may be null
  std::string label;                 // long name, or the peak number text
  std::string name;                  // short name
  bool good = true;                  // only good peaks are drawn
  int count = 0;                     // channels or events of a found peak
  double amplitude = 0;
};

// The reaction code that the name of a calculated nuclide's curve (peak: false) or peak
// (true) shows, by the mechanism display settings; 777 marks the primary beam.
int NuclideReactionCode(const Ccalc& record, bool peak);
