#pragma once
// TMultiLineEdit: an edit of several lines (Enter and Ctrl+Enter begin a new line) that keeps at
// most its text limit of characters (UTF-16 units, never half a character): typed or pasted text
// beyond it is cut off.

#include <cstddef>
#include <string>

#include "platform/owl/Controls.h"

class QPlainTextEdit;

class TMultiLineEdit : public TControl {
 public:
  // textLimit 0: no limit.
  TMultiLineEdit(TWindow* parent, int id, std::size_t textLimit = 0);
  void SetText(const std::string& text);
  std::string GetText() const;
  std::size_t GetTextLimit() const { return textLimit_; }
  QPlainTextEdit* TextEdit() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  // The text cut to the limit (counted in characters, not bytes).
  std::string Limited(const std::string& text) const;
  void EnforceLimit();

  std::size_t textLimit_;
  std::string text_;
};
