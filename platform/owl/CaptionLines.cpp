#include "platform/owl/CaptionLines.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace {

// The caption the program gave and the width of the lines it is shown in [pixels], kept on the
// button.
constexpr const char* kWholeCaption = "owlWholeCaption";
constexpr const char* kLineWidth = "owlCaptionLineWidth";
// The name of the label that shows a group box's title as the box's first line.
constexpr const char* kTitleLine = "owlGroupTitleLine";

int LineWidth(const QAbstractButton& button) { return button.property(kLineWidth).toInt(); }

}  // namespace

QString TextInLines(const QString& text, const QFontMetrics& metrics, int width) {
  static const QRegularExpression kWord("\\S+");
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    // A line goes on from `start` up to the end of its last word; the blanks between its words,
    // and those at the paragraph's ends, stay as the text has them.
    qsizetype start = 0, end = -1;
    for (auto words = kWord.globalMatch(paragraph); words.hasNext();) {
      const QRegularExpressionMatch word = words.next();
      if (end >= 0 && metrics.horizontalAdvance(paragraph.mid(start, word.capturedEnd() - start)) > width) {
        lines << paragraph.mid(start, end - start);
        start = word.capturedStart();
      }
      end = word.capturedEnd();
    }
    lines << paragraph.mid(start);
  }
  return lines.join('\n');
}

int WidestWord(const QString& text, const QFontMetrics& metrics) {
  int widest = 0;
  for (const QString& word : QString(text).replace('\n', ' ').split(' ', Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  return widest;
}

void BreakCaptionIntoLines(QAbstractButton& button, int width) {
  const QString caption = ButtonCaption(button);
  button.setProperty(kWholeCaption, width > 0 ? QVariant(caption) : QVariant());
  button.setProperty(kLineWidth, width > 0 ? QVariant(width) : QVariant());
  SetButtonCaption(button, caption);
}

void SetButtonCaption(QAbstractButton& button, const QString& caption) {
  const int width = LineWidth(button);
  if (width > 0) button.setProperty(kWholeCaption, caption);
  button.setText(width > 0 ? TextInLines(caption, button.fontMetrics(), width) : caption);
}

QString ButtonCaption(const QAbstractButton& button) {
  return LineWidth(button) > 0 ? button.property(kWholeCaption).toString() : button.text();
}

void AddTitleLine(QGroupBox& box, QGridLayout& grid) {
  auto* line = new QLabel(box.title(), &box);
  line->setObjectName(kTitleLine);
  line->setTextFormat(Qt::PlainText);
  line->setWordWrap(true);
  grid.addWidget(line, 0, 0, 1, std::max(grid.columnCount(), 1));
  box.setTitle({});
}

void SetGroupTitle(QGroupBox& box, const QString& title) {
  if (auto* line = box.findChild<QLabel*>(kTitleLine, Qt::FindDirectChildrenOnly))
    line->setText(title);
  else
    box.setTitle(title);
}

bool IsTitleLine(const QWidget& widget) { return widget.objectName() == QLatin1String(kTitleLine); }
