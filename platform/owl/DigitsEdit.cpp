#include "platform/owl/DigitsEdit.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QWidget* TDigitsEdit::CreateWidget(QWidget* parentWidget) {
  QWidget* widget = TEdit::CreateWidget(parentWidget);
  auto* line = static_cast<QLineEdit*>(widget);
  line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), line));
  return widget;
}
