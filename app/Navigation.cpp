#include "app/Navigation.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "models/NuclideCodeTables.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "platform/owl/DeviceContext.h"
#include "platform/win/MainWindowCommands.h"
#include "settings/DecayColourTables.h"

namespace {

constexpr int kCmFirstNavigatorCommand = 220;
constexpr int kMarkerLastN = 169;
constexpr int kMarkerLastZ = 111;  // + zone 1..9; 230 outside every zone

// The scale at which `count` nuclei fit into `room` pixels: 2, 1, 0.5, ... per nucleus.
void FitScale(int room, int count, double& scale, int& extent) {
  scale = 2;
  extent = 0;
  while (room > 0) {
    extent = static_cast<int>(count * scale);
    if (room >= extent) break;
    scale /= 2;
  }
}

// The background: a dark field with red arrows at the edges and the corners that page, and the
// two labels of the jump zones at the top left.
void DrawBackground(QImage& image) {
  const QSizeF size = image.deviceIndependentSize();
  const int r = static_cast<int>(size.width());
  const int s = static_cast<int>(size.height());
  QPainter painter(&image);
  painter.fillRect(QRectF(QPointF(0, 0), size), QColor(28, 32, 44));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(210, 40, 40));
  const double a = std::max(3.0, std::min(r, s) * 0.05);
  const auto arrow = [&](double x, double y, double dx, double dy) {
    const QPointF tip(x, y);
    const QPointF base(x - dx * a * 1.6, y - dy * a * 1.6);
    const QPointF side(-dy * a, dx * a);
    painter.drawPolygon(QPolygonF{tip, base + side, base - side});
  };
  arrow(2, s / 2.0, -1, 0);
  arrow(r - 2, s / 2.0, 1, 0);
  arrow(r / 2.0, 2, 0, -1);
  arrow(r / 2.0, s - 2, 0, 1);
  arrow(3, s - 3, -0.7, 0.7);
  arrow(r - 3, 3, 0.7, -0.7);
  arrow(r - 3, s - 3, 0.7, 0.7);
  QFont font("Arial");
  font.setPixelSize(std::max(6, s * 9 / 139));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(255, 220, 120));
  painter.drawText(QRect(18 * r / 232, 14 * s / 139, 71 * r / 232, 10 * s / 139), Qt::AlignCenter, "PROJECTILE");
  painter.drawText(QRect(22 * r / 232, 29 * s / 139, 64 * r / 232, 10 * s / 139), Qt::AlignCenter, "FRAGMENT");
}

}  // namespace

NavigatorLayout ComputeNavigatorLayout(int r, int s) {
  NavigatorLayout l;
  const int gx = static_cast<int>(r * 26.0 / 232 + 1);
  const int gy = static_cast<int>(s * 7.0 / 139 + 1);
  FitScale(r - 2 * gx, kMiniatureLastN + 1, l.xScale, l.mapWidth);
  FitScale(s - 2 * gy, kMiniatureLastZ + 1, l.yScale, l.mapHeight);
  const int t = l.mapWidth;
  const int u = l.mapHeight;
  l.x0 = (r - t) / 2 + 1;
  l.y0 = (s + u) / 2;
  const int zw = std::min(t, r - t) / 2;
  const int zh = static_cast<int>(std::max(0.7 * zw, std::min(u, s - u) / 2 + 7.0));
  const int mx = static_cast<int>(r * 0.5);
  const int my = s / 2;
  using Z = NavigatorLayout;
  l.zones[Z::kMap] = TRect(l.x0, l.y0 - u + 1, l.x0 + t - 1, l.y0);
  l.zones[Z::kLeft] = TRect(1, my - zh, 1 + zw, my + zh);
  l.zones[Z::kRight] = TRect(r - zw, my - zh, r, my + zh);
  l.zones[Z::kTop] = TRect(mx - zw, 0, mx + zw, zh);
  l.zones[Z::kBottom] = TRect(mx - zw, s - zh, mx + zw, s);
  l.zones[Z::kTopLeft] = TRect(0, 0, 1, 1);
  l.zones[Z::kBottomLeft] = TRect(1, s - zh, 1 + zw, s);
  l.zones[Z::kTopRight] = TRect(r - zw, 0, r, zh);
  l.zones[Z::kBottomRight] = TRect(r - zw, s - zh, r, s);
  l.projectileZone = TRect(18 * r / 232, 14 * s / 139, 89 * r / 232, 24 * s / 139);
  l.fragmentZone = TRect(22 * r / 232, 29 * s / 139, 86 * r / 232, 39 * s / 139);
  return l;
}

TNavigation::TNavigation(TWindow* parent) : TWindow(parent, "Navigator") {
  MoveWindow(TRect(400, 300, 400 + 232, 300 + 139));
}

TNavigation::~TNavigation() { KillTimer(kNavigatorTimer); }

void TNavigation::SetupWindow() {
  painted_ = CurrentNucleus;
  SetTimer(kNavigatorTimer, 500);
  const TRect client = GetClientRect();
  DrawOverview(client.Width(), client.Height());
}

void TNavigation::EvSize(unsigned, const TSize& size) {
  if (size.cx > 0 && size.cy > 0) DrawOverview(size.cx, size.cy);
}

void TNavigation::DrawOverview(int width, int height) {
  if (width <= 0 || height <= 0) return;
  layout_ = ComputeNavigatorLayout(width, height);
  // Drawn at the screen's resolution, so that a scaled screen shows the labels and arrows sharp.
  const qreal ratio = GetWidget() ? GetWidget()->devicePixelRatioF() : 1.0;
  overview_ = QImage(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
  overview_.setDevicePixelRatio(ratio);
  DrawBackground(overview_);
  QPainter painter(&overview_);
  for (int i = 0; i < layout_.mapWidth; ++i)
    for (int j = 0; j < layout_.mapHeight; ++j) {
      const int code = GetIsoTableCodeZN(static_cast<int>(j / layout_.yScale), static_cast<int>(i / layout_.xScale));
      if (code <= 0 || code >= kDecayClassCount) continue;
      const TColor c(DecayColourTables.background[static_cast<std::size_t>(code)]);
      painter.fillRect(QRectF(layout_.x0 + i, layout_.y0 - j, 1, 1), QColor(c.Red(), c.Green(), c.Blue()));
    }
  painter.end();
  Invalidate();
}

TRect TNavigation::MarkerRect() const {
  // The square keeps its full size inside the miniature's top and right edges.
  const int Z = std::min(CurrentNucleus.GetZ(), kMarkerLastZ);
  const int N = std::min(CurrentNucleus.GetN(), kMarkerLastN);
  const auto x = [&](int n) { return static_cast<int>(layout_.x0 + n * layout_.xScale); };
  const auto y = [&](int z) { return static_cast<int>(layout_.y0 - z * layout_.yScale); };
  return TRect(x(N - 4), y(Z + 4), x(N + 4), y(Z - 4));
}

void TNavigation::Paint(TDC& dc, bool, const TRect&) {
  if (!overview_.isNull()) dc.BitBlt(0, 0, QPixmap::fromImage(overview_));
  const TBrush brush = dc.SelectObject(TBrush{TColor::White});
  const TPen pen = dc.SelectObject(TPen{TColor::Black, 1, PS_SOLID});
  dc.Rectangle(MarkerRect());
  dc.SelectObject(brush);
  dc.SelectObject(pen);
  painted_ = CurrentNucleus;
}

void TNavigation::EvTimer(unsigned id) {
  if (id == kNavigatorTimer && !CurrentNucleus.IsSameNuclide(painted_)) Invalidate();
}

int TNavigation::HandleClick(const TPoint& point) {
  if (layout_.projectileZone.Contains(point)) {
    CurrentNucleus.AssignFullyStripped(GlobalProjectile);
    return kCmIsoTableChanged;
  }
  if (layout_.fragmentZone.Contains(point)) {
    CurrentNucleus.Assign(SettingFragment);
    return kCmIsoTableChanged;
  }
  for (int k = 0; k < NavigatorLayout::kZoneCount; ++k) {
    if (!layout_.zones[static_cast<std::size_t>(k)].Contains(point)) continue;
    if (k == NavigatorLayout::kMap) {
      const int Z = static_cast<int>((layout_.y0 - point.y) / layout_.yScale);
      const int N = static_cast<int>((point.x - layout_.x0) / layout_.xScale);
      CurrentNucleus.SetFullyStripped(Z, N, Z);
    }
    return kCmFirstNavigatorCommand + k + 1;
  }
  return kCmFirstNavigatorCommand + 10;
}

void TNavigation::EvLButtonDown(unsigned, const TPoint& point) {
  // The current nucleus is the one a running area calculation works on.
  if (RefuseInsideCalculation(GetHandle())) return;
  const int command = HandleClick(point);
  Invalidate();
  if (TWindow* main = GetParentO()) {
    // Active, the main window keeps its keyboard focus (the chart's keys go on scrolling it).
    main->BringWindowToTop();
    main->EvCommand(command);
  }
}

void TNavigation::EvRButtonDown(unsigned keys, const TPoint& point) { EvLButtonDown(keys, point); }

void TNavigation::EvMouseMove(unsigned, const TPoint& point) {
  bool inZone = layout_.projectileZone.Contains(point) || layout_.fragmentZone.Contains(point);
  for (int k = NavigatorLayout::kLeft; k < NavigatorLayout::kZoneCount && !inZone; ++k)
    inZone = layout_.zones[static_cast<std::size_t>(k)].Contains(point);
  if (QWidget* widget = GetWidget()) widget->setCursor(inZone ? Qt::PointingHandCursor : Qt::CrossCursor);
}
