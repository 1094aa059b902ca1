#pragma once
// Progress reporting of long calculations. The core creates a Progress for the
// duration of a calculation; the installed sink shows it (a gauge window in the GUI,
// a recorder in tests, nothing by default).

#include <memory>
#include <string>

namespace win {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void Start(const std::string& title) = 0;
  // Starts with the window moved by (dx, dy) pixels from its usual place [screen pixels, y
  // down]; a sink without a window starts as Start does.
  virtual void StartMoved(const std::string& title, int /*dx*/, int /*dy*/) { Start(title); }
  virtual void SetPercent(int percent) = 0;  // 0 to 100
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void Close() = 0;
};

// Installs the sink shared by every Progress (null restores the silent default);
// returns the previous one.
std::shared_ptr<ProgressSink> SetProgressSink(std::shared_ptr<ProgressSink> sink);

// One running calculation's progress: starts on construction, closes on destruction.
class Progress {
 public:
  explicit Progress(const std::string& title);
  // The window moved by (dx, dy) pixels from its usual place.
  Progress(const std::string& title, int dx, int dy);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void SetPercent(int percent);  // clamped to 0..100
  void SetStatusText(const std::string& text);

 private:
  std::shared_ptr<ProgressSink> sink_;
};

}  // namespace win
