/*
 * Checks the reader of motrace files and the curves built from them. The fixture's Read writes a
 * text to a temporary file and fills the shared MoterTraceData with raw samples, block marks and
 * rotation marks; BuildTraceCurves then turns the raw samples into trajectories and fields.
 * Reading has to come first, as it marks the data for rebuilding, and building clears that mark.
 * Samples have simple default values, so a test changes just the columns it is about.
 */
#include "tools/utilities/raytrace/MoterTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "tests/support/TemporaryFolder.h"

namespace {

// Marks a point that has no value. Its number must agree with the one the reader stores, and the
// same number closes the list of rotation marks.
constexpr double kAbsent = -777;

// One sample of a trace data line, in the file's column order.
struct Sample {
  int ray = 1;
  double time = 0, s = 0, x = 1, bx = 0.5, y = 1, by = 0.25, z = 0, bz = 0.125, vz = 1, t = 1,
         p = 1, bt = 0.75;
};

// Writes fourteen columns. The third is a plain 0 that belongs to no member of Sample; leaving it
// out would shift the later columns by one.
std::string Line(const Sample& a) {
  std::ostringstream line;
  line << a.ray << ' ' << a.time << " 0 " << a.s << ' ' << a.x << ' ' << a.bx << ' ' << a.y << ' '
       << a.by << ' ' << a.z << ' ' << a.bz << ' ' << a.vz << ' ' << a.t << ' ' << a.p << ' '
       << a.bt << '\n';
  return line.str();
}

// Points of one ray at the times 0, 1, ..., count - 1.
std::string Ray(int ray, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += Line({.ray = ray, .time = double(i), .s = double(i)});
  return text;
}

class TraceFile : public ::testing::Test {
 protected:
  int Read(const std::string& text) {
    return ReadMotraceFile(folder.WriteFile("rays.motrace", text).string(), data);
  }
  // Access through at() throws for a ray that was not read, so a wrong count shows up as a test
  // failure.
  const MOTER_TraceRay& RayAt(int index) { return *data.rays.at(index); }

  TemporaryFolder folder;
  MoterTraceData data;
};

TEST_F(TraceFile, ARayStartsWheneverTheNumberChanges) {
  // The last line goes back to ray 1 but is not joined to the first ray: a change of number starts
  // a new one, which makes three.
  ASSERT_EQ(Read(Ray(1, 2) + Ray(2, 2) + Ray(1, 1)), kMotraceRead);
  ASSERT_EQ(data.rays.size(), 3u);
  EXPECT_EQ(RayAt(0).GetNumber(), 1);
  EXPECT_EQ(RayAt(1).GetNumber(), 2);
  EXPECT_EQ(RayAt(2).GetNumber(), 1);
  EXPECT_EQ(RayAt(2).PointCount(), 2);  // the longest ray, never below 2
  // The shorter ray keeps its remaining point absent.
  EXPECT_DOUBLE_EQ(RayAt(2).Raw(kRawX).GetValue(0), 1);
  EXPECT_DOUBLE_EQ(RayAt(2).Raw(kRawX).GetValue(1), kAbsent);
  // Reading fills the raw samples only; the curves have yet to be built from them.
  EXPECT_TRUE(data.NeedsRebuild());
}

TEST_F(TraceFile, ColumnsGoToTheirCoordinates) {
  // Nearly every column has its own value, so two columns swapped by the reader would show up.
  const Sample sample{.ray = 4, .time = 0.5, .s = 2, .x = 3, .bx = 4, .y = 5, .by = 6, .z = 7,
                      .bz = 8, .vz = 9, .t = 10, .p = 11, .bt = 12};
  ASSERT_EQ(Read(Line(sample)), kMotraceRead);
  const MOTER_TraceRay& ray = RayAt(0);
  const struct {
    int coordinate;
    double value;
  } expected[] = {{kRawTime, 0.5}, {kRawS, 2},  {kRawX, 3},  {kRawBX, 4},
                  {kRawY, 5},      {kRawBY, 6}, {kRawZ, 7},  {kRawBZ, 8},
                  {kRawVZ, 9},     {kRawT, 10}, {kRawP, 11}, {kRawBT, 12}};
  for (const auto& row : expected) {
    EXPECT_DOUBLE_EQ(ray.Raw(row.coordinate).GetValue(0), row.value)
        << MoterRawName(row.coordinate);
  }
}

TEST_F(TraceFile, ResultCodes) {
  EXPECT_EQ(ReadMotraceFile("/nonexistent/rays.motrace", data), kMotraceCannotOpen);
  // Comment and block lines are accepted but give no ray, so a file of nothing else is reported
  // like an empty one.
  EXPECT_EQ(Read("! only a comment\n!BLOCK 1 2 0 0 0 0 0 0\n"), kMotraceNoRays);
  EXPECT_EQ(Read(""), kMotraceNoRays);
  EXPECT_STREQ(MotraceResultMessage(kMotraceNoRays), "No rays in the file!");
  EXPECT_STREQ(MotraceResultMessage(kMotraceCannotOpen), "Couldn't open file");
  EXPECT_STREQ(MotraceResultMessage(kMotraceCannotRewind), "Error of file position");
}

TEST_F(TraceFile, ALineWithOnlyARayNumberEndsTheReading) {
  // The cut line ends the reading without an error: ray 2 is not created, ray 3 is not reached,
  // and the three points of ray 1 stay usable.
  ASSERT_EQ(Read(Ray(1, 3) + "2\n" + Ray(3, 5)), kMotraceRead);
  ASSERT_EQ(data.rays.size(), 1u);
  EXPECT_EQ(RayAt(0).PointCount(), 3);
}

TEST_F(TraceFile, LongLinesAreReadWhole) {
  // The blanks push X and BX past 5000 characters. A line cut at a fixed length would lose 42 and
  // 0.5, or take its remainder for a new line.
  const std::string blanks(5000, ' ');
  ASSERT_EQ(Read("1 0 0 0" + blanks + "42 0.5\n1 1 0 0 43\n"), kMotraceRead);
  EXPECT_DOUBLE_EQ(RayAt(0).Raw(kRawX).GetValue(0), 42);
  EXPECT_DOUBLE_EQ(RayAt(0).Raw(kRawBX).GetValue(0), 0.5);
  EXPECT_DOUBLE_EQ(RayAt(0).Raw(kRawX).GetValue(1), 43);
}

TEST_F(TraceFile, BlockLinesGiveTheMarks) {
  const std::string text =
      "! system of two blocks\n"
      "!BLOCK 1 3 0.5 10.5 20.5 0.25 2.5 1.5 \"Q1 quad\"\n"
      "!BLOCK 2 7 0 21 30\n" +
      Ray(1, 2);
  ASSERT_EQ(Read(text), kMotraceRead);
  // The block lines stand before the rays and are told from ordinary comments by their !BLOCK
  // word. The first comment line adds no block.
  ASSERT_EQ(data.blocks.size(), 2u);
  const MOTER_block& quad = data.blocks[0];
  EXPECT_EQ(quad.number, 1);
  EXPECT_EQ(quad.typeCode, 3);
  EXPECT_DOUBLE_EQ(quad.d1, 10.5);
  EXPECT_DOUBLE_EQ(quad.d2, 20.5);
  EXPECT_DOUBLE_EQ(quad.d4, 2.5);
  EXPECT_DOUBLE_EQ(quad.d5, 1.5);
  EXPECT_TRUE(quad.hasName);
  // The quotes hold the name together across its blank and are not part of it.
  EXPECT_EQ(quad.name, "Q1 quad");
  const MOTER_block& drift = data.blocks[1];
  EXPECT_EQ(drift.typeCode, 7);
  EXPECT_DOUBLE_EQ(drift.d2, 30);
  EXPECT_DOUBLE_EQ(drift.d4, 0);  // not in the line: the default
  EXPECT_FALSE(drift.hasName);
}

TEST_F(TraceFile, RotatedFramesChangeTheSignOfXYTAndP) {
  std::string text;
  for (int i = 0; i < 25; ++i) {
    // A rotation line applies from the next point on, so these two take effect at points 10 and
    // 20.
    if (i == 10 || i == 20) text += "!RotateZ180\n";
    text += Line({.time = double(i)});
  }
  ASSERT_EQ(Read(text), kMotraceRead);
  MOTER_TraceRay& ray = *data.rays[0];
  // The marks are indices of the first point after each rotation line, closed by -777.
  EXPECT_EQ(ray.RotationMarks(), (std::vector<int>{10, 20, -777}));
  BuildTraceCurves(data, false, 0);
  for (int i = 0; i < 25; ++i) {
    // Two half turns cancel: the sign is reversed for points 10 to 19 and normal again from point
    // 20. VZ is unchanged, as the turn is about z.
    const double sign = i >= 10 && i < 20 ? -1 : 1;
    for (int curve : {kTrajX, kTrajY, kTrajT, kTrajP}) {
      EXPECT_DOUBLE_EQ(ray.Trajectory(curve).GetValue(i), sign) << "curve " << curve << ", " << i;
    }
    EXPECT_DOUBLE_EQ(ray.Trajectory(kTrajVZ).GetValue(i), 1);
    EXPECT_DOUBLE_EQ(ray.Trajectory(kTrajX).GetX(i), i);  // on the time abscissa
  }
}

TEST_F(TraceFile, NegativeVZFlipsXPAndVZThereAndBXAtTheNextPoint) {
  std::string text;
  // Point 3 alone moves backwards, with VZ -2.
  for (int i = 0; i < 6; ++i) text += Line({.time = double(i), .vz = i == 3 ? -2.0 : 2.0});
  ASSERT_EQ(Read(text), kMotraceRead);
  BuildTraceCurves(data, false, 0);
  const MOTER_TraceRay& ray = RayAt(0);
  for (int i = 0; i < 6; ++i) {
    const double flipped = i == 3 ? -1 : 1;
    EXPECT_DOUBLE_EQ(ray.Trajectory(kTrajX).GetValue(i), flipped) << i;
    EXPECT_DOUBLE_EQ(ray.Trajectory(kTrajP).GetValue(i), flipped) << i;
    EXPECT_DOUBLE_EQ(ray.Trajectory(kTrajVZ).GetValue(i), 2) << i;  // -2, flipped
    EXPECT_DOUBLE_EQ(ray.Trajectory(kTrajY).GetValue(i), 1) << i;
    // The sign of BX follows VZ of the point before, so point 4 is reversed and not point 3.
    EXPECT_DOUBLE_EQ(ray.Field(kFieldBX).GetValue(i), i == 4 ? -0.5 : 0.5) << i;
  }
}

TEST_F(TraceFile, FieldMagnitudeIsAbsentWhereAComponentIsAbsent) {
  // The second line ends before BZ.
  ASSERT_EQ(Read(Line({.bx = 3, .by = 4, .bz = 12}) + "1 1 0 1 1 0.5 1 0.25\n"), kMotraceRead);
  BuildTraceCurves(data, false, 0);
  const MOTER_TraceRay& ray = RayAt(0);
  // The components 3, 4 and 12 give the square root of 9 + 16 + 144, which is 13.
  EXPECT_DOUBLE_EQ(ray.Field(kFieldBXYZ).GetValue(0), 13);
  // With BZ absent the magnitude is absent too. Counting it as 0 would give about 0.56 from BX 0.5
  // and BY 0.25, a false value.
  EXPECT_DOUBLE_EQ(ray.Field(kFieldBXYZ).GetValue(1), kAbsent);
  EXPECT_DOUBLE_EQ(ray.Field(kFieldBZ).GetValue(1), kAbsent);
  for (int d : {kFieldDBX, kFieldDBY, kFieldDBZ, kFieldDBT}) {
    EXPECT_DOUBLE_EQ(ray.Field(d).GetValue(0), 0) << "derivatives are zero without modify";
  }
}

// BY rises linearly with time, BX is a parabola; one point has no field at all.
std::string FieldRay() {
  std::string text;
  for (int i = 0; i <= 20; ++i) {
    const double t = i;
    if (i == 7) {
      // The point at time 7 leaves a gap inside the curve, which modifying has to close.
      text += "1 7 0 7 1\n";  // ends after X: every field value absent
      continue;
    }
    text += Line({.time = t, .bx = t * t, .by = 2 * t + 1, .bz = 0, .bt = 3});
  }
  return text;
}

TEST_F(TraceFile, ModifyWithoutSmoothingRegularisesAndDifferentiates) {
  ASSERT_EQ(Read(FieldRay()), kMotraceRead);
  // True asks for modified curves, with points at regular steps and derivatives, and 0 leaves out
  // the smoothing.
  BuildTraceCurves(data, true, 0);
  const MOTER_TraceRay& ray = RayAt(0);
  const distribution2& by = ray.Field(kFieldBY);
  // The loop goes by the curve's own last index, since the points after modifying need not be
  // those of the file.
  for (int j = 0; j <= by.GetLastIndex(); ++j) {
    ASSERT_NE(by.GetValue(j), kAbsent) << "the absent point is removed";
    EXPECT_NEAR(by.GetValue(j), 2 * by.GetX(j) + 1, 1e-9) << "not smoothed at x " << by.GetX(j);
  }
  const distribution2& slope = ray.Field(kFieldDBY);
  for (int j = 0; j <= slope.GetLastIndex(); ++j) {
    const double x = slope.GetX(j);
    if (x < 2 || x > 18) continue;  // the natural spline bends at the ends
    EXPECT_NEAR(slope.GetValue(j), 2, 1e-6) << "x " << x;
  }
  const distribution2& bxSlope = ray.Field(kFieldDBX);
  for (int j = 0; j <= bxSlope.GetLastIndex(); ++j) {
    const double x = bxSlope.GetX(j);
    // More is left out at the ends than for BY. A natural spline has no curvature there, while the
    // parabola has a constant 2, so the error reaches further in; the tolerance is wider too.
    if (x < 4 || x > 16) continue;
    EXPECT_NEAR(bxSlope.GetValue(j), 2 * x, 0.05) << "x " << x;
  }
}

TEST_F(TraceFile, SmoothingActsOnlyWithAPositiveCoefficient) {
  ASSERT_EQ(Read(FieldRay()), kMotraceRead);
  BuildTraceCurves(data, true, 2);
  const distribution2& bx = RayAt(0).Field(kFieldBX);
  // A Gaussian of sigma 2 raises a parabola t^2 by sigma^2 = 4 inside.
  bool changed = false;
  for (int j = 0; j <= bx.GetLastIndex(); ++j) {
    // Smoothing should lift the curve by about 4 inside, so a difference above 0.5 is well beyond
    // rounding.
    if (std::abs(bx.GetValue(j) - bx.GetX(j) * bx.GetX(j)) > 0.5) changed = true;
  }
  EXPECT_TRUE(changed);
  EXPECT_FALSE(data.NeedsRebuild());
}

TEST_F(TraceFile, RebuildRunsOnlyWhenNeededAndReportsProgress) {
  ASSERT_EQ(Read(Ray(1, 3) + Ray(2, 3)), kMotraceRead);
  std::vector<int> done;
  // The callback gets the number of rays finished and the total, and returns true to let the
  // building go on.
  BuildTraceCurves(data, false, 0, [&](int rays, int total) {
    EXPECT_EQ(total, 2);
    done.push_back(rays);
    return true;
  });
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  // The second call has the same settings and unchanged data, so it must return without reaching
  // the callback.
  BuildTraceCurves(data, false, 0, [&](int, int) {
    ADD_FAILURE() << "rebuilt twice";
    return true;
  });
  EXPECT_TRUE(RayAt(1).HasCurves());
}

}  // namespace
