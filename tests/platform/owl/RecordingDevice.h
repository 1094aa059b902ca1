#pragma once
// A paint device that keeps every drawing call instead of pixels: lines, rectangles, polygons,
// ellipses, pictures and texts with their device coordinates, pen, brush and font. Tests draw
// on it through a TDC and read back what was drawn, in order.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>
#include <memory>
#include <string>
#include <vector>

struct RecordedCall {
  enum Kind { kLine, kRect, kPolygon, kEllipse, kPixmap, kText, kPath };
  Kind kind;
  QPolygonF points;  // line ends, rectangle corners (top-left, bottom-right), polygon points
  QPen pen;
  QBrush brush;
  QFont font;
  std::string text;  // texts only
  QTransform transform;  // the painter's transform (turned texts)
};

class RecordingPaintEngine : public QPaintEngine {
 public:
  explicit RecordingPaintEngine(std::vector<RecordedCall>& calls)
      : QPaintEngine(QPaintEngine::AllFeatures), calls_(calls) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyPen) pen_ = state.pen();
    if (state.state() & DirtyBrush) brush_ = state.brush();
    if (state.state() & DirtyFont) font_ = state.font();
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) Add(RecordedCall::kLine, QPolygonF({lines[i].p1(), lines[i].p2()}));
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i)
      Add(RecordedCall::kRect, QPolygonF({rects[i].topLeft(), rects[i].bottomRight()}));
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    Add(RecordedCall::kPolygon, QPolygonF(QList<QPointF>(points, points + count)));
  }
  void drawEllipse(const QRectF& rect) override {
    Add(RecordedCall::kEllipse, QPolygonF({rect.topLeft(), rect.bottomRight()}));
  }
  void drawPath(const QPainterPath& path) override { Add(RecordedCall::kPath, path.toFillPolygon()); }
  void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override {
    Add(RecordedCall::kPixmap, QPolygonF({target.topLeft(), target.bottomRight()}));
  }
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    Add(RecordedCall::kText, QPolygonF({at}));
    calls_.back().text = item.text().toStdString();
    calls_.back().font = item.font();
  }

 private:
  void Add(RecordedCall::Kind kind, const QPolygonF& points) {
    calls_.push_back({kind, points, pen_, brush_, font_, {}, transform_});
  }
  std::vector<RecordedCall>& calls_;
  QPen pen_;
  QBrush brush_;
  QFont font_;
  QTransform transform_;
};

class RecordingDevice : public QPaintDevice {
 public:
  RecordingDevice(int width, int height)
      : width_(width), height_(height), engine_(std::make_unique<RecordingPaintEngine>(calls)) {}
  QPaintEngine* paintEngine() const override { return engine_.get(); }

  std::vector<RecordedCall> calls;

  // The texts drawn, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const RecordedCall& call : calls)
      if (call.kind == RecordedCall::kText) texts.push_back(call.text);
    return texts;
  }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return width_;
      case PdmHeight: return height_;
      case PdmWidthMM: return width_ * 254 / 960;
      case PdmHeightMM: return height_ * 254 / 960;
      case PdmNumColors: return 1 << 24;
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  int width_, height_;
  std::unique_ptr<RecordingPaintEngine> engine_;
};
