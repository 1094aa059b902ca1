#pragma once
// The line as an editor of its blocks found it. A block editor changes its block in place while
// it is open, so that its tables and the set-up views show the current values, and its buttons
// retune other blocks of the line as well; Cancel, Esc and the close box put back every block so
// changed with this one record, sub-dialogs' changes included, and the views then show the blocks
// as they are again. An editor opened from another one (a sub-dialog) leaves telling the main
// window of its changes to that editor, which tells it at its own OK.

#include <functional>

#include "documents/setup/LineSnapshot.h"

class LineAtOpening {
 public:
  LineAtOpening();
  ~LineAtOpening();
  LineAtOpening(const LineAtOpening&) = delete;
  LineAtOpening& operator=(const LineAtOpening&) = delete;

  // Whether some block differs from the opening.
  bool Changed() const { return snapshot_.LineDiffers(); }
  // Puts back every block that changed; the set-up views repaint when one did.
  void PutBack();
  // Whether another editor of the line's blocks was open when this one opened.
  bool Nested() const { return nested_; }

 private:
  LineSnapshot snapshot_;
  bool nested_;
};

// Whether an editor of the line's blocks is open: a material edited meanwhile belongs to its
// block, and that editor tells of the change at its own OK.
bool BlockEditorOpen();

// Runs an editor of the line's blocks (`editor` returns its result: IDOK, IDCANCEL, ...); true
// when the user accepted it and a block of the line changed meanwhile. An OK that changed nothing
// is no change: the results calculated on the line and the document's changed state stay.
bool AcceptedLineChange(const std::function<int()>& editor);
