#pragma once
// Group boxes that stand empty: a group box whose controls are all hidden hides with them and
// comes back with the first control shown again, so that a dialog never shows the bare frame
// of a group the program has hidden the controls of. A group box that has no controls at all,
// or that the program hides itself, is left as it is.

class QWidget;

// Watches every group box of the dialog (once each) and hides those that are empty now.
void HideEmptyGroupBoxes(QWidget& dialog);
