#include "separator/LineChange.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct LineChangeState {
  std::vector<LineWatch*> watchers;
  int openScopes = 0;
  bool wholeLineLetGo = false;  // every watcher let go of every block in the open scopes
};

LineChangeState& State() {
  static LineChangeState state;
  return state;
}

bool IsWatching(const LineWatch* watch) {
  const std::vector<LineWatch*>& watchers = State().watchers;
  return std::find(watchers.begin(), watchers.end(), watch) != watchers.end();
}

// Calls each watcher that is still registered when its turn comes: a notice may close a
// window, and with it the watchers it holds.
template <typename Call>
void NotifyWatchers(Call call) {
  const std::vector<LineWatch*> watchers = State().watchers;
  for (LineWatch* watch : watchers)
    if (IsWatching(watch)) call(*watch);
}

}  // namespace

LineChange::LineChange(const BLOCK* leaving) {
  LineChangeState& state = State();
  ++state.openScopes;
  if (state.wholeLineLetGo) return;
  if (leaving == nullptr) state.wholeLineLetGo = true;
  NotifyWatchers([leaving](LineWatch& watch) {
    if (watch.letGo_) watch.letGo_(leaving);
  });
}

LineChange::LineChange(ArrivalsOnly) { ++State().openScopes; }

LineChange::~LineChange() {
  LineChangeState& state = State();
  if (--state.openScopes > 0) return;
  state.wholeLineLetGo = false;
  NotifyWatchers([](LineWatch& watch) {
    if (watch.refill_) watch.refill_();
  });
}

bool IsLineChanging() { return State().openScopes > 0; }

LineWatch::LineWatch(LetGo letGo, Refill refill) : letGo_(std::move(letGo)), refill_(std::move(refill)) {
  State().watchers.push_back(this);
}

LineWatch::~LineWatch() { std::erase(State().watchers, this); }
