// The progress window: the bar clamped and silent before Start, the label shown and removed
// with the repaints it needs, the lines where they stand, the place on the screen; and the
// progress of the calculation core shown through it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

#include "app/AppResources.h"
#include "app/GaugeProgress.h"
#include "app/MyGauge.h"
#include "app/ProgramFonts.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Gauge.h"
#include "platform/owl/SystemMetrics.h"
#include "platform/win/Progress.h"
#include "tests/support/PaintCounter.h"

namespace {

class MyGauge : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAppResources();  // the picture
    owner_.Create();
    gauge_ = new TMyGauge(&owner_, "Building distributions", 0, 0);
    ASSERT_TRUE(gauge_->Create());
    gauge_->GetWidget()->installEventFilter(&painter_);
    QApplication::processEvents();
  }
  void TearDown() override {
    gauge_->Close();
    delete gauge_;
  }
  // Paints after the pending events are handled.
  int PaintsAfterEvents() {
    const int before = painter_.paints;
    QApplication::processEvents();
    return painter_.paints - before;
  }

  TWindow owner_;
  TMyGauge* gauge_ = nullptr;
  PaintCounter painter_;
};

TEST_F(MyGauge, PercentIsClampedOnceStartedAndIgnoredBefore) {
  TGauge* bar = gauge_->GetGaugeControl();
  gauge_->SetPercent(40);
  EXPECT_FALSE(bar->GetWidget()->isVisibleTo(gauge_->GetWidget())) << "not started: hidden";
  EXPECT_EQ(bar->GetValue(), 0) << "not started: unchanged";
  gauge_->Start();
  EXPECT_TRUE(bar->GetWidget()->isVisibleTo(gauge_->GetWidget()));
  struct Case {
    int percent;
    int shown;
  };
  for (const Case c : {Case{150, 100}, Case{-5, 0}, Case{40, 40}}) {
    gauge_->SetPercent(c.percent);
    EXPECT_EQ(bar->GetValue(), c.shown) << c.percent;
    EXPECT_EQ(bar->GetText(), std::to_string(c.shown) + "%");
  }
}

TEST_F(MyGauge, LabelIsShownAndRemovedAtTheNextPaint) {
  gauge_->ClearText();
  EXPECT_EQ(PaintsAfterEvents(), 0) << "nothing to clear: no repaint";
  gauge_->SetText("Initialization");
  EXPECT_EQ(gauge_->GetLabel(), std::optional<std::string>("Initialization"));
  EXPECT_GT(PaintsAfterEvents(), 0);
  gauge_->SetText(nullptr);
  EXPECT_FALSE(gauge_->GetLabel().has_value());
  EXPECT_GT(PaintsAfterEvents(), 0);
}

TEST_F(MyGauge, LinesStandCentredAtTheirHeights) {
  QImage image(300, 200, QImage::Format_RGB32);
  TDC dc(image);
  dc.SelectObject(ProgramFont(kGaugeFont));
  const int h = dc.GetTextExtent("Restez calme...... Tout va bien!").cy;
  gauge_->SetText("1st step: EM fission");
  const std::vector<TMyGauge::TextLine> lines = gauge_->LayOutLines(dc);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].at.y, 20);
  EXPECT_EQ(lines[1].at.y, 180 - h);
  EXPECT_EQ(lines[2].at.y, static_cast<int>(1.5 * h + 20));
  for (const TMyGauge::TextLine& line : lines)
    EXPECT_EQ(line.at.x, 150 - dc.GetTextExtent(line.text).cx / 2) << line.text;
  EXPECT_EQ(lines[0].color, TColor(0, 0, 255));
  EXPECT_EQ(lines[2].color, TColor(255, 0, 0));
  const TPoint picture = gauge_->PicturePlace(dc);
  EXPECT_EQ(picture.x, (300 - 224) / 2) << "the picture is centred";
}

TEST(MyGaugePlace, CentredAndAboveTheMiddleOfTheScreen) {
  const SystemMetricsSource previous = SetSystemMetricsSource([](int index) {
    switch (index) {
      case SM_CXSCREEN: return 1920;
      case SM_CYSCREEN: return 1080;
      case SM_CYCAPTION: return 23;
      default: return 96;
    }
  });
  EXPECT_EQ(TMyGauge::ScreenRect(0, 0), TRect(810, 240, 1110, 463));
  EXPECT_EQ(TMyGauge::ScreenRect(300, 200), TRect(1110, 440, 1410, 663));
  SetSystemMetricsSource(previous);
}

TEST(GaugeProgress, TheCoreShowsItsProgressInTheGauge) {
  TWindow owner;
  owner.Create();
  InstallGaugeProgress(&owner);
  {
    win::Progress progress("Radioactive decay");
    ASSERT_EQ(owner.Children().size(), 1u);
    auto* gauge = dynamic_cast<TMyGauge*>(owner.Children()[0]);
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->IsActive());
    EXPECT_EQ(gauge->GetCaption(), "Radioactive decay");
    progress.SetPercent(250);
    EXPECT_EQ(gauge->GetGaugeControl()->GetValue(), 100);
  }
  EXPECT_TRUE(owner.Children().empty()) << "closed with the progress";
  UninstallGaugeProgress();
}

TEST(GaugeProgress, AMovedProgressOpensItsGaugeThatFarFromTheUsualPlace) {
  TWindow owner;
  owner.Create();
  InstallGaugeProgress(&owner);
  {
    win::Progress progress("BI", 0, 280);
    ASSERT_EQ(owner.Children().size(), 1u);
    auto* gauge = dynamic_cast<TMyGauge*>(owner.Children()[0]);
    ASSERT_NE(gauge, nullptr);
    const TRect usual = TMyGauge::ScreenRect(0, 0);
    EXPECT_EQ(gauge->GetWidget()->pos(), QPoint(usual.left, usual.top + 280));
  }
  UninstallGaugeProgress();
}

// The window system's close of the progress window (its close box, Alt+F4), as a person gives
// it, for the gauge a command opens and the one the core's progress opens: while the calculation
// runs the window stays and the calculation is asked to stop, as Esc asks it; a window left over
// after the calculation goes.
TEST(GaugeCloseBox, StopsTheCalculationAsEscDoesAndTheWindowStays) {
  RegisterAppResources();
  TWindow owner;
  owner.Create();
  InstallGaugeProgress(&owner);
  struct Row {
    const char* name;
    std::function<TMyGauge*()> open;
  };
  std::unique_ptr<TMyGauge> commandGauge;
  std::optional<win::Progress> coreProgress;
  const Row rows[] = {
      {"a command's gauge",
       [&] {
         commandGauge = std::make_unique<TMyGauge>(&owner, "Target & Wedge", 0, 0);
         commandGauge->Create();
         commandGauge->Start();
         return commandGauge.get();
       }},
      {"the core's progress",
       [&] {
         coreProgress.emplace("Radioactive decay");
         return dynamic_cast<TMyGauge*>(owner.Children().back());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    {
      const CalculationRun run;
      TMyGauge* gauge = row.open();
      ASSERT_NE(gauge, nullptr);
      QApplication::processEvents();
      ASSERT_TRUE(gauge->GetWidget()->isVisible());
      EXPECT_FALSE(StopRequested);
      gauge->GetWidget()->windowHandle()->close();
      QApplication::processEvents();
      EXPECT_TRUE(StopRequested) << "the calculation hears the close as an Esc";
      EXPECT_TRUE(gauge->GetWidget()->isVisible()) << "the window stays until the calculation closes it";
    }
    EXPECT_FALSE(StopRequested);
    // After the calculation a window nobody closed goes with its close box.
    TMyGauge* left = commandGauge ? commandGauge.get() : dynamic_cast<TMyGauge*>(owner.Children().back());
    left->GetWidget()->windowHandle()->close();
    QApplication::processEvents();
    EXPECT_FALSE(left->GetWidget()->isVisible());
    commandGauge.reset();
    coreProgress.reset();
  }
  EXPECT_TRUE(owner.Children().empty());
  UninstallGaugeProgress();
}

}  // namespace
