#include "platform/win/Progress.h"

#include <algorithm>
#include <utility>

#include "platform/win/Hook.h"

namespace win {
namespace {

class SilentProgress final : public ProgressSink {
 public:
  void Start(const std::string&) override {}
  void SetPercent(int) override {}
  void SetStatusText(const std::string&) override {}
  void Close() override {}
};

Hook<std::shared_ptr<ProgressSink>> progressHook("progress", std::make_shared<SilentProgress>());

}  // namespace

std::shared_ptr<ProgressSink> SetProgressSink(std::shared_ptr<ProgressSink> sink) {
  return progressHook.Install(std::move(sink));
}

Progress::Progress(const std::string& title) : sink_(progressHook.Get()) { sink_->Start(title); }

Progress::Progress(const std::string& title, int dx, int dy) : sink_(progressHook.Get()) {
  sink_->StartMoved(title, dx, dy);
}

Progress::~Progress() { sink_->Close(); }

void Progress::SetPercent(int percent) { sink_->SetPercent(std::clamp(percent, 0, 100)); }

void Progress::SetStatusText(const std::string& text) { sink_->SetStatusText(text); }

}  // namespace win
