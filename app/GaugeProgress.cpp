/*
 * Shows the core's progress in gauge windows kept as a stack: a start pushes a new one, while
 * percent, text and Close act on the newest. Without an open gauge these three do nothing.
 */
#include "app/GaugeProgress.h"

#include <memory>
#include <vector>

#include "app/MyGauge.h"
#include "platform/win/Progress.h"

namespace {

class GaugeProgressSink final : public win::ProgressSink {
 public:
  explicit GaugeProgressSink(TWindow* owner) : owner_(owner) {}
  // Calculations still open when the sink goes away have their windows closed here.
  ~GaugeProgressSink() override {
    while (!gauges_.empty()) Close();
  }

  void Start(const std::string& title) override { StartMoved(title, 0, 0); }
  void StartMoved(const std::string& title, int dx, int dy) override {
    // A calculation inside another shows its window to the right of the middle.
    const bool nested = !gauges_.empty();
    // The shift does not add up with depth: second and third gauges both get 300 and 200 on top of
    // dx and dy.
    auto* gauge = new TMyGauge(owner_, title, dx + (nested ? 300 : 0), dy + (nested ? 200 : 0));
    gauge->Create();
    gauge->Start();
    gauge->SetPercent(0);
    gauges_.push_back(gauge);
  }
  void SetPercent(int percent) override {
    if (!gauges_.empty()) gauges_.back()->SetPercent(percent);
  }
  void SetStatusText(const std::string& text) override {
    if (!gauges_.empty()) gauges_.back()->SetText(text.empty() ? nullptr : text.c_str());
  }
  void Close() override {
    if (gauges_.empty()) return;
    TMyGauge* gauge = gauges_.back();
    // Taken off the stack first, so the outer gauge is the current one again before this one is
    // closed and deleted.
    gauges_.pop_back();
    gauge->Close();
    delete gauge;
  }

 private:
  TWindow* owner_;
  std::vector<TMyGauge*> gauges_;  // children of the owner, deleted here when closed
};

}  // namespace

void InstallGaugeProgress(TWindow* owner) { win::SetProgressSink(std::make_shared<GaugeProgressSink>(owner)); }

void UninstallGaugeProgress() { win::SetProgressSink(nullptr); }
