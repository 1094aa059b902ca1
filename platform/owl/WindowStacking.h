#pragma once
// What the window manager is told about a window of the program already on the screen: whether
// it belongs above another window (a dialog-type window transient for its owner, which the
// window manager keeps above the owner) or stands on its own (an ordinary window, stacked with
// the others by activation and listed by the task switcher). Qt names a window's owner only when
// it maps the window; this changes it while the window stays on the screen, without the unmap
// and map that would lose its maximised state. On X11 only; elsewhere (offscreen) nothing.

class QWidget;

// The window, shown, belongs above owner; with a null owner it stands on its own.
void SetStackingOwner(QWidget& window, const QWidget* owner);
