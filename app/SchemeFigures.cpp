// The figure routines of the scheme. Lengths are in pixels: S pixels per metre of block
// length, U a small unit of the figures' own sizes.

#include "app/SchemeFigures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "physics/Angles.h"
#include "platform/owl/DeviceContext.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockDrift.h"
#include "separator/BlockFit.h"
#include "separator/BlockOptic.h"
#include "separator/BlockOptionRules.h"
#include "separator/BlockShift.h"
#include "separator/BlockTypes.h"

void SchemeBounds::Extend(double x, double y) {
  xmin = std::min(xmin, x);
  xmax = std::max(xmax, x);
  ymin = std::min(ymin, y);
  ymax = std::max(ymax, y);
}

double SchemeUnit(double scale) { return scale > 8.0 ? 2.0 : 1.0; }

namespace {

using Context = SchemeFigureContext;

// --- Key points: the block's rectangle (draw pass) or the bounds (fitting pass).

void StartBlockRect(const Context& c, const SchemePen& pen) {
  if (c.blockRect) *c.blockRect = TRect(pen.ScreenX(), pen.ScreenY(), pen.ScreenX(), pen.ScreenY());
  if (c.bounds) c.bounds->Extend(pen.x, pen.y);
}

void AddKeyPoint(const Context& c, const SchemePen& pen) {
  if (c.bounds) c.bounds->Extend(pen.x, pen.y);
  if (!c.blockRect) return;
  TRect& r = *c.blockRect;
  r.left = ScreenCoordinate(std::min<double>(r.left, pen.x));
  r.right = ScreenCoordinate(std::max<double>(r.right, pen.x + 0.5));
  r.top = ScreenCoordinate(std::min<double>(r.top, pen.y));
  r.bottom = ScreenCoordinate(std::max<double>(r.bottom, pen.y + 0.5));
}

TPoint ScreenPoint(const SchemePen& pen) { return {pen.ScreenX(), pen.ScreenY()}; }

// The fitting pass measures matter, rotations, delays and blocks of no length more simply than
// they are drawn: the pen advances by d, and the points at +-w across the beam there extend the
// bounds.
bool FittingPass(const Context& c) { return c.bounds != nullptr && c.dc == nullptr; }

void AdvanceForBounds(const Context& c, SchemePen& pen, double d, double w) {
  pen.Advance(d);
  const double u = pen.u;
  for (const double v : {w, -w}) {
    pen.MoveToOffset(u, v);
    c.bounds->Extend(pen.x, pen.y);
  }
  pen.MoveToOffset(u, 0.0);
}

void MoveDcToPen(const Context& c, const SchemePen& pen) {
  if (c.dc) c.dc->MoveTo(pen.ScreenX(), pen.ScreenY());
}

void LineDcToPen(const Context& c, const SchemePen& pen) {
  if (c.dc) c.dc->LineTo(pen.ScreenX(), pen.ScreenY());
}

void SelectPen(const Context& c, int width) {
  if (c.dc) c.dc->SelectObject(TPen{c.colour, width, PS_SOLID});
}

void SelectFill(const Context& c, TColor fill) {
  if (!c.dc) return;
  c.dc->SelectObject(TPen{c.colour, 1, PS_SOLID});
  c.dc->SelectObject(TBrush{fill, false});
}

// The quadrilateral of the offsets (u, v) around the pen's origin, as key points and, in
// the draw pass, a filled figure when asked.
void Quadrilateral(const Context& c, SchemePen& pen, const std::array<std::array<double, 2>, 4>& corners,
                   bool filled, TColor fill) {
  std::array<TPoint, 4> points;
  for (int i = 0; i < 4; ++i) {
    pen.MoveToOffset(corners[i][0], corners[i][1]);
    AddKeyPoint(c, pen);
    points[i] = ScreenPoint(pen);
  }
  if (filled && c.dc) {
    SelectFill(c, fill);
    c.dc->Polygon(points.data(), 4);
  }
}

// The quadrupoles drawn on one side of a block: as many as its editor offers at most.
int QuadrupolesDrawn(int count) { return std::clamp(count, 0, kMaxQuadrupolesDrawn); }

// --- The rows of quadrupole marks: a line of length l with n marks at l/(n+1), 2l/(n+1),
// ...; marks narrower than 2 pixels make the row a single line. No key points.
void DrawQuadrupoleRow(const Context& c, SchemePen& pen, double length, int count, bool hidden) {
  int n = hidden ? 0 : QuadrupolesDrawn(count);
  double g = length / (n + 1);
  const double q = g / 4.0;
  if (q < 1.0 && n > 0) {
    n = 0;
    g = length;
  }
  SelectPen(c, static_cast<int>(0.1 * c.scale + 1.0));
  pen.Advance(g);
  LineDcToPen(c, pen);
  for (int i = 0; i < n; ++i) {
    const double u = pen.u;
    const double h = 0.6 * c.scale;
    std::array<TPoint, 4> corners;
    const std::array<std::array<double, 2>, 4> offsets{{{u - q, -h}, {u - q, h}, {u + q, h}, {u + q, -h}}};
    for (int k = 0; k < 4; ++k) {
      pen.MoveToOffset(offsets[k][0], offsets[k][1]);
      corners[k] = ScreenPoint(pen);
    }
    if (c.dc) {
      c.dc->SelectObject(TBrush{c.quadrupoleFill, false});
      c.dc->Polygon(corners.data(), 4);
    }
    pen.MoveToOffset(u + q, 0.0);
    MoveDcToPen(c, pen);
    pen.Advance(3.0 * q);
    LineDcToPen(c, pen);
  }
}

// --- Matter: a slab across the beam, 4U long.
void DrawMatterBlock(const Context& c, SchemePen& pen) {
  if (FittingPass(c)) {
    AdvanceForBounds(c, pen, 4.0 * c.unit, c.scale);
    return;
  }
  StartBlockRect(c, pen);
  pen.Advance(2.0 * c.unit);
  const double u = pen.u;
  const double d = std::trunc(c.unit);
  const double h = 0.9 * c.scale;
  Quadrilateral(c, pen, {{{u - d, -h}, {u - d, h}, {u + d, h}, {u + d, -h}}}, true, c.colour);
  pen.MoveToOffset(u + 2.0 * c.unit, 0.0);
  MoveDcToPen(c, pen);
  AddKeyPoint(c, pen);
}

// --- Rotations, delays and Faraday cups: an ellipse of size a, 5.7a along the beam (rotations
// and delays measure 6a long and 8a across in the fitting pass).
void DrawRoundBlock(const Context& c, SchemePen& pen, double a, bool measuredSimply = false) {
  if (measuredSimply && FittingPass(c)) {
    AdvanceForBounds(c, pen, 6.0 * a, 4.0 * a);
    return;
  }
  StartBlockRect(c, pen);
  pen.Advance(2.7 * a);
  MoveDcToPen(c, pen);
  const double u = pen.u;
  const double h = std::trunc(2.0 * a);
  for (const double du : {-h, h})
    for (const double dv : {-h, h}) {
      pen.MoveToOffset(u + du, dv);
      AddKeyPoint(c, pen);
    }
  pen.MoveToOffset(u, 0.0);
  if (c.dc) {
    const int size = static_cast<int>(2.7 * h);
    const int left = pen.ScreenX() - size / 2;
    const int top = pen.ScreenY() - size / 2;
    SelectFill(c, c.colour);
    c.dc->Ellipse(left, top, left + size, top + size);
  }
  pen.Advance(3.0 * a);
  MoveDcToPen(c, pen);
  AddKeyPoint(c, pen);
}

// The half-width factor of a straight element's body; drifts by their mode.
double BodyHalfWidthFactor(const BLOCK& block, double length, int quadrupoles, bool& quadrupolesOnly) {
  quadrupolesOnly = false;
  switch (block.GetType()) {
    case kBlockSolenoid: return 0.7;
    case kBlockFit: return 1.2;
    case kBlockDrift: break;
    default: return 1.1;
  }
  double factor = 1.1;
  switch (static_cast<const BLOCK_Drift&>(block).GetMode()) {
    case kDriftBeamLine:
      if (quadrupoles > 0 && length > 0) quadrupolesOnly = true;
      else factor = 0.3;
      break;
    case kDriftStandard: factor = 0.05; break;
    case kDriftMagneticMultipole: factor = 0.85; break;
    case kDriftElectricQuadrupole: factor = 0.5; break;
    default: break;
  }
  if (!(length > 0)) factor = 1.3;
  return factor;
}

// --- Straight optical elements: a body along the beam between two rows of quadrupole marks.
void DrawStraightBlock(const Context& c, SchemePen& pen, BLOCK& block) {
  const bool isFit = block.GetType() == kBlockFit;
  if (isFit && !(static_cast<const BLOCK_Fit&>(block).Active != 0 && c.showFitBlocks)) return;
  const auto& optic = static_cast<const BLOCK_Optic&>(block);
  int before = QuadrupolesDrawn(optic.GetBeforeQuad());
  int after = QuadrupolesDrawn(optic.GetAfterQuad());
  const int total = before + after;
  double k = optic.GetLengthJustFilter();
  const double metres = block.GetLength(false);
  bool quadrupolesOnly = false;
  const double factor = BodyHalfWidthFactor(block, metres, total, quadrupolesOnly);
  if (quadrupolesOnly) {
    k = 0.0;
    before = total;
    after = 0;
  }

  double length = metres * c.scale;
  if (!(length > 0) && FittingPass(c)) {
    // A fit block drawn U long, any other 4U; both S across.
    AdvanceForBounds(c, pen, isFit ? c.unit : 4.0 * c.unit, c.scale);
    return;
  }
  StartBlockRect(c, pen);
  const double entry = pen.u;
  double halfLength = 0.0, centre = 0.0, b = 0.0, bodyEnd = 0.0;
  if (!(length > 0)) {
    halfLength = (isFit ? 0.1 : 0.5) * c.unit;
    length = isFit ? c.unit : 4.0 * c.unit;
    centre = length / 2.0;
    bodyEnd = length;
  } else if (k == 1.0) {
    halfLength = length / 2.0 - 1.0;
    centre = length / 2.0;
    bodyEnd = length;
  } else {
    const double free = (1.0 - k) * length;
    const double a = total == 0 ? free / 2.0 : free * before / total;
    b = total == 0 ? free / 2.0 : free * after / total;
    halfLength = (length - free) / 2.0 - 1.0;
    MoveDcToPen(c, pen);
    DrawQuadrupoleRow(c, pen, a, before, optic.GetQuadsBeforeHidden());
    centre = a + (length - free) / 2.0;
    bodyEnd = centre + (length - free) / 2.0;
  }
  pen.MoveToOffset(entry + centre, 0.0);
  MoveDcToPen(c, pen);
  const double h = factor * c.scale;
  const double u = entry + centre;
  Quadrilateral(c, pen, {{{u - halfLength, -h}, {u - halfLength, h}, {u + halfLength, h}, {u + halfLength, -h}}},
                !quadrupolesOnly, c.colour);
  pen.MoveToOffset(entry + bodyEnd, 0.0);
  if (b > 0) {
    MoveDcToPen(c, pen);
    DrawQuadrupoleRow(c, pen, b, after, optic.GetQuadsAfterHidden());
  }
  pen.MoveToOffset(entry + length, 0.0);
  MoveDcToPen(c, pen);
  AddKeyPoint(c, pen);
}

// An edge across the beam at the pen, from v = +w to v = -w, as two key points and a line.
void DrawEdge(const Context& c, SchemePen& pen, double w, TPoint& first, TPoint& second) {
  const double u = pen.u;
  pen.MoveToOffset(u, w);
  AddKeyPoint(c, pen);
  first = ScreenPoint(pen);
  MoveDcToPen(c, pen);
  pen.MoveToOffset(u, -w);
  AddKeyPoint(c, pen);
  second = ScreenPoint(pen);
  SelectPen(c, 1);
  LineDcToPen(c, pen);
  pen.MoveToOffset(u, 0.0);
}

// The bend a dipole's figure shows [degrees]: its angle, or for a bend beyond a full turn one
// turn and the rest (the figure's key points repeat after four quarter turns, and the line
// leaves in the same direction), so that no angle makes more than seven quarter turns.
double DrawnBend(double angle) {
  if (!(std::abs(angle) > 360.0)) return angle;
  return std::copysign(360.0 + std::fmod(std::abs(angle), 360.0), angle);
}

// The band between the radii r +- w of a dipole's figure is drawn as arcs one pixel apart.
constexpr double kMostArcRings = 64.0;

// --- Dipoles: the free length with its quadrupole rows around an arc band between the
// entrance and the exit edge; the pen turns by the bending angle.
void DrawBendingBlock(const Context& c, SchemePen& pen, BLOCK& block) {
  auto& dipole = static_cast<BLOCK_D&>(block);
  const double entryDirection = pen.theta;
  double angle = DrawnBend(dipole.GetAngle());
  double radius = dipole.GetRadius() * c.scale;
  const bool stub = std::abs(angle) < 1.0;
  if (stub) {
    angle = 1.0;
    radius = c.scale;
  }
  const double halfWidth = std::min(c.scale, 0.8 * radius);
  const double free = std::max(0.0, block.GetLength(false) * c.scale - dipole.ArcLength() * c.scale);
  const int before = QuadrupolesDrawn(dipole.GetBeforeQuad());
  const int after = QuadrupolesDrawn(dipole.GetAfterQuad());
  double a = free / 2.0, b = free / 2.0;
  if (before > 0 && after > 0) {
    a = free * before / (before + after);
    b = free - a;
  } else if (after > 0) {
    a = std::max(c.scale / 3.0, 1.0);
    b = free - a;
  } else if (before > 0) {
    b = std::max(c.scale / 3.0, 1.0);
    a = free - b;
  }

  StartBlockRect(c, pen);
  MoveDcToPen(c, pen);
  DrawQuadrupoleRow(c, pen, a, before, dipole.GetQuadsBeforeHidden());
  TPoint edgeA, edgeB, edgeD, edgeE;
  DrawEdge(c, pen, halfWidth, edgeA, edgeB);

  // Around the centre of curvature: key points on the radius toward the beam.
  const double sense = angle > 0 ? 1.0 : -1.0;
  pen.MoveToOffset(pen.u, sense * radius);
  const double centreX = pen.x, centreY = pen.y;
  pen.Rebase();
  const auto keyAtDistance = [&](double d) {
    pen.MoveToOffset(0.0, -sense * d);
    AddKeyPoint(c, pen);
  };
  double rest = angle;
  while (std::abs(rest) > 90.0) {
    pen.theta += 90.0 * sense;
    rest -= 90.0 * sense;
    keyAtDistance(radius - halfWidth);
    keyAtDistance(radius + halfWidth);
  }
  pen.theta += rest / 2.0;
  keyAtDistance(radius);
  keyAtDistance(radius - halfWidth);
  keyAtDistance(radius + halfWidth);
  pen.theta += rest / 2.0;
  pen.MoveToOffset(0.0, -sense * radius);
  pen.Rebase();
  pen.SetDirection(entryDirection + angle);
  DrawEdge(c, pen, halfWidth, edgeD, edgeE);
  MoveDcToPen(c, pen);
  DrawQuadrupoleRow(c, pen, b, after, dipole.GetQuadsAfterHidden());
  AddKeyPoint(c, pen);

  if (c.dc && !(edgeD == edgeA && edgeE == edgeB)) {
    SelectPen(c, 2);
    c.dc->MoveTo(edgeB.x, edgeB.y);
    const double start = 90.0 - entryDirection + (angle < 0 ? 180.0 : 0.0);
    const int cx = ScreenCoordinate(centreX), cy = ScreenCoordinate(centreY);
    // Counted rings: at a radius beyond 2^53 pixels r - 1 would be r again.
    const double outer = radius + halfWidth, inner = radius - halfWidth;
    const int rings = static_cast<int>(std::clamp(2.0 * halfWidth, 0.0, kMostArcRings)) + 1;
    for (int ring = 0; ring < rings && outer - ring >= inner; ++ring)
      c.dc->AngleArc(cx, cy, static_cast<unsigned>(ScreenCoordinate(std::max(0.0, outer - ring))),
                     static_cast<float>(start), static_cast<float>(-angle));
  }
  if (stub) {
    pen.Rebase();
    pen.SetDirection(entryDirection);
  }
  MoveDcToPen(c, pen);
}

// --- Shift blocks: a jump across the beam by the X shift, a turn by the X angle, a rhombus.
void DrawShiftBlock(const Context& c, SchemePen& pen, BLOCK& block) {
  auto& shift = static_cast<BLOCK_Shift&>(block).Shift();
  StartBlockRect(c, pen);
  pen.Rebase();
  pen.MoveToOffset(0.0, -shift[0][0] * c.scale * 0.001);
  SelectPen(c, 2);
  if (pen.v != 0.0) {
    LineDcToPen(c, pen);
    pen.Rebase();
  }
  pen.SetDirection(pen.theta + RadToDeg(shift[1][0] * 0.001));
  const double w = std::max(0.4 * c.scale, 2.0);
  Quadrilateral(c, pen, {{{0.0, 0.0}, {w, w}, {2.0 * w, 0.0}, {w, -w}}}, true, c.colour);
  pen.MoveToOffset(2.0 * w, 0.0);
  MoveDcToPen(c, pen);
}

}  // namespace

void DrawSchemeBlock(BLOCK& block, SchemePen& pen, const SchemeFigureContext& context) {
  switch (block.GetType()) {
    case kBlockTarget:
    case kBlockStripper:
    case kBlockWedge:
    case kBlockMaterial:
      if (static_cast<const BLOCK_Compound&>(block).GetThickness() != 0.0) DrawMatterBlock(context, pen);
      break;
    case kBlockFaradayCup: DrawRoundBlock(context, pen, 1.5 * context.unit); break;
    case kBlockDipole:
    case kBlockElecDipole:
    case kBlockGasFilled:
    case kBlockCompDipole: DrawBendingBlock(context, pen, block); break;
    case kBlockShift: DrawShiftBlock(context, pen, block); break;
    case kBlockRotate: DrawRoundBlock(context, pen, 0.05 * context.scale + context.unit, true); break;
    case kBlockDelay: DrawRoundBlock(context, pen, 0.1 * context.scale + context.unit, true); break;
    case kBlockWien:
    case kBlockDrift:
    case kBlockRFSeparator:
    case kBlockBuncher:
    case kBlockSolenoid:
    case kBlockFit: DrawStraightBlock(context, pen, block); break;
    default: break;
  }
}
