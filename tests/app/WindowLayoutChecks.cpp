#include "tests/app/WindowLayoutChecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

// Widgets that draw their own inner parts: what lies inside them is theirs, not a control.
bool DrawsItsParts(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QProgressBar*>(w);
}

// A part of a composite widget (the edit of a combo box, the scroll bars of a list), which the
// checks leave to its owner; the contents of a scroll area are controls of the window.
bool IsInnerPart(const QWidget* w, const QWidget& window) {
  for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget()) {
    if (DrawsItsParts(p)) return true;
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p)) {
      auto* scroll = qobject_cast<const QScrollArea*>(area);
      const QWidget* contents = scroll ? scroll->widget() : nullptr;
      if (!contents || !(contents == w || contents->isAncestorOf(w))) return true;
    }
  }
  return false;
}

bool HasVisibleChild(const QWidget* w, const QWidget& window) {
  const auto children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  return std::any_of(children.begin(), children.end(),
                     [&](const QWidget* child) { return !child->isWindow() && child->isVisibleTo(&window); });
}

// The widgets a user reads as controls: every visible leaf widget and every visible control
// that holds others (group boxes, lists, tabs), but not plain containers.
std::vector<const QWidget*> Controls(const QWidget& window) {
  std::vector<const QWidget*> controls;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(&window) || IsInnerPart(w, window)) continue;
    const bool holdsOthers = HasVisibleChild(w, window);
    if (!holdsOthers || DrawsItsParts(w) || qobject_cast<const QGroupBox*>(w) ||
        qobject_cast<const QAbstractScrollArea*>(w))
      controls.push_back(w);
  }
  return controls;
}

// The widget's area in window coordinates, clipped by every parent (a scroll area's viewport).
QRect AreaInWindow(const QWidget* w, const QWidget& window) {
  QRect area(w->mapTo(&window, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
    area &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
  return area;
}

std::string Name(const QWidget* w) {
  std::string name = w->metaObject()->className();
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) text = edit->text();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) text = combo->currentText();
  if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title();
  text.replace('\n', "\\n");
  return name + " \"" + text.left(60).toStdString() + "\"";
}

std::string SizeText(const QSize& size) { return std::to_string(size.width()) + " x " + std::to_string(size.height()); }

// The room a text of `text` needs in the widget's font, lines one under the other.
QSize TextSize(const QWidget* w, const QString& text) { return w->fontMetrics().size(Qt::TextShowMnemonic, text); }

// The room the text and icon of a button need beside its indicator or inside its bevel.
std::optional<std::string> ButtonTextFault(const QAbstractButton* button) {
  // A tool button of a tool bar shows its icon; its text is the tip.
  auto* tool = qobject_cast<const QToolButton*>(button);
  if (button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)) return std::nullopt;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
  const QRect room = button->style()->subElementRect(contents, &option, button);
  QSize need = TextSize(button, button->text());
  if (!button->icon().isNull()) need.rwidth() += button->iconSize().width() + 4;
  if (need.width() <= room.width() && need.height() <= room.height()) return std::nullopt;
  return SizeText(need) + " needed, " + SizeText(room.size()) + " shown";
}

std::optional<std::string> EditTextFault(const QLineEdit* edit) {
  if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) return std::nullopt;
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  room = room.marginsRemoved(edit->textMargins());
  constexpr int kInnerMargin = 2;  // the edit's own margin on each side of the text
  const int width = room.width() - 2 * kInnerMargin;
  const int need = edit->fontMetrics().horizontalAdvance(edit->text());
  if (need <= width) return std::nullopt;
  return std::to_string(need) + " px needed, " + std::to_string(width) + " shown";
}

// The combo box measured as it measures itself: the ink of the text (trailing blanks and the
// advance past the last glyph show nothing) with the style's frame and arrow.
std::optional<std::string> ComboTextFault(const QComboBox* combo) {
  if (combo->currentText().isEmpty()) return std::nullopt;
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  option.currentText = combo->currentText();
  const QSize text(combo->fontMetrics().boundingRect(combo->currentText()).width(), combo->fontMetrics().height());
  const int need = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
  if (need <= combo->width()) return std::nullopt;
  return std::to_string(need) + " px needed, " + std::to_string(combo->width()) + " shown";
}

std::optional<std::string> LabelTextFault(const QLabel* label) {
  QSize need;
  if (!label->pixmap().isNull())
    need = label->pixmap().deviceIndependentSize().toSize();
  else if (label->text().isEmpty())
    return std::nullopt;
  else if (label->wordWrap())
    need = QSize(0, label->heightForWidth(label->width()));
  else
    need = label->sizeHint();
  const QSize room = label->size();
  if (need.width() <= room.width() && need.height() <= room.height()) return std::nullopt;
  return SizeText(need) + " needed, " + SizeText(room) + " shown";
}

std::optional<std::string> GroupTitleFault(const QGroupBox* box) {
  if (box->title().isEmpty()) return std::nullopt;
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  if (box->rect().contains(title)) return std::nullopt;
  return SizeText(title.size()) + " title in a box of " + SizeText(box->size());
}

void AddTexts(QStringList& texts, const QAbstractItemModel* model) {
  constexpr int kMostCells = 5000;  // a long list is sampled from its start
  int cells = 0;
  for (int row = 0; row < model->rowCount() && cells < kMostCells; ++row)
    for (int column = 0; column < model->columnCount(); ++column, ++cells)
      texts << model->index(row, column).data().toString();
  for (int column = 0; column < model->columnCount(); ++column)
    texts << model->headerData(column, Qt::Horizontal).toString();
}

}  // namespace

std::vector<std::string> SizeFaults(const QWidget& window) {
  const QSize size = window.size().expandedTo(window.minimumSize());
  if (size.width() <= kLaptopClientArea.width() && size.height() <= kLaptopClientArea.height()) return {};
  return {"the window takes " + SizeText(size) + ", the screen leaves " + SizeText(kLaptopClientArea)};
}

std::vector<std::string> TextFitFaults(const QWidget& window) {
  std::vector<std::string> faults;
  for (const QWidget* w : Controls(window)) {
    std::optional<std::string> fault;
    if (auto* label = qobject_cast<const QLabel*>(w)) fault = LabelTextFault(label);
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) fault = ButtonTextFault(button);
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) fault = EditTextFault(edit);
    if (auto* combo = qobject_cast<const QComboBox*>(w)) fault = ComboTextFault(combo);
    if (auto* box = qobject_cast<const QGroupBox*>(w)) fault = GroupTitleFault(box);
    if (fault) faults.push_back(Name(w) + ": text does not fit, " + *fault);
  }
  return faults;
}

std::vector<std::string> OverlapFaults(const QWidget& window) {
  const std::vector<const QWidget*> controls = Controls(window);
  std::vector<QRect> areas;
  for (const QWidget* w : controls) areas.push_back(AreaInWindow(w, window));
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const QRect& a = areas[i];
      const QRect& b = areas[j];
      if (a.isEmpty() || b.isEmpty() || !a.intersects(b) || a.contains(b) || b.contains(a)) continue;
      faults.push_back(Name(controls[i]) + " overlaps " + Name(controls[j]));
    }
  return faults;
}

std::vector<std::string> EmptyGroupFaults(const QWidget& window) {
  std::vector<std::string> faults;
  for (const QGroupBox* box : window.findChildren<QGroupBox*>())
    if (box->isVisibleTo(&window) && !IsInnerPart(box, window) && !HasVisibleChild(box, window))
      faults.push_back(Name(box) + " is an empty frame");
  return faults;
}

std::vector<std::string> VisibleTexts(const QWidget& window) {
  QStringList texts{window.windowTitle()};
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(&window)) continue;
    if (auto* label = qobject_cast<const QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) texts << edit->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) texts << box->title();
    if (auto* edit = qobject_cast<const QTextEdit*>(w)) texts << edit->toPlainText().split('\n');
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) texts << edit->toPlainText().split('\n');
    if (auto* combo = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model() && !IsInnerPart(w, window))
      AddTexts(texts, view->model());
  }
  std::vector<std::string> result;
  for (const QString& text : texts)
    if (!text.isEmpty()) result.push_back(text.toStdString());
  return result;
}

bool ShowsMarkerNumber(const std::string& text) {
  // -777 as a number of its own (also "-777.000" and "-7.77e+02"), or scaled by a power of ten
  // as a percentage or a unit shows it ("-77700", "-7.77"), and what printf and Qt write for
  // undefined and infinite numbers (a caption "INF" for an infinite radius is meant).
  static const QRegularExpression marker(
      R"((^|[^\w.])-(7770*(\.0*)?|77\.70*|7\.770*|0\.0*7770*|7\.77e\+?0*2)(?![\w.]))"
      R"(|(^|[^A-Za-z_])[-+]?(nan|inf)(?![A-Za-z_]))");
  return marker.match(QString::fromStdString(text)).hasMatch();
}

std::vector<std::string> MarkerTextFaults(const QWidget& window) {
  std::vector<std::string> faults;
  for (const std::string& text : VisibleTexts(window))
    if (ShowsMarkerNumber(text)) faults.push_back("\"" + text + "\" shows a marker, not a value");
  return faults;
}
