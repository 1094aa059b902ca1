#pragma once
// The notice that the set-up changed. A result belongs to the set-up it was calculated in: once
// a block's values, the beam, the target, the reaction mechanism or a model setting change (or
// the line is read anew), the results calculated before no longer hold. The main window counts
// each such change where it clears the results, and tells the watchers once it is done with the
// change (the setting fragment and the optics reset, no calculation running). Windows that show
// a result hold a SetupWatch: they calculate again where that is cheap, or say that what they
// show is out of date.

#include <functional>

// A change of the set-up, counted at once.
void CountSetupChange();
// The changes counted since the program started: a window keeps the count its result was
// calculated at, and knows it out of date while the count differs.
unsigned SetupChangeCount();
// Tells every watcher of the changes counted since it last told them (nothing when none was).
void TellSetupWatchers();

// A watcher of the set-up, held by a window for its lifetime.
class SetupWatch {
 public:
  explicit SetupWatch(std::function<void()> changed);
  ~SetupWatch();
  SetupWatch(const SetupWatch&) = delete;
  SetupWatch& operator=(const SetupWatch&) = delete;

 private:
  friend void TellSetupWatchers();
  std::function<void()> changed_;
};
