#pragma once
// TPrinter: the application's printer and its page set-up. Orientation codes are those of a
// printer device mode: 1 portrait, 2 landscape.

#include <memory>

class QPrinter;

inline constexpr int DMORIENT_PORTRAIT = 1;
inline constexpr int DMORIENT_LANDSCAPE = 2;

class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  int GetOrientation() const;
  // 1 or 2; any other value changes nothing.
  void SetOrientation(int orientation);

  QPrinter& GetQPrinter() { return *printer_; }

 private:
  std::unique_ptr<QPrinter> printer_;
};
