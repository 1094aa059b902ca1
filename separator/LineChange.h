#pragma once
// The notice that blocks leave the line. Windows that keep blocks of the line (the tiles of the
// setup panel, the physical calculator's block list, a plot's detectors, ...) each hold a
// LineWatch: before a block leaves they let go of it, and once the line is whole again they may
// take its blocks anew. Every block that leaves the line opens a LineChange itself (its
// destructor), so no caller can forget the notice; a procedure that deletes blocks and fills
// the line again (a document or configuration read, an import, an append) keeps one open until
// the line is whole, so that no window takes or paints a block in between, not even under the
// message box that a bad file raises.

#include <functional>

class BLOCK;

// Open while blocks leave the line or the line is being filled again. Scopes nest: the
// watchers let go when a scope opens (once for the whole line) and refill when the outermost
// one closes.
class LineChange {
 public:
  // Blocks only come into the line (an append): nobody lets go of a block, but none is taken
  // or painted until the line is whole and the watchers refill.
  struct ArrivalsOnly {};

  // Any block of the line may leave (the line is replaced or remade).
  LineChange() : LineChange(nullptr) {}
  // Only this block leaves (null: any block).
  explicit LineChange(const BLOCK* leaving);
  explicit LineChange(ArrivalsOnly);
  ~LineChange();
  LineChange(const LineChange&) = delete;
  LineChange& operator=(const LineChange&) = delete;
};

// True while a LineChange is open: windows then neither take nor paint a block of the line.
bool IsLineChanging();

// A watcher of the line, held by a window for its lifetime.
class LineWatch {
 public:
  // leaving: the one block that leaves, or null when any block may leave.
  using LetGo = std::function<void(const BLOCK* leaving)>;
  // The line is whole again.
  using Refill = std::function<void()>;

  explicit LineWatch(LetGo letGo, Refill refill = {});
  ~LineWatch();
  LineWatch(const LineWatch&) = delete;
  LineWatch& operator=(const LineWatch&) = delete;

 private:
  friend class LineChange;
  LetGo letGo_;
  Refill refill_;
};
