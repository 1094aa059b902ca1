#pragma once
// Every dialog and window class of the program, each with the way to open it on the example
// set-up. A new dialog or window class is added here; the layout test fails on a class of the
// source tree that the table lacks.

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/owl/Window.h"

class BLOCK;
class ReactionCinematiqueDistribution;

// What a window needs to be opened: its parent (the main window), the blocks of the example
// line, and values that must outlive the window.
class WindowContext {
 public:
  explicit WindowContext(TWindow* main) : main_(main) {}
  TWindow* Main() const { return main_; }

  // The first block of the example line of that type (null when the line has none).
  BLOCK* FirstBlock(int type) const;
  // That block, or for a type the example line lacks one made from `args` at the end of the
  // line, removed with the context.
  template <class Block, class... Args>
  Block& LineBlock(int type, Args&&... args) {
    if (BLOCK* block = FirstBlock(type)) return *static_cast<Block*>(block);
    if constexpr (sizeof...(Args) > 0)
      return Keep<Block>(std::forward<Args>(args)...);
    else
      throw std::logic_error("the example line has no block of type " + std::to_string(type));
  }

  // The reaction of the example kept for the window: 48Ca on 9Be giving 48Ca (elastic).
  ReactionCinematiqueDistribution& ElasticReaction();

  // A value kept until the context goes.
  template <class T, class... Args>
  T& Keep(Args&&... args) {
    auto value = std::make_shared<T>(std::forward<Args>(args)...);
    kept_.push_back(value);
    return *value;
  }

 private:
  TWindow* main_;
  std::vector<std::shared_ptr<void>> kept_;
};

// A new window of the class, owned by the test.
template <class Window, class... Args>
std::unique_ptr<TWindow> NewWindow(Args&&... args) {
  return std::make_unique<Window>(std::forward<Args>(args)...);
}

// A new window owned by the test, or a window of the application looked at in place.
using WindowMaker = std::function<std::shared_ptr<TWindow>(WindowContext&)>;

struct WindowCase {
  const char* className;
  WindowMaker open;
};
// Names a row by its class in the test output.
inline void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.className; }

// The cases of each part of the program (one file each), and all of them.
std::span<const WindowCase> BlockWindowCases();
std::span<const WindowCase> ModelWindowCases();
std::span<const WindowCase> PlotWindowCases();
std::span<const WindowCase> ToolWindowCases();
std::span<const WindowCase> ApplicationWindowCases();
const std::vector<WindowCase>& WindowCases();

// Classes that derive from a dialog or window class but are not opened alone: bases of other
// windows, and parts of a window checked with it.
std::span<const char* const> WindowBaseClasses();
