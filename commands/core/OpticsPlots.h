#pragma once
// The optics of the line against the position along it, as plain plot data: the first-order
// matrix elements of every optical block (global and local) and the beam sizes that a beam
// sigma vector gives there. The walk: the stripper-after-target block and the enabled blocks
// after it, up to and including the first Faraday cup; point 0 of every curve lies at x = 0.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"

class BEAM;

inline constexpr double kHiddenCurve = -777;  // the weight of a curve that is not drawn

// A block's extent on the x axis [m], with its name and mark kind (the block type; 18 for a
// multipole or electric-quadrupole drift).
struct OpticsPlotMark {
  int kind = 0;
  std::string name;
  double x1 = 0, x2 = 0;
};

struct OpticsPlotPane {
  std::string subtitle;
  std::string yTitle;
  std::array<double, 4> frame{};  // left, top, right, bottom in the window's 0..1000
  std::vector<std::unique_ptr<distribution2>> curves;
  std::vector<std::string> names;
  std::vector<double> weights;  // 1 drawn, kHiddenCurve hidden
  double yLow = 0, yHigh = 0;
  double yMarkHalfWidth = 0;  // > 0: a pair of y window marks around 0
};

struct OpticsPlot {
  std::string title;
  std::string header2;  // the third header line (empty: none)
  std::vector<OpticsPlotMark> marks;
  std::vector<OpticsPlotPane> panes;
  double xLow = 0, xHigh = 0;  // -0.4 .. L + 0.5 [m]
};

// The settings of the matrix plot (program INI file, "MatrixEnvelope").
struct MatrixPlotChoices {
  int plane = 2;      // 0 X, X' only; 1 Y, Y' only; 2 both
  int length = 0;     // non-zero: the three panes of the L row
  int matrix = 0;     // 0 global; 1 local; 2 both
  int dimension = 0;  // 0 mm and mrad; 1 cm and mrad
  int diagonal = 0;   // 0 within one plane; 1 coupling X with Y; 2 all
};

// The sizes [mm, mrad, mm, mrad, mm, %] of the beam sigma vector at each block; variant 2
// names the optimisation vector in the title and the header.
OpticsPlot BuildBeamSigmaPlot(const BEAM& beam, int variant);
OpticsPlot BuildMatrixElementsPlot(const MatrixPlotChoices& choices);
