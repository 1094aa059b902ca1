#pragma once
// The figures of the separator scheme: each block of the line is drawn as a small figure by
// the pen that walks the line (a slab for matter, an ellipse for rotations, delays and
// Faraday cups, a rectangle with rows of quadrupole marks for straight optical elements, an
// arc band for dipoles, a rhombus after an axis jump for shift blocks). The same routines
// serve two passes: the draw pass, with a device context, draws and records each block's
// rectangle; the fitting pass, without one, only gathers the extent of the whole drawing.

#include "app/SchemePen.h"
#include "platform/owl/GdiObjects.h"
#include "platform/owl/Geometry.h"

class BLOCK;
class TDC;

// The extent of the pen's key points in the fitting pass [pixels].
struct SchemeBounds {
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
  void Extend(double x, double y);
};

// What a figure routine is handed by the walk.
struct SchemeFigureContext {
  TDC* dc = nullptr;               // null in the fitting pass
  TColor colour;                   // the block's colour
  TColor quadrupoleFill;           // the fill of quadrupole marks
  double scale = 5.0;              // S [pixels per metre of block length]
  double unit = 1.0;               // U [pixels]
  bool showFitBlocks = true;       // fit-constraint blocks are drawn
  SchemeBounds* bounds = nullptr;  // the fitting pass
  TRect* blockRect = nullptr;      // the draw pass: the block's rectangle in the window
};

// The unit U of a scale S: 2 pixels above 8 pixels per metre, else 1.
double SchemeUnit(double scale);

// Draws (or measures) one block and moves the pen past it. A matter block of zero thickness
// and an inactive or hidden fit block draw nothing, leave the pen and keep their rectangle. The
// fitting pass measures matter (4U along, S either side), rotations and delays (6a along, 4a
// either side) and straight blocks of no length (a fit block U along, any other 4U; S either
// side) by an advance with two side points; every other figure as it is drawn.
void DrawSchemeBlock(BLOCK& block, SchemePen& pen, const SchemeFigureContext& context);
