#pragma once
// The scene of the animated balls: six balls arranged like a small molecule that turn slowly
// in three dimensions. The scene keeps the ball positions, the turn, the drawing mode of the
// current tick and, for every ball, the picture size and the top-left corner at which it is
// drawn into the scene picture; the window draws the pictures.
//
// Drawing modes, 400 ticks each (30 s at one tick every 75 ms): 3 clears the whole picture
// every frame, 1 and 0 never clear it (the balls leave trails; 1 draws the balls' pictures
// with their black corners transparent, 0 draws them whole), 2 erases each ball before
// drawing it again.

#include <array>
#include <string_view>
#include <vector>

#include "tools/animation/Transform3D.h"

// Ball picture sizes [pixels], index 0 the largest (nearest).
inline constexpr std::array<int, 10> kBallPictureSizes{23, 21, 19, 17, 15, 13, 11, 9, 7, 5};
inline constexpr int kBallKinds = 2;  // 0 light blue, 1 pink red (the carbon atoms)

// One ball line a row: a letter and x, y, z.
inline constexpr std::string_view kBallSceneText =
    "h   0.8  0.8  1\n"
    "h  -0.8 -0.8 -1\n"
    "c 0.2  0   0.2\n"
    "h   0 0.2  0.2\n"
    "c -0.2 0   -0.2\n"
    "h  0  -0.2 -0.2\n";

struct SceneBall {
  std::array<double, 3> position{};
  int kind = 0;
};
// The balls of a scene text; a letter c is kind 1, every other kind 0.
std::vector<SceneBall> ParseBallScene(std::string_view text);

// A rectangle of the scene picture [pixels], right and bottom excluded.
struct SceneRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const SceneRect&, const SceneRect&) = default;
};

// Where a ball's picture goes: its top-left corner, kept inside the area, and its size index.
struct BallSprite {
  int maxX = 0, maxY = 0;  // the largest top-left corner
  int x = 0, y = 0;
  int sizeIndex = 0;
  int previousSizeIndex = 0;
  int kind = 0;
  int Size() const { return kBallPictureSizes[static_cast<std::size_t>(sizeIndex)]; }
  SceneRect Rect() const { return {x, y, x + Size(), y + Size()}; }
  // Centres the current picture on (x', y') within 1..max, then takes the size index z'
  // (clamped to 0..9) for the next frame.
  void Place(int screenX, int screenY, int screenZ);
};

// The scene area within a window's client area: 80 % of it, at an eighth of its own size from
// the top-left corner, and the zoom [pixels per scene unit].
struct SceneArea {
  int width = 0, height = 0;
  int originX = 0, originY = 0;
  double zoom = 0;
};

class BallScene {
 public:
  static constexpr int kTicksPerCycle = 1600;
  static constexpr int kTicksPerMode = 400;

  explicit BallScene(std::string_view text = kBallSceneText);

  // The area for a client size; false (nothing changed) when a side is 0.
  bool Resize(int clientWidth, int clientHeight);
  const SceneArea& Area() const { return area_; }
  // The largest extent of the balls along x, y or z.
  double Extent() const;

  // One timer tick: the mode of the tick, one more turn step and the projection. Returns true
  // when the window is to be repainted whole (the ticks that start modes 3 and 2).
  bool Advance();
  // The positions through the current turn to the picture: x', y' and the size index z', and
  // the drawing order.
  void Project();
  // Moves every sprite, in drawing order, to its projected place; returns the area that
  // changed (the old and the new rectangles).
  SceneRect PlaceSprites();

  int Tick() const { return tick_; }
  int Mode() const { return mode_; }
  const std::vector<BallSprite>& Sprites() const { return sprites_; }
  const std::vector<std::array<int, 3>>& ScreenPositions() const { return screen_; }
  // Ball indexes from far to near (largest z' first), the order of drawing.
  const std::vector<int>& Order() const { return order_; }
  const Transform3D& SceneMatrix() const { return sceneMatrix_; }
  const std::vector<SceneBall>& Balls() const { return balls_; }
  std::array<double, 6> Bounds() const { return bounds_; }  // xmin, xmax, ymin, ymax, zmin, zmax

 private:
  std::vector<SceneBall> balls_;
  std::vector<std::array<double, 3>> positions_;
  std::vector<std::array<int, 3>> screen_;
  std::vector<int> order_;
  std::vector<BallSprite> sprites_;
  std::array<double, 6> bounds_{};
  Transform3D attitude_;
  Transform3D step_;
  Transform3D sceneMatrix_;
  SceneArea area_;
  double zoomFactor_ = 1.0;
  int tick_ = 0;
  int mode_ = 0;
};
