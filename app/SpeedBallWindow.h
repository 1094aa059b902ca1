#pragma once
// TSpeedBallWindow: the animated balls beside the chart, six shaded balls arranged like a small
// molecule that turn slowly on a black framed panel; a click opens the About window. The main
// window makes it when its "3d-animation" switch is on and places it in its side column.
// TSpeedCourt holds the scene (BallScene), its 256-colour picture and the ball sprites.

#include <QPixmap>
#include <array>
#include <memory>
#include <optional>

#include "platform/owl/DibSprites.h"
#include "platform/owl/Window.h"
#include "tools/animation/BallScene.h"

class TMainWindow;

inline constexpr unsigned kSpeedBallTimer = 25303;
inline constexpr unsigned kSpeedBallPeriodMs = 75;
inline constexpr int kSpeedBallPictureCount = 20;  // 10 light-blue sizes, then 10 pink-red ones

// The balls' window of the main window's side column.
TWindow* MakeSpeedBallWindow(TMainWindow& main);

class TSpeedCourt {
 public:
  // pictures: the window's 20 ball pictures, light blue first.
  explicit TSpeedCourt(const std::array<std::unique_ptr<TDiBitmap>, kSpeedBallPictureCount>& pictures);

  BallScene& Scene() { return scene_; }
  // A new black scene picture of the size when both sides are non-zero; the origin in the window.
  void SetArea(int width, int height, const TPoint& origin);
  // Draws the balls of the frame into the scene picture as the mode asks; returns the changed
  // rectangle of the picture (empty without a picture).
  TRect Render();
  // Copies the scene picture to the dc at the origin.
  void Paint(TDC& dc) const;
  const TDiBitmap* Picture() const { return picture_ ? &*picture_ : nullptr; }
  const TPoint& Origin() const { return origin_; }

 private:
  const TDiBitmap& SpritePicture(const BallSprite& sprite) const;

  const std::array<std::unique_ptr<TDiBitmap>, kSpeedBallPictureCount>& pictures_;
  BallScene scene_;
  TPalette palette_;
  std::optional<TDiBitmap> picture_;
  TPoint origin_;
};

class TSpeedBallWindow : public TWindow {
 public:
  explicit TSpeedBallWindow(TWindow* parent);
  ~TSpeedBallWindow() override;

  void SetupWindow() override;
  void EvSize(unsigned sizeType, const TSize& size) override;
  void EvTimer(unsigned id) override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  // Either button opens the About window (the main window's command).
  void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
  void EvRButtonDown(unsigned modKeys, const TPoint& point) override;

  TSpeedCourt* Court() const { return court_.get(); }

 private:
  std::array<std::unique_ptr<TDiBitmap>, kSpeedBallPictureCount> ballPictures_;
  std::unique_ptr<TSpeedCourt> court_;
  QPixmap background_;
};
