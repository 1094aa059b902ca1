#pragma once
// TDialog: a dialog whose controls are declared in the constructor of the derived class
// (TEdit, TCheckBox, ... with numeric ids). Create() builds and lays them out: a control with
// a layout cell (TControl::SetLayoutCell) goes into the grid of its group box (or of the
// dialog) at its cell. The controls without a cell follow below in declaration order: a TStatic
// and the input control after it share one row, a group box frames the controls declared after
// it up to the next group box, buttons go to the bottom row (OK and Cancel are added when the
// dialog declares no OK button). The radio buttons of one group box form one exclusive group,
// outside group boxes each run of radio buttons does. SetupWindow fills the controls; OK asks
// CanClose (every edit's validator first), which may keep the dialog open.

#include <functional>
#include <optional>

#include "platform/owl/Controls.h"
#include "platform/owl/GdiObjects.h"
#include "platform/owl/Window.h"

class QDialog;

// The colours a dialog chooses for itself and its controls (EvCtlColor); a missing background
// leaves the control's own.
struct TCtlColors {
  std::optional<TColor> text;
  std::optional<TColor> background;
};
enum TCtlColorKind { CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_BTN, CTLCOLOR_EDIT };

// A run without a person (the installation check): every modal dialog ends at once as if
// cancelled, so that the program never waits for an answer nobody gives.
void SetDialogsUnattended(bool unattended);

// Ends every dialog that runs modally as its Cancel does (Esc, the close box), the innermost
// first, after the message boxes and Qt's file, colour and print dialogs standing above them
// (CloseStandingQuestions: each box answered as its Esc answers it, each of those dialogs as
// cancelled): what they changed in place while open goes back. An end of the program asked
// while dialogs stand open (a signal, the end of the desktop session) comes through here before
// it asks about unsaved changes or saves anything.
void CancelModalDialogs();

class TDialog : public TWindow {
 public:
  explicit TDialog(TWindow* parent, const std::string& caption = {});

  // Runs the dialog modally; returns IDOK, IDCANCEL or the value given to Destroy. While
  // nobody is there to answer (SetDialogsUnattended, NobodyAnswers.h), and while windows are
  // torn down (WindowTeardown.h), IDCANCEL at once, shown to nobody.
  virtual int Execute();
  // Creates and shows the dialog as a window of its own beside its parent (modeless), so that
  // the user works on in the other windows; several may be open at once. Closing it (OK,
  // Cancel, Esc, the close box) destroys its window; false when it could not be created.
  bool CreateModeless();
  // A modeless dialog closed by the user is deleted too (its opener must not keep it);
  // off by default, so that an opener may keep the dialog and ask IsCreated().
  void SetDeleteOnClose(bool deleteOnClose) { deleteOnClose_ = deleteOnClose; }
  bool IsModeless() const { return modeless_; }
  // Enter reaches CmOk even with the OK button hidden (a modeless dialog whose CmOk keeps it
  // open); off by default, where a hidden OK button makes Enter do nothing.
  void SetEnterRoutedToOk(bool on) { enterRoutedToOk_ = on; }
  bool IsEnterRoutedToOk() const { return enterRoutedToOk_; }
  // Ends the dialog with returnValue after CanClose agreed.
  void CloseWindow(int returnValue = win::IDOK) override;
  // Ends the dialog with returnValue without asking (every end passes here: OK, Cancel, Esc and
  // the close box, which arrive as CmOk and CmCancel; Esc as the command IDCANCEL, which is
  // CmCancel unless the dialog's EvCommand says otherwise).
  virtual void Destroy(int returnValue);
  // Hides the dialog while `action` runs, so that the user reaches the other windows (a long
  // command the dialog gave the main window), then shows it again; a modal dialog goes on with
  // its Execute. Closing the dialog meanwhile ends its Execute as usual. (A modal dialog hidden
  // and shown again by Show goes on with its Execute too.)
  void RunHidden(const std::function<void()>& action);
  // The dialog's window was hidden (by its end, or by the program while it runs).
  void NoteHidden();

  virtual void CmOk() { CloseWindow(win::IDOK); }
  virtual void CmCancel() { Destroy(win::IDCANCEL); }
  void EvCommand(int id) override;
  // A click of the right mouse button on the dialog itself.
  virtual void EvRButtonDown() {}
  // The colours of the dialog (control null, kind CTLCOLOR_DLG) and of each control, asked
  // once when the dialog is created; nothing keeps the platform's.
  virtual std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) { return std::nullopt; }

  // Puts a control laid out by cells into another cell of its group's grid, at once when the
  // dialog is shown (a row of controls that takes the place of a hidden one).
  void MoveControl(int id, const TLayoutCell& cell);

  TControl* GetControl(int id) const;
  // The control that holds the keyboard focus (or contains the widget that does); null when
  // none of the dialog's controls has it.
  TControl* GetFocus() const;
  template <class Control>
  Control* ControlById(int id) const { return dynamic_cast<Control*>(GetControl(id)); }

  QDialog* Dialog() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void LayoutChildren() override;

 private:
  void LayoutControls();
  void ApplyControlColors();
  void DestroyModelessWindow();

  bool modeless_ = false;
  bool enterRoutedToOk_ = false;
  bool deleteOnClose_ = false;
  bool inModalRun_ = false;  // in Execute
  bool ending_ = false;      // Destroy ends the dialog
  bool reopen_ = false;      // a modal loop left by hiding the dialog starts again
};
