#include "separator/SetupChange.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct SetupChangeState {
  std::vector<SetupWatch*> watchers;
  unsigned count = 0;
  unsigned told = 0;  // the count the watchers last heard of
};

SetupChangeState& State() {
  static SetupChangeState state;
  return state;
}

}  // namespace

void CountSetupChange() { ++State().count; }

unsigned SetupChangeCount() { return State().count; }

void TellSetupWatchers() {
  SetupChangeState& state = State();
  if (state.told == state.count) return;
  state.told = state.count;
  // A watcher may close its window, and with it other watchers: each is called only while it
  // is still registered.
  const std::vector<SetupWatch*> watchers = state.watchers;
  for (SetupWatch* watch : watchers)
    if (std::find(state.watchers.begin(), state.watchers.end(), watch) != state.watchers.end()) watch->changed_();
}

SetupWatch::SetupWatch(std::function<void()> changed) : changed_(std::move(changed)) {
  State().watchers.push_back(this);
}

SetupWatch::~SetupWatch() { std::erase(State().watchers, this); }
