#pragma once
// How a top-level window of the program comes onto the screen. A new window is placed on its
// screen: it keeps the corner it was given (the corner of its frame, title bar included, as
// window positions are meant in this program), or is cascaded over the window that opens it;
// it never takes the corner of another shown window of the program (it steps down and right
// from it, and starts again at the top of the screen when a step would leave it) and its frame
// never leaves the screen's area for windows. A window shown while a
// dialog runs modally belongs above that dialog and takes input beside it, as it does beside a
// dialog that disables only its owner (the main window stays blocked). Every window shown is
// brought back from the task bar, raised and activated, once more after the events waiting
// have run (a dialog that just closed gives the activation back to its owner meanwhile).
// TWindow::Show and modeless dialogs show their windows through ShowTopLevelWindow, and so
// does the window of the manual. Dialogs are placed by Qt (centred over their parent).

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class QWidget;

// One step of a cascade: about the height of a title bar [pixels].
inline constexpr int kCascadeStep = 30;

struct TopLevelPlacement {
  QRect available;                   // the area of the screen for windows
  QSize clientSize;                  // the window's client area
  QMargins frame;                    // its frame around the client area; zero when not known
  std::optional<QPoint> corner;      // the top-left corner of its frame, when it was given one
  std::optional<QRect> ownerFrame;   // the frame of the window that opens it
  std::vector<QPoint> takenCorners;  // the frame corners of the program's other shown windows
  bool besideOwner = false;          // beside the owner's frame rather than at its own corner
  std::vector<QRect> ownerButtons{};  // the owner's buttons on the screen
};

// The frame that the window takes on the screen. A window beside its owner stands whole right of
// the owner's frame, else left of it, at the owner's top, else below or above it. Where no side
// has room for it, it keeps its size (narrowed, a plot would cut its header lines and scale
// numbers) and takes the place on the screen where it covers the fewest of the owner's buttons,
// and of those the one that covers least of the owner.
QRect PlaceTopLevelFrame(const TopLevelPlacement& placement);

// A window of the program that belongs to the window of its parent (a plot of a dialog): the
// window manager keeps it above that window, also when that window is raised or activated, and
// gives it the frame of a main window (title bar, minimise, maximise and close buttons); it is
// placed like the program's other windows. On X11 only a window of the dialog type names its
// owner to the window manager (WM_TRANSIENT_FOR), which is why it takes that type; and as a
// window manager may raise a modal owner above its transients, the window is raised again
// whenever its owner becomes active. While it fills the screen (maximised) it stands on its own
// instead, an ordinary window of the program: kept above its owner it would bury the owner for
// good, where now activating the owner (a click on it, the task switcher) brings the owner up
// over it; back in its own size it belongs above its owner again. Call before it is shown.
void MakeOwnedWindow(QWidget& window);
// The window, shown for the first time, is placed beside its owner (PlaceTopLevelFrame) instead
// of at its own corner, so that it does not hide the owner it stays above, nor, without room
// beside it, the owner's buttons. Call before it is shown.
void PlaceBesideOwner(QWidget& window);

// Shows a window by the rule above (a window not of its own, such as a tool or splash window,
// or one never drawn on the screen, is only shown). A window shown before keeps its place.
void ShowTopLevelWindow(QWidget& window);

// Brings a window back to the front, active, once the events waiting have run: a message box
// that closes gives the activation to its owner, which may lie over the window the user was in.
void BringToFrontSoon(QWidget& window);

// The window ShowTopLevelWindow showed last while the window manager has not yet activated it
// (the activation comes with the events after the show); null when it is active, hidden or gone.
// A message that comes as a window opens (a plot's warnings) belongs to that window, not to the
// window still active under it.
QWidget* ArrivingTopLevelWindow();

// A dialog's modal run, from the start of its Execute to its end (also while the dialog is
// hidden in it): windows shown meanwhile belong above the dialog. When the run ends they go on
// above the dialogs still running and come to the front again (the closing dialog gives the
// activation back to its owner, the main window, which would cover them). Runs nest.
class ModalRun {
 public:
  explicit ModalRun(QWidget& dialog);
  ~ModalRun();
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;
};

// The dialog of a modal run is on the screen again after it was hidden in its run (for a
// command that showed windows): once it is active again, the windows shown in its run come back
// above the others (the window manager brings the dialog's owner up with the dialog).
void RaiseModalRunWindowsWhenBack(QWidget& dialog);

// The dialog of the innermost modal run; null when none runs.
QWidget* InnermostModalRunDialog();
// The dialogs of every modal run under way, outermost first (also those hidden in their run).
std::vector<QWidget*> ModalRunDialogs();
