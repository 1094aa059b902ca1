#pragma once
// Keeps the text windows that dialogs open on lines, in place of the application's text window,
// for as long as it lives.

#include <string>
#include <vector>

#include "plot/dialogs/PlotDialogServices.h"

struct ShownText {
  std::string caption;
  std::vector<std::string> lines;
  bool maximised = false;
};

class TextLinesRecorder {
 public:
  TextLinesRecorder()
      : previous_(SetTextLinesWindowOpener(
            [this](TWindow*, const std::string& caption, const std::vector<std::string>& lines, bool maximised) {
              shown_.push_back({caption, lines, maximised});
            })) {}
  ~TextLinesRecorder() { SetTextLinesWindowOpener(previous_); }
  TextLinesRecorder(const TextLinesRecorder&) = delete;
  TextLinesRecorder& operator=(const TextLinesRecorder&) = delete;

  // The text shown last; null before any.
  const ShownText* Last() const { return shown_.empty() ? nullptr : &shown_.back(); }
  int Count() const { return static_cast<int>(shown_.size()); }

 private:
  TextLinesWindowOpener previous_;
  std::vector<ShownText> shown_;
};
