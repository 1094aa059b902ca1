#pragma once
// The changed state of the set-up document across a command that changes the set-up while it
// runs and gives it back as it found it (the scans): the refreshes on the way mark the document
// changed, but the command leaves it as changed or unchanged as it was, unless it applied
// something of its own that the document keeps.

#include "transport/RunState.h"

class DocumentStateKept {
 public:
  DocumentStateKept() : modified_(DocumentModified) {}
  ~DocumentStateKept() { DocumentModified = modified_ || applied_; }
  DocumentStateKept(const DocumentStateKept&) = delete;
  DocumentStateKept& operator=(const DocumentStateKept&) = delete;

  // The command applied a change of its own (an accepted charge-state combination).
  void MarkApplied() { applied_ = true; }

 private:
  bool modified_;
  bool applied_ = false;
};
