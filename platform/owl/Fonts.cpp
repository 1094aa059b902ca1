#include "platform/owl/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/owl/SystemMetrics.h"

namespace {

bool IsFaceOf(std::string_view face, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [face](std::string_view name) {
    return face.size() == name.size() &&
           std::equal(face.begin(), face.end(), name.begin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
  });
}

}  // namespace

TFont PointFont(const std::string& faceName, int points, int weight) {
  return TFont{faceName, -MulDiv(points, GetSystemMetrics(LOGPIXELSY), 72), 0, weight};
}

QFont FaceFont(const std::string& faceName) {
  if (IsFaceOf(faceName, {"Couier", "Courier", "Courier New", "Fixedsys"})) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    return font;
  }
  QFont font(QString::fromStdString(faceName));
  if (IsFaceOf(faceName, {"Times", "Times New Roman"}))
    font.setStyleHint(QFont::Serif);
  else
    font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont WidgetFont(const TFont& font) {
  QFont qtFont = FaceFont(font.faceName);
  qtFont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? FW_NORMAL : font.weight, 1, 1000)));
  qtFont.setPixelSize(std::max(1, std::abs(font.height == 0 ? 12 : font.height)));
  return qtFont;
}
