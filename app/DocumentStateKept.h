#pragma once
// The changed state of the set-up document across a command that changes the set-up while it
// runs and gives it back as it found it (the scans): the refreshes on the way mark the document
// changed, but the command leaves it as changed or unchanged as it was, unless it applied
// something of its own that the document keeps. The previous calculated area (the "previous"
// section, which Calculations > Previous calculated area recalculates) that such a command takes
// for the rectangle it calculates stays, and a rectangle changed so is a change of the document.

#include "documents/setup/SetupDocument.h"
#include "transport/RunState.h"

class DocumentStateKept {
 public:
  DocumentStateKept()
      : modified_(DocumentModified), lowest_(SetupDocument.lowestCorner), highest_(SetupDocument.highestCorner) {}
  ~DocumentStateKept() { DocumentModified = modified_ || applied_ || PreviousAreaMoved(); }
  DocumentStateKept(const DocumentStateKept&) = delete;
  DocumentStateKept& operator=(const DocumentStateKept&) = delete;

  // The command applied a change of its own (an accepted charge-state combination).
  void MarkApplied() { applied_ = true; }

 private:
  // The document writes the corners as nuclides (mass and element).
  bool PreviousAreaMoved() const {
    return !SetupDocument.lowestCorner.IsSameNuclide(lowest_) || !SetupDocument.highestCorner.IsSameNuclide(highest_);
  }

  bool modified_;
  bool applied_ = false;
  Celement lowest_;
  Celement highest_;
};
