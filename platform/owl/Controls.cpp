#include "platform/owl/Controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QIcon>
#include <QValidator>
#include <algorithm>
#include <cctype>

#include "platform/owl/CaptionLines.h"
#include "platform/owl/Pictures.h"

namespace {

// Lets the filter of a TValidator decide on every keystroke of a line edit; the edit takes the
// text as the validator says the user meant it (a decimal comma as the point, of equal length).
class KeystrokeValidator final : public QValidator {
 public:
  KeystrokeValidator(const TValidator& validator, QObject* parent) : QValidator(parent), validator_(validator) {}
  State validate(QString& text, int&) const override {
    const std::string meant = validator_.AsMeant(text.toStdString());
    if (!validator_.IsValidInput(meant)) return Invalid;
    text = QString::fromStdString(meant);
    return Acceptable;
  }

 private:
  const TValidator& validator_;
};

}  // namespace

TControl::TControl(TWindow* parent, int id, const std::string& text)
    : TWindow(parent, text), id_(id), declaredText_(text) {}

// --- TStatic

TStatic::TStatic(TWindow* parent, int id, const std::string& text) : TControl(parent, id, text), text_(text) {}

QWidget* TStatic::CreateWidget(QWidget* parentWidget) {
  auto* label = new QLabel(QString::fromStdString(text_), parentWidget);
  label->setTextFormat(Qt::PlainText);  // texts of files (names, titles) are shown as typed
  if (pictureId_) label->setPixmap(PictureById(pictureId_));
  return label;
}

void TStatic::SetPicture(int pictureId) {
  pictureId_ = pictureId;
  if (IsCreated()) Label()->setPixmap(PictureById(pictureId));
}

QLabel* TStatic::Label() const { return static_cast<QLabel*>(GetWidget()); }

void TStatic::SetText(const std::string& text) {
  text_ = text;
  if (IsCreated()) Label()->setText(QString::fromStdString(text));
}

std::string TStatic::GetText() const { return IsCreated() ? Label()->text().toStdString() : text_; }

// --- TGroupBox

namespace {

// A group box's title is drawn on one line: a title written over two lines ("...for\nGaussian-like
// ...") shows its line breaks as blanks rather than losing its second line.
QString OneLineGroupTitle(const std::string& text) {
  QString title = QString::fromStdString(text);
  title.replace(QLatin1String("\r\n"), QLatin1String(" "));
  title.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return title;
}

// A group box that draws neither frame nor title and keeps no room for them: its controls alone
// show, as if they stood in the grid around it.
class FramelessBox final : public QGroupBox {
 public:
  explicit FramelessBox(QWidget* parent) : QGroupBox(parent) { setContentsMargins(0, 0, 0, 0); }
  // As small as its controls: a group box's least size has room for a title and frame.
  QSize minimumSizeHint() const override { return QWidget::minimumSizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {}
  // The style gives a group box room for its frame anew when it or the font changes.
  void changeEvent(QEvent* event) override {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) setContentsMargins(0, 0, 0, 0);
  }
};

}  // namespace

TGroupBox::TGroupBox(TWindow* parent, int id, const std::string& text) : TControl(parent, id, text), text_(text) {}

QWidget* TGroupBox::CreateWidget(QWidget* parentWidget) { return new QGroupBox(OneLineGroupTitle(text_), parentWidget); }

QGroupBox* TGroupBox::Box() const { return static_cast<QGroupBox*>(GetWidget()); }

QWidget* TPanel::CreateWidget(QWidget* parentWidget) { return new FramelessBox(parentWidget); }

void TGroupBox::SetText(const std::string& text) {
  text_ = text;
  if (IsCreated()) SetGroupTitle(*Box(), OneLineGroupTitle(text));
}

std::string TGroupBox::GetText() const { return text_; }

// --- TEdit

namespace {

// A read-only edit takes the ground of its dialog, not the white of a field that takes typing;
// its text can still be selected and copied.
void ShowReadOnly(QLineEdit& edit, bool readOnly) {
  edit.setReadOnly(readOnly);
  QPalette ground;  // no colour of its own: the dialog's
  if (readOnly) ground.setColor(QPalette::Base, edit.palette().color(QPalette::Window));
  edit.setPalette(ground);
}

}  // namespace

TEdit::TEdit(TWindow* parent, int id, std::size_t textLimit) : TControl(parent, id, {}), textLimit_(textLimit) {}

QWidget* TEdit::CreateWidget(QWidget* parentWidget) {
  auto* edit = new QLineEdit(QString::fromStdString(text_), parentWidget);
  if (textLimit_ > 0) edit->setMaxLength(static_cast<int>(textLimit_));
  if (validator_) edit->setValidator(new KeystrokeValidator(*validator_, edit));
  ShowReadOnly(*edit, readOnly_);
  // A crowded dialog shrinks its edits no further than eight digits (or the text limit), so that
  // a number such as "293.000" stays readable.
  const int digits = textLimit_ > 0 ? std::min<int>(static_cast<int>(textLimit_), 8) : 8;
  edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(digits, QChar('0'))) + 12);
  QObject::connect(edit, &QLineEdit::textChanged, [this] { NotifyChange(); });
  return edit;
}

void TEdit::NotifyChange() {
  if (GetParentO()) GetParentO()->EvChange(GetId());
}

QLineEdit* TEdit::LineEdit() const { return static_cast<QLineEdit*>(GetWidget()); }

void TEdit::SetText(const std::string& text) {
  text_ = text;
  if (!IsCreated()) return;
  // Qt signals only a changed text; the unchanged one is notified here.
  const QString newText = QString::fromStdString(text);
  const bool unchanged = LineEdit()->text() == newText.left(LineEdit()->maxLength());
  LineEdit()->setText(newText);
  if (unchanged) NotifyChange();
}

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (IsCreated()) ShowReadOnly(*LineEdit(), readOnly);
}

void TEdit::SelectAll() {
  if (IsCreated()) LineEdit()->selectAll();
}

void TEdit::SetFocus() {
  if (IsCreated()) LineEdit()->setFocus();
}

std::string TEdit::GetText() const { return IsCreated() ? LineEdit()->text().toStdString() : text_; }

void TEdit::SetValidator(TValidator* validator) {
  validator_.reset(validator);
  if (IsCreated()) LineEdit()->setValidator(validator ? new KeystrokeValidator(*validator, LineEdit()) : nullptr);
}

bool TEdit::IsValid(bool reportError) {
  if (!validator_ || validator_->IsValid(GetText())) return true;
  if (reportError) {
    validator_->Error(this);
    if (IsCreated()) LineEdit()->setFocus();
  }
  return false;
}

// --- TCheckBox and TRadioButton

TCheckBox::TCheckBox(TWindow* parent, int id, const std::string& text) : TControl(parent, id, text), text_(text) {}

QWidget* TCheckBox::CreateWidget(QWidget* parentWidget) {
  auto* box = new QCheckBox(QString::fromStdString(text_), parentWidget);
  box->setChecked(state_ == BF_CHECKED);
  NotifyClicks(box);
  return box;
}

void TCheckBox::SetText(const std::string& text) {
  text_ = text;
  if (IsCreated()) SetButtonCaption(*Button(), QString::fromStdString(text));
}

std::string TCheckBox::GetText() const { return IsCreated() ? ButtonCaption(*Button()).toStdString() : text_; }

void TCheckBox::NotifyClicks(QAbstractButton* button) {
  QObject::connect(button, &QAbstractButton::clicked, [this] {
    if (GetParentO()) GetParentO()->EvCommand(GetId());
  });
}

QAbstractButton* TCheckBox::Button() const { return static_cast<QAbstractButton*>(GetWidget()); }

int TCheckBox::GetCheck() const {
  if (!IsCreated()) return state_;
  return Button()->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void TCheckBox::SetCheck(int state) {
  state_ = state == BF_CHECKED ? BF_CHECKED : BF_UNCHECKED;
  if (!IsCreated()) return;
  // The program may uncheck any radio button, also the checked one of an exclusive group.
  QButtonGroup* group = Button()->group();
  const bool exclusive = group && group->exclusive();
  if (exclusive) group->setExclusive(false);
  Button()->setChecked(state_ == BF_CHECKED);
  if (exclusive) group->setExclusive(true);
}

TRadioButton::TRadioButton(TWindow* parent, int id, const std::string& text) : TCheckBox(parent, id, text) {}

QWidget* TRadioButton::CreateWidget(QWidget* parentWidget) {
  auto* button = new QRadioButton(QString::fromStdString(GetText()), parentWidget);
  button->setAutoExclusive(false);  // the dialog puts each run of radio buttons into its own group
  button->setChecked(IsChecked());
  NotifyClicks(button);
  return button;
}

// --- TComboBox

TComboBox::TComboBox(TWindow* parent, int id, bool editable, bool sorted)
    : TControl(parent, id, {}), editable_(editable), sorted_(sorted) {}

QWidget* TComboBox::CreateWidget(QWidget* parentWidget) {
  auto* combo = new QComboBox(parentWidget);
  // As wide as its longest item, also for the items added after the dialog was laid out.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  combo->setEditable(editable_);
  for (const std::string& item : items_) combo->addItem(QString::fromStdString(item));
  combo->setCurrentIndex(selection_);
  QObject::connect(combo, &QComboBox::activated, [this](int index) {
    selection_ = index;
    if (GetParentO()) GetParentO()->EvCommand(GetId());
  });
  return combo;
}

QComboBox* TComboBox::Combo() const { return static_cast<QComboBox*>(GetWidget()); }

int TComboBox::AddString(const std::string& text) {
  auto position = items_.end();
  if (sorted_) {
    const auto lessIgnoringCase = [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
      });
    };
    position = std::upper_bound(items_.begin(), items_.end(), text, lessIgnoringCase);
  }
  const int index = static_cast<int>(position - items_.begin());
  items_.insert(position, text);
  if (IsCreated()) Combo()->insertItem(index, QString::fromStdString(text));
  return index;
}

void TComboBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return;
  items_.erase(items_.begin() + index);
  if (selection_ == index) {
    selection_ = -1;
  } else if (selection_ > index) {
    --selection_;
  }
  if (IsCreated()) {
    Combo()->removeItem(index);
    Combo()->setCurrentIndex(selection_);
  }
}

void TComboBox::ClearList() {
  items_.clear();
  selection_ = -1;
  if (IsCreated()) Combo()->clear();
}

int TComboBox::GetCount() const { return static_cast<int>(items_.size()); }

int TComboBox::GetSelIndex() const { return IsCreated() ? Combo()->currentIndex() : selection_; }

void TComboBox::SetSelIndex(int index) {
  selection_ = (index >= 0 && index < GetCount()) ? index : -1;
  if (IsCreated()) Combo()->setCurrentIndex(selection_);
}

std::string TComboBox::GetText() const {
  if (IsCreated()) return Combo()->currentText().toStdString();
  return selection_ >= 0 ? items_[static_cast<std::size_t>(selection_)] : std::string();
}

// --- TButton

TButton::TButton(TWindow* parent, int id, const std::string& text, bool isDefault)
    : TControl(parent, id, text), isDefault_(isDefault), text_(text) {}

QWidget* TButton::CreateWidget(QWidget* parentWidget) {
  auto* button = new QPushButton(QString::fromStdString(text_), parentWidget);
  button->setDefault(isDefault_);
  button->setAutoDefault(isDefault_);
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
  return button;
}

void TButton::SetText(const std::string& text) {
  text_ = text;
  if (IsCreated()) SetButtonCaption(*static_cast<QPushButton*>(GetWidget()), QString::fromStdString(text));
}

void TButton::Click() {
  if (GetParentO()) GetParentO()->EvCommand(GetId());
}

// --- TGlyphButton

TGlyphButton::TGlyphButton(TWindow* parent, int id, const std::string& text, int picture, int disabledPicture,
                           bool isDefault)
    : TButton(parent, id, text, isDefault), picture_(picture), disabledPicture_(disabledPicture) {}

QWidget* TGlyphButton::CreateWidget(QWidget* parentWidget) {
  QWidget* button = TButton::CreateWidget(parentWidget);
  ShowPictures(button);
  ShowHint(button);
  return button;
}

void TGlyphButton::SetHint(const std::string& hint) {
  hint_ = hint;
  if (IsCreated()) ShowHint(GetWidget());
}

void TGlyphButton::ShowHint(QWidget* button) {
  button->setToolTip(QString::fromStdString(hint_));
  if (GetText().empty()) button->setAccessibleName(QString::fromStdString(hint_));
}

void TGlyphButton::SetPicture(int picture, int disabledPicture) {
  picture_ = picture;
  disabledPicture_ = disabledPicture;
  if (IsCreated()) ShowPictures(GetWidget());
}

void TGlyphButton::ShowPictures(QWidget* button) {
  QIcon icon(PictureById(picture_));
  if (disabledPicture_) icon.addPixmap(PictureById(disabledPicture_), QIcon::Disabled);
  static_cast<QPushButton*>(button)->setIcon(icon);
}
