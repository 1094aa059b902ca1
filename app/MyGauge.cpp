#include "app/MyGauge.h"

#include "app/ProgramFonts.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Gauge.h"
#include "platform/owl/Module.h"
#include "platform/owl/SystemMetrics.h"

namespace {

constexpr const char* kPatienceText = " Be patient, I'm working ....";
constexpr const char* kCalmText = "Restez calme...... Tout va bien!";
constexpr int kCenterX = kGaugeWindowWidth / 2;
constexpr TColor kLightBlue{0, 0, 255};
constexpr TColor kLightRed{255, 0, 0};

}  // namespace

TMyGauge::TMyGauge(TWindow* parent, const std::string& caption, int dx, int dy)
    : TWindow(parent, caption),
      gauge_(new TGauge(this, "%d%%", kGaugeControlId, 5, 65, 285, 30, true, 1)),
      picture_(TModule::LoadBitmap(kGaugePictureId)),
      screenRect_(ScreenRect(dx, dy)) {
  gauge_->SetRange(0, 100);
  SetBkgndColor(kGaugeBackground);
}

TMyGauge::~TMyGauge() = default;

TRect TMyGauge::ScreenRect(int dx, int dy) {
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2 - kGaugeWindowWidth / 2 + dx;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2 - 300 + dy;
  return TRect(left, top, left + kGaugeWindowWidth, top + GetSystemMetrics(SM_CYCAPTION) + 200);
}

QWidget* TMyGauge::CreateWidget(QWidget* parentWidget) {
  QWidget* widget = TWindow::CreateWidget(parentWidget);
  // A window of its own above its owner, with a caption and no close box.
  widget->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  widget->resize(kGaugeWindowWidth, screenRect_.Height() - GetSystemMetrics(SM_CYCAPTION));
  widget->move(screenRect_.left, screenRect_.top);
  return widget;
}

void TMyGauge::SetupWindow() {
  gauge_->Show(false);
  GetWidget()->show();
}

void TMyGauge::Start() {
  active_ = true;
  gauge_->Show(true);
  gauge_->SetValue(0);
  Invalidate(true);
  UpdateWindow();
}

void TMyGauge::SetPercent(int value) {
  if (active_) gauge_->SetValue(std::clamp(value, 0, 100));
}

void TMyGauge::SetText(const char* text) {
  ClearText();
  if (!text) return;
  label_ = text;
  Invalidate(true);
}

void TMyGauge::ClearText() {
  if (!label_) return;
  label_.reset();
  Invalidate(true);
}

void TMyGauge::Close() {
  closing_ = true;
  TWindow::CloseWindow(0);
}

bool TMyGauge::CanClose() {
  // A window left over without a calculation is nobody's: it goes.
  if (closing_ || !CalculationInProgress) return true;
  StopRequested = true;
  return false;
}

int TMyGauge::LastLineHeight(TDC& dc) const { return dc.GetTextExtent(kCalmText).cy; }

std::vector<TMyGauge::TextLine> TMyGauge::LayOutLines(TDC& dc) const {
  const auto centred = [&dc](const std::string& text, int y, TColor color) {
    return TextLine{text, {kCenterX - dc.GetTextExtent(text).cx / 2, y}, color};
  };
  const int h = LastLineHeight(dc);
  std::vector<TextLine> lines = {centred(kPatienceText, 20, kLightBlue), centred(kCalmText, 180 - h, kLightRed)};
  if (label_) lines.push_back(centred(*label_, static_cast<int>(1.5 * h + 20), kLightRed));
  return lines;
}

TPoint TMyGauge::PicturePlace(TDC& dc) const {
  const int h = LastLineHeight(dc);
  return {(kGaugeWindowWidth - picture_.width()) / 2, ((180 - h) + 95 - picture_.height()) / 2};
}

void TMyGauge::Paint(TDC& dc, bool, const TRect&) {
  const TColor textColor = dc.SetTextColor(kLightBlue);
  const TFont font = dc.SelectObject(ProgramFont(kGaugeFont));
  for (const TextLine& line : LayOutLines(dc)) {
    dc.SetTextColor(line.color);
    dc.TextOut(line.at.x, line.at.y, line.text);
  }
  const TPoint picture = PicturePlace(dc);
  dc.SelectObject(font);
  dc.SetTextColor(textColor);
  if (!picture_.isNull()) dc.BitBlt(picture.x, picture.y, picture_);
}
