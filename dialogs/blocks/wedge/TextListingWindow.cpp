#include "dialogs/blocks/wedge/TextListingWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/owl/Window.h"

void ShowTextListingWindow(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines) {
  // A child of the modal dialog that opens it, so that it takes input beside that dialog.
  auto* window = new QDialog(parent != nullptr ? parent->GetWidget() : nullptr, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QString::fromStdString(caption));
  auto* text = new QPlainTextEdit(window);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  for (const std::string& line : lines) text->appendPlainText(QString::fromStdString(line));
  text->moveCursor(QTextCursor::Start);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
  QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(text);
  layout->addWidget(buttons);
  window->resize(720, 480);
  window->show();
}
