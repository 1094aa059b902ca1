// The gauge of a calculation that holds the event loop: the one paint of a new value, made at
// once, shows the text of that value (no later paint would correct it).

#include "platform/owl/Gauge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <string>
#include <vector>

#include "platform/owl/Window.h"

namespace {

// The text the bar shows at each of its paints.
class PaintedTexts final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) texts.push_back(static_cast<QProgressBar*>(watched)->text().toStdString());
    return false;
  }
  std::vector<std::string> texts;
};

TEST(GaugeTest, ThePaintOfANewValueShowsItsText) {
  TWindow window;
  window.MoveWindow(TRect(0, 0, 300, 100));
  auto* gauge = new TGauge(&window, "%d%%", 1, 10, 10, 200, 30);
  ASSERT_TRUE(window.Create());
  window.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
  QApplication::processEvents();
  PaintedTexts painted;
  gauge->GetWidget()->installEventFilter(&painted);
  gauge->SetValue(37);  // no event is let through afterwards
  ASSERT_FALSE(painted.texts.empty()) << "the bar paints at once";
  EXPECT_EQ(painted.texts.back(), "37%");
  gauge->GetWidget()->removeEventFilter(&painted);
}

}  // namespace
