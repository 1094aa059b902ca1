#pragma once
// TNavigation: the navigator over the main window: a miniature chart of nuclides (N 0..179,
// Z 0..111) in the decay-class colours with a white square on the current nucleus, edge and
// corner zones that page the chart in eight directions, and two zones that jump to the
// projectile and to the setting fragment. A click in the miniature makes the nucleus under it
// current and centres the chart on it.

#include <QImage>
#include <array>

#include "physics/Celement.h"
#include "platform/owl/Window.h"

// The navigator's geometry at a size: the miniature and the zones.
struct NavigatorLayout {
  enum Zone { kMap, kLeft, kRight, kTop, kBottom, kTopLeft, kBottomLeft, kTopRight, kBottomRight, kZoneCount };
  std::array<TRect, kZoneCount> zones{};
  TRect projectileZone;
  TRect fragmentZone;
  double xScale = 0;  // pixels per neutron
  double yScale = 0;  // pixels per proton
  int mapWidth = 0;   // [pixels]
  int mapHeight = 0;
  int x0 = 0;  // the map's bottom-left pixel
  int y0 = 0;
};
NavigatorLayout ComputeNavigatorLayout(int width, int height);

inline constexpr unsigned kNavigatorTimer = 25304;
inline constexpr int kMiniatureLastN = 179;
inline constexpr int kMiniatureLastZ = 111;

class TNavigation : public TWindow {
 public:
  explicit TNavigation(TWindow* parent);
  ~TNavigation() override;

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, const TRect& rect) override;
  void EvSize(unsigned sizeType, const TSize& size) override;
  void EvTimer(unsigned id) override;
  void EvLButtonDown(unsigned keys, const TPoint& point) override;
  void EvRButtonDown(unsigned keys, const TPoint& point) override;
  void EvMouseMove(unsigned keys, const TPoint& point) override;

  // The command a click at the point sends to the main window (221..230, or 26204 after a
  // jump to the projectile or the setting fragment); it sets the current nucleus as it goes.
  int HandleClick(const TPoint& point);

  const NavigatorLayout& Layout() const { return layout_; }
  const QImage& Overview() const { return overview_; }
  // The marker square of the current nucleus.
  TRect MarkerRect() const;

 private:
  void DrawOverview(int width, int height);

  NavigatorLayout layout_;
  QImage overview_;
  Celement painted_;
};
