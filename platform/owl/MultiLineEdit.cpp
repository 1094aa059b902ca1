#include "platform/owl/MultiLineEdit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

TMultiLineEdit::TMultiLineEdit(TWindow* parent, int id, std::size_t textLimit)
    : TControl(parent, id, {}), textLimit_(textLimit) {}

QWidget* TMultiLineEdit::CreateWidget(QWidget* parentWidget) {
  auto* edit = new QPlainTextEdit(QString::fromStdString(Limited(text_)), parentWidget);
  edit->setMinimumSize(360, 120);
  QObject::connect(edit, &QPlainTextEdit::textChanged, [this] { EnforceLimit(); });
  return edit;
}

QPlainTextEdit* TMultiLineEdit::TextEdit() const {
  return static_cast<QPlainTextEdit*>(GetWidget());
}

std::string TMultiLineEdit::Limited(const std::string& text) const {
  const QString all = QString::fromStdString(text);
  if (textLimit_ == 0 || all.size() <= static_cast<qsizetype>(textLimit_)) return text;
  return all.left(static_cast<qsizetype>(textLimit_)).toStdString();
}

void TMultiLineEdit::EnforceLimit() {
  QPlainTextEdit* edit = TextEdit();
  const QString text = edit->toPlainText();
  if (textLimit_ == 0 || text.size() <= static_cast<qsizetype>(textLimit_)) return;
  const QSignalBlocker blocker(edit);
  edit->setPlainText(text.left(static_cast<qsizetype>(textLimit_)));
  edit->moveCursor(QTextCursor::End);
}

void TMultiLineEdit::SetText(const std::string& text) {
  text_ = Limited(text);
  if (IsCreated()) TextEdit()->setPlainText(QString::fromStdString(text_));
}

std::string TMultiLineEdit::GetText() const {
  return IsCreated() ? TextEdit()->toPlainText().toStdString() : text_;
}
