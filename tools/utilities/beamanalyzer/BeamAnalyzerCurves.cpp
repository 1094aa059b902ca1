/*
 * Turns a traced analyzer geometry into the point lists of the plot and the extent they need. One
 * CurvePoints collector gathers the points of a curve, then StoreAs moves them into their slot and
 * empties the collector, so the curves are built strictly one after another. The extent lives in
 * the result and keeps growing across the curves, but just from points flagged as in range and
 * from the drift corners passed to Include.
 */
#include "tools/utilities/beamanalyzer/BeamAnalyzerCurves.h"

#include <cmath>
#include <vector>

#include "physics/Angles.h"

namespace {

constexpr int kArcSteps = 200;    // points of one stretch of the outline and of a drift
// 201 points make 200 equal steps: a sweep of 45 degrees advances by 0.225 degrees per point.
constexpr int kRayArcPoints = 201;

struct Point {
  double x, y;
};

class CurvePoints {
 public:
  explicit CurvePoints(AnalyzerCurves& curves) : curves_(curves) {}

  // Points passed with inRange false are drawn but do not widen the plot, which suits the exit
  // edge lying between two arcs already counted and the placeholder points of a missed ray.
  void Add(Point p, bool inRange) {
    points_.push_back(p);
    if (!inRange) return;
    curves_.xMin = std::min(curves_.xMin, p.x);
    curves_.xMax = std::max(curves_.xMax, p.x);
    curves_.yMin = std::min(curves_.yMin, p.y);
    curves_.yMax = std::max(curves_.yMax, p.y);
  }
  // Point on the circle of radius r about (xc, yc) at the polar angle [deg].
  void AddOnCircle(double xc, double yc, double r, double angle, bool inRange) {
    Add({xc + r * std::cos(DegToRad(angle)), yc + r * std::sin(DegToRad(angle))}, inRange);
  }
  // count points from `from` towards `to` in steps of (to - from) / divisions, `from` excluded.
  void AddSegment(Point from, Point to, int count, int divisions) {
    // `from` is left out because the collector already holds it. With count equal to divisions the
    // last point falls on `to`; a larger count runs past it in the same direction.
    for (int k = 1; k <= count; ++k)
      Add({from.x + k * (to.x - from.x) / divisions, from.y + k * (to.y - from.y) / divisions}, false);
  }
  // Needs at least one collected point, since back() on an empty vector is undefined.
  Point Last() const { return points_.back(); }

  void StoreAs(int index) {
    // The curve is created with the index of its last point, not the number of points: 201 points
    // give 200.
    distribution2 curve(0, 1, static_cast<int>(points_.size()) - 1);
    for (std::size_t i = 0; i < points_.size(); ++i) curve.SetPoint(static_cast<int>(i), points_[i].x, points_[i].y);
    curves_.curves[index] = std::move(curve);
    points_.clear();
  }

 private:
  AnalyzerCurves& curves_;
  std::vector<Point> points_;
};

Point Exit(const AnalyzerRay& ray) { return {ray.x1, ray.y1}; }
Point DriftEnd(const AnalyzerRay& ray) { return {ray.x2, ray.y2}; }

// Widens the extent without adding a point to a curve.
void Include(AnalyzerCurves& c, Point p) {
  c.xMin = std::min(c.xMin, p.x);
  c.xMax = std::max(c.xMax, p.x);
  c.yMin = std::min(c.yMin, p.y);
  c.yMax = std::max(c.yMax, p.y);
}

constexpr const char* kRayNames[9] = {" -dP/P & -dX", " -dP/P &    0 ", " -dP/P & +dX",
                                      "     0   & -dX", "     0   &    0", "     0   & +dX",
                                      " +dP/P & -dX", " +dP/P &    0 ", " +dP/P & +dX"};

}  // namespace

AnalyzerCurves BuildAnalyzerCurves(const BeamAnalyzerGeometry& g) {
  AnalyzerCurves c;
  CurvePoints points(c);
  const double theta = g.theta, rho = g.rho, dRho = g.dRho;
  // The centre of curvature is the origin and the entrance lies at 90 degrees on the y axis, so
  // the beam turns clockwise. For theta = 45 and rho = 3 the reference enters at (0, 3) and leaves
  // at the polar angle 45.
  const double exitAngle = 90 - theta;

  // The dipole: outer arc, exit edge, (drift box), inner arc, back to the entrance.
  for (int k = 0; k < kArcSteps; ++k) points.AddOnCircle(0, 0, rho + dRho, 90 - k * theta / (kArcSteps - 1), true);
  // Starts at k = 1 because the outer arc has already ended on this edge. With rho = 3 and dRho =
  // 0.1 the radius falls from 3.1 to 2.9 in steps of 0.001.
  for (int k = 1; k <= kArcSteps; ++k)
    points.AddOnCircle(0, 0, rho + dRho - k * 2 * dRho / kArcSteps, exitAngle, false);
  if (g.useDrift) {
    const AnalyzerRay &inner = g.contour[0], &outer = g.contour[2];
    points.AddSegment(Exit(inner), DriftEnd(inner), kArcSteps, kArcSteps);
    points.AddSegment(DriftEnd(inner), DriftEnd(outer), kArcSteps, kArcSteps);
    points.AddSegment(DriftEnd(outer), Exit(outer), kArcSteps, kArcSteps);
    // The box has returned to the outer corner; this point goes back along the exit edge so that
    // the inner arc starts from its own end.
    points.Add(Exit(inner), false);
    Include(c, DriftEnd(inner));
    Include(c, DriftEnd(outer));
  }
  // The inner arc is walked backwards, from the exit angle up to 90 degrees, to keep the outline
  // one continuous line.
  for (int k = 0; k < kArcSteps; ++k)
    points.AddOnCircle(0, 0, rho - dRho, exitAngle + k * theta / (kArcSteps - 1), true);
  points.Add({0, rho + dRho}, false);
  points.StoreAs(0);
  c.names[0] = g.useDrift ? "Dipole/Drift" : "Dipole";

  // The reference: from 2 degrees before the entrance to the exit (2 degrees beyond it
  // without the drift), then along the drift.
  const double step = (theta + (g.useDrift ? 2 : 4)) / (kRayArcPoints - 1);
  for (int k = 0; k < kRayArcPoints; ++k) points.AddOnCircle(0, 0, rho, 92 - k * step, true);
  if (g.useDrift) {
    const AnalyzerRay& reference = g.contour[1];
    const Point from = points.Last();
    // The drift is attached to the last arc point and takes just its direction and length from the
    // traced reference. With 200 points at 198 divisions it runs about 1 % beyond the drift end,
    // so 1 m is drawn as 1.01 m.
    points.AddSegment(from, {from.x + reference.x2 - reference.x1, from.y + reference.y2 - reference.y1}, kArcSteps,
                      kArcSteps - 2);
  }
  points.StoreAs(1);
  c.names[1] = "Central Line";

  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const AnalyzerRay& ray = g.rays[j][i];
      const int count = kRayArcPoints + (g.useDrift ? kArcSteps : 0);
      if (!ray.valid) {
        // A missed ray keeps the point count of a traced one, 201 or 401 with the drift. The
        // points stay out of the extent, which would otherwise stretch to the centre of curvature.
        for (int k = 0; k < count; ++k) points.Add({0, 0}, false);
      } else {
        // Each ray follows its own circle, from the top of that circle through its own sweep.
        for (int k = 0; k < kRayArcPoints; ++k)
          points.AddOnCircle(ray.xc, ray.yc, ray.R, 90 - k * ray.sweep / (kRayArcPoints - 1), true);
        if (g.useDrift) points.AddSegment(Exit(ray), DriftEnd(ray), kArcSteps, kArcSteps);
      }
      // Slots 0 and 1 hold the outline and the reference, so the middle ray [1][1] lands in slot
      // 6.
      points.StoreAs(2 + 3 * j + i);
      c.names[2 + 3 * j + i] = kRayNames[3 * j + i];
    }
  return c;
}
