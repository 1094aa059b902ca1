#include "platform/owl/MultiLineEdit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The first `limit` UTF-16 units of the text, less the first half of a character they would part.
QString LeftWhole(const QString& text, qsizetype limit) {
  if (limit > 0 && limit < text.size() && text.at(limit - 1).isHighSurrogate()) --limit;
  return text.left(limit);
}

// The edit of several lines: Ctrl+Enter begins a new line as Enter does (the dialogs that hold one
// say so), and never reaches the dialog, whose Enter is OK.
class LinesEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier) && !isReadOnly()) {
      insertPlainText(QStringLiteral("\n"));
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
};

}  // namespace

TMultiLineEdit::TMultiLineEdit(TWindow* parent, int id, std::size_t textLimit)
    : TControl(parent, id, {}), textLimit_(textLimit) {}

QWidget* TMultiLineEdit::CreateWidget(QWidget* parentWidget) {
  auto* edit = new LinesEdit(QString::fromStdString(Limited(text_)), parentWidget);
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
  return LeftWhole(all, static_cast<qsizetype>(textLimit_)).toStdString();
}

void TMultiLineEdit::EnforceLimit() {
  QPlainTextEdit* edit = TextEdit();
  const QString text = edit->toPlainText();
  if (textLimit_ == 0 || text.size() <= static_cast<qsizetype>(textLimit_)) return;
  const QSignalBlocker blocker(edit);
  edit->setPlainText(LeftWhole(text, static_cast<qsizetype>(textLimit_)));
  edit->moveCursor(QTextCursor::End);
}

void TMultiLineEdit::SetText(const std::string& text) {
  text_ = Limited(text);
  if (IsCreated()) TextEdit()->setPlainText(QString::fromStdString(text_));
}

std::string TMultiLineEdit::GetText() const {
  return IsCreated() ? TextEdit()->toPlainText().toStdString() : text_;
}
