#pragma once
// The controls of a dialog larger than the screen: when the dialog is shown, they move into a
// scroll area as large as the screen leaves beside the dialog's frame and button row, so that
// the dialog fits the screen (a laptop's 1366 x 768 too) and its buttons stay in view. A dialog
// too wide for the screen (a scaled one) is first narrowed (DialogNarrowing.h): its panels go
// under each other, its longest texts into lines and a row of buttons too wide into rows, so
// that it scrolls, if at all, up and down.
// A dialog that fits keeps its controls as they are, until they grow past the screen (another
// tab, a group shown): then they move into the scroll area, and the dialog stays on the screen.
//
// The dialog's layout (TDialog::LayoutControls) is a column of the body (the layout of the
// controls), a stretch and the button row.

class QLayout;
class QMessageBox;
class QRect;
class QSize;
class QWidget;

// Moves the body of the dialog into a scroll area when it is larger than the screen leaves;
// nothing when it fits or scrolls already. Once called, it is called again whenever the shown
// dialog's controls ask for another size.
void FitDialogToScreen(QWidget& dialog);

// A dialog whose controls scroll shows the control with the keyboard focus (the field it opens
// on, low in a tall dialog, or the one the user was in when it is shown again), so that the digits
// typed at once land where the user sees them. Call once the dialog is shown.
void ShowFocusedControl(QWidget& dialog);

// The text of a message box taller than the screen leaves beside its frame and buttons (the lists
// of a damaged file) moves into a scroll pane of that height, so that the box fits the screen and
// its buttons stay in view; a message that fits keeps its box as it is. Call before the box is
// shown.
void FitMessageToScreen(QMessageBox& box);

// The layout of the dialog's controls (its grid of cells first), scrolled or not; null before
// the dialog is laid out.
QLayout* DialogBodyLayout(const QWidget& dialog);

// The area of the widget's screen for windows (without task bars and docks), the primary
// screen's while the widget is on none yet.
QRect ScreenAreaOf(const QWidget& widget);

// The size a window's client area may take on its screen: the screen's area for windows less
// the window manager's title bar and frame [pixels].
QSize RoomForWindow(const QWidget& window);

// The width a window needs for its whole caption in the window manager's title bar, beside the
// title bar's buttons [pixels]; at most the width of the screen's area for windows.
int WidthForCaption(const QWidget& window);
