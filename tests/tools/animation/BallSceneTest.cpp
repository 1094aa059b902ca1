#include "tools/animation/BallScene.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// pi as the transform takes it: rotations by 90 degrees are exact to about 1e-9.
constexpr double kAngleTolerance = 1e-8;

struct RotationRow {
  const char* name;
  void (Transform3D::*rotate)(double);
  std::array<double, 3> point;
  std::array<double, 3> image;
};

// A quarter turn about each axis, as the rows are combined.
const RotationRow kRotations[] = {
    {"about x, y goes to -z", &Transform3D::RotateX, {0, 1, 0}, {0, 0, -1}},
    {"about x, z goes to y", &Transform3D::RotateX, {0, 0, 1}, {0, 1, 0}},
    {"about y, x goes to -z", &Transform3D::RotateY, {1, 0, 0}, {0, 0, -1}},
    {"about y, z goes to x", &Transform3D::RotateY, {0, 0, 1}, {1, 0, 0}},
    {"about z, x goes to y", &Transform3D::RotateZ, {1, 0, 0}, {0, 1, 0}},
    {"about z, y goes to -x", &Transform3D::RotateZ, {0, 1, 0}, {-1, 0, 0}},
};

TEST(Transform3D, QuarterTurnsMapTheAxes) {
  for (const RotationRow& row : kRotations) {
    Transform3D t;
    (t.*row.rotate)(90);
    const auto image = t.Map(row.point);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(image[i], row.image[i], kAngleTolerance) << row.name << " axis " << i;
  }
}

TEST(Transform3D, RotationsTurnTheTranslationToo) {
  Transform3D t;
  t.Translate(1, 0, 0);
  t.RotateZ(90);
  const auto image = t.Map({0, 0, 0});
  EXPECT_NEAR(image[0], 0, kAngleTolerance);
  EXPECT_NEAR(image[1], 1, kAngleTolerance);
}

TEST(Transform3D, ComposeAppliesThisFirstThenOther) {
  Transform3D scale;
  scale.ScaleAxes(2, 3, 4);
  Transform3D shift;
  shift.Translate(1, 1, 1);
  Transform3D t = scale;
  t.Compose(shift);  // scale, then shift
  const auto image = t.Map({1, 1, 1});
  EXPECT_DOUBLE_EQ(image[0], 3);
  EXPECT_DOUBLE_EQ(image[1], 4);
  EXPECT_DOUBLE_EQ(image[2], 5);
}

TEST(Transform3D, ApplyTruncatesTowardZero) {
  Transform3D t;
  t.Scale(1.0);
  const std::array<std::array<double, 3>, 2> points{{{1.9, -1.7, 0.2}, {2.5, 3.0, -0.9}}};
  std::array<std::array<int, 3>, 2> images{};
  t.Apply(points, images);
  EXPECT_EQ(images[0], (std::array<int, 3>{1, -1, 0}));
  EXPECT_EQ(images[1], (std::array<int, 3>{2, 3, 0}));
}

TEST(BallScene, SceneTextGivesSixBallsInTheirBounds) {
  const BallScene scene;
  ASSERT_EQ(scene.Balls().size(), 6u);
  int carbons = 0;
  for (const SceneBall& ball : scene.Balls()) carbons += ball.kind;
  EXPECT_EQ(carbons, 2);
  EXPECT_EQ(scene.Bounds(), (std::array<double, 6>{-0.8, 0.8, -0.8, 0.8, -1, 1}));
  EXPECT_DOUBLE_EQ(scene.Extent(), 2);
}

TEST(BallScene, AreaIsFourFifthsOfTheWindow) {
  BallScene scene;
  ASSERT_TRUE(scene.Resize(200, 150));
  const SceneArea& area = scene.Area();
  EXPECT_EQ(area.width, 160);
  EXPECT_EQ(area.height, 120);
  EXPECT_EQ(area.originX, 20);
  EXPECT_EQ(area.originY, 15);
  EXPECT_DOUBLE_EQ(area.zoom, 0.65 * 120 / 2);  // 39 pixels per unit
  for (const BallSprite& sprite : scene.Sprites()) {
    EXPECT_EQ(sprite.maxX, 155);
    EXPECT_EQ(sprite.maxY, 115);
  }
  EXPECT_FALSE(scene.Resize(0, 150));
  EXPECT_EQ(scene.Area().width, 160);
}

struct PlaceRow {
  const char* name;
  std::array<int, 3> screen;
  int x, y, size;
};

// A sprite with the largest corner (155, 115) and the 23-pixel picture as its current one.
const PlaceRow kPlaces[] = {
    {"inside", {50, 60, 4}, 39, 49, 15},
    {"beyond the high side", {500, 400, 4}, 155, 115, 15},
    {"beyond the low side", {-40, 5, 4}, 1, 1, 15},
    {"size index below 0", {50, 60, -3}, 39, 49, 23},
    {"size index above 9", {50, 60, 12}, 39, 49, 5},
};

TEST(BallSprite, PlaceKeepsTheCornerInsideAndClampsTheSize) {
  for (const PlaceRow& row : kPlaces) {
    BallSprite sprite;
    sprite.maxX = 155;
    sprite.maxY = 115;
    sprite.sizeIndex = 0;  // centred with the current picture (23 pixels: half 11)
    sprite.Place(row.screen[0], row.screen[1], row.screen[2]);
    EXPECT_EQ(sprite.x, row.x) << row.name;
    EXPECT_EQ(sprite.y, row.y) << row.name;
    EXPECT_EQ(sprite.Size(), row.size) << row.name;
    EXPECT_EQ(sprite.previousSizeIndex, 0) << row.name;
  }
}

TEST(BallScene, ProjectedBallsStayInsideTheArea) {
  BallScene scene("h 40 40 40\nh -40 -40 -40\n");
  scene.Resize(200, 150);
  for (int tick = 0; tick < 50; ++tick) {
    scene.Advance();
    scene.PlaceSprites();
    for (const BallSprite& sprite : scene.Sprites()) {
      EXPECT_GE(sprite.x, 1);
      EXPECT_LE(sprite.x, 155);
      EXPECT_GE(sprite.y, 1);
      EXPECT_LE(sprite.y, 115);
    }
  }
}

TEST(BallScene, DrawsFromFarToNear) {
  BallScene scene;
  scene.Resize(200, 150);
  for (int tick = 0; tick < 30; ++tick) {
    scene.Advance();
    const auto& order = scene.Order();
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
      EXPECT_GE(scene.ScreenPositions()[order[i]][2], scene.ScreenPositions()[order[i + 1]][2]);
  }
}

TEST(BallScene, CentreOfTheSceneIsTheCentreOfTheArea) {
  BallScene scene("h 1 1 1\nh -1 -1 -1\n");
  scene.Resize(200, 150);
  scene.Project();
  const auto centre = scene.SceneMatrix().Map({0, 0, 0});
  EXPECT_DOUBLE_EQ(centre[0], 80);
  EXPECT_DOUBLE_EQ(centre[1], 60);
  EXPECT_DOUBLE_EQ(centre[2], 8);
  // Before any turn y points up on the screen and depth grows with z.
  const auto corner = scene.SceneMatrix().Map({1, 1, 1});
  EXPECT_DOUBLE_EQ(corner[0], 80 + 39);
  EXPECT_DOUBLE_EQ(corner[1], 60 - 39);
  EXPECT_DOUBLE_EQ(corner[2], 8 + 16 * 39.0 / 160);
}

struct TickRow {
  int tick;  // the tick about to run (0 to 1599)
  int mode;
  bool repaint;
};

// Modes of the ticks: 3 clears every frame, 1 and 0 leave trails, 2 erases each ball; the
// window is repainted whole where modes 3 and 2 begin.
const TickRow kTicks[] = {
    {0, 3, true},      {1, 3, false},  {399, 3, false}, {400, 1, false}, {799, 1, false},
    {800, 2, true},    {801, 2, false}, {1200, 0, false}, {1599, 0, false}, {1600, 3, true},
};

TEST(BallScene, ModesFollowTheTicks) {
  BallScene scene;
  scene.Resize(200, 150);
  int tick = 0;
  for (const TickRow& row : kTicks) {
    bool repaint = false;
    while (tick <= row.tick) {
      repaint = scene.Advance();
      ++tick;
    }
    EXPECT_EQ(scene.Mode(), row.mode) << "tick " << row.tick;
    EXPECT_EQ(repaint, row.repaint) << "tick " << row.tick;
  }
}

}  // namespace
