#pragma once
// A small modeless window ("Be patient, please...  I'm working") shown while a long piece of
// work runs on the GUI thread, such as the rewrite of a database file; it goes when the
// object goes out of scope.

#include <memory>

class TWindow;
class TDialog;

inline constexpr int kBusyWindowResource = 1039;

class TBusyWindow {
 public:
  explicit TBusyWindow(TWindow* parent);
  ~TBusyWindow();
  TBusyWindow(const TBusyWindow&) = delete;
  TBusyWindow& operator=(const TBusyWindow&) = delete;

  // The window while it is shown (tests).
  static TDialog* Current();

 private:
  std::unique_ptr<TDialog> dialog_;
};
