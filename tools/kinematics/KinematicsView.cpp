/*
 * Looks up what a control was last told by walking the recorded entries from the back, so that a
 * later entry for the same id wins.
 */
#include "tools/kinematics/KinematicsView.h"

namespace {

// The id may occur several times: (5, true) followed by (5, false) gives false, and an id with no
// entry gives fallback.
bool LastState(const std::vector<std::pair<int, bool>>& states, int id, bool fallback) {
  for (auto it = states.rbegin(); it != states.rend(); ++it)
    if (it->first == id) return it->second;
  return fallback;
}

}  // namespace

std::string KinematicsView::LastText(int id) const {
  for (auto it = texts.rbegin(); it != texts.rend(); ++it)
    if (it->id == id) return it->text;
  return {};
}

bool KinematicsView::IsShown(int id, bool fallback) const { return LastState(shown, id, fallback); }
bool KinematicsView::IsEnabled(int id, bool fallback) const {
  return LastState(enabled, id, fallback);
}
bool KinematicsView::IsWritable(int id, bool fallback) const {
  return LastState(writable, id, fallback);
}
bool KinematicsView::IsChecked(int id, bool fallback) const {
  return LastState(checked, id, fallback);
}
