#pragma once
// TNoteTab: a row of tabs over the pages of a dialog. Each tab is added by its text; the dialog
// declares which of its controls belong to which tab, and selecting a tab shows those and
// hides the controls of the other tabs. A selection the user makes notifies the parent as a
// command with the tab control's id (the selection-changed notification), after the controls
// were shown; the program's SetSel shows them without notifying.

#include <string>
#include <vector>

#include "platform/owl/Controls.h"

class QTabBar;

class TNoteTab : public TControl {
 public:
  TNoteTab(TWindow* parent, int id);

  int Add(const std::string& text);  // returns the new tab's index
  int GetCount() const { return static_cast<int>(tabs_.size()); }
  std::string GetText(int index) const;
  int GetSel() const { return selection_; }
  void SetSel(int index);
  // The controls of the dialog (by id) shown while tab `index` is selected.
  void AssignControls(int index, std::vector<int> controlIds);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  struct Tab {
    std::string text;
    std::vector<int> controls;
  };
  void ShowSelectedControls();
  QTabBar* Bar() const;

  std::vector<Tab> tabs_;
  int selection_ = -1;
};
