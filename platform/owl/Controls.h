#pragma once
// Dialog controls bound by numeric id. A control is declared in its dialog's
// constructor (id, kind, text); its widget appears when the dialog is created and the
// dialog lays it out. Values set before that are kept and shown on creation.

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Validators.h"
#include "platform/owl/Window.h"

class QLineEdit;
class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;

inline constexpr int BF_UNCHECKED = 0;
inline constexpr int BF_CHECKED = 1;

// Where the dialog lays a control out: a cell of the grid of a group box (group: the box's id;
// 0 the dialog's own grid). A control without a cell (row < 0) goes into the dialog's
// sequential layout.
struct TLayoutCell {
  int group = 0;
  int row = -1;
  int column = 0;
  int rowSpan = 1;
  int columnSpan = 1;
};

class TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id, const std::string& text);
  int GetId() const { return id_; }
  const std::string& DeclaredText() const { return declaredText_; }
  void SetLayoutCell(const TLayoutCell& cell) { cell_ = cell; }
  const TLayoutCell& GetLayoutCell() const { return cell_; }
  bool HasLayoutCell() const { return cell_.row >= 0; }

 private:
  int id_;
  std::string declaredText_;
  TLayoutCell cell_;
};

class TStatic : public TControl {
 public:
  TStatic(TWindow* parent, int id, const std::string& text);
  void SetText(const std::string& text);
  std::string GetText() const;
  // Shows the picture of a resource number (platform/owl/Pictures.h) instead of the text.
  void SetPicture(int pictureId);
  int GetPicture() const { return pictureId_; }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  QLabel* Label() const;
  std::string text_;
  int pictureId_ = 0;
};

// The frame and caption of a group of controls.
class TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id, const std::string& text);
  void SetText(const std::string& text);
  std::string GetText() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  QGroupBox* Box() const;
  std::string text_;
};

// A group of controls for the layout alone, without a frame or a title: panels side by side,
// which go under each other on a narrow screen. Its controls stand at its top, without margins.
class TPanel : public TGroupBox {
 public:
  TPanel(TWindow* parent, int id) : TGroupBox(parent, id, "") {}

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
};

// A line edit; every change of its text notifies the parent (EvChange with its id). Every
// write of the program notifies once, before SetText returns, also when the text stays the
// same (as the classic edit control does); a write before creation is stored silently.
class TEdit : public TControl {
 public:
  // textLimit 0: no limit.
  TEdit(TWindow* parent, int id, std::size_t textLimit = 0);
  void SetText(const std::string& text);
  std::string GetText() const;
  // A read-only edit refuses the user's keys but takes the program's writes; it shows the ground
  // of its dialog, not the white of a field that takes typing.
  void SetReadOnly(bool readOnly);
  bool IsReadOnly() const { return readOnly_; }
  void SelectAll();
  void SetFocus();
  // Takes ownership; each keystroke the validator refuses leaves the text unchanged.
  void SetValidator(TValidator* validator);
  TValidator* GetValidator() const { return validator_.get(); }
  // Whether the text passes the validator; reports the error when asked to.
  bool IsValid(bool reportError = false);
  bool CanClose() override { return IsValid(true); }
  QLineEdit* LineEdit() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  void NotifyChange();

  std::size_t textLimit_;
  std::string text_;
  std::unique_ptr<TValidator> validator_;
  bool readOnly_ = false;
};

// A click notifies the parent (EvCommand with its id).
class TCheckBox : public TControl {
 public:
  TCheckBox(TWindow* parent, int id, const std::string& text);
  int GetCheck() const;
  void SetCheck(int state);
  // The caption.
  void SetText(const std::string& text);
  std::string GetText() const;
  void Check() { SetCheck(BF_CHECKED); }
  void Uncheck() { SetCheck(BF_UNCHECKED); }
  // The two states as a flag.
  bool IsChecked() const { return GetCheck() == BF_CHECKED; }
  void SetChecked(bool on) { SetCheck(on ? BF_CHECKED : BF_UNCHECKED); }
  QAbstractButton* Button() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  // Sends the control's clicks to the parent as commands.
  void NotifyClicks(QAbstractButton* button);

 private:
  int state_ = BF_UNCHECKED;
  std::string text_;
};

// Consecutively declared radio buttons of one dialog form one exclusive group.
class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, const std::string& text);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
};

// A selection the user makes notifies the parent as a command with the box's id (the
// selection-change notification); the program's SetSelIndex does not notify.
class TComboBox : public TControl {
 public:
  // A sorted box keeps its items in alphabetical order, ignoring case.
  TComboBox(TWindow* parent, int id, bool editable = false, bool sorted = false);
  int AddString(const std::string& text);  // returns the new item's index
  bool IsSorted() const { return sorted_; }
  // Removes the item; the selection moves with the items behind it, a removed selection is
  // none. An index outside the list does nothing.
  void DeleteString(int index);
  void ClearList();
  int GetCount() const;
  int GetSelIndex() const;  // -1 when nothing is selected
  void SetSelIndex(int index);
  std::string GetText() const;
  QComboBox* Combo() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  bool editable_;
  bool sorted_;
  std::vector<std::string> items_;
  int selection_ = -1;
};

// A push button; a click sends its id as a command to the parent window.
class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, const std::string& text, bool isDefault = false);
  bool IsDefault() const { return isDefault_; }
  void Click();
  // The caption.
  void SetText(const std::string& text);
  std::string GetText() const { return text_; }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  bool isDefault_;
  std::string text_;
};

// A push button with a picture beside its text: the picture of the normal state, and that of
// the disabled state while the button is disabled (platform/owl/Pictures.h; 0: the greyed
// normal picture). A button with an empty text shows its picture alone.
class TGlyphButton : public TButton {
 public:
  TGlyphButton(TWindow* parent, int id, const std::string& text, int picture, int disabledPicture = 0,
               bool isDefault = false);
  int GetPicture() const { return picture_; }
  int GetDisabledPicture() const { return disabledPicture_; }
  // Changes the pictures at run time (disabledPicture 0: the greyed normal picture).
  void SetPicture(int picture, int disabledPicture = 0);
  // What the button does, shown as its tooltip; a button showing its picture alone is also
  // named by it (for screen readers).
  void SetHint(const std::string& hint);
  const std::string& GetHint() const { return hint_; }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  void ShowPictures(QWidget* button);
  void ShowHint(QWidget* button);

  int picture_;
  int disabledPicture_;
  std::string hint_;
};
