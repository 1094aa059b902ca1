#pragma once
// TCommandEnabler: the question "may this command run now?" that menus ask before they open and
// toolbars while the program waits for input. The window that knows the answer enables or
// greys the item (and may tick it); an enabler that nobody handles leaves the command enabled.

#include <string>

class QAction;

// Check states of SetCheck.
inline constexpr int kCommandUnchecked = 0;
inline constexpr int kCommandChecked = 1;

class TCommandEnabler {
 public:
  explicit TCommandEnabler(int id) : id_(id) {}
  virtual ~TCommandEnabler() = default;

  int GetId() const { return id_; }
  virtual void Enable(bool enable = true) {
    enabled_ = enable;
    handled_ = true;
  }
  virtual void SetCheck(int) {}
  bool GetHandled() const { return handled_; }
  bool IsEnabled() const { return enabled_; }

 private:
  int id_;
  bool enabled_ = true;
  bool handled_ = false;
};

// The enabler of a menu item or toolbar button (a QAction carrying its command id).
class TActionEnabler final : public TCommandEnabler {
 public:
  TActionEnabler(QAction& action, int id);
  // Applies the answer: an unhandled enabler enables the action.
  ~TActionEnabler() override;
  void SetCheck(int state) override;

 private:
  QAction& action_;
};
